// The result screen and the modal panels of a match scene.
#include <algorithm>

#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/art_catalog.h"
#include "game/core/look_overlay.h"
#include "game/core/ui_kit.h"
#include "game/match/count_breakdown_view.h"
#include "game/match/exit_question_note.h"
#include "game/match/match_result_view.h"
#include "game/match/world_anchored_label.h"
#include "game/scenes/match_scene_parts.h"

namespace game::matchscene {
using engine::GameObject;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

engine::Image* Framed(GameObject* parent, const std::string& name, engine::Rect r, const std::string& key = "panel") {
  const std::string art = UiArt(key);
  engine::Image* img = ui::MakePanel(parent, name, r, art);
  img->sliceBorder = ArtCatalog::Get().NinePatch(art) * 0.6f;
  return img;
}

// Result screen rows (design pixels): the header on top, the characters between it and the
// ribbon, then the ribbon and the button row right above the banner ad (the bottom 90 px).
constexpr engine::Rect kRibbonRect{88, 654, 364, 104};
constexpr engine::Rect kButtonRowRect{0, 760, 540, 110};
constexpr engine::Rect kViewerPicture{99, 56, 342, 608};
constexpr engine::Rect kViewerCard{40, 36, 460, 800};

// How far above a character's root its tag rides, in rig units at scale 1: over the tallest
// hairstyle by the tag's own half height (19 px at 96 px per world unit) and a hair more at the
// smallest a character is drawn (the loser's spot); and under the crown, on the winner, clear of
// the crown floating over her hair (WinnersCrown).
struct TagLifts {
  float head = 0, crowned = 0;
};
TagLifts TagLiftsOf(const MatchSceneData& data) {
  constexpr float kHalfTag = 19.f / 96.f, kGap = 0.02f;
  const CrownSpot crown = WinnersCrown(data);
  const float smallest = std::max(
      0.1f, std::min({data.playerFinalize.scale, data.opponentStand.scale, data.winner.scale, data.playerLoser.scale,
                      data.opponentLoser.scale}));
  const float crownTop = crown.bottom + crown.height - data.winner.pos.y;  // above the winner's root
  return {crown.tallest + (kHalfTag + kGap) / smallest,
          (crownTop + kHalfTag + kGap) / std::max(data.winner.scale, 0.1f)};
}

// A name tag that rides above a character's head.
GameObject* MakeTag(GameObject* parent, const std::string& name, const std::string& text, const std::string& art,
                    const GameManager::ObjRef& character, TagLifts lift, GameObject* crown) {
  engine::Image* tag = ui::MakeImage(parent, name, {0, 0, 112, 38}, art,
                                     art.empty() ? ui::palette::kPink : ui::palette::kWhite);
  tag->sliceBorder = ArtCatalog::Get().NinePatch(art) * 0.4f;
  ui::MakeText(tag->gameObject(), "Label", {0, 0, 112, 38}, text, 22, ui::palette::kWhite, true);
  LookOverlay::Mark(tag->gameObject(), LookOverlay::Kind::Tag);
  auto* follow = tag->gameObject()->AddComponent<WorldAnchoredLabel>();
  follow->target = character;
  follow->offset = {0, lift.head, 0};
  follow->over = crown;
  follow->overOffset = {0, lift.crowned, 0};
  return tag->gameObject();
}

GameObject* MakeBubble(GameObject* parent, const std::string& name, engine::Rect r, const std::string& text) {
  engine::Image* bubble = ui::MakeImage(parent, name, r, UiArt("speechBubble"));
  LookOverlay::Mark(bubble->gameObject(), LookOverlay::Kind::Tag);
  engine::Text* t = ui::MakeText(bubble->gameObject(), "Text", {12, 8, r.w - 24, r.h * 0.62f}, text, 20);
  t->richText = false;
  bubble->gameObject()->SetActive(false);
  return bubble->gameObject();
}

// A full-screen modal: a dimmed backdrop and a framed window.
GameObject* MakeModal(GameObject* canvas, const std::string& name, engine::Rect window, GameObject*& frame) {
  GameObject* modal = ui::MakeNode(canvas, name, {0, 0, 540, 960});
  ui::MakeBackdrop(modal, "Backdrop");
  frame = Framed(modal, "Window", window, "popup")->gameObject();
  modal->SetActive(false);
  return modal;
}

std::function<void()> Hide(GameObject* obj) {
  engine::Ref<GameObject> target(obj);
  return [target] {
    AudioManager::PlayButtonSound();
    if (GameObject* o = target.Get()) o->SetActive(false);
  };
}
}  // namespace

