#pragma once
// The pieces the menu scene builder assembles (src/game/scenes/menu_scene*.cpp). Each
// builds one panel under the menu canvas and wires it to the controller `m`.
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/menu/main_menu_manager.h"

namespace game::menuscene {

// One dressing theme as the menu shows it, in "SelectedMode" order.
struct Theme {
  const char* caption;  // "City", "Indian", "Beach", "Party"
  const char* tagline;  // one line under the caption
  std::string picture;  // card picture ("" draws a plain colour)
  engine::Color tint;   // colour of the card when there is no picture
};
std::vector<Theme> Themes();
// The avatar pictures, in "PlayerAvatar" order (at least 8 slots; "" draws a plain colour).
std::vector<std::string> Avatars();
// A plain colour per avatar slot, for slots without a picture.
engine::Color AvatarTint(int index);

// A button drawn with the catalog picture `artKey` (9-sliced as the catalog says) and a caption.
engine::Button* ArtButton(engine::GameObject* parent, const std::string& name, engine::Rect r,
                          const std::string& artKey, const std::string& label, std::function<void()> onClick,
                          int fontSize = 28);
// A framed panel from the catalog picture `artKey` (default: the panel frame); blocks presses.
engine::Image* ArtPanel(engine::GameObject* parent, const std::string& name, engine::Rect r,
                        const std::string& artKey = "ui.panel");

void BuildMainPanel(engine::GameObject* canvas, MainMenuManager* m, bool tutorial);
void BuildSelectModePanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildLoginPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildMatchMakingPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildVersusPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildSmallPanels(engine::GameObject* canvas, MainMenuManager* m);  // settings, gallery, loading, exit

}  // namespace game::menuscene
