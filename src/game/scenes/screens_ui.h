#pragma once
// Scene pieces of the screenshot gallery, the sound and music settings and the rating dialog.
// The menu and match scene builders call these where their panels leave room.
#include <functional>

#include "engine/game_object.h"

namespace game::screensui {

// The gallery browser inside the menu's gallery panel (a full-screen panel whose title sits
// above y 100 and whose back control sits below y 780, left of x 400): thumbnails, preview,
// delete controls, and what an empty gallery says (with a control that calls `startPlaying`,
// when given).
void BuildGalleryBrowser(engine::GameObject* galleryPanel, std::function<void()> startPlaying = {});

// The sound and music switches (SettingManager) and the link buttons inside the settings
// panel's `frame` (420 x 460, title above y 80, close control from y 370); the rating dialog
// goes onto `canvas`, over the settings panel.
void BuildSettingsControls(engine::GameObject* frame, engine::GameObject* canvas);

// The rating dialog (Rating) as a child of `canvas`, closed.
void BuildRatingDialog(engine::GameObject* canvas);

// The match's settings drawer in the top control bar `bar`, at x 240..304: open and close
// buttons, and a panel with the sound, music and menu buttons that slides out below the bar.
void BuildSettingsDrawer(engine::GameObject* bar);

}  // namespace game::screensui
