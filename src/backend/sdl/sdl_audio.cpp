#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/sdl/image_cache.h"
#include "backend/sdl/mixer_functions.h"
#include "backend/sdl/sdl_libraries.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/shared_library.h"
#include "engine/worker_threads.h"

namespace backend {
namespace {
constexpr int kChannels = 24;
constexpr int kMaxChannels = 64;

// SDL_mixer's functions, from the library opened when the first sound output starts (a run
// without sound, such as a headless one, never loads it and its codecs).
struct MixerFunctions {
#define X(name) decltype(&::Mix_##name) name = nullptr;
  DRESSUP_MIXER_FUNCTIONS(X)
#undef X
};

// Null (logged once) when SDL_mixer cannot be loaded.
const MixerFunctions* Mixer() {
  return engine::LoadFunctions<MixerFunctions>("libSDL2_mixer-2.0.so.0", "sounds",
                                               [](engine::SharedLibrary& lib, MixerFunctions& f) {
#define X(name) lib.Find(f.name, "Mix_" #name);
                                                 DRESSUP_MIXER_FUNCTIONS(X)
#undef X
                                               });
}

int MixVolume(float v) {
  if (!(v >= 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(engine::Clamp01(v) * MIX_MAX_VOLUME));
}

bool IsMusic(const std::string& clip) { return clip.starts_with("sound/music/"); }

// A channel effect that changes nothing and counts the bytes the mixer took from the channel's
// clip: the place of a voice, since paused channels are not mixed. Runs on the audio thread.
void CountMixedBytes(int, void*, int len, void* counter) {
  static_cast<std::atomic<uint64_t>*>(counter)->fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
}

}  // namespace

// The content's sound effects and cues ("sound/*.wav"), loaded one by one on a thread of
// their own from when the output opens, the longest first (the menu's music loop): a frame
// that first plays one takes it ready instead of reading and converting the file itself.
// Why only after the device is open: loading converts to the device's format.
class ChunksAhead {
 public:
  ChunksAhead() {
    std::error_code ec;
    std::vector<std::pair<uintmax_t, std::string>> files;
    for (std::filesystem::directory_iterator it(engine::ContentPath("sound"), ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".wav")
        files.emplace_back(it->file_size(ec), "sound/" + it->path().filename().string());
    std::sort(files.begin(), files.end(), std::greater<>());
    for (auto& [size, clip] : files) queue.push_back(std::move(clip));
    if (!queue.empty() && engine::kWorkerThreads) worker = std::thread([this] { Work(); });
  }
  ~ChunksAhead() {
    {
      std::lock_guard lock(mutex);
      queue.clear();
    }
    if (worker.joinable()) worker.join();
    for (auto& [clip, c] : done)
      if (c) Mixer()->FreeChunk(c);
  }
  ChunksAhead(const ChunksAhead&) = delete;
  ChunksAhead& operator=(const ChunksAhead&) = delete;

  // The clip loaded ahead (null when it failed), waiting while it is being loaded; nullopt
  // when it is not one of them or was not begun (it is then never loaded here).
  std::optional<Mix_Chunk*> Take(const std::string& clip) {
    std::unique_lock lock(mutex);
    std::erase(queue, clip);
    ready.wait(lock, [&] { return loading != clip; });
    auto it = done.find(clip);
    if (it == done.end()) return std::nullopt;
    Mix_Chunk* c = it->second;
    done.erase(it);
    return c;
  }

  // Without worker threads: loads the next clips on the frame loop, at least one and then
  // while the frame's slice lasts.
  void LoadSlice() {
    if (engine::kWorkerThreads) return;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(engine::kFrameSliceSeconds);
    while (!queue.empty()) {
      std::string clip = std::move(queue.front());
      queue.pop_front();
      done[clip] = Mixer()->LoadWAV(engine::ContentPath(clip).string().c_str());
      if (Clock::now() >= until) break;
    }
  }

  // True while `clip` is still to be loaded here or is being loaded.
  bool Coming(const std::string& clip) {
    std::lock_guard lock(mutex);
    return loading == clip || std::find(queue.begin(), queue.end(), clip) != queue.end();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex);
    while (!queue.empty()) {
      loading = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      Mix_Chunk* c = Mixer()->LoadWAV(engine::ContentPath(loading).string().c_str());
      lock.lock();
      done[loading] = c;
      loading.clear();
      ready.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread's goes with it
  }

  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::string> queue;  // still to load
  std::string loading;            // on the worker now
  std::unordered_map<std::string, Mix_Chunk*> done;
  std::thread worker;
};

struct SdlAudio::Impl {
  std::unique_ptr<SdlLibraries> libs;
  bool open = false;
  bool paused = false;
  int nextVoice = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: broken, already logged
  std::unordered_map<std::string, Mix_Music*> music;   // null: broken, already logged
  std::vector<int> channelVoice;                       // voice playing on each channel
  std::unordered_map<int, int> voiceChannel;           // voice -> channel
  int musicVoice = 0;
  Mix_Music* currentMusic = nullptr;
  std::unordered_set<int> held;  // voices paused on their own
  // Per channel: bytes mixed from its clip so far (written by the audio thread), the clip's
  // length in bytes and whether it loops.
  std::array<std::atomic<uint64_t>, kMaxChannels> mixedBytes{};
  std::array<Uint32, kMaxChannels> clipBytes{};
  std::array<bool, kMaxChannels> clipLoops{};
  double bytesPerSecond = 0;
  std::unique_ptr<ChunksAhead> ahead;
  // Loops asked for while the device was opening or their sound was loading ahead: they have
  // their voice already and start as soon as they can (Update). Why only loops: they are the
  // background (the menu's music), and a frame's delay of it goes unheard; an effect keeps
  // its moment, and the call that plays it waits.
  struct PendingLoop {
    int voice;
    std::string clip;
    float volume;
    bool held = false;
  };
  std::vector<PendingLoop> pendingLoops;
  std::atomic<bool> opened{false};  // set by `opener` when it is done
  // Why a thread: loading SDL_mixer and its codecs and opening the device take longer than
  // the whole first frame; they run beside it, and the first use of the output waits for them.
  // Without worker threads it opens at once, on the frame loop.
  std::thread opener = StartOpener();

