/*
 * Queues each save with its callback and answers from Poll, reading the outcome at that moment,
 * not when the save was requested.
 */
#include "platform/recording_gallery_saver.h"

namespace platform {

void RecordingGallerySaver::SaveImage(const std::string& imagePath, const std::string& album,
                                      const std::string& fileName, GalleryCallback done) {
  requests.push_back({imagePath, album, fileName});
  waiting.push_back({requests.back(), std::move(done)});
}

void RecordingGallerySaver::Poll() {
  std::vector<Waiting> batch;
  // Swapping first leaves saves requested by a callback for the next Poll.
  batch.swap(waiting);
  for (Waiting& w : batch)
    if (w.done) w.done(succeeds, succeeds ? w.request.album + "/" + w.request.fileName : std::string());
}

}  // namespace platform
