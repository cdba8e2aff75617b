#include "backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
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
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    Mix_Volume(ch, MixVolume(volume));
    // Sounds started during a global pause wait with the rest.
    if (paused) Mix_Pause(ch);
    int voice = nextVoice++;
    if (int old = channelVoice[static_cast<size_t>(ch)]) voiceChannel.erase(old);
    channelVoice[static_cast<size_t>(ch)] = voice;
    voiceChannel[voice] = ch;
    return voice;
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
  if (voice == impl->musicVoice) {
    Mix_HaltMusic();
    impl->musicVoice = 0;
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
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace backend
