#pragma once
// The dump's "services" section: what the recording stand-ins were asked to do (a headless
// run always records addresses and shares; urlOpener=record, shareSheet=record and
// gallerySaver=record choose them in the window too).
//   requestedUrls / openedUrls            every address handed to the opener / those it accepted
//   shares      [{file, mimeType, subject, text, url}]
//   gallerySaves [{imagePath, album, fileName}]
// A service that is not a recording stand-in shows as an empty list.
namespace scenario {

// Registers the section; call once before a scenario script is loaded.
void RegisterServicesDump();

}  // namespace scenario
