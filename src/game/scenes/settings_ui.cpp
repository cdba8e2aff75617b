// The sound and music switches of the menu's settings panel, its link buttons, the rating
// dialog, and the match scenes' settings drawer.
#include "engine/render/effects.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/rating.h"
#include "game/core/art_catalog.h"
#include "game/core/ui_kit.h"
#include "game/match/animation_handler.h"
#include "game/match/drawer_slide.h"
#include "game/menu/setting_manager.h"
#include "game/scenes/screens_ui.h"

namespace game::screensui {
using engine::GameObject;
namespace palette = ui::palette;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

// Binds a method without arguments as a press callback. The target is held through a Ref and
// looked up at each press, so a press after the target is gone does nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*op)()) {
  engine::Ref<T> self(target);
  return [self, op] {
    if (T* t = self.Get()) (t->*op)();
  };
}

// A round picture button; with a caption below it when `caption` is not empty.
engine::Button* RoundButton(GameObject* parent, const std::string& name, engine::Rect r, const std::string& art,
                            const std::string& caption, std::function<void()> onClick) {
  // Without a picture the button shows the caption's first letter, so "More games" becomes "M";
  // with no caption either, its label stays empty.
  const std::string picture = UiArt(art);
  engine::Button* b = ui::MakeButton(parent, name, r, picture, picture.empty() ? caption.substr(0, 1) : "",
                                     std::move(onClick), 24);
  if (!picture.empty()) b->GetComponent<engine::Image>()->preserveAspect = true;
  // The caption box reaches 40 past the button on both sides, so it stays centred under it: a 64
  // wide button at x 96 gets a box from 56 to 200, clear of a neighbour's box that starts at 220.
  if (!caption.empty())
    ui::MakeText(b->gameObject(), "Caption", {-40, r.h, r.w + 80, 24}, caption, 18, palette::kInk, true);
  return b;
}

// A picture laid over a button that does not take presses itself (the crossed-out overlays).
GameObject* Overlay(GameObject* button, const std::string& name, const std::string& art) {
  const std::string picture = UiArt(art);
  // Covers the whole button; when the picture is missing, a half-transparent grey sheet marks the
  // button instead.
  engine::Image* img = ui::MakeImage(button, name, {0, 0, button->size.x, button->size.y}, picture,
                                     picture.empty() ? engine::Color{0.4f, 0.4f, 0.45f, 0.7f} : palette::kWhite);
  img->preserveAspect = true;
  // The overlay lies on top of its button, so as a raycast target it would catch the press that
  // should reach the button below.
  img->raycastTarget = false;
  return img->gameObject();
}
}  // namespace

void BuildSettingsControls(GameObject* frame, GameObject* canvas) {
  auto* s = frame->AddComponent<SettingManager>();
  // Both buttons of a pair share one callback and one rectangle, so a pair acts as a single switch
  // of which one half should show at a time.
  const auto sound = Call(s, &SettingManager::SoundButtonPressed);
  const auto music = Call(s, &SettingManager::MusicButtonPressed);

  ui::MakeText(frame, "SoundLabel", {40, 92, 200, 76}, "Sound", 32, palette::kInk, true,
               engine::TextAnchor::MiddleLeft);
  // Names and pictures run crosswise: onSoundButton wears "buttonSoundOff" and offSoundButton
  // wears "buttonSoundOn". Keep this in mind when changing which half is hidden below; the music
  // pair is built the same way.
  s->onSoundButton = RoundButton(frame, "onSoundButton", {292, 92, 76, 76}, "buttonSoundOff", "", sound)->gameObject();
  s->offSoundButton = RoundButton(frame, "offSoundButton", {292, 92, 76, 76}, "buttonSoundOn", "", sound)->gameObject();
  ui::MakeText(frame, "MusicLabel", {40, 180, 200, 76}, "Music", 32, palette::kInk, true,
               engine::TextAnchor::MiddleLeft);
  s->onMusicButton = RoundButton(frame, "onMusicButton", {292, 180, 76, 76}, "buttonMusicOff", "", music)->gameObject();
  s->offMusicButton =
      RoundButton(frame, "offMusicButton", {292, 180, 76, 76}, "buttonMusicOn", "", music)->gameObject();
  // Before the panel first starts, the switch that matches a fresh installation shows.
  s->onSoundButton->SetActive(false);
  s->onMusicButton->SetActive(false);

  BuildRatingDialog(canvas);
  // Both link buttons look up the current instance when pressed rather than keeping a pointer from
  // build time, since a later copy of a persistent manager destroys itself. With no instance the
  // press does nothing.
  RoundButton(frame, "MoreGames", {96, 270, 64, 64}, "buttonMore", "More games", [] {
    if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->MoreGames();
  });
  RoundButton(frame, "OpenRateus", {260, 270, 64, 64}, "buttonRate", "Rate us", [] {
    if (Rating* r = Rating::instance.Get()) r->OpenRateus();
  });
}

