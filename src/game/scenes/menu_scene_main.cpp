// The menu's main panel (badge, coins, logo, play) and its theme choice panel.
#include "game/core/menu_art.h"
#include "game/core/ui_kit.h"
#include "game/menu/menu_scene_parts.h"

namespace game::menuscene {
using engine::GameObject;
using engine::Rect;
namespace palette = ui::palette;

namespace {
// The "You" and "Rival" tags in menu_scene_panels.cpp write these same numbers out, so a new
// colour here does not reach them.
constexpr engine::Color kSoftInk{0.55f, 0.35f, 0.6f, 1};

// A round picture button (the picture carries its icon) with a caption below it.
void RoundButton(GameObject* parent, const std::string& name, Rect r, const std::string& artKey,
                 const std::string& caption, std::function<void()> onClick) {
  // An empty path means there is no picture to carry the icon, so the first letter of the caption
  // becomes the label: "Settings" shows as "S".
  std::string picture = MenuArt::Path(artKey);
  engine::Button* b = ui::MakeButton(parent, name, r, picture, picture.empty() ? caption.substr(0, 1) : "",
                                     std::move(onClick), 30);
  // The caption box is 14 pixels wider than the button on both sides, so an 80 pixel button gets
  // 108 pixels for its words. It hangs below the button's own rect, so whatever is placed under
  // the row must leave 28 more pixels free.
  ui::MakeText(b->gameObject(), "Caption", {-14, r.h + 2, r.w + 28, 26}, caption, 18, palette::kInk, true);
}

// The profile badge: the avatar's parent is the badge itself.
void BuildProfileBadge(GameObject* main, MainMenuManager* m, bool tutorial) {
  GameObject* badge = ArtPanel(main, "ProfileBadge", {14, 18, 276, 88})->gameObject();
  std::vector<std::string> avatars = Avatars();
  // Index 0 is in range because Avatars() pads its list to at least eight entries. An entry may
  // still be an empty path, and then the tint stands in for the picture. Avatar 0 is only the
  // starting look; the pointer stored in the manager is the handle for changing it.
  engine::Image* avatar = ui::MakeImage(badge, "loggedAvatar", {10, 8, 72, 72}, avatars[0],
                                        avatars[0].empty() ? AvatarTint(0) : palette::kWhite);
  m->loggedAvatar = avatar;
  m->loggedName = ui::MakeText(badge, "loggedName", {90, 10, 178, 40}, "", 24, palette::kInk, true,
                               engine::TextAnchor::MiddleLeft);
  ui::MakeText(badge, "BadgeTitle", {90, 48, 178, 28}, tutorial ? "New stylist" : "Fashionista", 18, kSoftInk, false,
               engine::TextAnchor::MiddleLeft);
}

// The coin balance with the store button.
void BuildCoinBar(GameObject* main, MainMenuManager* m) {
  GameObject* coins = ArtPanel(main, "CoinBar", {302, 26, 224, 72})->gameObject();
  ui::MakeImage(coins, "CoinIcon", {10, 12, 48, 48}, MenuArt::Path("ui.coin", "art/ui/coin.png"), {1, 1, 1, 1})
      ->preserveAspect = true;
  m->cashHolder = ui::MakeText(coins, "cashHolder", {64, 0, 100, 72}, "0", 30, palette::kInk, true,
                               engine::TextAnchor::MiddleLeft);
  // The balance has just 100 pixels between the icon and the store button, so its text is given a
  // lower size limit that can still be read.
  m->cashHolder->minFontSize = ui::kSmallestReadableFont;
  // The plus sign is drawn only when there is no store picture, since a picture brings its own
  // sign.
  std::string store = MenuArt::Path("ui.buttonStore");
  ui::MakeButton(
      coins, "OpenStore", {164, 8, 56, 56}, store, store.empty() ? "+" : "", [m] { m->OpenStore(); }, 34);
}

// The logo with its two light overlays.
void BuildLogo(GameObject* main, MainMenuManager* m) {
  engine::Image* logo = ui::MakeImage(main, "Logo", {30, 112, 480, 230}, MenuArt::Path("ui.logo", "art/ui/logo.png"));
  logo->preserveAspect = true;
  // Both overlays are children of the logo, fill the same 480 by 230 box and keep their aspect as
  // the logo does. Change the size of one and the other two must follow, or the lights no longer
  // line up with the letters.
  engine::Image* one = ui::MakeImage(logo->gameObject(), "logoLightsOne", {0, 0, 480, 230},
                                     MenuArt::Path("ui.logoLightsOne", "art/ui/logo_lights_one.png"));
  engine::Image* two = ui::MakeImage(logo->gameObject(), "logoLightsTwo", {0, 0, 480, 230},
                                     MenuArt::Path("ui.logoLightsTwo", "art/ui/logo_lights_two.png"));
  one->preserveAspect = two->preserveAspect = true;
  // One overlay starts lit and the other dark. The manager receives both objects, so it can switch
  // between them.
  two->gameObject()->SetActive(false);
  m->logoLightsOne = one->gameObject();
  m->logoLightsTwo = two->gameObject();
}

// The row of small actions; the exit button opens the exit panel as the back key does.
void BuildActionRow(GameObject* main, MainMenuManager* m) {
  // One row of the table makes one button. The table is local, so RoundButton takes its own copy
  // of the function, and that copy holds only the manager pointer, which must stay valid as long
  // as the buttons do.
  struct Action {
    const char* name;
    const char* art;
    const char* caption;
    std::function<void()> fn;
  };
  const Action actions[] = {
      {"SettingTrue", "ui.buttonSettings", "Settings", [m] { m->SettingTrue(); }},
      {"GotoGallery", "ui.buttonGallery", "My Looks", [m] { m->GotoGallery(); }},
      {"RateUs", "ui.buttonRate", "Rate us", [m] { m->RateUs(); }},
      {"PrivacyPolicy", "ui.buttonPrivacy", "Privacy", [m] { m->PrivacyPolicy(); }},
      {"ShowExitPanel", "ui.buttonClose", "Exit", [m] { m->ShowExitPanel(); }},
  };
  // The limit of 5 has to match the table above. The buttons start at x 30, 130, 230, 330 and 430,
  // so the last one ends at 510 on the 540 wide canvas; a sixth would start at 530 and run off it.
  for (int i = 0; i < 5; ++i)
    RoundButton(main, actions[i].name, {30.f + i * 100, 732, 80, 80}, actions[i].art, actions[i].caption,
                actions[i].fn);
}
}  // namespace

// Unlike the other panels of the menu, this one is not switched off after it is built, so it is
// the one showing when the scene starts. The tutorial flag changes only the badge title and adds
// the hint line; the buttons and their actions stay the same.
void BuildMainPanel(GameObject* canvas, MainMenuManager* m, bool tutorial) {
  GameObject* main = ui::MakeNode(canvas, "mainmenuPanel", {0, 0, 540, 960});
  m->mainmenuPanel = main;
  BuildProfileBadge(main, m, tutorial);
  BuildCoinBar(main, m);
  BuildLogo(main, m);
  if (tutorial)
    ui::MakeText(main, "TutorialHint", {30, 352, 480, 34}, "Your first fashion battle awaits!", 24, palette::kInk,
                 true);

  engine::Button* play = ArtButton(main, "PlayBtn", {110, 394, 320, 124}, "ui.playButton", "", [m] { m->PlayBtn(); });
  // Why: the word is part of the picture; without a whole picture the button draws it.
  if (MenuArt::WordPicture("ui.playButton").empty()) {
    // Clearing the sprite drops whatever picture ArtButton put on the button, leaving a plain pink
    // face under the drawn word.
    auto* img = play->GetComponent<engine::Image>();
    img->sprite = engine::Sprite{};
    img->color = palette::kPink;
    ui::MakeText(play->gameObject(), "Label", {0, 0, 320, 124}, "PLAY", 54, palette::kWhite, true);
  }
  ArtButton(
      main, "StartMatchMaking", {135, 536, 270, 80}, "ui.buttonLilac", "Quick Match", [m] { m->StartMatchMaking(); },
      30);
  // The leading spaces push the words to the right, clear of the video icon that covers x 22 to 66
  // of the button.
  engine::Button* ad = ArtButton(
      main, "Coins500kByAd", {135, 630, 270, 72}, "ui.buttonMint", "      +500 coins", [m] { m->Coins500kByAd(); }, 26);
  std::string video = MenuArt::Path("ui.adVideo");
  if (!video.empty()) ui::MakeImage(ad->gameObject(), "VideoIcon", {22, 14, 44, 44}, video)->preserveAspect = true;
  BuildActionRow(main, m);
}

// Builds the theme cards inside a popup frame and leaves the panel hidden. A card reports its
// choice to the manager only as an index.
void BuildSelectModePanel(GameObject* canvas, MainMenuManager* m) {
  GameObject* panel = ui::MakeNode(canvas, "selectmodePanel", {0, 0, 540, 960});
  m->selectmodePanel = panel;
  ui::MakeBackdrop(panel, "Backdrop");
  GameObject* frame = ArtPanel(panel, "Frame", {24, 150, 492, 640}, "ui.popup")->gameObject();
  ui::MakeText(frame, "Title", {0, 22, 492, 56}, "Choose a theme", 38, palette::kInk, true);
  std::vector<Theme> themes = Themes();
  // The index handed to ModeisSelected is the position in Themes(): 0 City, 1 Indian, 2 Beach, 3
  // Party. Reordering that list changes what the numbers mean, and the limit of 4 must match its
  // length.
  for (int i = 0; i < 4; ++i) {
    // Two columns, filled row by row. Card 3 has column 1 and row 1, so it sits at x 26 + 226 =
    // 252 and y 92 + 238 = 330, and ends at y 554, just above the Back button at 562.
    Rect r{26.f + (i % 2) * 226, 92.f + (i / 2) * 238, 214, 224};
    engine::Button* card = ArtButton(frame, "ModeisSelected" + std::to_string(i), r, "ui.panel", "",
                                     [m, i] { m->ModeisSelected(i); });
    GameObject* c = card->gameObject();
    ui::MakeImage(c, "Picture", {9, 9, 196, 120}, themes[i].picture,
                  themes[i].picture.empty() ? themes[i].tint : palette::kWhite);
    ui::MakeText(c, "Caption", {0, 134, 214, 44}, themes[i].caption, 30, palette::kInk, true);
    ui::MakeText(c, "Tagline", {0, 176, 214, 30}, themes[i].tagline, 19, kSoftInk);
  }
  ArtButton(
      frame, "HideSelectMode", {146, 562, 200, 64}, "ui.buttonPink", "Back", [m] { m->HideSelectMode(); }, 28);
  panel->SetActive(false);
}

}  // namespace game::menuscene