namespace {
// The card of the count's points: a slot per category (its icon and "+N") in two rows of six,
// in the row of the result controls, which come only with the result, below the stands.
void BuildCountBreakdown(GameObject* complete, GameManager& gm, GameObject* banner) {
  constexpr engine::Rect kCard{8, 762, 524, 104};
  constexpr float kSlotW = 84, kSlotH = 46, kIcon = 40;
  engine::Image* card = Framed(complete, "countBreakdown", kCard);
  card->raycastTarget = false;
  LookOverlay::Mark(card->gameObject(), LookOverlay::Kind::Card);
  auto* view = complete->AddComponent<CountBreakdownView>();
  view->manager = &gm;
  view->card = card->gameObject();
  view->hideWith = banner;
  for (int i = 0; i < GameManager::kCategoryCount; ++i) {
    const float x = 10 + (i % 6) * kSlotW, y = 6 + (i / 6) * kSlotH;
    GameObject* slot = ui::MakeNode(card->gameObject(), "slot" + std::to_string(i), {x, y, kSlotW, kSlotH});
    ui::MakeImage(slot, "Icon", {0, (kSlotH - kIcon) / 2, kIcon, kIcon}, "")->preserveAspect = true;
    engine::Text* points = ui::MakeText(slot, "Points", {kIcon + 2, 0, kSlotW - kIcon - 4, kSlotH}, "", 22,
                                        {0.91f, 0.36f, 0.58f, 1}, true, engine::TextAnchor::MiddleLeft);
    points->minFontSize = 14;
    slot->SetActive(false);
    view->slots.push_back(slot);
  }
  card->gameObject()->SetActive(false);
}
}  // namespace

