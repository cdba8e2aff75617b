#pragma once
// Decoding pictures into surfaces ready to become textures: in the frame's pixel format
// (ARGB8888), reduced when asked, with their opacity known and their half sizes made. DecodePicture works on any
// thread; PictureDecoder runs it for queued pictures on a few worker threads, so the frame loop only uploads what they
// made (without worker threads, DecodeSlice does it a slice per frame).
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct DecodedPicture {
  SurfacePtr surface;              // ARGB8888; null when the picture cannot be decoded
  std::vector<SurfacePtr> halves;  // the picture at half size, a quarter, ... (picture_levels.h)
  bool opaque = false;             // every pixel has full alpha
  std::string error;               // why there is no surface
};

// A picture file and the longest side it may have (0: full size).
struct PictureFile {
  std::filesystem::path path;
  int maxSide = 0;
};

// Decodes a file; safe on any thread.
DecodedPicture DecodePicture(const PictureFile& file);
// Decodes bytes in memory (a downloaded picture); safe on any thread.
DecodedPicture DecodePicture(const std::vector<unsigned char>& bytes);

class PictureDecoder {
 public:
  // Up to `workers` threads, started on the first Queue.
  explicit PictureDecoder(int workers);
  // Stops the workers (a decode under way is finished first) and frees what nobody took.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Asks for `name` to be decoded from `file` on a worker; a name already known is left as it is.
  void Queue(const std::string& name, PictureFile file);
  // True from Queue until the result is taken or dropped.
  bool Has(const std::string& name) const;
  // The result of a queued picture, now: a picture no worker has begun is decoded on this
  // thread, one a worker is decoding is waited for. Nullopt for a name that is not queued.
  std::optional<DecodedPicture> Take(const std::string& name);
  // The result when a worker has finished it; nullopt while it is still queued or decoding.
  std::optional<DecodedPicture> TakeIfDone(const std::string& name);
  // Names of finished results not yet taken, in the order they finished.
  std::vector<std::string> Finished() const;
  // Forgets a queued picture: its result is freed whenever it is ready.
  void Drop(const std::string& name);
  // Pictures queued or decoding (not finished yet).
  size_t Pending() const;
  // A build without worker threads decodes queued pictures here, for about a slice of the
  // frame (engine/worker_threads.h); with workers it does nothing.
  void DecodeSlice();

 private:
  enum class State { Queued, Decoding, Done };
  struct Job {
    PictureFile file;
    State state = State::Queued;
    DecodedPicture result;
    bool dropped = false;
    uint64_t finishedSeq = 0;
  };
  void Work();
  void StartWorkers();

  int maxWorkers;
  mutable std::mutex mutex;
  std::condition_variable wake;      // a job was queued, or stop
  std::condition_variable finished;  // a job finished
  std::unordered_map<std::string, Job> jobs;
  std::deque<std::string> queue;  // names in the order asked (some may be taken already)
  uint64_t finishSeq = 0;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace backend
