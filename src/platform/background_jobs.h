#pragma once
// File work that may block (copying a screenshot into the gallery or the share folder, listing
// and checking the gallery's files) runs on one worker thread; its completion runs on the
// frame loop from Poll().
//
// Headless runs switch on the finish-before-poll mode: each Poll() first waits (sleeping, not
// spinning) until the work posted so far is done, so a completion always arrives in the first
// frame that polls after the post, however fast or slow the machine is. Headless frames are
// never shown, so waiting there costs no smoothness; the window never waits. A build without
// worker threads (engine/worker_threads.h) runs the work inside Poll(), a slice per frame.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class BackgroundJobs {
 public:
  BackgroundJobs() = default;
  // Finishes the work already posted, then stops; completions not yet polled are dropped.
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // work runs on the worker thread (it must not touch game state); done runs afterwards from
  // a Poll() on the frame loop. Jobs run in the order posted.
  void Post(std::function<void()> work, std::function<void()> done);
  // Once per frame: runs the completions of finished work (in finish-before-poll mode, of all
  // work posted before this call).
  void Poll();
  // Jobs posted whose completion has not run yet.
  std::size_t Pending() const;

  // Set by the app for headless runs, before the first frame: every Poll() of every instance
  // waits for the work posted before it. Off by default.
  static void SetFinishBeforePoll(bool on);
  static bool FinishBeforePoll();

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  void Run();
  void RunSlice();

  mutable std::mutex mutex;
  std::condition_variable wake;  // the worker: work queued or stopping
  std::condition_variable idle;  // a finish-before-poll Poll: a job finished
  std::deque<Job> queued;
  std::deque<std::function<void()>> completed;
  std::size_t running = 0;  // taken by the worker, completion not queued yet
  bool stopping = false;
  std::thread worker;  // started by the first Post
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  static std::atomic<bool> finishBeforePoll;
};

}  // namespace platform