void BuildResultUi(GameObject* canvas, const MatchSceneData& data, GameManager& gm) {
  GameObject* complete = ui::MakeNode(canvas, "completePanel", {0, 0, 540, 960});
  gm.completePanel = complete;
  auto* view = complete->AddComponent<MatchResultView>();
  view->manager = &gm;
  if (GameObject* character = gm.playerCharacter.Get()) view->playerStand = character->Find("playerStand");

  GameObject* header = Framed(complete, "VersusHeader", {8, 6, 524, 136})->gameObject();
  // The names get one line each under their avatars; the controller clips them to it.
  gm.playerAvatar = ui::MakeImage(header, "playerAvatar", {30, 10, 78, 78}, "");
  gm.playerName = ui::MakeText(header, "playerName", {6, 90, 164, 32}, "", 19, ui::palette::kInk, true);
  gm.scoreText = ui::MakeText(header, "scoreText", {116, 12, 104, 76}, "0", 56, {0.91f, 0.36f, 0.58f, 1}, true);
  ui::MakeImage(header, "VsBadge", {226, 12, 72, 72}, UiArt("vsBadge"))->preserveAspect = true;
  gm.oponentScoreText = ui::MakeText(header, "oponentScoreText", {304, 12, 104, 76}, "0", 56, {0.52f, 0.38f, 0.86f, 1},
                                     true);
  gm.scoreText->minFontSize = gm.oponentScoreText->minFontSize = ui::kSmallestReadableFont;
  gm.oponentAvatar = ui::MakeImage(header, "oponentAvatar", {416, 10, 78, 78}, "");
  gm.oponentName = ui::MakeText(header, "oponentName", {354, 90, 164, 32}, "", 19, ui::palette::kInk, true);
  view->targetText = ui::MakeText(header, "targetText", {172, 92, 180, 30}, "", 18);
  for (const std::string& avatar : ArtCatalog::Get().avatars) gm.avatars.push_back(engine::Sprite::Load(avatar));

  const TagLifts lift = TagLiftsOf(data);
  GameObject* crown = gm.winnerParticles.Get() ? gm.winnerParticles->gameObject() : nullptr;
  gm.playerTag = MakeTag(complete, "playerTag", "You", UiArt("buttonPink"), gm.playerCharacter, lift, crown);
  GameObject* stand = gm.computerCharacters.empty() ? nullptr : gm.computerCharacters[0]->parent();
  gm.oponentTag = MakeTag(complete, "oponentTag", "Rival", UiArt("buttonLilac"), stand, lift, crown);

  // The bubbles sit in the top corners, beside the winner's crown and above the losers' tags.
  gm.playerDialogue = MakeBubble(complete, "playerDialogue", {4, 148, 176, 96}, data.playerBubble);
  gm.opponentDialogue = MakeBubble(complete, "opponentDialogue", {360, 148, 176, 96}, data.opponentBubble);

  // Why: in the row of the result controls, which the countdown replaces, below the looks.
  GameObject* wait = LookOverlay::Mark(Framed(complete, "rematchWaitPanel", {150, 762, 240, 106})->gameObject(),
                                       LookOverlay::Kind::Card);
  ui::MakeText(wait, "rematchWaitText", {0, 36, 240, 66}, "", 50, ui::palette::kInk, true);
  ui::MakeText(wait, "Caption", {0, 6, 240, 34}, "Rematch in", 22);
  wait->SetActive(false);
  gm.rematchWaitPanel = wait;

  engine::Image* banner = ui::MakeImage(complete, "resultBanner", kRibbonRect,
                                        ArtCatalog::Get().Path("result", "ribbon"));
  LookOverlay::Mark(banner->gameObject(), LookOverlay::Kind::Card);
  view->resultText = ui::MakeText(banner->gameObject(), "resultText", {40, 22, 184, 52}, "", 32, ui::palette::kWhite,
                                  true);
  ui::MakeImage(banner->gameObject(), "Coin", {226, 30, 34, 34}, UiArt("coin"))->preserveAspect = true;
  view->coinsWonText = ui::MakeText(banner->gameObject(), "coinsWonText", {264, 22, 90, 52}, "", 30,
                                    ui::palette::kWhite, true, engine::TextAnchor::MiddleLeft);
  banner->gameObject()->SetActive(false);
  view->resultBanner = banner->gameObject();

  BuildCountBreakdown(complete, gm, banner->gameObject());

  GameObject* buttons = ui::MakeNode(complete, "completeButtonsContainer", kButtonRowRect);
  gm.completeButtonsContainer = buttons;
  view->controls = buttons;
  const float w = 100, gap = (540 - 4 * w) / 5;
  gm.rematchButton = MakeIconButton(buttons, "Rematch", {gap, 0, w, 110}, UiArt("vsBadge"), "Rematch",
                                    Call(gm, &GameManager::Rematch));
  MakeIconButton(buttons, "RestartGame", {2 * gap + w, 0, w, 110}, UiArt("buttonRematch"), "Restart",
                 Call(gm, &GameManager::RestartGame));
  gm.captureButton = MakeIconButton(buttons, "CaptureScreenshot", {3 * gap + 2 * w, 0, w, 110}, UiArt("buttonCamera"),
                                    "Photo", Call(gm, &GameManager::CaptureScreenshot))
                         ->gameObject();
  MakeIconButton(buttons, "GotoMainMenu", {4 * gap + 3 * w, 0, w, 110}, UiArt("buttonMenu"), "Menu",
                 Call(gm, &GameManager::GotoMainMenu));
  buttons->SetActive(false);
  complete->SetActive(false);
}

namespace {
// "Leave the match?": built after the photo viewer so that it shows over it (back in the
// viewer asks it too).
void BuildExitQuestion(GameObject* canvas, GameManager& gm) {
  GameObject* frame = nullptr;
  GameObject* exit = MakeModal(canvas, "exitPanel", {60, 320, 420, 300}, frame);
  ui::MakeText(frame, "Heading", {20, 30, 380, 50}, "Leave the match?", 32, ui::palette::kInk, true);
  engine::Text* line = ui::MakeText(frame, "Body", {30, 90, 360, 70}, ExitQuestionNote::kBeforeResult, 22);
  auto* note = exit->AddComponent<ExitQuestionNote>();
  note->gameManager = &gm;
  note->line = line;
  ui::MakeButton(frame, "ExitGotoMainMenu", {36, 190, 160, 72}, UiArt("buttonPink"), "Leave",
                 Call(gm, &GameManager::GotoMainMenu));
  ui::MakeButton(frame, "CloseExitPanel", {224, 190, 160, 72}, UiArt("buttonMint"), "Stay", Hide(exit));
  gm.exitPanel = exit;
}
}  // namespace

