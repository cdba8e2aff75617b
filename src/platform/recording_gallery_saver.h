#pragma once
// GallerySaver stand-in for tests: records every request and answers on the next Poll() with
// the outcome the test chose (success by default).
#include <string>
#include <vector>

#include "platform/gallery_saver.h"

namespace platform {

class RecordingGallerySaver : public GallerySaver {
 public:
  struct Request {
    std::string imagePath;
    std::string album;
    std::string fileName;
  };

  void SaveImage(const std::string& imagePath, const std::string& album, const std::string& fileName,
                 GalleryCallback done = {}) override;
  void Poll() override;

  // Every request so far, in order.
  const std::vector<Request>& Requests() const { return requests; }
  // The outcome reported to later callbacks.
  void SetSucceeds(bool ok) { succeeds = ok; }

 private:
  struct Waiting {
    Request request;
    GalleryCallback done;
  };
  std::vector<Request> requests;
  std::vector<Waiting> waiting;
  bool succeeds = true;
};

}  // namespace platform