void BuildRatingDialog(GameObject* canvas) {
  // Rating sits on this outer node, which is left active; only the child "rateUs" is switched off
  // to close the dialog.
  GameObject* root = ui::MakeNode(canvas, "Rating", {0, 0, 540, 960});
  auto* rating = root->AddComponent<Rating>();
  rating->filled = engine::Sprite::Load(UiArt("starFilled"));
  rating->Empty = engine::Sprite::Load(UiArt("starEmpty"));

  GameObject* dialog = ui::MakeNode(root, "rateUs", {0, 0, 540, 960});
  ui::MakeBackdrop(dialog, "Backdrop");
  engine::Image* frame = ui::MakePanel(dialog, "Frame", {60, 300, 420, 340}, UiArt("popup"));
  frame->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("popup")) * 0.6f;
  GameObject* f = frame->gameObject();
  ui::MakeText(f, "Title", {0, 22, 420, 48}, "Enjoying the game?", 32, palette::kInk, true);
  ui::MakeText(f, "Body", {20, 70, 380, 36}, "Tap a star to rate your fun!", 22, palette::kInk);

  GameObject* stars = ui::MakeNode(f, "Stars", {35, 116, 350, 70});
  // The looping punch sits on the row, not on single stars, so all five move together; Rating gets
  // it as StarAnimator.
  auto* invite = stars->AddComponent<engine::Tween>();
  invite->kind = engine::Tween::Kind::Punch;
  invite->loop = true;
  invite->autoPlay = true;
  invite->duration = 0.9f;
  rating->StarAnimator = invite;
  for (int i = 0; i < 5; ++i) {
    // Stars stand 70 apart from x 3: the last one starts at 283 and ends at 347, leaving 3 at both
    // ends of the 350 wide row. The first two start filled.
    engine::Button* star = ui::MakeButton(stars, "StarSelected" + std::to_string(i), {i * 70.f + 3, 3, 64, 64},
                                          UiArt(i < 2 ? "starFilled" : "starEmpty"), "",
                                          [self = engine::Ref<Rating>(rating), i] {
                                            // Call takes no argument, so this callback carries its
                                            // own Ref and a copy of the zero-based index, 0 to 4.
                                            if (Rating* r = self.Get()) r->StarSelected(i);
                                          });
    star->GetComponent<engine::Image>()->preserveAspect = true;
    if (i >= 2) {
      // The third to fifth stars carry a sparkle that a choice hides.
      engine::Image* sparkle = ui::MakeImage(star->gameObject(), "Sparkle", {44, -6, 24, 24}, UiArt("starFilled"),
                                             {1, 0.95f, 0.7f, 0.9f});
      sparkle->preserveAspect = true;
    }
    // Pushed in loop order, so Stars[i] is the star that reports index i.
    rating->Stars.push_back(star->gameObject());
  }

  engine::Button* rate = ui::MakeButton(f, "RatingRateUs", {40, 230, 160, 70}, UiArt("buttonPink"), "Rate",
                                        Call(rating, &Rating::RateUs), 30);
  rate->GetComponent<engine::Image>()->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("buttonPink")) * 0.6f;
  auto* pop = rate->gameObject()->AddComponent<engine::Tween>();
  pop->kind = engine::Tween::Kind::Punch;
  rating->rateUsButton = rate->gameObject();
  engine::Button* close = ui::MakeButton(f, "CloseRateUs", {220, 230, 160, 70}, UiArt("buttonLilac"), "Later",
                                         Call(rating, &Rating::CloseRateUs), 30);
  close->GetComponent<engine::Image>()->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("buttonLilac")) * 0.6f;
  rating->CloseButton = close->gameObject();
  rating->rateUs = dialog;
  // Both buttons are hidden apart from the dialog, so activating the dialog alone shows just the
  // stars; each button has to be activated as well.
  rate->gameObject()->SetActive(false);
  close->gameObject()->SetActive(false);
  dialog->SetActive(false);
}

