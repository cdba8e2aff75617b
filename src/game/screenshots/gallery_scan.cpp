#include "game/screenshots/gallery_scan.h"

#include <mutex>

#include "game/screenshots/png_check_memo.h"
#include "game/screenshots/screenshot_files.h"

namespace game {

// What a scan's worker has checked and the frame loop has not taken yet.
struct GalleryScan::Progress {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::vector<Entry> ready;
  std::string listingError;
  std::string keepError;
};

GalleryScan::~GalleryScan() { Cancel(); }

void GalleryScan::Cancel() {
  if (progress) progress->cancelled.store(true);
  progress.reset();
  onBatch = nullptr;
  ++generation;
  running = false;
}

void GalleryScan::Start(const std::filesystem::path& folder, Batch batch, Done done) {
  Cancel();
  auto mine = std::make_shared<Progress>();
  progress = mine;
  onBatch = std::move(batch);
  running = true;
  const unsigned long id = generation;
  // The listing, then the checks a few files a job, then the end: jobs of a few milliseconds,
  // so a build without worker threads spends a slice of a frame at a time on them.
  auto finish = [this, id, mine, done = std::move(done)] {
    // Why: `this` is safe here: completions run only from this object's own Poll().
    if (id != generation || mine->cancelled.load()) return;
    Deliver();
    if (id != generation) return;  // the batch's receiver started another scan or cancelled
    running = false;
    progress.reset();
    onBatch = nullptr;
    std::string error;
    {
      std::lock_guard lock(mine->mutex);
      error = std::move(mine->listingError);
      if (!mine->keepError.empty()) error += (error.empty() ? "" : "; ") + mine->keepError;
    }
    done(error);
  };
  jobs.Post(
      [this, folder, mine, finish = std::move(finish)] {
        std::string error;
        auto names = std::make_shared<std::vector<std::string>>(ScreenshotFiles::ListPngs(folder, &error));
        PngCheckMemo& memo = PngCheckMemo::Shared();
        memo.Recall(folder);
        memo.KeepOnly(folder, *names);
        {
          std::lock_guard lock(mine->mutex);
          mine->listingError = std::move(error);
          mine->ready.reserve(names->size());
        }
        // Why from here: the jobs join the queue before this one ends, so a headless Poll that
        // waits for the work posted before it waits for them too.
        for (size_t from = 0; from < names->size(); from += kFilesPerJob)
          jobs.Post([folder, mine, names, from] { Check(folder, *mine, *names, from); }, {});
        jobs.Post(
            [folder, mine] {
              if (std::string why; !mine->cancelled.load() && !PngCheckMemo::Shared().Keep(folder, why)) {
                std::lock_guard lock(mine->mutex);
                mine->keepError = "cannot keep the checks: " + why;
              }
            },
            finish);
      },
      {});
}

void GalleryScan::Check(const std::filesystem::path& folder, Progress& mine, const std::vector<std::string>& names,
                        size_t from) {
  for (size_t i = from; i < names.size() && i < from + kFilesPerJob; ++i) {
    if (mine.cancelled.load()) return;
    Entry e;
    e.fileName = names[i];
    PngCheckMemo::Result r = PngCheckMemo::Shared().Check(folder / e.fileName);
    e.ok = r.ok;
    e.size = r.size;
    e.problem = std::move(r.problem);
    std::lock_guard lock(mine.mutex);
    mine.ready.push_back(std::move(e));
  }
}

void GalleryScan::Deliver() {
  if (!progress) return;
  std::vector<Entry> batch;
  {
    std::lock_guard lock(progress->mutex);
    batch.swap(progress->ready);
  }
  if (batch.empty() || !onBatch) return;
  Batch receiver = onBatch;  // it may cancel this scan (and clear onBatch) while it runs
  receiver(std::move(batch));
}

void GalleryScan::Poll() {
  // Why not headless: there a scan arrives whole, in the first Poll after it finished.
  if (running && !platform::BackgroundJobs::FinishBeforePoll()) Deliver();
  jobs.Poll();
}

void GalleryScan::RemoveAll(const std::filesystem::path& folder, RemovalDone done) {
  ++removals;
  auto result = std::make_shared<Removal>();
  jobs.Post(
      [folder, result] {
        for (const std::string& name : ScreenshotFiles::ListPngs(folder, &result->listingError)) {
          std::error_code ec;
          if (!std::filesystem::remove(folder / name, ec) && ec)
            result->failures.push_back(ScreenshotFiles::Printable(name) + ": " + ec.message());
        }
        // The checks kept for the files go with them (those that stayed are checked again).
        PngCheckMemo::Shared().Forget(folder);
      },
      [this, result, done = std::move(done)] {
        --removals;
        done(std::move(*result));
      });
}

}  // namespace game
