#pragma once
// Services for the screenshot flow and the outbound links that a run's settings choose, so
// tests and tools never open a real browser, share sheet or pictures folder:
//   urlOpener=record      addresses are recorded (platform::RecordingUrlOpener), not opened
//   shareSheet=record     shares are recorded and answered "Shared" (RecordingShareSheet)
//   gallerySaver=record   gallery saves are recorded (RecordingGallerySaver)
//   picturesDir=PATH      the desktop gallery saver copies below PATH instead of the user's
//                         pictures folder (an absolute path; anything else is ignored, logged)
// Anything else keeps the desktop services. Also points "data:" picture names at the folder.
#include <filesystem>

namespace game {

// Once per run, after the settings are complete (AppServices does it).
void ConfigureScreenshotServices(const std::filesystem::path& dataDir);

}  // namespace game
