/*
 * Turns picture files and bytes into checked ARGB surfaces with their half sizes, on worker
 * threads where the build has them. A job goes from Queued through Decoding to Done in `jobs`,
 * while `queue` holds only names, so a name whose job has gone is simply skipped. One mutex guards
 * both; workers and Take release it while they decode. Results stay in `jobs` until Take or
 * TakeIfDone moves them out. Without worker threads, DecodeSlice does the queued work on the
 * caller's thread.
 */
#include "backend/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "backend/sdl/picture_levels.h"
#include "engine/png_chunks.h"
#include "engine/worker_threads.h"

namespace backend {
namespace {
// Why: a picture claiming huge dimensions (a damaged or hostile file) must not exhaust memory.
constexpr int kMaxImageSide = 8192;
// A picture file larger than this is not one of the game's (the largest is a few megabytes).
constexpr std::streamoff kMaxFileBytes = 256 << 20;

bool EveryPixelOpaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by `pitch`, in bytes, since a row may be padded; the shift below relies on
    // ARGB8888 keeping alpha in the top eight bits.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFFu) return false;
  }
  return true;
}

// `s` in the frame's pixel format, no larger than maxSide on its longer side (0: any size).
SurfacePtr Prepared(SurfacePtr s, int maxSide, std::string& error) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
      error = SDL_GetError();
      return nullptr;
    }
    s = std::move(converted);
  }
  const int longer = std::max(s->w, s->h);
  if (maxSide <= 0 || longer <= maxSide) return s;
  // The aspect is kept: 4000x3000 with a maxSide of 512 becomes 512x384. A very thin picture keeps
  // at least one pixel on its short side.
  const int w = std::max(1, s->w * maxSide / longer), h = std::max(1, s->h * maxSide / longer);
  SurfacePtr reduced(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!reduced || SDL_SoftStretchLinear(s.get(), nullptr, reduced.get(), nullptr) != 0)
    return s;  // full size still draws
  return reduced;
}

DecodedPicture Checked(SDL_Surface* raw, int maxSide) {
  DecodedPicture out;
  // Takes ownership of `raw`, so each return below frees it; null means that SDL_image could not
  // decode the picture.
  SurfacePtr s(raw);
  if (!s) {
    out.error = IMG_GetError();
    return out;
  }
  if (s->w <= 0 || s->h <= 0 || s->w > kMaxImageSide || s->h > kMaxImageSide) {
    out.error = "unsupported size " + std::to_string(s->w) + "x" + std::to_string(s->h);
    return out;
  }
  out.surface = Prepared(std::move(s), maxSide, out.error);
  if (out.surface) {
    // Opacity is read from the final surface, and the half sizes are made before the bleeding
    // changes it; each half is then bled on its own.
    out.opaque = EveryPixelOpaque(out.surface.get());
    out.halves = HalfSizes(out.surface.get());
    if (!out.opaque) {
      BleedIntoTransparent(out.surface.get());
      for (const SurfacePtr& half : out.halves) BleedIntoTransparent(half.get());
    }
  }
  return out;
}
}  // namespace

namespace {
DecodedPicture Failed(std::string why) {
  DecodedPicture out;
  out.error = std::move(why);
  return out;
}

// Decodes bytes held in memory; `hint` is the file's extension (the decoder's guide for
// formats without a signature), or null.
DecodedPicture FromBytes(const std::vector<unsigned char>& bytes, int maxSide, const char* hint) {
  if (engine::LooksLikePng(bytes.data(), bytes.size()))
    if (std::string damage = engine::PngChunkDamage(bytes.data(), bytes.size()); !damage.empty())
      return Failed("damaged picture (" + damage + ")");
  // SDL reads straight from `bytes` without copying, so they must outlive the load; the 1 passed
  // to IMG_LoadTyped_RW makes it close `rw` even on failure.
  SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Failed("no picture data");
  return Checked(IMG_LoadTyped_RW(rw, 1, hint), maxSide);
}
}  // namespace

DecodedPicture DecodePicture(const PictureFile& file) {
  std::vector<unsigned char> bytes;
  std::ifstream in(file.path, std::ios::binary);
  if (!in) return Failed("cannot open " + file.path.string());
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure; checking before the resize keeps a bad or huge size from being
  // allocated.
  if (size < 0 || size > kMaxFileBytes) return Failed("not a picture of a size this game uses");
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Failed("cannot read the file");
  const std::string ext = file.path.extension().string();
  // The extension comes with its dot, so the hint starts one character later: ".svg" gives "svg".
  return FromBytes(bytes, file.maxSide, ext.empty() ? nullptr : ext.c_str() + 1);
}

DecodedPicture DecodePicture(const std::vector<unsigned char>& bytes) { return FromBytes(bytes, 0, nullptr); }

PictureDecoder::PictureDecoder(int workers) : maxWorkers(std::max(1, workers)) {}

