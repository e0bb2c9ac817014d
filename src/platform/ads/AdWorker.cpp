#include "platform/ads/AdWorker.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Log.h"

namespace adsdk {
namespace {

// Orders the heap so the earliest task (then the first posted) is on top.
bool Later(double dueA, std::uint64_t orderA, double dueB, std::uint64_t orderB) {
  return dueA != dueB ? dueA > dueB : orderA > orderB;
}

#ifdef __EMSCRIPTEN__
constexpr AdWorker::Driver kPlatformDriver = AdWorker::Driver::Inline;  // a page has no threads
#else
constexpr AdWorker::Driver kPlatformDriver = AdWorker::Driver::Thread;
#endif

thread_local bool t_inWorkerTask = false;

std::atomic<AdWorker::Driver>& DefaultDriverCell() {
  static std::atomic<AdWorker::Driver> driver{kPlatformDriver};
  return driver;
}

}  // namespace

bool AdWorker::InWorkerTask() { return t_inWorkerTask; }

// Runs one task with the marks that say where it runs (the thread's own id says so too).
void AdWorker::RunOne(Task& task) {
  const bool inlineDriver = driver_ == Driver::Inline;
  if (inlineDriver) runningInline_ = true;
  t_inWorkerTask = true;
  task();
  t_inWorkerTask = false;
  if (inlineDriver) runningInline_ = false;
}

void AdWorker::SetDefaultDriver(Driver driver) { DefaultDriverCell() = driver; }
AdWorker::Driver AdWorker::DefaultDriver() { return DefaultDriverCell(); }

AdWorker::AdWorker(Clock clock) : AdWorker(clock, DefaultDriver()) {}

AdWorker::AdWorker(Clock clock, Driver driver)
    : clock_(clock), driver_(driver), realStart_(std::chrono::steady_clock::now()) {
  if (driver_ == Driver::Thread) thread_ = std::thread([this] { Run(); });
}

bool AdWorker::OnWorkerThread() const {
  if (driver_ == Driver::Inline) return runningInline_;
  return std::this_thread::get_id() == thread_.get_id();
}

AdWorker::~AdWorker() { Stop(); }

void AdWorker::UseRealClock() {
  std::lock_guard lock(mutex_);
  if (clock_ == Clock::Real) return;
  realBase_ = steppedNow_;
  realStart_ = std::chrono::steady_clock::now();
  clock_ = Clock::Real;
  caughtUpTo_ = handedOver_;
  wake_.notify_all();
}

AdWorker::Clock AdWorker::clock() const {
  std::lock_guard lock(mutex_);
  return clock_;
}

double AdWorker::RealNow() const {
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - realStart_;
  return realBase_ + since.count();
}

double AdWorker::Now() const {
  std::lock_guard lock(mutex_);
  return clock_ == Clock::Real ? RealNow() : steppedNow_;
}

void AdWorker::Post(double delaySeconds, Task task) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  // Work the worker posts itself counts from the moment the task that posts it was due, so a
  // chain of delays adds up the same however the frames fall.
  double now = clock_ == Clock::Real ? RealNow() : steppedNow_;
  if (clock_ == Clock::Stepped && OnWorkerThread()) now = runningDue_;
  queue_.push_back({now + std::max(0.0, delaySeconds), nextOrder_++, std::move(task)});
  std::push_heap(queue_.begin(), queue_.end(),
                 [](const Entry& a, const Entry& b) { return Later(a.due, a.order, b.due, b.order); });
  // On the stepped clock new work waits for the next hand-over, so it lands in the same
  // frame every run.
  if (clock_ == Clock::Real) wake_.notify_all();
}

void AdWorker::Advance(double now) {
  if (driver_ == Driver::Inline) {
    RunDueInline(now);
    Collect();
    return;
  }
  {
    std::unique_lock lock(mutex_);
    if (clock_ == Clock::Stepped && !stopping_) {
      steppedNow_ = std::max(steppedNow_, now);
      // Nothing due (the common frame): the worker would only find that out, so it sleeps on.
      if (queue_.empty() || queue_.front().due > steppedNow_) {
        lock.unlock();
        Collect();
        return;
      }
      const std::uint64_t mine = ++handedOver_;
      wake_.notify_all();
      caughtUp_.wait(lock, [&] { return caughtUpTo_ >= mine || stopping_; });
    }
  }
  Collect();
}

void AdWorker::Collect() {
  std::vector<Task> done;
  std::vector<std::string> notes;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
    notes.swap(notes_);
  }
  for (const auto& line : notes) Log::Debug(line);
  // `done` is destroyed here, on the main thread.
}

void AdWorker::Note(std::string line) {
  std::lock_guard lock(mutex_);
  notes_.push_back(std::move(line));
}

std::size_t AdWorker::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// As the thread does on a hand-over: everything due by then, work it posts that is also due
// included, each task released on Collect as the thread's are.
void AdWorker::RunDueInline(double now) {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (clock_ == Clock::Stepped) steppedNow_ = std::max(steppedNow_, now);
  Task task;
  while (!stopping_ && PopDue(clock_ == Clock::Real ? RealNow() : steppedNow_, task)) {
    lock.unlock();
    RunOne(task);
    lock.lock();
    finished_.push_back(std::move(task));
  }
}

bool AdWorker::PopDue(double now, Task& out) {
  if (queue_.empty() || queue_.front().due > now) return false;
  std::pop_heap(queue_.begin(), queue_.end(),
                [](const Entry& a, const Entry& b) { return Later(a.due, a.order, b.due, b.order); });
  out = std::move(queue_.back().task);
  runningDue_ = queue_.back().due;
  queue_.pop_back();
  return true;
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const bool real = clock_ == Clock::Real;
    const bool handedOver = !real && caughtUpTo_ < handedOver_;
    Task task;
    if ((real || handedOver) && PopDue(real ? RealNow() : steppedNow_, task)) {
      lock.unlock();
      RunOne(task);
      lock.lock();
      finished_.push_back(std::move(task));
      continue;
    }
    if (handedOver) {
      caughtUpTo_ = handedOver_;
      caughtUp_.notify_all();
      continue;
    }
    if (real && !queue_.empty()) {
      const auto wait = std::chrono::duration<double>(queue_.front().due - RealNow());
      wake_.wait_for(lock, std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait));
    } else {
      wake_.wait(lock);
    }
  }
}

void AdWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
    wake_.notify_all();
    caughtUp_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
  std::vector<Entry> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
  Collect();
}

}  // namespace adsdk
