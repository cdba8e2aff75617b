#pragma once
// The gallery's file work off the frame loop, on one worker thread in the order asked: listing
// the PNG files at the top of a folder and checking each one (ScreenshotFiles::CheckPng, made
// once per file and remembered by PngCheckMemo), and deleting them all. Results arrive on the
// frame loop from Poll(): the checked files in listing order, a batch whenever some are ready,
// so the first thumbnails show while the rest of a long folder is still being checked. A newer
// Start or a Cancel makes an older scan's results go unheard, and a cancelled scan stops
// between two files, so leaving the menu never waits for a long folder; a deletion always runs
// to its end. Headless runs (finish-before-poll) get a whole scan in the first Poll after it
// finished, so they reach the same state after the same frames on every machine.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "platform/background_jobs.h"

namespace game {

class GalleryScan {
 public:
  struct Entry {
    std::string fileName;  // name and extension, no folder
    bool ok = false;       // a whole PNG picture
    engine::Vec2 size;     // its pixel size when ok
    std::string problem;   // why not, when not ok
  };
  // Checked files, in listing order, following those of the batches before.
  using Batch = std::function<void(std::vector<Entry>)>;
  // The scan is over; `listingError` is set when the folder could not be listed (fully).
  using Done = std::function<void(const std::string& listingError)>;
  struct Removal {
    std::vector<std::string> failures;  // "name: reason" of each file that could not be deleted
    std::string listingError;           // set when the folder could not be listed (fully)
  };
  using RemovalDone = std::function<void(Removal)>;

  GalleryScan() = default;
  ~GalleryScan();
  GalleryScan(const GalleryScan&) = delete;
  GalleryScan& operator=(const GalleryScan&) = delete;

  // Starts scanning `folder`; `batch` and then `done` run from later Polls. Cancels a scan
  // still running.
  void Start(const std::filesystem::path& folder, Batch batch, Done done);
  // The running scan's results will not be delivered.
  void Cancel();
  // Deletes every PNG file at the top of `folder` after the work posted before; `done` runs
  // from a later Poll(). Not affected by Cancel.
  void RemoveAll(const std::filesystem::path& folder, RemovalDone done);
  // Once per frame: delivers what the running scan has checked since, and a finished scan.
  void Poll();
  // True from Start until its end was delivered or it was cancelled.
  bool Running() const { return running; }
  // True from RemoveAll until its result was delivered.
  bool Removing() const { return removals > 0; }

 private:
  struct Progress;
  void Deliver();
  // Checks files [from, from + kFilesPerJob) of `names` (a worker's job).
  static void Check(const std::filesystem::path& folder, Progress& mine, const std::vector<std::string>& names,
                    size_t from);
  static constexpr size_t kFilesPerJob = 16;

  std::shared_ptr<Progress> progress;  // the running scan's, shared with its worker
  Batch onBatch;
  unsigned long generation = 0;
  bool running = false;
  int removals = 0;
  platform::BackgroundJobs jobs;  // last: its worker is joined before the rest goes
};

}  // namespace game
