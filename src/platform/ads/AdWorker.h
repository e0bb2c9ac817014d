#pragma once
// The thread a simulated ad network does its work on: loads finishing, events and result
// callbacks. Work is posted with a delay and runs on the worker thread when it is due.
//
// Two clocks. On the stepped clock (headless runs, tests) time moves only when the main loop
// hands the worker the engine's time; Advance then waits until the worker has run everything
// due by then, so a scripted run sees every event in the same frame each time. On the real
// clock (a window) work runs as soon as it is due and Advance does not wait.
//
// What the worker has run is released on the main thread (Collect), so an ad object or a
// handler never dies on the worker. The worker never logs: it leaves notes that Collect
// writes to the log on the main thread.
//
// Two drivers. A thread of its own (the desktop), or inline where a page has no threads (the
// browser): then Advance runs the due work itself on the main thread, in the order the
// thread would, by the same clocks, and everything else behaves alike.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace adsdk {

class AdWorker {
 public:
  enum class Clock { Stepped, Real };
  enum class Driver { Thread, Inline };
  using Task = std::function<void()>;

  // The driver of workers made from now on: a thread, except in the browser build.
  static void SetDefaultDriver(Driver driver);
  static Driver DefaultDriver();

  explicit AdWorker(Clock clock = Clock::Stepped);
  AdWorker(Clock clock, Driver driver);
  ~AdWorker();  // stops the thread and drops what was still to run
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Switches to the real clock, going on from the current time. Main thread.
  void UseRealClock();
  Clock clock() const;
  Driver driver() const { return driver_; }
  // The worker's time in seconds.
  double Now() const;

  // Runs `task` on the worker once `delaySeconds` have passed. Any thread. After Stop, dropped.
  void Post(double delaySeconds, Task task);
  // Stepped clock: the time becomes `now` and this returns once every task due by then has
  // run. Real clock: only collects (inline: runs what is due by the real clock). Main thread.
  void Advance(double now);
  // Releases finished tasks and writes the worker's notes to the log. Main thread.
  void Collect();
  // Leaves a line for the log (worker thread).
  void Note(std::string line);
  // Ends the thread; pending work is dropped. Main thread; safe to call twice.
  void Stop();

  // True inside a task the worker runs (inline: while Advance runs it).
  bool OnWorkerThread() const;
  // True inside a task of any worker, on whichever thread it runs.
  static bool InWorkerTask();
  std::thread::id ThreadId() const { return thread_.get_id(); }
  std::size_t PendingCount() const;

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Task task;
  };
  void Run();
  void RunDueInline(double now);  // not under the lock
  void RunOne(Task& task);        // not under the lock
  bool PopDue(double now, Task& out);  // under the lock
  double RealNow() const;              // under the lock

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable caughtUp_;
  std::vector<Entry> queue_;  // a min-heap on (due, order)
  std::vector<Task> finished_;
  std::vector<std::string> notes_;
  std::uint64_t nextOrder_ = 0;
  Clock clock_;
  Driver driver_;
  bool runningInline_ = false;  // main thread only
  double steppedNow_ = 0;
  double runningDue_ = 0;  // when the task the worker runs was due
  double realBase_ = 0;  // the time when the real clock took over
  std::chrono::steady_clock::time_point realStart_;
  std::uint64_t handedOver_ = 0;  // Advance calls so far
  std::uint64_t caughtUpTo_ = 0;  // the last one the worker has finished
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace adsdk