  std::thread StartOpener() {
    if (engine::kWorkerThreads) return std::thread([this] { Open(); });
    Open();
    return {};
  }

  // Runs on `opener`; the members it sets are read only after Ready() joined it.
  void Open() {
    libs = std::make_unique<SdlLibraries>(SdlLibraries::Audio);
    if (!libs->Ok()) {
      engine::Log(std::string("audio: no audio system (") + SDL_GetError() + "); running silent");
    } else if (Mixer()) {  // else logged; silent
      Mixer()->Init(MIX_INIT_OGG | MIX_INIT_MP3);
      OpenDevice();
    }
    SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread's goes with it
    opened = true;
  }

  void OpenDevice() {
    int status;
    {
      // Why: on a machine without a sound card alsa-lib writes a dozen lines of its own to
      // stderr while SDL probes it; our one log line says the same.
      engine::QuietStderr quiet;
      status = Mixer()->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
    }
    if (status != 0) {
      engine::Log(std::string("audio: cannot open a sound device (") + SDL_GetError() + "); running silent");
      Mixer()->Quit();
      return;
    }
    open = true;
    channelVoice.assign(static_cast<size_t>(Mixer()->AllocateChannels(kChannels)), 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mixer()->QuerySpec(&frequency, &format, &channels))
      bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // Why before any loading: SDL picks its sample converters on first use, without a lock;
    // the loader thread below and the frame loop loading its first music would race there.
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
    ahead = std::make_unique<ChunksAhead>();
  }

  // Waits for the output to be opened (at once after the first call).
  Impl& Ready() {
    if (opener.joinable()) {
      opener.join();
      StartPendingLoops();
    }
    return *this;
  }

  bool Opening() {
    if (opener.joinable() && opened) Ready();
    return opener.joinable();
  }

  // True when a loop asked for now has to wait: the device is still opening, or its sound is
  // still to be loaded ahead (taking it from the worker would load it on this thread).
  bool LoopMustWait(const std::string& clip) {
    return Opening() || (open && !IsMusic(clip) && !chunks.contains(clip) && ahead->Coming(clip));
  }

  // Starts the waiting loops that can start now; never waits.
  void TryPendingLoops() {
    if (!pendingLoops.empty() && !Opening()) StartPendingLoops();
  }

  void StartPendingLoops() {
    std::vector<PendingLoop> waiting;
    for (PendingLoop& p : pendingLoops) {
      if (LoopMustWait(p.clip)) {
        waiting.push_back(std::move(p));
      } else if (Start(p.clip, p.volume, true, p.voice) && p.held) {
        Hold(p.voice);
      }
    }
    pendingLoops = std::move(waiting);
  }

  // Pauses `voice` on its own (Pause).
  void Hold(int voice) {
    if (!open || voice <= 0) return;
    if (voice == musicVoice) {
      held.insert(voice);
      Mixer()->PauseMusic();
      return;
    }
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    held.insert(voice);
    Mixer()->Pause(ch);
  }

