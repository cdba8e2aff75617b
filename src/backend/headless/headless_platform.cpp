/*
 * Delivers each queued event once, by swapping the queue with an empty vector, and replaces a null
 * audio output with NullAudio.
 */
#include "backend/headless/headless_platform.h"

namespace backend {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<engine::AudioOut> a)
    : audio(a ? std::move(a) : std::make_unique<NullAudio>()) {}

std::vector<engine::InputEvent> HeadlessPlatform::PollEvents() {
  std::vector<engine::InputEvent> out;
  out.swap(queued);
  return out;
}

}  // namespace backend