void BuildSettingsDrawer(GameObject* bar) {
  GameObject* drawer = ui::MakeNode(bar, "SettingsDrawer", {240, 0, 64, 100});
  auto* handler = drawer->AddComponent<AnimationHandler>();
  handler->selectType = AnimationHandler::Type::SoundSytem;
  // One animator goes to both the handler and the DrawerSlide below. The handler is not given the
  // panel here, so this shared animator is what links its buttons to the slide.
  auto* animator = drawer->AddComponent<engine::Animator>();
  handler->animator = animator;

  // Open and close buttons share one rectangle, and the drawer starts with the open button
  // showing.
  handler->openDrawer = RoundButton(drawer, "OpenDrawer", {0, 18, 64, 64}, "buttonSettings", "",
                                    Call(handler, &AnimationHandler::OpenDrawer))
                            ->gameObject();
  handler->closeDrawer = RoundButton(drawer, "CloseDrawer", {0, 18, 64, 64}, "buttonClose", "",
                                     Call(handler, &AnimationHandler::CloseDrawer))
                             ->gameObject();
  handler->closeDrawer->SetActive(false);

  // The panel is 6 wider than the drawer on both sides, so its buttons at x 6 line up under the
  // open button. Three 64 high buttons with gaps of 10 and margins of 8 fill its height of 228.
  engine::Image* panel = ui::MakePanel(drawer, "DrawerPanel", {-6, 96, 76, 228}, UiArt("panel"));
  panel->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("panel")) * 0.4f;
  GameObject* p = panel->gameObject();
  GameObject* soundButton = RoundButton(p, "SoundButtonPressed", {6, 8, 64, 64}, "buttonSoundOn", "",
                                        Call(handler, &AnimationHandler::SoundButtonPressed))
                                ->gameObject();
  // Unlike the settings panel's pairs, the drawer keeps one button per switch and lays the off
  // picture over it; both overlays start hidden.
  handler->soundBan = Overlay(soundButton, "soundBan", "buttonSoundOff");
  GameObject* musicButton = RoundButton(p, "MusicButtonPressed", {6, 82, 64, 64}, "buttonMusicOn", "",
                                        Call(handler, &AnimationHandler::MusicButtonPressed))
                                ->gameObject();
  handler->musicBan = Overlay(musicButton, "musicBan", "buttonMusicOff");
  handler->soundBan->SetActive(false);
  handler->musicBan->SetActive(false);

  // Built without a callback because its handler is a second AnimationHandler on the button
  // itself, which can be added only once the button exists.
  engine::Button* menu = RoundButton(p, "DrawerGotoMainMenu", {6, 156, 64, 64}, "buttonMenu", "", {});
  auto* exit = menu->gameObject()->AddComponent<AnimationHandler>();
  exit->selectType = AnimationHandler::Type::ExitGameSystem;
  menu->onClick.AddListener(Call(exit, &AnimationHandler::GotoMainMenu));
  p->SetActive(false);

  // The slide sits on the drawer rather than on the panel, so hiding the panel does not deactivate
  // the slide too.
  auto* slide = drawer->AddComponent<DrawerSlide>();
  slide->animator = animator;
  slide->panel = p;
}

}  // namespace game::screensui
