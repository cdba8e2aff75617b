#pragma once
// The gallery's file work off the frame loop: lists the PNG files at the top of a folder and
// checks each one (ScreenshotFiles::CheckPng) on a worker thread; the result arrives on the
// frame loop from Poll(). A newer Start or a Cancel makes an older result go unheard, and a
// cancelled scan stops between two files, so leaving the menu never waits for a long folder.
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

  GalleryScan() = default;
  ~GalleryScan();
  GalleryScan(const GalleryScan&) = delete;
  GalleryScan& operator=(const GalleryScan&) = delete;

  // Starts scanning `folder`; `done` runs from a later Poll(). Cancels a scan still running.
  void Start(const std::filesystem::path& folder, Done done);
  // The running scan's result will not be delivered.
  void Cancel();
  // Once per frame: delivers a finished scan.
  void Poll() { jobs.Poll(); }
  // True from Start until its result was delivered or cancelled.
  bool Running() const { return running; }

 private:
  std::shared_ptr<std::atomic<bool>> cancelled;
  unsigned long generation = 0;
  bool running = false;
  platform::BackgroundJobs jobs;  // last: its worker is joined before the rest goes
};

}  // namespace game
