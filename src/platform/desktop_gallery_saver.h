#pragma once
// The desktop's photo gallery: the XDG pictures folder (XDG_PICTURES_DIR in
// ~/.config/user-dirs.dirs, else ~/Pictures), one subfolder per album. Existing pictures are
// never overwritten: "My Art.png", then "My Art (2).png", ... Album and file names from the
// caller are made safe (no separators, no ".."). The copy runs off the frame loop.
#include <filesystem>

#include "platform/background_jobs.h"
#include "platform/environment.h"
#include "platform/gallery_saver.h"

namespace platform {

class DesktopGallerySaver : public GallerySaver {
 public:
  // Saves below the user's pictures folder.
  DesktopGallerySaver() : DesktopGallerySaver(PicturesDir(SystemEnvironment())) {}
  // Saves below picturesDir (tests).
  explicit DesktopGallerySaver(std::filesystem::path picturesDir) : root(std::move(picturesDir)) {}

  void SaveImage(const std::string& imagePath, const std::string& album, const std::string& fileName,
                 GalleryCallback done = {}) override;
  void Poll() override { jobs.Poll(); }
  // Saves posted whose callback has not run yet.
  std::size_t Pending() const { return jobs.Pending(); }
  const std::filesystem::path& Root() const { return root; }

  // The user's pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (or
  // ~/.config/user-dirs.dirs) when it names a folder other than home itself, else ~/Pictures.
  static std::filesystem::path PicturesDir(const EnvLookup& env);

 private:
  std::filesystem::path root;
  BackgroundJobs jobs;
};

}  // namespace platform
