#pragma once
// A desktop message box for what the game must tell the player before any window is open.
#include <string>

namespace backend {

// Shows an error box with `title` and `text` and returns once the player closes it. False
// (nothing shown, and one log line saying why) when the desktop has no way to show one.
bool ShowErrorMessageBox(const std::string& title, const std::string& text);

}  // namespace backend
