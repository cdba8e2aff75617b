#pragma once
// The gallery's file work off the frame loop, on one worker thread in the order asked: listing
// the PNG files at the top of a folder and checking each one (ScreenshotFiles::CheckPng), and
// deleting them all. Results arrive on the frame loop from Poll(). A newer Start or a Cancel
// makes an older scan's result go unheard, and a cancelled scan stops between two files, so
// leaving the menu never waits for a long folder; a deletion always runs to its end.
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
  struct Result {
    std::vector<Entry> entries;  // in listing order
    std::string listingError;    // set when the folder could not be listed (fully)
  };
  using Done = std::function<void(Result)>;
  struct Removal {
    std::vector<std::string> failures;  // "name: reason" of each file that could not be deleted
    std::string listingError;           // set when the folder could not be listed (fully)
  };
  using RemovalDone = std::function<void(Removal)>;

  GalleryScan() = default;
  ~GalleryScan();
  GalleryScan(const GalleryScan&) = delete;
  GalleryScan& operator=(const GalleryScan&) = delete;

  // Starts scanning `folder`; `done` runs from a later Poll(). Cancels a scan still running.
  void Start(const std::filesystem::path& folder, Done done);
  // The running scan's result will not be delivered.
  void Cancel();
  // Deletes every PNG file at the top of `folder` after the work posted before; `done` runs
  // from a later Poll(). Not affected by Cancel.
  void RemoveAll(const std::filesystem::path& folder, RemovalDone done);
  // Once per frame: delivers a finished scan.
  void Poll() { jobs.Poll(); }
  // True from Start until its result was delivered or cancelled.
  bool Running() const { return running; }
  // True from RemoveAll until its result was delivered.
  bool Removing() const { return removals > 0; }

 private:
  std::shared_ptr<std::atomic<bool>> cancelled;
  unsigned long generation = 0;
  bool running = false;
  int removals = 0;
  platform::BackgroundJobs jobs;  // last: its worker is joined before the rest goes
};

}  // namespace game
