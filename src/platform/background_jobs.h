#pragma once
// File work that may block (copying a screenshot into the gallery or the share folder) runs on
// one worker thread; its completion runs on the frame loop from Poll().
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
  // Once per frame: runs the completions of finished work.
  void Poll();
  // Jobs posted whose completion has not run yet.
  std::size_t Pending() const;

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  void Run();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queued;
  std::deque<std::function<void()>> completed;
  std::size_t running = 0;  // taken by the worker, completion not queued yet
  bool stopping = false;
  std::thread worker;  // started by the first Post
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace platform
