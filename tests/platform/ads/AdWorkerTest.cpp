/*
 * Checks a queue of timed work: Post takes a delay in seconds and a function, and on the stepped
 * clock Advance moves the time on and returns once the due work has run. The AdWorkerTest cases
 * expect a separate thread, while the AdWorkerInlineTest cases cover work run inside Advance, one
 * of them playing the same steps with both drivers. Results are read after Advance has returned,
 * so a plain vector can be filled by the work without a lock.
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
  // The steps add up: 0.5 is short of the due time 1.0, and the next call brings the clock to 1.5.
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
  for (int i = 0; i < 5; ++i) worker.Post(0.25, [&order, i] { order.push_back(i); });
  // Posted last but due first, so -1 leads; the five items due at 0.25 keep their posting order
  // behind it.
  worker.Post(0.1, [&order] { order.push_back(-1); });
  worker.Advance(1);
  EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

TEST(AdWorkerTest, WorkPostedByDueWorkThatIsAlsoDueRunsInTheSameHandOver) {
  AdWorker worker;
  std::atomic<int> runs{0};
  worker.Post(0.1, [&] {
    ++runs;
    // The delay counts from the due time of the running work, not from the end of the hand-over:
    // 0.1 + 0.1 = 0.2 lies within 0.3, whereas 0.3 + 0.1 would not. The 5 s item, due at 5.1, is
    // the one left pending.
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
  // Polls for at least 10 s (5000 times 2 ms) before giving up, so a busy machine does not fail
  // the test, and leaves as soon as the work ran.
  for (int i = 0; i < 5000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(ran);
}

TEST(AdWorkerTest, TheRealClockGoesOnFromTheSteppedTime) {
  AdWorker worker;
  worker.Advance(10);
  worker.UseRealClock();
  // The real clock must carry on from 10, neither starting again at 0 nor jumping to the system's
  // time. The upper bound leaves a second for the test itself.
  EXPECT_GE(worker.Now(), 10);
  EXPECT_LT(worker.Now(), 11);
}

TEST(AdWorkerTest, StoppingDropsPendingWorkAndLaterPosts) {
  AdWorker worker;
  auto held = std::make_shared<int>(1);
  worker.Post(100, [held] {});
  worker.Stop();
  // Only the test's own reference is left, so Stop itself destroys the pending function and what
  // it captured, without waiting for the worker's destructor.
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
    // When this block ends, the queued function holds the last reference to the marker, so the
    // marker's destructor records the thread on which the worker lets go of finished work.
    worker.Post(0, [marker] {});
  }
  worker.Advance(1);
  EXPECT_EQ(diedOn, std::this_thread::get_id());
}

}  // namespace

namespace {

using adsdk::AdWorker;

// Without a thread (the browser) the same hand-over runs the due work inside Advance.
TEST(AdWorkerInlineTest, SteppedWorkRunsInsideTheHandOverOnTheMainThread) {
  AdWorker worker(AdWorker::Clock::Stepped, AdWorker::Driver::Inline);
  // Plain variables are enough here, since the work runs on the same thread that reads them.
  int runs = 0;
  bool onWorker = false;
  std::thread::id ranOn;
  worker.Post(1.0, [&] {
    onWorker = worker.OnWorkerThread();
    ranOn = std::this_thread::get_id();
    ++runs;
  });
  worker.Advance(0.5);
  EXPECT_EQ(runs, 0);
  // There is a single thread here, so OnWorkerThread answers whether work is running at the
  // moment: false before and after the hand-over, true inside the function.
  EXPECT_FALSE(worker.OnWorkerThread());
  worker.Advance(1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(worker.OnWorkerThread());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AdWorkerInlineTest, OrderChainsAndStoppingMatchTheThread) {
  for (const AdWorker::Driver driver : {AdWorker::Driver::Thread, AdWorker::Driver::Inline}) {
    AdWorker worker(AdWorker::Clock::Stepped, driver);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) worker.Post(0.25, [&order, i] { order.push_back(i); });
    worker.Post(0.1, [&] {
      order.push_back(-1);
      worker.Post(0.1, [&order] { order.push_back(10); });  // due at 0.2: before the 0.25s
      worker.Post(5, [&order] { order.push_back(99); });
    });
    worker.Advance(1);
    EXPECT_EQ(order, (std::vector<int>{-1, 10, 0, 1, 2})) << static_cast<int>(driver);
    // The item posted with a delay of 5 is due at 5.1 and still waits after Advance(1).
    EXPECT_EQ(worker.PendingCount(), 1u);
    worker.Stop();
    worker.Post(0, [&order] { order.push_back(7); });
    worker.Advance(10);
    EXPECT_EQ(order.size(), 5u) << "nothing runs after Stop";
  }
}

TEST(AdWorkerInlineTest, OnTheRealClockDueWorkRunsAtTheNextAdvance) {
  AdWorker worker(AdWorker::Clock::Real, AdWorker::Driver::Inline);
  bool ran = false;
  worker.Post(0.02, [&] { ran = true; });
  // On the real clock the step of 0 adds no time; the call just gives due work its chance to run.
  // The 40 ms sleep below outlasts the 20 ms delay.
  worker.Advance(0);
  EXPECT_FALSE(ran);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_FALSE(ran) << "without a thread nothing runs between frames";
  worker.Advance(0);
  EXPECT_TRUE(ran);
}

TEST(AdWorkerInlineTest, TheDefaultDriverIsTheOneSetBeforeAWorkerIsMade) {
  // The earlier default is saved and put back, not assumed, because the test program can choose
  // the inline driver at start-up. It is restored before the checks, so later tests get it
  // whatever they find.
  const AdWorker::Driver before = AdWorker::DefaultDriver();
  AdWorker::SetDefaultDriver(AdWorker::Driver::Inline);
  const AdWorker inlineWorker;
  AdWorker::SetDefaultDriver(AdWorker::Driver::Thread);
  const AdWorker threadWorker;
  AdWorker::SetDefaultDriver(before);
  EXPECT_EQ(inlineWorker.driver(), AdWorker::Driver::Inline);
  EXPECT_EQ(threadWorker.driver(), AdWorker::Driver::Thread);
  EXPECT_NE(threadWorker.ThreadId(), std::thread::id());
  EXPECT_EQ(inlineWorker.ThreadId(), std::thread::id());
}

}  // namespace
