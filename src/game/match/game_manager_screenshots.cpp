// The screenshot flow of the result screen: capture, the viewer, delete, save and share.
// SCREENS: this section belongs to the screenshot flow; the bodies below only keep the
// scene's controls harmless until that flow is built here.
#include "game/match/game_manager.h"

namespace game {

void GameManager::CaptureScreenshot() {}
void GameManager::ShowCapturedImage() {}
void GameManager::DeleteScreenshot() {}
void GameManager::SaveScreenshot() {}
void GameManager::ShareScreenshot() {}
engine::Routine GameManager::CaptureScr() { co_return; }

}  // namespace game