  // The loop `voice` while it still waits to start (after trying to start the waiting ones).
  PendingLoop* Pending(int voice) {
    TryPendingLoops();
    for (PendingLoop& p : pendingLoops)
      if (p.voice == voice) return &p;
    return nullptr;
  }

  int Play(const std::string& clip, float volume, bool loop) {
    if (loop && LoopMustWait(clip)) {
      pendingLoops.push_back({nextVoice, clip, volume});
      return nextVoice++;
    }
    Ready();
    if (!Start(clip, volume, loop, nextVoice)) return 0;
    return nextVoice++;
  }

  ~Impl() {
    Ready();
    pendingLoops.clear();
    if (!open) return;
    ahead.reset();
    Mixer()->HaltChannel(-1);
    Mixer()->HaltMusic();
    for (auto& [k, c] : chunks) {
      if (c) Mixer()->FreeChunk(c);
    }
    for (auto& [k, m] : music) {
      if (m) Mixer()->FreeMusic(m);
    }
    Mixer()->CloseAudio();
    Mixer()->Quit();
  }

  template <class T, class LoadFn>
  T* Load(std::unordered_map<std::string, T*>& cache, const std::string& clip, LoadFn load) {
    if (auto it = cache.find(clip); it != cache.end()) return it->second;
    T* item = nullptr;
    std::string error = "name leaves the content folder";
    if (IsSafeContentName(clip)) {
      item = load(engine::ContentPath(clip).string().c_str());
      if (!item) error = SDL_GetError();
    }
    if (!item) engine::Log("audio: cannot load sound '" + clip + "': " + error);
    cache[clip] = item;
    return item;
  }

