// The menu's login, matchmaking and versus panels.
#include <algorithm>

#include "engine/render/effects.h"
#include "game/menu/menu_art.h"
#include "game/menu/menu_scene_parts.h"
#include "game/menu/theme_roulette.h"
#include "game/scenes/ui_kit.h"

namespace game::menuscene {
using engine::GameObject;
using engine::Rect;
namespace palette = ui::palette;

namespace {
engine::Image* AvatarImage(GameObject* parent, const std::string& name, Rect r, int index,
                           const std::vector<std::string>& avatars) {
  const std::string& pic = avatars[index % avatars.size()];
  return ui::MakeImage(parent, name, r, pic, pic.empty() ? AvatarTint(index) : palette::kWhite);
}

// Slides `obj` in from `offsetX` pixels beside its place each time it is shown.
void SlideIn(GameObject* obj, float offsetX, float delay) {
  auto* t = obj->AddComponent<engine::Tween>();
  t->kind = engine::Tween::Kind::Move;
  t->to = obj->localPosition;
  t->from = obj->localPosition + engine::Vec3{offsetX, 0, 0};
  t->duration = 0.35f;
  t->delay = delay;
  t->autoPlay = true;
}

engine::Tween* Pop(GameObject* obj, engine::Tween::Kind kind) {
  auto* t = obj->AddComponent<engine::Tween>();
  t->kind = kind;
  t->duration = 0.45f;
  return t;
}
}  // namespace

void BuildLoginPanel(GameObject* canvas, MainMenuManager* m) {
  GameObject* panel = ui::MakeNode(canvas, "loginPanel", {0, 0, 540, 960});
  m->loginPanel = panel;
  ui::MakeBackdrop(panel, "Backdrop");
  GameObject* frame = ui::MakePanel(panel, "Frame", {24, 96, 492, 768})->gameObject();
  ui::MakeText(frame, "Title", {0, 20, 492, 56}, "Create your profile", 36, palette::kInk, true);
  ui::MakeText(frame, "NameCaption", {40, 90, 412, 34}, "Your name", 24, palette::kInk, false,
               engine::TextAnchor::MiddleLeft);
  m->playerName = ui::MakeInputField(frame, "playerName", {40, 128, 412, 72}, "Type your name");
  ui::MakeText(frame, "AvatarCaption", {40, 220, 412, 34}, "Pick your avatar", 24, palette::kInk, false,
               engine::TextAnchor::MiddleLeft);

  std::vector<std::string> avatars = Avatars();
  std::string ring = MenuArt::Path("ui.avatar_ring", "art/ui/avatar_ring.png");
  const int columns = 5;
  for (int i = 0; i < static_cast<int>(avatars.size()); ++i) {
    Rect r{44.f + (i % columns) * 82, 262.f + (i / columns) * 90, 76, 76};
    engine::Button* b = ui::MakeButton(frame, "SelectAvatar" + std::to_string(i), r, avatars[i], "",
                                       [m, i] { m->SelectAvatar(i); });
    if (avatars[i].empty()) b->GetComponent<engine::Image>()->color = AvatarTint(i);
    else b->GetComponent<engine::Image>()->color = palette::kWhite;
    // The marker lights the chosen avatar; its parent (the button) carries the picture.
    engine::Image* marker = ui::MakeImage(b->gameObject(), "avatarSelection" + std::to_string(i), {-5, -5, 86, 86},
                                          ring, ring.empty() ? engine::Color{1, 1, 1, 0.45f} : palette::kWhite);
    marker->gameObject()->SetActive(false);
    m->avatarSelections.push_back(marker->gameObject());
  }
  float confirmY = 262.f + ((static_cast<int>(avatars.size()) + columns - 1) / columns) * 90 + 40;
  ui::MakeButton(frame, "SavePlayerInfo", {96, std::max(confirmY, 560.f), 300, 84},
                 MenuArt::Path("ui.play_button", "art/ui/button_play.png"), "Let's go!",
                 [m] { m->SavePlayerInfo(); }, 36);
  panel->SetActive(false);
}

void BuildMatchMakingPanel(GameObject* canvas, MainMenuManager* m) {
  engine::Image* bg = ui::MakeImage(canvas, "matchMakingPanel", {0, 0, 540, 960},
                                    MenuArt::Path("ui.matchmaking_background", "art/ui/matchmaking_bg.png"),
                                    {0.93f, 0.86f, 0.98f, 1});
  bg->raycastTarget = true;  // blocks the menu behind it
  GameObject* panel = bg->gameObject();
  m->matchMakingPanel = panel;
  m->statusText = ui::MakeText(panel, "statusText", {0, 70, 540, 60}, "Finding an opponent...", 36,
                               palette::kInk, true);
  std::vector<std::string> avatars = Avatars();

  GameObject* mine = ui::MakePanel(panel, "PlayerCard", {36, 170, 210, 290})->gameObject();
  m->playerAvatar = AvatarImage(mine, "playerAvatar", {30, 24, 150, 150}, 0, avatars);
  m->playernameMatchMaking = ui::MakeText(mine, "playernameMatchMaking", {6, 188, 198, 50}, "", 26, palette::kInk, true);
  ui::MakeText(mine, "YouTag", {0, 238, 210, 36}, "You", 20, {0.55f, 0.35f, 0.6f, 1});

  std::string vs = MenuArt::Path("ui.versus", "art/ui/vs.png");
  if (!vs.empty()) ui::MakeImage(panel, "VsBadge", {226, 272, 88, 88}, vs)->preserveAspect = true;
  else ui::MakeText(panel, "VsBadge", {226, 272, 88, 88}, "VS", 44, palette::kInk, true);

  // Opponent card > roulette > one marker per avatar (the card is the markers' grandparent).
  GameObject* theirs = ui::MakePanel(panel, "OpponentCard", {294, 170, 210, 290})->gameObject();
  Pop(theirs, engine::Tween::Kind::Punch);
  GameObject* roulette = ui::MakeNode(theirs, "OpponentRoulette", {30, 24, 150, 150});
  for (int i = 0; i < static_cast<int>(avatars.size()); ++i) {
    engine::Image* marker = AvatarImage(roulette, "opponentSelection" + std::to_string(i), {0, 0, 150, 150}, i, avatars);
    marker->gameObject()->SetActive(i == 0);
    m->opponentSelections.push_back(marker->gameObject());
  }
  m->opponentNameMatchMaking = ui::MakeText(theirs, "opponentNameMatchMaking", {6, 188, 198, 50}, "???", 26,
                                            palette::kInk, true);
  ui::MakeText(theirs, "RivalTag", {0, 238, 210, 36}, "Rival", 20, {0.55f, 0.35f, 0.6f, 1});

  // The theme: a roulette of the pictures, then the chosen card with its caption.
  std::vector<Theme> themes = Themes();
  GameObject* area = ui::MakeNode(panel, "ThemeArea", {110, 490, 320, 300});
  ui::MakeText(area, "ThemeTitle", {0, 0, 320, 36}, "Theme", 24, palette::kInk, true);
  engine::Image* spin = ui::MakeImage(area, "modeSelectionAnimation", {20, 40, 280, 200}, themes[0].picture,
                                      themes[0].picture.empty() ? themes[0].tint : palette::kWhite);
  auto* spinner = spin->gameObject()->AddComponent<ThemeRoulette>();
  for (auto& t : themes) spinner->pictures.push_back(engine::Sprite::Load(t.picture));
  m->modeSelectionAnimation = spin->gameObject();
  engine::Image* chosen = ui::MakeImage(area, "selectedModeMatchMaking", {20, 40, 280, 200}, "");
  {
    engine::Tween* t = Pop(chosen->gameObject(), engine::Tween::Kind::Scale);
    t->from = {0.6f, 0.6f, 1};
    t->to = {1, 1, 1};
  }
  m->selectedModeMatchMaking = chosen->gameObject();
  GameObject* pictures = ui::MakeNode(area, "ThemePictures", {20, 40, 280, 200});
  for (int i = 0; i < 4; ++i) {
    ui::MakeImage(pictures, "modeSelection" + std::to_string(i), {0, 0, 280, 200}, themes[i].picture, themes[i].tint);
    m->modeSelections.push_back(pictures->GetChild(i));
    engine::Text* caption = ui::MakeText(area, "modeText" + std::to_string(i), {0, 246, 320, 50}, themes[i].caption,
                                         34, palette::kInk, true);
    caption->gameObject()->SetActive(false);
    m->modeTexts.push_back(caption->gameObject());
  }
  pictures->SetActive(false);
  m->timeText = ui::MakeText(panel, "timeText", {0, 820, 540, 80}, "", 60, palette::kInk, true);
  panel->SetActive(false);
}

void BuildVersusPanel(GameObject* canvas, MainMenuManager* m) {
  engine::Image* bg = ui::MakeImage(canvas, "versusPanel", {0, 0, 540, 960},
                                    MenuArt::Path("ui.versus_background", "art/ui/versus_bg.png"),
                                    {0.98f, 0.78f, 0.88f, 1});
  bg->raycastTarget = true;
  GameObject* panel = bg->gameObject();
  m->versusPanel = panel;
  ui::MakeText(panel, "Title", {0, 90, 540, 60}, "Fashion Battle!", 44, palette::kInk, true);
  std::vector<std::string> avatars = Avatars();

  engine::Image* me = AvatarImage(panel, "playerAvatarVersusPanel", {40, 190, 210, 210}, 0, avatars);
  SlideIn(me->gameObject(), -420, 0);
  m->playerAvatarVersusPanel = me;
  m->playerNameVersusPanel = ui::MakeText(panel, "playerNameVersusPanel", {20, 410, 250, 50}, "", 30, palette::kInk, true);

  std::string vs = MenuArt::Path("ui.versus", "art/ui/vs.png");
  if (!vs.empty()) ui::MakeImage(panel, "VersusLogo", {190, 450, 160, 160}, vs)->preserveAspect = true;
  else ui::MakeText(panel, "VersusLogo", {190, 450, 160, 160}, "VS", 80, palette::kInk, true);

  engine::Image* rival = AvatarImage(panel, "opponentAvatarVersusPanel", {290, 560, 210, 210}, 1, avatars);
  SlideIn(rival->gameObject(), 420, 0.8f);
  m->opponentAvatarVersusPanel = rival;
  m->opponentNameVersusPanel = ui::MakeText(panel, "opponentNameVersusPanel", {270, 780, 250, 50}, "", 30,
                                            palette::kInk, true);
  ui::MakeText(panel, "GetReady", {0, 870, 540, 50}, "Get ready to style!", 28, palette::kInk, false);
  panel->SetActive(false);
}

}  // namespace game::menuscene
