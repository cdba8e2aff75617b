// The menu's main panel (badge, coins, logo, play) and its theme choice panel.
#include "game/menu/menu_art.h"
#include "game/menu/menu_scene_parts.h"
#include "game/scenes/ui_kit.h"

namespace game::menuscene {
using engine::GameObject;
using engine::Rect;
namespace palette = ui::palette;

namespace {
// A round icon button with a caption below it.
void IconButton(GameObject* parent, const std::string& name, Rect r, const std::string& icon,
                const std::string& caption, std::function<void()> onClick) {
  engine::Button* b = ui::MakeButton(parent, name, r, MenuArt::Path("ui.round_button", "art/ui/round_button.png"),
                                     "", std::move(onClick));
  GameObject* o = b->gameObject();
  std::string iconPath = MenuArt::Path(icon);
  if (!iconPath.empty()) ui::MakeImage(o, "Icon", {r.w * 0.18f, r.h * 0.18f, r.w * 0.64f, r.h * 0.64f}, iconPath)->preserveAspect = true;
  ui::MakeText(o, "Caption", {-10, r.h + 2, r.w + 20, 28}, caption, 19, palette::kInk, true);
}
}  // namespace

void BuildMainPanel(GameObject* canvas, MainMenuManager* m, bool tutorial) {
  GameObject* main = ui::MakeNode(canvas, "mainmenuPanel", {0, 0, 540, 960});
  m->mainmenuPanel = main;

  // Profile badge: the avatar's parent is the badge itself.
  GameObject* badge = ui::MakePanel(main, "ProfileBadge", {14, 18, 272, 86},
                                    MenuArt::Path("ui.badge", "art/ui/panel.png"))->gameObject();
  std::vector<std::string> avatars = Avatars();
  engine::Image* avatar = ui::MakeImage(badge, "loggedAvatar", {10, 9, 68, 68}, avatars[0], AvatarTint(0));
  std::string ring = MenuArt::Path("ui.avatar_ring", "art/ui/avatar_ring.png");
  if (!ring.empty()) ui::MakeImage(avatar->gameObject(), "AvatarRing", {-4, -4, 76, 76}, ring);
  m->loggedAvatar = avatar;
  m->loggedName = ui::MakeText(badge, "loggedName", {88, 10, 176, 40}, "", 26, palette::kInk, true,
                               engine::TextAnchor::MiddleLeft);
  ui::MakeText(badge, "BadgeTitle", {88, 48, 176, 28}, tutorial ? "New stylist" : "Fashionista", 18,
               {0.55f, 0.35f, 0.6f, 1}, false, engine::TextAnchor::MiddleLeft);

  // Coin balance with the store's "+".
  GameObject* coins = ui::MakePanel(main, "CoinBar", {300, 26, 226, 70},
                                    MenuArt::Path("ui.coin_bar", "art/ui/panel.png"))->gameObject();
  ui::MakeImage(coins, "CoinIcon", {10, 11, 48, 48}, MenuArt::Path("ui.coin", "art/ui/coin.png"),
                {1, 0.84f, 0.3f, 1})->preserveAspect = true;
  m->cashHolder = ui::MakeText(coins, "cashHolder", {64, 0, 104, 70}, "0", 30, palette::kInk, true,
                               engine::TextAnchor::MiddleLeft);
  ui::MakeButton(coins, "OpenStore", {170, 11, 48, 48}, MenuArt::Path("ui.plus_button", "art/ui/plus_button.png"),
                 MenuArt::Path("ui.plus_button", "art/ui/plus_button.png").empty() ? "+" : "",
                 [m] { m->OpenStore(); }, 34);

  // Logo with its two light overlays.
  engine::Image* logo = ui::MakeImage(main, "Logo", {40, 120, 460, 280}, MenuArt::Path("logo.image", "art/ui/logo.png"));
  logo->preserveAspect = true;
  engine::Image* one = ui::MakeImage(logo->gameObject(), "logoLightsOne", {0, 0, 460, 280},
                                     MenuArt::Path("logo.lights_one", "art/ui/logo_lights_1.png"), {1, 1, 0.8f, 0.9f});
  engine::Image* two = ui::MakeImage(logo->gameObject(), "logoLightsTwo", {0, 0, 460, 280},
                                     MenuArt::Path("logo.lights_two", "art/ui/logo_lights_2.png"), {1, 0.8f, 1, 0.9f});
  one->preserveAspect = two->preserveAspect = true;
  two->gameObject()->SetActive(false);
  m->logoLightsOne = one->gameObject();
  m->logoLightsTwo = two->gameObject();

  if (tutorial)
    ui::MakeText(main, "TutorialHint", {30, 404, 480, 40}, "Your first fashion battle awaits!", 24,
                 palette::kInk, true);

  ui::MakeButton(main, "PlayBtn", {105, 450, 330, 124}, MenuArt::Path("ui.play_button", "art/ui/button_play.png"),
                 "PLAY", [m] { m->PlayBtn(); }, 54);
  ui::MakeButton(main, "StartMatchMaking", {135, 594, 270, 78},
                 MenuArt::Path("ui.button_secondary", "art/ui/button_lilac.png"), "Quick Match",
                 [m] { m->StartMatchMaking(); }, 30);
  engine::Button* ad = ui::MakeButton(main, "Coins500kByAd", {135, 688, 270, 70},
                                      MenuArt::Path("ui.button_ad", "art/ui/button_mint.png"), "   Free 500 coins",
                                      [m] { m->Coins500kByAd(); }, 24);
  std::string video = MenuArt::Path("ui.icon_video", "art/ui/icon_video.png");
  if (!video.empty()) ui::MakeImage(ad->gameObject(), "VideoIcon", {16, 15, 40, 40}, video)->preserveAspect = true;

  // Bottom row of small actions.
  struct Action { const char* name; const char* icon; const char* caption; std::function<void()> fn; };
  const Action actions[] = {
      {"SettingTrue", "ui.icon_settings", "Settings", [m] { m->SettingTrue(); }},
      {"GotoGallery", "ui.icon_gallery", "Gallery", [m] { m->GotoGallery(); }},
      {"RateUs", "ui.icon_rate", "Rate", [m] { m->RateUs(); }},
      {"PrivacyPolicy", "ui.icon_privacy", "Privacy", [m] { m->PrivacyPolicy(); }},
      {"ShowExitPanel", "ui.icon_exit", "Exit", [m] { m->ShowExitPanel(); }},
  };
  for (int i = 0; i < 5; ++i)
    IconButton(main, actions[i].name, {26.f + i * 102, 808, 80, 80}, actions[i].icon, actions[i].caption,
               actions[i].fn);
}

void BuildSelectModePanel(GameObject* canvas, MainMenuManager* m) {
  GameObject* panel = ui::MakeNode(canvas, "selectmodePanel", {0, 0, 540, 960});
  m->selectmodePanel = panel;
  ui::MakeBackdrop(panel, "Backdrop");
  GameObject* frame = ui::MakePanel(panel, "Frame", {24, 90, 492, 784})->gameObject();
  ui::MakeText(frame, "Title", {0, 18, 492, 60}, "Choose a theme", 38, palette::kInk, true);
  std::vector<Theme> themes = Themes();
  for (int i = 0; i < 4; ++i) {
    Rect r{28.f + (i % 2) * 230, 96.f + (i / 2) * 306, 206, 290};
    engine::Button* card = ui::MakeButton(frame, "ModeisSelected" + std::to_string(i), r,
                                          MenuArt::Path("ui.card", "art/ui/card.png"), "",
                                          [m, i] { m->ModeisSelected(i); });
    if (MenuArt::Path("ui.card", "art/ui/card.png").empty()) card->GetComponent<engine::Image>()->color = palette::kWhite;
    ui::MakeImage(card->gameObject(), "Picture", {9, 9, 188, 232}, themes[i].picture, themes[i].tint);
    ui::MakeText(card->gameObject(), "Caption", {0, 242, 206, 44}, themes[i].caption, 30, palette::kInk, true);
  }
  ui::MakeButton(frame, "HideSelectMode", {146, 710, 200, 60},
                 MenuArt::Path("ui.button_secondary", "art/ui/button_lilac.png"), "Back",
                 [m] { m->HideSelectMode(); }, 28);
  panel->SetActive(false);
}

}  // namespace game::menuscene
