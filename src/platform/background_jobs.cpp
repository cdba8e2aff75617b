#include "platform/background_jobs.h"

#include <chrono>

#include "engine/worker_threads.h"

namespace platform {

std::atomic<bool> BackgroundJobs::finishBeforePoll{false};

void BackgroundJobs::SetFinishBeforePoll(bool on) { finishBeforePoll.store(on); }
bool BackgroundJobs::FinishBeforePoll() { return finishBeforePoll.load(); }

BackgroundJobs::~BackgroundJobs() {
  *alive = false;
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
}

void BackgroundJobs::Post(std::function<void()> work, std::function<void()> done) {
  {
    std::lock_guard lock(mutex);
    queued.push_back({std::move(work), std::move(done)});
    if (!worker.joinable() && engine::kWorkerThreads) worker = std::thread([this] { Run(); });
  }
  wake.notify_one();
}

void BackgroundJobs::Run() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queued.empty(); });
    // Why drain before stopping: a gallery save posted just before quitting still lands.
    if (queued.empty()) return;
    Job job = std::move(queued.front());
    queued.pop_front();
    ++running;
    lock.unlock();
    if (job.work) job.work();
    lock.lock();
    --running;
    completed.push_back(std::move(job.done));
    idle.notify_all();
  }
}

// Without worker threads: the queued work runs here, a slice of the frame at a time (all of it
// in finish-before-poll mode), and its completions follow in the same Poll.
void BackgroundJobs::RunSlice() {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double>(engine::kFrameSliceSeconds);
  while (!queued.empty() && (finishBeforePoll.load() || Clock::now() < until)) {
    Job job = std::move(queued.front());
    queued.pop_front();
    if (job.work) job.work();
    completed.push_back(std::move(job.done));
  }
}

void BackgroundJobs::Poll() {
  if (!engine::kWorkerThreads) RunSlice();
  std::deque<std::function<void()>> batch;
  {
    std::unique_lock lock(mutex);
    // Why: headless runs must reach the same state after the same frames on every machine;
    // the work posted so far is finished before its completions are looked at.
    if (finishBeforePoll.load()) idle.wait(lock, [this] { return queued.empty() && running == 0; });
    batch.swap(completed);
  }
  std::shared_ptr<bool> stillAlive = alive;
  for (auto& done : batch) {
    if (done) done();
    if (!*stillAlive) return;
  }
}

std::size_t BackgroundJobs::Pending() const {
  std::lock_guard lock(mutex);
  return queued.size() + running + completed.size();
}

}  // namespace platform
