#pragma once
// The headless backend: no window, a fixed 60 Hz step, input only from what is queued (the
// scenario runner). A renderer may be attached for captures (off-screen drawing).
#include <memory>
#include <vector>

#include "engine/backend.h"

namespace backend {

class HeadlessPlatform : public engine::Platform {
 public:
  explicit HeadlessPlatform(std::unique_ptr<engine::AudioOut> audio);
  std::vector<engine::InputEvent> PollEvents() override;
  static constexpr double kStep = 1.0 / 60.0;  // every headless frame's length
  double FrameSeconds() override { return kStep; }
  engine::Renderer* GetRenderer() override { return renderer.get(); }
  engine::AudioOut* GetAudio() override { return audio.get(); }

  void Queue(engine::InputEvent ev) { queued.push_back(std::move(ev)); }
  void SetRenderer(std::unique_ptr<engine::Renderer> r) { renderer = std::move(r); }

 private:
  std::unique_ptr<engine::AudioOut> audio;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<engine::InputEvent> queued;
};

// Plays nothing; used when there is no sound device and headless.
class NullAudio : public engine::AudioOut {
 public:
  int Play(const std::string&, float, bool) override { return 0; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) override { return false; }
  void SetPaused(bool) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  double Position(int) override { return -1; }
};

}  // namespace backend
