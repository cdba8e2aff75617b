// The menu's login, matchmaking and versus panels.
#include <algorithm>

#include "engine/render/effects.h"
#include "game/core/menu_art.h"
#include "game/core/ui_kit.h"
#include "game/menu/menu_scene_parts.h"
#include "game/menu/theme_roulette.h"

namespace game::menuscene {
using engine::GameObject;
using engine::Rect;
namespace palette = ui::palette;

namespace {
// The index wraps round the list, so it may run past the end but must not be negative. The list
// must not be empty either, which the padding in Avatars() ensures. An empty path gets a tint
// picked by the same index.
engine::Image* AvatarImage(GameObject* parent, const std::string& name, Rect r, int index,
                           const std::vector<std::string>& avatars) {
  const std::string& pic = avatars[index % avatars.size()];
  return ui::MakeImage(parent, name, r, pic, pic.empty() ? AvatarTint(index) : palette::kWhite);
}

// Slides `obj` in from `offsetX` pixels beside its place each time it is shown.
void SlideIn(GameObject* obj, float offsetX, float delay) {
  // The resting place is read at the moment of the call, so the object must already be where it
  // belongs. Moving it afterwards would not move the end of the slide.
  auto* t = obj->AddComponent<engine::Tween>();
  t->kind = engine::Tween::Kind::Move;
  t->to = obj->localPosition;
  // A negative offset starts the object to the left of its place and a positive one to the right.
  t->from = obj->localPosition + engine::Vec3{offsetX, 0, 0};
  t->duration = 0.35f;
  t->delay = delay;
  t->autoPlay = true;
}

// Adds a tween without setting autoPlay and returns it, so the caller can fill in what its kind
// needs. The theme card sets both ends of its scale, while the opponent card uses the punch as it
// comes.
engine::Tween* Pop(GameObject* obj, engine::Tween::Kind kind) {
  auto* t = obj->AddComponent<engine::Tween>();
  t->kind = kind;
  t->duration = 0.45f;
  return t;
}
}  // namespace

// Lays out the name field, the avatar grid and the confirm button from top to bottom. The height
// of the grid follows the number of avatars, and the button and the frame move with it.
void BuildLoginPanel(GameObject* canvas, MainMenuManager* m) {
  GameObject* panel = ui::MakeNode(canvas, "loginPanel", {0, 0, 540, 960});
  m->loginPanel = panel;
  ui::MakeBackdrop(panel, "Backdrop");
  std::vector<std::string> avatars = Avatars();
  const int columns = 4;
  // Rounds up, so a part-filled row still gets its space: 8 avatars give 2 rows and 9 give 3.
  const int rows = (static_cast<int>(avatars.size()) + columns - 1) / columns;
  // The grid starts at 260 with 102 pixels a row, and 30 more separate it from the button. Two
  // rows give 260 + 204 + 30 = 494.
  const float confirmY = 260.f + rows * 102 + 30;
  // The extra 124 is the 84 pixel button plus 40 pixels of margin below it, so two rows make a
  // frame 618 high.
  GameObject* frame = ArtPanel(panel, "Frame", {24, 130, 492, confirmY + 124}, "ui.popup")->gameObject();
  ui::MakeText(frame, "Title", {0, 24, 492, 56}, "Create your profile", 36, palette::kInk, true);
  ui::MakeText(frame, "NameCaption", {44, 92, 404, 32}, "Your name", 24, palette::kInk, false,
               engine::TextAnchor::MiddleLeft);
  engine::InputField* field = ui::MakeInputField(frame, "playerName", {44, 128, 404, 72}, "Type your name");
  if (auto* img = field->GetComponent<engine::Image>())
    img->sliceBorder = MenuArt::Slice(MenuArt::Path("ui.inputField", "art/ui/input_field.png"));
  m->playerName = field;
  ui::MakeText(frame, "AvatarCaption", {44, 218, 404, 32}, "Pick your avatar", 24, palette::kInk, false,
               engine::TextAnchor::MiddleLeft);

  std::string check = MenuArt::Path("ui.check", "art/ui/check.png");
  for (int i = 0; i < static_cast<int>(avatars.size()); ++i) {
    // Avatar 5 falls in column 1 of row 1, so it lands at x 50 + 102 = 152 and y 260 + 102 = 362.
    // The 102 pixel step leaves a gap of 12 between the 90 pixel buttons, and the row step must
    // agree with the one used for confirmY.
    Rect r{50.f + (i % columns) * 102, 260.f + (i / columns) * 102, 90, 90};
    // The button passes its place in the Avatars() list. Both the loop variable and the manager
    // pointer are captured by value, because the click comes long after the loop has ended.
    engine::Button* b = ui::MakeButton(frame, "SelectAvatar" + std::to_string(i), r, avatars[i], "",
                                       [m, i] { m->SelectAvatar(i); });
    b->GetComponent<engine::Image>()->color = avatars[i].empty() ? AvatarTint(i) : palette::kWhite;
    // The marker lights the chosen avatar; its parent (the button) carries the picture.
    engine::Image* marker = ui::MakeImage(b->gameObject(), "avatarSelection" + std::to_string(i), {58, 58, 36, 36},
                                          check, check.empty() ? palette::kMint : palette::kWhite);
    marker->preserveAspect = true;
    // No avatar is marked at first. Markers are stored in list order, so avatarSelections[i]
    // belongs to the button that calls SelectAvatar(i); skipping an entry would shift the rest.
    marker->gameObject()->SetActive(false);
    m->avatarSelections.push_back(marker->gameObject());
  }
  ArtButton(
      frame, "SavePlayerInfo", {96, confirmY, 300, 84}, "ui.buttonPink", "Let's go!", [m] { m->SavePlayerInfo(); }, 34);
  panel->SetActive(false);
}

namespace {
// Starts with avatar 0 and an empty name. The pointers kept in the manager are what lets the real
// profile be put in later.
void BuildPlayerCard(GameObject* panel, MainMenuManager* m, const std::vector<std::string>& avatars) {
  GameObject* mine = ArtPanel(panel, "PlayerCard", {36, 170, 210, 290})->gameObject();
  m->playerAvatar = AvatarImage(mine, "playerAvatar", {30, 24, 150, 150}, 0, avatars);
  m->playernameMatchMaking = ui::MakeText(mine, "playernameMatchMaking", {6, 188, 198, 50}, "", 26, palette::kInk,
                                          true);
  ui::MakeText(mine, "YouTag", {0, 238, 210, 36}, "You", 20, {0.55f, 0.35f, 0.6f, 1});
}

// Opponent card > roulette > one marker per avatar (the card is the markers' grandparent).
void BuildOpponentCard(GameObject* panel, MainMenuManager* m, const std::vector<std::string>& avatars) {
  GameObject* theirs = ArtPanel(panel, "OpponentCard", {294, 170, 210, 290})->gameObject();
  // The punch sits on the whole card, not on a marker, so the frame, face and name move together.
  Pop(theirs, engine::Tween::Kind::Punch);
  GameObject* roulette = ui::MakeNode(theirs, "OpponentRoulette", {30, 24, 150, 150});
  // Taken from the list itself so that the wrap below fits any length. With 8 avatars marker 0
  // wears avatar 1, and marker 7 wears avatar 0.
  const int n = static_cast<int>(avatars.size());
  for (int i = 0; i < n; ++i) {
    // Why: the show stores the avatar one past the marker that stays lit, so marker i wears
    // avatar i + 1: the face the roulette stops on is the face the match shows.
    engine::Image* marker = AvatarImage(roulette, "opponentSelection" + std::to_string(i), {0, 0, 150, 150},
                                        (i + 1) % n, avatars);
    // Only the first marker starts lit. The markers share one rect, so two lit at once would cover
    // each other.
    marker->gameObject()->SetActive(i == 0);
    m->opponentSelections.push_back(marker->gameObject());
  }
  m->opponentNameMatchMaking = ui::MakeText(theirs, "opponentNameMatchMaking", {6, 188, 198, 50}, "???", 26,
                                            palette::kInk, true);
  ui::MakeText(theirs, "RivalTag", {0, 238, 210, 36}, "Rival", 20, {0.55f, 0.35f, 0.6f, 1});
}

// The theme: a roulette of the pictures, then the chosen card with its caption.
void BuildThemeArea(GameObject* panel, MainMenuManager* m) {
  // The spinning picture, the chosen card and the hidden theme pictures all use the same 300 by
  // 183 place. The manager gets separate handles for them, so one can take over from another
  // without a jump in the layout.
  std::vector<Theme> themes = Themes();
  GameObject* area = ui::MakeNode(panel, "ThemeArea", {110, 490, 320, 300});
  ui::MakeText(area, "ThemeTitle", {0, 0, 320, 36}, "Theme", 24, palette::kInk, true);
  engine::Image* spin = ui::MakeImage(area, "modeSelectionAnimation", {10, 40, 300, 183}, themes[0].picture,
                                      themes[0].picture.empty() ? themes[0].tint : palette::kWhite);
  auto* spinner = spin->gameObject()->AddComponent<ThemeRoulette>();
  // An entry is added for each theme even when its path is empty, which keeps the roulette's order
  // the same as Themes().
  for (auto& t : themes) spinner->pictures.push_back(engine::Sprite::Load(t.picture));
  m->modeSelectionAnimation = spin->gameObject();
  // Built without a picture because no theme has been chosen yet.
  engine::Image* chosen = ui::MakeImage(area, "selectedModeMatchMaking", {10, 40, 300, 183}, "");
  {
    engine::Tween* t = Pop(chosen->gameObject(), engine::Tween::Kind::Scale);
    // The chosen card grows from 60 percent to full size.
    t->from = {0.6f, 0.6f, 1};
    t->to = {1, 1, 1};
  }
  m->selectedModeMatchMaking = chosen->gameObject();
  GameObject* pictures = ui::MakeNode(area, "ThemePictures", {10, 40, 300, 183});
  for (int i = 0; i < 4; ++i) {
    ui::MakeImage(pictures, "modeSelection" + std::to_string(i), {0, 0, 300, 183}, themes[i].picture, themes[i].tint);
    // Looks the picture up by child position, so the holder must contain nothing but these images,
    // added in this order. Another child put in front would pair the pictures with the wrong
    // captions.
    m->modeSelections.push_back(pictures->GetChild(i));
    engine::Text* caption = ui::MakeText(area, "modeText" + std::to_string(i), {0, 230, 320, 50}, themes[i].caption, 34,
                                         palette::kInk, true);
    // Captions share one place, so they start hidden one by one. They hang from the area and not
    // from the picture holder, so hiding the holder does not hide them.
    caption->gameObject()->SetActive(false);
    m->modeTexts.push_back(caption->gameObject());
  }
  // The holder is switched off as a whole while its pictures stay active themselves. The manager
  // still reaches them through modeSelections.
  pictures->SetActive(false);
}
}  // namespace

// The panel object is its own full-size background image, so hiding it hides the cards, the theme
// area and the countdown text in one step.
void BuildMatchMakingPanel(GameObject* canvas, MainMenuManager* m) {
  engine::Image* bg = ui::MakeImage(canvas, "matchMakingPanel", {0, 0, 540, 960},
                                    MenuArt::Path("ui.menuBackground", "art/ui/menu_bg.png"), {0.93f, 0.86f, 0.98f, 1});
  bg->raycastTarget = true;  // blocks the menu behind it
  GameObject* panel = bg->gameObject();
  m->matchMakingPanel = panel;
  m->statusText = ui::MakeText(panel, "statusText", {0, 70, 540, 60}, "Finding an opponent...", 36, palette::kInk,
                               true);
  // Both cards are built from this one list, so an index means the same face on either side.
  const std::vector<std::string> avatars = Avatars();
  BuildPlayerCard(panel, m, avatars);
  std::string vs = MenuArt::Path("ui.vsBadge", "art/ui/vs_badge.png");
  // Picture or drawn letters, the badge has the same name and rect, so the layout does not depend
  // on which one was made.
  if (!vs.empty()) ui::MakeImage(panel, "VsBadge", {226, 272, 88, 88}, vs)->preserveAspect = true;
  else ui::MakeText(panel, "VsBadge", {226, 272, 88, 88}, "VS", 44, palette::kInk, true);
  BuildOpponentCard(panel, m, avatars);
  BuildThemeArea(panel, m);
  m->timeText = ui::MakeText(panel, "timeText", {0, 790, 540, 80}, "", 60, palette::kInk, true);
  panel->SetActive(false);
}

// Builds the screen that shows both players before the battle. It repeats the faces and names of
// the matchmaking cards as separate objects, so the manager has to fill in both sets.
void BuildVersusPanel(GameObject* canvas, MainMenuManager* m) {
  engine::Image* bg = ui::MakeImage(canvas, "versusPanel", {0, 0, 540, 960},
                                    MenuArt::Path("ui.splashBackground", "art/ui/splash_bg.png"),
                                    {0.98f, 0.78f, 0.88f, 1});
  bg->raycastTarget = true;
  GameObject* panel = bg->gameObject();
  m->versusPanel = panel;
  ui::MakeText(panel, "Title", {0, 64, 540, 60}, "Fashion Battle!", 44, palette::kInk, true);
  ui::MakeText(panel, "GetReady", {0, 124, 540, 40}, "Get ready to style!", 26, palette::kInk, false);
  std::vector<std::string> avatars = Avatars();

  engine::Image* me = AvatarImage(panel, "playerAvatarVersusPanel", {40, 178, 210, 210}, 0, avatars);
  // The player starts 420 pixels to the left of x 40, at -380, so the 210 wide picture is wholly
  // off the canvas before it slides in.
  SlideIn(me->gameObject(), -420, 0);
  m->playerAvatarVersusPanel = me;
  m->playerNameVersusPanel = ui::MakeText(panel, "playerNameVersusPanel", {20, 392, 250, 50}, "", 30, palette::kInk,
                                          true);

  std::string vs = MenuArt::Path("ui.vsBadge", "art/ui/vs_badge.png");
  if (!vs.empty()) ui::MakeImage(panel, "VersusLogo", {190, 408, 160, 160}, vs)->preserveAspect = true;
  else ui::MakeText(panel, "VersusLogo", {190, 408, 160, 160}, "VS", 80, palette::kInk, true);

  // Avatar 1 is a starting face that differs from the player's avatar 0.
  engine::Image* rival = AvatarImage(panel, "opponentAvatarVersusPanel", {290, 530, 210, 210}, 1, avatars);
  // The rival comes from the right, from x 290 + 420 = 710 on a 540 wide canvas. A slide lasts
  // 0.35 seconds, so with the 0.8 second delay the player has already settled when the rival
  // starts to move.
  SlideIn(rival->gameObject(), 420, 0.8f);
  m->opponentAvatarVersusPanel = rival;
  m->opponentNameVersusPanel = ui::MakeText(panel, "opponentNameVersusPanel", {270, 744, 250, 50}, "", 30,
                                            palette::kInk, true);

  // The first battle is always a Party, whatever the theme card showed before: say so.
  GameObject* note = ArtPanel(panel, "firstBattleNote", {50, 806, 440, 64}, "ui.badge")->gameObject();
  ui::MakeText(note, "Text", {16, 0, 408, 64}, "Your first battle is a Party!", 26, palette::kInk, true);
  // Hidden on its own, apart from the panel, so showing the versus panel does not show the note by
  // itself.
  note->SetActive(false);
  m->firstBattleNote = note;
  panel->SetActive(false);
}

}  // namespace game::menuscene
