#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/sdl/image_cache.h"
#include "backend/sdl/sdl_libraries.h"
#include "engine/content.h"
#include "engine/log.h"

namespace backend {
namespace {
constexpr int kChannels = 24;
constexpr int kMaxChannels = 64;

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

// Why: on a machine without a sound card alsa-lib writes a dozen lines of its own to stderr
// while SDL probes it; our one log line says the same, so its output is dropped meanwhile.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, 2);
      close(saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved = -1;
};
}  // namespace

struct SdlAudio::Impl {
  SdlLibraries libs{SdlLibraries::Audio};
  bool open = false;
  bool paused = false;
  int nextVoice = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: broken, already logged
  std::unordered_map<std::string, Mix_Music*> music;   // null: broken, already logged
  std::vector<int> channelVoice;                       // voice playing on each channel
  std::unordered_map<int, int> voiceChannel;           // voice -> channel
  int musicVoice = 0;
  Mix_Music* currentMusic = nullptr;
  std::unordered_set<int> held;                        // voices paused on their own
  // Per channel: bytes mixed from its clip so far (written by the audio thread), the clip's
  // length in bytes and whether it loops.
  std::array<std::atomic<uint64_t>, kMaxChannels> mixedBytes{};
  std::array<Uint32, kMaxChannels> clipBytes{};
  std::array<bool, kMaxChannels> clipLoops{};
  double bytesPerSecond = 0;

  Impl() {
    if (!libs.Ok()) {
      engine::Log(std::string("audio: no audio system (") + SDL_GetError() + "); running silent");
      return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    int opened;
    {
      QuietStderr quiet;
      opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
    }
    if (opened != 0) {
      engine::Log(std::string("audio: cannot open a sound device (") + Mix_GetError() + "); running silent");
      Mix_Quit();
      return;
    }
    open = true;
    channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels))
      bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  }

  ~Impl() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [k, c] : chunks) {
      if (c) Mix_FreeChunk(c);
    }
    for (auto& [k, m] : music) {
      if (m) Mix_FreeMusic(m);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }

  template <class T, class LoadFn>
  T* Load(std::unordered_map<std::string, T*>& cache, const std::string& clip, LoadFn load) {
    if (auto it = cache.find(clip); it != cache.end()) return it->second;
    T* item = nullptr;
    std::string error = "name leaves the content folder";
    if (IsSafeContentName(clip)) {
      item = load(engine::ContentPath(clip).string().c_str());
      if (!item) error = Mix_GetError();
    }
    if (!item) engine::Log("audio: cannot load sound '" + clip + "': " + error);
    cache[clip] = item;
    return item;
  }

  int FreeChannel() {
    for (size_t ch = 0; ch < channelVoice.size(); ++ch) {
      if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    }
    if (channelVoice.size() < kMaxChannels) {
      int ch = static_cast<int>(channelVoice.size());
      channelVoice.resize(static_cast<size_t>(Mix_AllocateChannels(ch + 8)), 0);
      if (ch < static_cast<int>(channelVoice.size())) return ch;
    }
    return -1;
  }

  int PlayMusic(const std::string& clip, float volume, bool loop) {
    Mix_Music* m = Load(music, clip, Mix_LoadMUS);
    if (!m) return 0;
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
      engine::Log("audio: cannot play music '" + clip + "': " + Mix_GetError());
      return 0;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (paused) Mix_PauseMusic();
    held.erase(musicVoice);
    currentMusic = m;
    musicVoice = nextVoice++;
    return musicVoice;
  }

  int Play(const std::string& clip, float volume, bool loop) {
    if (!open) return 0;
    if (IsMusic(clip)) return PlayMusic(clip, volume, loop);
    Mix_Chunk* c = Load(chunks, clip, [](const char* path) { return Mix_LoadWAV(path); });
    if (!c) return 0;
    int ch = FreeChannel();
    if (ch < 0) return 0;  // every channel busy: the effect is dropped
    FollowPlace(ch, c, loop);
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    Mix_Volume(ch, MixVolume(volume));
    // Sounds started during a global pause wait with the rest.
    if (paused) Mix_Pause(ch);
    int voice = nextVoice++;
    if (int old = channelVoice[static_cast<size_t>(ch)]) {
      voiceChannel.erase(old);
      held.erase(old);
    }
    channelVoice[static_cast<size_t>(ch)] = voice;
    voiceChannel[voice] = ch;
    return voice;
  }

  // Starts counting the place of the clip about to play on the free channel `ch`.
  // Why before the play: the mixer may take a first piece before a later registration; the
  // mixer drops the effect by itself when the channel ends, so each play registers it anew.
  void FollowPlace(int ch, const Mix_Chunk* c, bool loop) {
    if (ch >= kMaxChannels) return;
    const size_t i = static_cast<size_t>(ch);
    Mix_UnregisterEffect(ch, CountMixedBytes);  // left from a play that did not start
    mixedBytes[i].store(0);
    clipBytes[i] = c->alen;
    clipLoops[i] = loop;
    Mix_RegisterEffect(ch, CountMixedBytes, nullptr, &mixedBytes[i]);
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

bool SdlAudio::HasDevice() const { return impl->open; }

int SdlAudio::Play(const std::string& clip, float volume, bool loop) {
  return impl->Play(clip, volume, loop);
}

void SdlAudio::Stop(int voice) {
  if (!impl->open || voice <= 0) return;
  impl->held.erase(voice);
  if (voice == impl->musicVoice) {
    Mix_HaltMusic();
    impl->musicVoice = 0;
    impl->currentMusic = nullptr;
    return;
  }
  int ch = impl->ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
  impl->voiceChannel.erase(voice);
  if (ch >= 0) impl->channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (!impl->open || voice <= 0) return;
  if (voice == impl->musicVoice) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  int ch = impl->ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudio::IsPlaying(int voice) {
  if (!impl->open || voice <= 0) return false;
  // A paused voice still counts as playing: it goes on where it was on resume.
  if (voice == impl->musicVoice) return Mix_PlayingMusic() != 0;
  int ch = impl->ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::SetPaused(bool paused) {
  impl->paused = paused;
  if (!impl->open) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  // Why one by one: voices held on their own stay where they are.
  for (size_t ch = 0; ch < impl->channelVoice.size(); ++ch)
    if (!impl->held.count(impl->channelVoice[ch])) Mix_Resume(static_cast<int>(ch));
  if (!impl->held.count(impl->musicVoice)) Mix_ResumeMusic();
}

void SdlAudio::Pause(int voice) {
  if (!impl->open || voice <= 0) return;
  if (voice == impl->musicVoice) {
    impl->held.insert(voice);
    Mix_PauseMusic();
    return;
  }
  int ch = impl->ChannelOf(voice);
  if (ch < 0) return;
  impl->held.insert(voice);
  Mix_Pause(ch);
}

void SdlAudio::Resume(int voice) {
  if (!impl->open || !impl->held.erase(voice) || impl->paused) return;
  if (voice == impl->musicVoice) {
    Mix_ResumeMusic();
    return;
  }
  if (int ch = impl->ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

double SdlAudio::Position(int voice) {
  if (!impl->open || voice <= 0) return -1;
  if (voice == impl->musicVoice) return impl->currentMusic ? Mix_GetMusicPosition(impl->currentMusic) : -1;
  return impl->ChannelPlace(impl->ChannelOf(voice));
}

}  // namespace backend
