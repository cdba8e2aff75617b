#pragma once
// Services for the screenshot flow and the outbound links that a run's mode and settings
// choose, so tests and tools never open a real browser, share sheet or pictures folder. A
// headless run (tests, tools, replays) starts no outside program: it always gets the recording
// URL opener and share sheet, which the state dump reads. The window takes the desktop ones
// unless a setting says otherwise:
//   urlOpener=record      addresses are recorded (platform::RecordingUrlOpener), not opened
//   shareSheet=record     shares are recorded and answered "Shared" (RecordingShareSheet)
//   gallerySaver=record   gallery saves are recorded (RecordingGallerySaver)
//   picturesDir=PATH      the desktop gallery saver copies below PATH (an absolute path;
//                         anything else is ignored, logged)
// Without picturesDir the desktop gallery saver copies into the user's pictures folder only
// when the run allows it (the window game on the player's own data folder); every other run
// (headless, or a --data-dir named on the command line) copies into "<data folder>/Pictures",
// so scripted runs and tests keep everything they write inside their data folder.
// Anything else keeps the desktop services. Also points "data:" picture names at the folder.
#include <filesystem>

#include "game/core/app_services.h"

namespace game {

// Once per run, after the settings are complete (AppServices does it).
void ConfigureScreenshotServices(const std::filesystem::path& dataDir, const RunMode& mode);

// The pictures folder of a run that may not use the user's own: "Pictures" in the data folder
// (made absolute); empty when there is no data folder.
std::filesystem::path DataFolderPictures(const std::filesystem::path& dataDir);

}  // namespace game
