#pragma once
// Copying a picture into the device's photo gallery, under an album and a file name. The
// source file stays where it is.
#include <functional>
#include <string>

namespace platform {

// ok: the picture is in the gallery, at savedPath.
using GalleryCallback = std::function<void(bool ok, const std::string& savedPath)>;

class GallerySaver {
 public:
  virtual ~GallerySaver() = default;
  // Copies imagePath into album under fileName (the source's extension is added when the name
  // has none). The callback, when given, runs later on the frame loop (from Poll()).
  virtual void SaveImage(const std::string& imagePath, const std::string& album, const std::string& fileName,
                         GalleryCallback done = {}) = 0;
  // Once per frame: delivers finished saves.
  virtual void Poll() {}
};

}  // namespace platform
