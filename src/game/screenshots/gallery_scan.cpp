/*
 * Passes file work to the job queue and brings results back through completions run by Poll. The
 * worker writes only into a result block shared with its completion, never into this object, so no
 * lock is needed here. A scan can be abandoned through its stop flag and generation number; a
 * removal has neither and runs to its end.
 */
#include "game/screenshots/gallery_scan.h"

#include "game/screenshots/screenshot_files.h"

namespace game {

GalleryScan::~GalleryScan() { Cancel(); }

void GalleryScan::Cancel() {
  if (cancelled) cancelled->store(true);
  cancelled.reset();
  // Example: a scan started at generation 1 is replaced, and the new one holds 2. If the first
  // completion still arrives, 1 != 2 makes it return before it clears `running`, which now belongs
  // to the second scan.
  ++generation;
  running = false;
}

void GalleryScan::Start(const std::filesystem::path& folder, Done done) {
  Cancel();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  cancelled = stop;
  running = true;
  const unsigned long mine = generation;
  auto result = std::make_shared<Result>();
  jobs.Post(
      [folder, stop, result] {
        std::vector<std::string> names = ScreenshotFiles::ListPngs(folder, &result->listingError);
        result->entries.reserve(names.size());
        for (std::string& name : names) {
          if (stop->load()) return;
          Entry e;
          e.fileName = std::move(name);
          e.ok = ScreenshotFiles::CheckPng(folder / e.fileName, &e.size, &e.problem);
          result->entries.push_back(std::move(e));
        }
      },
      [this, mine, stop, result, done = std::move(done)] {
        // Why: `this` is safe here: completions run only from this object's own Poll().
        if (mine != generation || stop->load()) return;
        // State is cleared before `done` runs, so a callback may call Start again without its new
        // flag being wiped afterwards.
        running = false;
        cancelled.reset();
        done(std::move(*result));
      });
}

void GalleryScan::RemoveAll(const std::filesystem::path& folder, RemovalDone done) {
  ++removals;
  auto result = std::make_shared<Removal>();
  jobs.Post(
      [folder, result] {
        for (const std::string& name : ScreenshotFiles::ListPngs(folder, &result->listingError)) {
          std::error_code ec;
          // A file that vanished after the listing makes remove return false with `ec` clear,
          // which counts as deleted.
          if (!std::filesystem::remove(folder / name, ec) && ec)
            result->failures.push_back(ScreenshotFiles::Printable(name) + ": " + ec.message());
        }
      },
      [this, result, done = std::move(done)] {
        --removals;
        done(std::move(*result));
      });
}

}  // namespace game
