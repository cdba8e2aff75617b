/*
 * Puts process-wide values back by calling each module's own reset in turn, so that one World's
 * settings do not carry over to the next.
 */
#include "engine/engine_state.h"

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/data_image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"

namespace engine {

void ResetEngineState() {
  Time::Reset();
  detail::phaseSerial = 0;
  // BeginFrame clears the per-frame edges, so the held flag and position are put back separately.
  Input::BeginFrame();
  Input::pointerHeld = false;
  Input::pointerPosition = {};
  EventSystem::Reset();
  detail::ResetRandom();
  Preferences::SetBackgroundWrites(false);
  Preferences::Close();
  detail::ResetAudioState();
  detail::ResetGuiRecord();
  SetDataImageFolder({});
  detail::ResetLogOnce();
  detail::ResetContentParts();
}

}  // namespace engine
