/*
 * Checks a worker thread that runs posted work when its time comes. On the default stepped clock
 * nothing runs until Advance hands time over, and Advance returns only after the due work ran, so
 * results can be read straight after it. On the real clock work runs by itself. Stop ends the
 * worker and drops whatever is still pending.
 */
#include "platform/ads/AdWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using adsdk::AdWorker;

TEST(AdWorkerTest, SteppedWorkRunsOnTheWorkerOnlyOnceItsTimeIsHandedOver) {
  AdWorker worker;
  std::atomic<int> runs{0};
  std::atomic<bool> onWorker{false};
  worker.Post(1.0, [&] {
    onWorker = worker.OnWorkerThread();
    ++runs;
  });
  worker.Advance(0.5);
  EXPECT_EQ(runs, 0);
  worker.Advance(1.0);
  // Advance returns only after the due work ran.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(onWorker);
  EXPECT_NE(worker.ThreadId(), std::this_thread::get_id());
}

TEST(AdWorkerTest, WorkDueAtTheSameTimeRunsInTheOrderPosted) {
  AdWorker worker;
  std::vector<int> order;  // written on the worker, read after Advance returned
  // These five share one due time and the later post of 0.1 is due before them, so -1 comes first
  // and 0 to 4 keep their posting order.
  for (int i = 0; i < 5; ++i) worker.Post(0.25, [&order, i] { order.push_back(i); });
  worker.Post(0.1, [&order] { order.push_back(-1); });
  worker.Advance(1);
  EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

TEST(AdWorkerTest, WorkPostedByDueWorkThatIsAlsoDueRunsInTheSameHandOver) {
  AdWorker worker;
  std::atomic<int> runs{0};
  worker.Post(0.1, [&] {
    ++runs;
    // This one falls within the 0.3 handed over and makes the second run; the post of 5 does not,
    // and is the one left pending.
    worker.Post(0.1, [&] { ++runs; });
    worker.Post(5, [&] { ++runs; });
  });
  worker.Advance(0.3);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(worker.PendingCount(), 1u);
}

TEST(AdWorkerTest, OnTheRealClockWorkRunsWithoutAHandOver) {
  AdWorker worker(AdWorker::Clock::Real);
  std::atomic<bool> ran{false};
  worker.Post(0.01, [&] { ran = true; });
  for (int i = 0; i < 5000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(ran);
}

TEST(AdWorkerTest, TheRealClockGoesOnFromTheSteppedTime) {
  AdWorker worker;
  worker.Advance(10);
  worker.UseRealClock();
  EXPECT_GE(worker.Now(), 10);
  EXPECT_LT(worker.Now(), 11);
}

TEST(AdWorkerTest, StoppingDropsPendingWorkAndLaterPosts) {
  AdWorker worker;
  auto held = std::make_shared<int>(1);
  worker.Post(100, [held] {});
  worker.Stop();
  // Only the test's own pointer is left, so Stop destroyed the dropped closure and with it the
  // captured copy.
  EXPECT_EQ(held.use_count(), 1);
  std::atomic<bool> ran{false};
  worker.Post(0, [&] { ran = true; });
  worker.Advance(200);  // does not wait for a stopped thread
  EXPECT_FALSE(ran);
  worker.Stop();
}

TEST(AdWorkerTest, FinishedWorkIsReleasedOnTheMainThread) {
  AdWorker worker;
  struct Marker {
    std::thread::id* diedOn;
    ~Marker() { *diedOn = std::this_thread::get_id(); }
  };
  std::thread::id diedOn;
  {
    auto marker = std::make_shared<Marker>(Marker{&diedOn});
    // After the inner scope ends the posted closure holds the last reference, so diedOn ends up
    // naming the thread that destroyed the closure.
    worker.Post(0, [marker] {});
  }
  worker.Advance(1);
  EXPECT_EQ(diedOn, std::this_thread::get_id());
}

}  // namespace