  int FreeChannel() {
    for (size_t ch = 0; ch < channelVoice.size(); ++ch) {
      if (!Mixer()->Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    if (channelVoice.size() < kMaxChannels) {
      int ch = static_cast<int>(channelVoice.size());
      channelVoice.resize(static_cast<size_t>(Mixer()->AllocateChannels(ch + 8)), 0);
      if (ch < static_cast<int>(channelVoice.size())) return ch;
    }
    return -1;
  }

  // Plays `clip` as `voice`; false when it cannot be played.
  bool Start(const std::string& clip, float volume, bool loop, int voice) {
    if (!open) return false;
    return IsMusic(clip) ? PlayMusic(clip, volume, loop, voice) : PlayChunk(clip, volume, loop, voice);
  }

  bool PlayMusic(const std::string& clip, float volume, bool loop, int voice) {
    Mix_Music* m = Load(music, clip, Mixer()->LoadMUS);
    if (!m) return false;
    if (Mixer()->PlayMusic(m, loop ? -1 : 1) != 0) {
      engine::Log("audio: cannot play music '" + clip + "': " + SDL_GetError());
      return false;
    }
    Mixer()->VolumeMusic(MixVolume(volume));
    if (paused) Mixer()->PauseMusic();
    held.erase(musicVoice);
    currentMusic = m;
    musicVoice = voice;
    return true;
  }

  bool PlayChunk(const std::string& clip, float volume, bool loop, int voice) {
    Mix_Chunk* c = nullptr;
    if (auto it = chunks.find(clip); it != chunks.end()) c = it->second;
    else if (std::optional<Mix_Chunk*> early = ahead->Take(clip); early && *early) c = chunks[clip] = *early;
    else c = Load(chunks, clip, [](const char* path) { return Mixer()->LoadWAV(path); });
    if (!c) return false;
    int ch = FreeChannel();
    if (ch < 0) return false;  // every channel busy: the effect is dropped
    FollowPlace(ch, c, loop);
    ch = Mixer()->PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return false;
    Mixer()->Volume(ch, MixVolume(volume));
    // Sounds started during a global pause wait with the rest.
    if (paused) Mixer()->Pause(ch);
    if (int old = channelVoice[static_cast<size_t>(ch)]) {
      voiceChannel.erase(old);
      held.erase(old);
    }
    channelVoice[static_cast<size_t>(ch)] = voice;
    voiceChannel[voice] = ch;
    return true;
  }

  // Starts counting the place of the clip about to play on the free channel `ch`.
  // Why before the play: the mixer may take a first piece before a later registration; the
  // mixer drops the effect by itself when the channel ends, so each play registers it anew.
  void FollowPlace(int ch, const Mix_Chunk* c, bool loop) {
    if (ch >= kMaxChannels) return;
    const size_t i = static_cast<size_t>(ch);
    Mixer()->UnregisterEffect(ch, CountMixedBytes);  // left from a play that did not start
    mixedBytes[i].store(0);
    clipBytes[i] = c->alen;
    clipLoops[i] = loop;
    Mixer()->RegisterEffect(ch, CountMixedBytes, nullptr, &mixedBytes[i]);
  }

  double ChannelPlace(int ch) const {
    if (ch < 0 || ch >= kMaxChannels || bytesPerSecond <= 0) return -1;
    const size_t i = static_cast<size_t>(ch);
    uint64_t bytes = mixedBytes[i].load();
    if (clipLoops[i] && clipBytes[i] > 0) bytes %= clipBytes[i];
    return static_cast<double>(bytes) / bytesPerSecond;
  }

  // The channel a voice still owns, or -1 when it ended and its channel was reused.
  int ChannelOf(int voice) const {
    auto it = voiceChannel.find(voice);
    if (it == voiceChannel.end()) return -1;
    return channelVoice[static_cast<size_t>(it->second)] == voice ? it->second : -1;
  }
};

SdlAudio::SdlAudio() : impl(std::make_unique<Impl>()) {}
SdlAudio::~SdlAudio() = default;

bool SdlAudio::HasDevice() const { return impl->Ready().open; }

void SdlAudio::Update() {
  if (!impl->Opening() && impl->ahead) impl->ahead->LoadSlice();
  impl->TryPendingLoops();
}

int SdlAudio::Play(const std::string& clip, float volume, bool loop) { return impl->Play(clip, volume, loop); }

void SdlAudio::Stop(int voice) {
  if (std::erase_if(impl->pendingLoops, [&](const Impl::PendingLoop& p) { return p.voice == voice; })) return;
  impl->Ready();
  if (!impl->open || voice <= 0) return;
  impl->held.erase(voice);
  if (voice == impl->musicVoice) {
    Mixer()->HaltMusic();
    impl->musicVoice = 0;
    impl->currentMusic = nullptr;
    return;
  }
  int ch = impl->ChannelOf(voice);
  if (ch >= 0) Mixer()->HaltChannel(ch);
  impl->voiceChannel.erase(voice);
  if (ch >= 0) impl->channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (Impl::PendingLoop* p = impl->Pending(voice)) {
    p->volume = volume;
    return;
  }
  impl->Ready();
  if (!impl->open || voice <= 0) return;
  if (voice == impl->musicVoice) {
    Mixer()->VolumeMusic(MixVolume(volume));
    return;
  }
  int ch = impl->ChannelOf(voice);
  if (ch >= 0) Mixer()->Volume(ch, MixVolume(volume));
}

bool SdlAudio::IsPlaying(int voice) {
  if (impl->Pending(voice)) return true;
  impl->Ready();
  if (!impl->open || voice <= 0) return false;
  // A paused voice still counts as playing: it goes on where it was on resume.
  if (voice == impl->musicVoice) return Mixer()->PlayingMusic() != 0;
  int ch = impl->ChannelOf(voice);
  return ch >= 0 && Mixer()->Playing(ch) != 0;
}

void SdlAudio::SetPaused(bool paused) {
  impl->paused = paused;
  // Nothing plays yet while the device opens; what starts later follows `paused`.
  if (impl->Opening() || !impl->open) return;
  if (paused) {
    Mixer()->Pause(-1);
    Mixer()->PauseMusic();
    return;
  }
  // Why one by one: voices held on their own stay where they are.
  for (size_t ch = 0; ch < impl->channelVoice.size(); ++ch)
    if (!impl->held.count(impl->channelVoice[ch])) Mixer()->Resume(static_cast<int>(ch));
  if (!impl->held.count(impl->musicVoice)) Mixer()->ResumeMusic();
}

void SdlAudio::Pause(int voice) {
  if (Impl::PendingLoop* p = impl->Pending(voice)) {
    p->held = true;
    return;
  }
  impl->Ready().Hold(voice);
}

void SdlAudio::Resume(int voice) {
  if (Impl::PendingLoop* p = impl->Pending(voice)) {
    p->held = false;
    return;
  }
  impl->Ready();
  if (!impl->open || !impl->held.erase(voice) || impl->paused) return;
  if (voice == impl->musicVoice) {
    Mixer()->ResumeMusic();
    return;
  }
  if (int ch = impl->ChannelOf(voice); ch >= 0) Mixer()->Resume(ch);
}

double SdlAudio::Position(int voice) {
  if (impl->Pending(voice)) return 0;
  impl->Ready();
  if (!impl->open || voice <= 0) return -1;
  if (voice == impl->musicVoice) return impl->currentMusic ? Mixer()->GetMusicPosition(impl->currentMusic) : -1;
  return impl->ChannelPlace(impl->ChannelOf(voice));
}

}  // namespace backend