void BuildMatchDialogs(GameObject* canvas, const MatchSceneData& data, GameManager& gm) {
  // Why: on the rival's side, where she is about to appear: right of the model all the way as
  // she glides from the dress-up framing to her spot.
  GameObject* wait = LookOverlay::Mark(Framed(canvas, "waitPanel", {384, 300, 150, 236})->gameObject(),
                                       LookOverlay::Kind::Card);
  ui::MakeText(wait, "timeText", {0, 14, 150, 64}, "00:04", 36, ui::palette::kInk, true);
  ui::MakeText(wait, "Caption", {10, 84, 130, 136}, "Your rival is finishing her look...", 20);
  wait->SetActive(false);
  gm.waitPanel = wait;

  GameObject* frame = nullptr;
  GameObject* tip = MakeModal(canvas, "TipPanel", {50, 290, 440, 360}, frame);
  ui::MakeText(frame, "Heading", {20, 24, 400, 50}, "How to play", 32, ui::palette::kInk, true);
  engine::Text* body = ui::MakeText(frame, "Body", {30, 84, 380, 170}, data.tip, 23);
  body->richText = false;
  ui::MakeButton(frame, "CloseTipPanel", {120, 262, 200, 72}, UiArt("buttonPink"), "Got it!", Hide(tip));
  gm.TipPanel = tip;

  // Why: on the runway below the stands, clear of the looks being photographed.
  GameObject* capturing = LookOverlay::Mark(
      Framed(canvas, "capturingPanel", {150, 780, 240, 70}, "toast")->gameObject(), LookOverlay::Kind::Card);
  ui::MakeText(capturing, "Text", {0, 0, 240, 70}, "Capturing...", 26, ui::palette::kInk, true);
  capturing->SetActive(false);
  gm.capturingPanel = capturing;

  // The viewer: the 9:16 capture on a card with its three controls below it, all above the
  // banner ad's strip at the bottom of the screen.
  GameObject* viewer = ui::MakeNode(canvas, "capturedImageHolder", {0, 0, 540, 960});
  engine::Image* shade = ui::MakeBackdrop(viewer, "Backdrop");  // child 0
  Framed(shade->gameObject(), "Card", kViewerCard, "popup")->raycastTarget = false;
  ui::MakeImage(viewer, "capturedImage", kViewerPicture, "")->preserveAspect = true;  // child 1: the capture
  const float w = 100, gap = (540 - 3 * w) / 4, y = kViewerPicture.y + kViewerPicture.h + 20;
  MakeIconButton(viewer, "DeleteScreenshot", {gap, y, w, 126}, UiArt("buttonDelete"), "Delete",
                 Call(gm, &GameManager::DeleteScreenshot));
  MakeIconButton(viewer, "SaveScreenshot", {2 * gap + w, y, w, 126}, UiArt("buttonSave"), "Save",
                 Call(gm, &GameManager::SaveScreenshot));
  MakeIconButton(viewer, "ShareScreenshot", {3 * gap + 2 * w, y, w, 126}, UiArt("buttonShare"), "Share",
                 Call(gm, &GameManager::ShareScreenshot));
  viewer->SetActive(false);
  gm.capturedImageHolder = viewer;
  BuildExitQuestion(canvas, gm);

  engine::Image* loading = ui::MakeImage(canvas, "loadingPanel", {0, 0, 540, 960}, UiArt("menuBackground"));
  loading->raycastTarget = true;  // nothing behind it can be pressed while the menu loads
  ui::MakeImage(loading->gameObject(), "Spinner", {222, 400, 96, 96}, UiArt("spinner"))->preserveAspect = true;
  ui::MakeText(loading->gameObject(), "Text", {0, 510, 540, 60}, "Loading...", 32, ui::palette::kInk, true);
  loading->gameObject()->SetActive(false);
  gm.loadingPanel = loading->gameObject();
}

}  // namespace game::matchscene
