#pragma once
// What the app needs from the window backend, kept behind a few functions so the app builds
// (and runs headless) without it.
#include <memory>
#include <string>

#include "engine/backend.h"

namespace app {

// True when a window can be shown at all (a display server is named; in a page, always).
bool HasDisplay();
// Opens the game window (width x height pixels, or a size fitting the screen when 0); null
// with `why` set when no window can be opened.
std::unique_ptr<engine::Platform> MakeWindowPlatform(std::string& why, int width = 0, int height = 0);
// A renderer that draws off-screen (no display needed), for captures in headless runs, at
// width x height pixels (the frame at that size's letterbox scale); null when the build has
// no renderer.
std::unique_ptr<engine::Renderer> MakeOffscreenRenderer(int width, int height);
// Sound output for headless runs that want it (null: silent).
std::unique_ptr<engine::AudioOut> MakeHeadlessAudio();
// Shows `text` in a message box on the desktop and waits until the player closes it (for a
// start-up that ends before any window opens). False when no box could be shown.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace app