PictureDecoder::~PictureDecoder() {
  {
    // The flag is set under the lock so that a worker about to sleep cannot miss it. Names still
    // queued are left undecoded, but a decode under way is finished before its thread joins.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& t : threads) t.join();
}

void PictureDecoder::StartWorkers() {
  // Why: IMG_Init sets the decoders up once here, instead of the workers racing for it.
  IMG_Init(IMG_INIT_PNG);
  for (int i = 0; i < maxWorkers; ++i) threads.emplace_back([this] { Work(); });
}

void PictureDecoder::Queue(const std::string& name, PictureFile file) {
  {
    std::lock_guard lock(mutex);
    // A name already queued, decoding or done is not queued twice; the first request's file
    // stands.
    if (jobs.contains(name)) return;
    jobs[name].file = std::move(file);
    queue.push_back(name);
    // Threads start with the first queued picture. They block on the mutex held here until this
    // scope ends.
    if (threads.empty() && engine::kWorkerThreads) StartWorkers();
  }
  wake.notify_one();
}

void PictureDecoder::Work() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stopping || !queue.empty(); });
    if (stopping) break;
    std::string name = std::move(queue.front());
    queue.pop_front();
    auto it = jobs.find(name);
    if (it == jobs.end() || it->second.state != State::Queued) continue;  // taken or dropped meanwhile
    it->second.state = State::Decoding;
    // The worker decodes from its own copy, as the job may not be read once the lock is released.
    PictureFile file = it->second.file;
    lock.unlock();
    DecodedPicture result = DecodePicture(file);
    lock.lock();
    // Why: the map may have rehashed while unlocked; a job being decoded is never erased.
    Job& job = jobs.at(name);
    // Drop was called during the decoding, so the result is thrown away and the job erased here.
    if (job.dropped) {
      jobs.erase(name);
    } else {
      job.result = std::move(result);
      job.state = State::Done;
      job.finishedSeq = ++finishSeq;
    }
    // Take may be waiting for this name or another; each waiter checks its own job again.
    finished.notify_all();
  }
  lock.unlock();
  SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread's goes with it
}

bool PictureDecoder::Has(const std::string& name) const {
  std::lock_guard lock(mutex);
  auto it = jobs.find(name);
  return it != jobs.end() && !it->second.dropped;
}

std::optional<DecodedPicture> PictureDecoder::Take(const std::string& name) {
  std::unique_lock lock(mutex);
  auto it = jobs.find(name);
  if (it == jobs.end() || it->second.dropped) return std::nullopt;
  if (it->second.state == State::Queued) {
    // Why: the frame needs it now; decoding it here beats waiting behind the queue.
    PictureFile file = std::move(it->second.file);
    jobs.erase(it);  // its queue entry is skipped by the workers
    // Decoding runs on the calling thread without the lock, so workers can go on with other
    // pictures.
    lock.unlock();
    return DecodePicture(file);
  }
  // Reached with the job Decoding or Done; a finished one passes without waiting. The job is
  // looked up again afterwards because other names may have been added during the wait, which can
  // invalidate `it`.
  finished.wait(lock, [&] { return jobs.at(name).state == State::Done; });
  it = jobs.find(name);
  DecodedPicture out = std::move(it->second.result);
  jobs.erase(it);
  return out;
}

std::optional<DecodedPicture> PictureDecoder::TakeIfDone(const std::string& name) {
  std::lock_guard lock(mutex);
  auto it = jobs.find(name);
  if (it == jobs.end() || it->second.dropped || it->second.state != State::Done) return std::nullopt;
  DecodedPicture out = std::move(it->second.result);
  jobs.erase(it);
  return out;
}

std::vector<std::string> PictureDecoder::Finished() const {
  // The finish number comes first in the pair, so sorting puts the earliest finished picture
  // first, not the alphabetically first. The pictures themselves stay in `jobs`.
  std::vector<std::pair<uint64_t, std::string>> done;
  {
    std::lock_guard lock(mutex);
    for (const auto& [name, job] : jobs)
      if (job.state == State::Done) done.emplace_back(job.finishedSeq, name);
  }
  std::sort(done.begin(), done.end());
  std::vector<std::string> names;
  for (auto& [seq, name] : done) names.push_back(std::move(name));
  return names;
}

void PictureDecoder::Drop(const std::string& name) {
  std::lock_guard lock(mutex);
  auto it = jobs.find(name);
  if (it == jobs.end()) return;
  // A job being decoded must stay in the map, since its worker looks it up again by name; until
  // then Has and Take treat it as absent.
  if (it->second.state == State::Decoding) it->second.dropped = true;  // the worker frees it
  else jobs.erase(it);
}

void PictureDecoder::DecodeSlice() {
  if (engine::kWorkerThreads) return;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double>(engine::kFrameSliceSeconds);
  std::lock_guard lock(mutex);
  // The clock is checked only between pictures, so a slow one can overrun the slice. Holding the
  // lock while decoding stalls no worker, as this path runs only in builds without them.
  while (!queue.empty() && Clock::now() < until) {
    std::string name = std::move(queue.front());
    queue.pop_front();
    auto it = jobs.find(name);
    if (it == jobs.end() || it->second.state != State::Queued) continue;
    it->second.result = DecodePicture(it->second.file);
    it->second.state = State::Done;
    it->second.finishedSeq = ++finishSeq;
  }
}

size_t PictureDecoder::Pending() const {
  std::lock_guard lock(mutex);
  // Counts queued and decoding jobs, including a dropped one whose worker has not finished yet.
  return static_cast<size_t>(
      std::count_if(jobs.begin(), jobs.end(), [](const auto& j) { return j.second.state != State::Done; }));
}

}  // namespace backend
