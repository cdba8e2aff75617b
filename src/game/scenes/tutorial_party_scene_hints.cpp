// The tutorial hints of the first-run match and the bindings that chain them. One hint is
// the step on show: a caption at the bottom of the screen and a pointer hand that taps (or,
// for the lipstick, drags) the control of the step. Using that control passes the step to
// the next one that fits the screen; a control used out of turn passes nothing, and a change
// of screen (dress-up or makeup) moves the hint to the step of that screen (TutorialGuide).
// Side tags invite the player to the optional shoes and eyebrows. The guided path:
//   dresses tab -> a dress -> hair tab -> a hairstyle -> makeup button -> lipstick tab ->
//   a lipstick put on the lips (rubbed on, or dropped and so put on whole) -> Done.
#include <algorithm>

#include "engine/backend.h"
#include "engine/physics/collider2d.h"
#include "engine/render/effects.h"
#include "game/core/art_catalog.h"
#include "game/core/look_overlay.h"
#include "game/core/ui_kit.h"
#include "game/makeup/tutorial_guide.h"
#include "game/makeup/tutorial_hint_gate.h"
#include "game/makeup/tutorial_pointer_start.h"
#include "game/makeup/tutorial_stroke_watch.h"
#include "game/match/world_anchored_label.h"
#include "game/scenes/tutorial_party_scene_parts.h"

namespace game::tutorialscene {
using engine::GameObject;
using engine::Rect;
using engine::Vec2;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

constexpr int kSteps = 8;
// Why: the model stands between the two columns from her hair to her shoes, so the step's
// caption sits in the left column under the category bar (the dress-up bar is the taller one)
// and the invitations to a list sit on the list's foot.
constexpr Rect kCaption{4, 462, 140, 176};
constexpr Rect kListTag{432, 782, 102, 72};
constexpr float kHandScale = 0.75f;
constexpr float kPointerSpeed = 600;  // screen pixels per second of real time
constexpr float kPointerPause = 0.35f;

engine::Tween* PopIn(GameObject* o, bool loop = false) {
  auto* t = o->AddComponent<engine::Tween>();
  t->kind = engine::Tween::Kind::Scale;
  t->from = loop ? engine::Vec3{0.92f, 0.92f, 1} : engine::Vec3{0.6f, 0.6f, 1};
  t->to = {1, 1, 1};
  t->duration = loop ? 0.8f : 0.3f;
  t->loop = loop;
  t->autoPlay = true;
  return t;
}

// A hint that is a step of the guided path: the caption with its step number.
GameObject* MakeStep(GameObject* layer, const std::string& name, int step, const std::string& text) {
  GameObject* hint = ui::MakeNode(layer, name, {0, 0, 540, 960});
  engine::Image* bubble = ui::MakeImage(hint, "Caption", kCaption, UiArt("badge"));
  LookOverlay::Mark(bubble->gameObject(), LookOverlay::Kind::Hint);
  bubble->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("badge")) * 0.8f;
  PopIn(bubble->gameObject());
  engine::Text* t = ui::MakeText(bubble->gameObject(), "Text", {10, 38, kCaption.w - 20, kCaption.h - 48}, text, 20,
                                 ui::palette::kInk, true);
  t->richText = false;
  t->minFontSize = 15;
  ui::MakeText(bubble->gameObject(), "Step", {10, 8, kCaption.w - 20, 30},
               std::to_string(step) + "/" + std::to_string(kSteps), 22, {0.91f, 0.36f, 0.58f, 1}, true);
  hint->SetActive(false);
  return hint;
}

// A small tag beside a control: an invitation, not a step. The tag shows only while `watch`
// (the bar or list of the control it invites to) is on screen.
GameObject* MakeTag(GameObject* layer, const std::string& name, Rect r, const std::string& text, GameObject* watch,
                    const std::string& art = "buttonLilac") {
  GameObject* node = LookOverlay::Mark(ui::MakeNode(layer, name, r), LookOverlay::Kind::Hint);
  engine::Image* tag = ui::MakeImage(node, "Bubble", {0, 0, r.w, r.h}, UiArt(art));
  tag->sliceBorder = ArtCatalog::Get().NinePatch(UiArt(art)) * 0.5f;
  const bool bubble = art == "speechBubble";
  // Why: the speech bubble's tail takes its lower quarter; the words sit in its body.
  const Rect words = bubble ? Rect{8, 4, r.w - 16, r.h * 0.72f - 6} : Rect{6, 2, r.w - 12, r.h - 4};
  engine::Text* t = ui::MakeText(tag->gameObject(), "Text", words, text, 18,
                                 bubble ? ui::palette::kInk : ui::palette::kWhite, true);
  t->richText = false;
  t->minFontSize = 13;
  PopIn(tag->gameObject(), true);
  auto* gate = node->AddComponent<TutorialHintGate>();
  gate->visual = tag->gameObject();
  gate->watch = watch;
  node->SetActive(false);
  return node;
}

// The screen point over a part of the face (a world point that the camera may move across),
// `dx` world units beside its collider's centre, kept by `o`.
void FollowFacePart(GameObject* o, GameObject* collider, float dx) {
  if (!collider) return;
  auto* follow = o->AddComponent<WorldAnchoredLabel>();
  follow->target = collider;
  const auto* box = collider->GetComponent<engine::BoxCollider2D>();
  follow->offset = {(box ? box->offset.x : 0) + dx, box ? box->offset.y : 0, 0};
}

// How far beside a part's centre a twinkle of `pixels` stays clear of the face at the makeup
// close-up: past the widest of the face's paint areas (the cheeks).
float BesideTheFace(float pixels) {
  float half = 0.5f;
  for (const ArtFaceCollider& fc : ArtCatalog::Get().faceColliders) half = std::max(half, fc.size.x / 2);
  // Why: the makeup framing shows 4 world units of height (orthographic size 2).
  constexpr float kCloseUpPixelsPerUnit = engine::kScreenHeight / 4.f;
  return half + (pixels / 2 + 8) / kCloseUpPixelsPerUnit;
}

// Twinkles beside the face at the height of one of its parts (on `sides`: -1 left, 1 right),
// pointing it out while the face itself stays in view. Without a size: only the point over the
// part (a grip).
GameObject* MakeFaceMark(GameObject* parent, const std::string& name, GameObject* collider, Vec2 size,
                         std::initializer_list<float> sides = {-1.f, 1.f}) {
  GameObject* mark = LookOverlay::Mark(ui::MakeNode(parent, name, {0, 0, 0, 0}), LookOverlay::Kind::Hint);
  if (size.x <= 0) {
    FollowFacePart(mark, collider, 0);
    return mark;
  }
  const std::string sparkle = ArtCatalog::Get().Path("fx", "sparkle");
  const float beside = BesideTheFace(size.x);
  for (float side : sides) {
    GameObject* at = ui::MakeNode(mark, side < 0 ? "Left" : "Right", {0, 0, 0, 0});
    FollowFacePart(at, collider, side * beside);
    engine::Image* img = ui::MakeImage(
        at, "Sparkle", {-size.x / 2, -size.y / 2, size.x, size.y}, sparkle,
        sparkle.empty() ? engine::Color{1, 0.6f, 0.8f, 0.6f} : engine::Color{1, 1, 1, 0.95f});
    img->preserveAspect = true;
    PopIn(img->gameObject(), true);
  }
  return mark;
}

// A marker child of `target` at `offset` pixels from its centre (where a tapping hand
// lifts to), so it follows the control wherever its list scrolls.
GameObject* MarkerOn(GameObject* target, const std::string& name, Vec2 offset) {
  GameObject* m = GameObject::Create(name, target);
  m->localPosition = {offset.x, offset.y, 0};
  return m;
}

struct PointerPlan {
  std::vector<GameObject*> targets;
  AnimationLoopType loop = AnimationLoopType::Yoyo;
  GameObject* watch = nullptr;     // the hand shows only while this is on screen
  engine::Image* ghost = nullptr;  // drawn under the finger (the tool being carried)
  bool hideWhileHeld = false;      // out of the way while the player drags
  GameObject* control = nullptr;   // what it points at: the hand hides while something covers it
};

// The hand of a hint: the pointer object's position is the fingertip.
TutorialMoveToTarget* MakePointer(GameObject* hint, const PointerHandArt& art, const PointerPlan& plan) {
  GameObject* pointer = LookOverlay::Mark(
      ui::MakeNode(hint, "pointer", {kCaption.x + kCaption.w - 40, kCaption.y, 0, 0}), LookOverlay::Kind::Pointer);
  if (plan.ghost) {
    plan.ghost->gameObject()->SetParent(pointer);
    plan.ghost->gameObject()->localPosition = {};  // centred under the finger
  }
  const Vec2 size{art.size.x * kHandScale, art.size.y * kHandScale};
  const Vec2 centre{-art.tip.x * kHandScale, -art.tip.y * kHandScale};
  ui::MakeImage(pointer, "hand", {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, art.image,
                art.image.empty() ? ui::palette::kPink : ui::palette::kWhite)
      ->preserveAspect = true;
  pointer->AddComponent<TutorialPointerStart>();  // before the mover: it starts on its first target
  auto* move = pointer->AddComponent<TutorialMoveToTarget>();
  for (GameObject* t : plan.targets) move->targetPositions.push_back(t);
  move->selectTargetPositionType = TargetPositionType::ViewPort;
  move->selectAnimationType = plan.loop;
  move->speed = kPointerSpeed;
  move->intervalInSeconds = kPointerPause;
  auto* gate = hint->AddComponent<TutorialHintGate>();
  gate->visual = pointer;
  gate->watch = plan.watch;
  gate->hideWhileHeld = plan.hideWhileHeld;
  gate->control = plan.control;
  return move;
}

// The hands of the hints, each turned so that its body rests off every other control: beside
// the left bar (pointing left), beside the right list (pointing right), below the top bar
// (pointing up). `lift` is where a tap lifts to: back along the finger.
struct Hand {
  PointerHandArt art;
  Vec2 lift;
};
struct Hands {
  Hand left{LoadPointerHandArt("pointerHandLeft"), {26, 0}};
  Hand right{LoadPointerHandArt("pointerHandRight"), {-26, 0}};
  Hand up{LoadPointerHandArt("pointerHandUp"), {0, 22}};
};

// A tapping hand: the fingertip dips onto `control` (at `at` from its centre) and lifts off.
TutorialMoveToTarget* TapPointer(GameObject* hint, const Hand& hand, GameObject* control, GameObject* watch,
                                 Vec2 at = {}) {
  if (!control) return nullptr;
  GameObject* touch = at.x == 0 && at.y == 0 ? control : MarkerOn(control, "tutorialTouch", at);
  GameObject* lift = MarkerOn(control, "tutorialLift", {at.x + hand.lift.x, at.y + hand.lift.y});
  return MakePointer(hint, hand.art, {{touch, lift}, AnimationLoopType::Yoyo, watch, nullptr, false, control});
}

using Refs = std::vector<engine::Ref<GameObject>>;
Refs ToRefs(const std::vector<GameObject*>& objs) {
  Refs out;
  for (GameObject* o : objs) out.push_back(o);
  return out;
}

// The binding of a control to a step: when `from` is the step on show, it is hidden with
// `hide`, and `show` comes up; otherwise the control does only its own work.
std::function<void()> Pass(GameObject* from, const std::vector<GameObject*>& show,
                           const std::vector<GameObject*>& hide = {}) {
  engine::Ref<GameObject> step(from);
  Refs next = ToRefs(show), also = ToRefs(hide);
  return [step, next, also] {
    GameObject* s = step.Get();
    if (!s || !s->activeSelf()) return;
    s->SetActive(false);
    engine::SetActive(also, false);
    engine::SetActive(next, true);
  };
}

void OnEach(const std::vector<engine::Button*>& buttons, const std::function<void()>& f) {
  for (engine::Button* b : buttons) b->onClick.AddListener(f);
}

Vec2 ScreenCentre(const GameObject* o) {
  const engine::Vec3 p = o->position();
  return {p.x, p.y};
}

// The hints of the first match, made hidden; the guide shows them in turn.
struct HintObjects {
  GameObject *dressupCategory, *dressPick, *dressSlide, *hairCategory, *hairPick;
  GameObject *shoeCategory, *shoePick;
  GameObject *makeUpCategory, *lipstickPick, *lipstickSlide, *makeupSlide;
  GameObject *finish, *eyeBrowsPick, *eyeBrowsSlide;
  std::vector<GameObject*> All() const {
    return {dressupCategory, dressSlide,  dressPick,    hairCategory,  hairPick,     shoeCategory,  shoePick,
            makeUpCategory,  makeupSlide, lipstickPick, lipstickSlide, eyeBrowsPick, eyeBrowsSlide, finish};
  }
};

void MakeDressingHints(const Controls& c, const Hands& hands, GameObject* layer, HintObjects& h) {
  h.dressupCategory = MakeStep(layer, "dressupCategoryTutorial", 1, "Party time! Tap the dress tab.");
  TapPointer(h.dressupCategory, hands.left, c.dressesTab->gameObject(), c.dressupCategories);
  h.dressPick = MakeStep(layer, "dressPickTutorial", 2, "Pick a dress you love.");
  // Why: the second dress, so the first tap visibly changes the look.
  if (c.dressButtons.size() > 1)
    TapPointer(h.dressPick, hands.right, c.dressButtons[1]->gameObject(), c.dressesContent);
  h.dressSlide = MakeTag(layer, "dressSlideTutorial", kListTag, "Slide the list for more", c.dressesContent);
  h.hairCategory = MakeStep(layer, "hairCategoryTutorial", 3, "Gorgeous! Now tap the hair tab.");
  TapPointer(h.hairCategory, hands.left, c.hairTab->gameObject(), c.dressupCategories);
  h.hairPick = MakeStep(layer, "hairPickTutorial", 4, "Choose a hairstyle.");
  if (c.hairButtons.size() > 1) TapPointer(h.hairPick, hands.right, c.hairButtons[1]->gameObject(), c.hairContent);

  // The optional shoes: an invitation under the step's caption (her hair reaches the bar's
  // edge), then on the list's foot.
  h.shoeCategory = MakeTag(layer, "shoeCategoryTutorial", {8, kCaption.y + kCaption.h + 8, 132, 52}, "Shoes too?",
                           c.dressupCategories);
  h.shoePick = MakeTag(layer, "shoePickTutorial", kListTag, "Tap a pair to try them on", c.shoesContent);
}

// The hand that carries a lipstick onto the lips.
void MakeLipstickHand(const Controls& c, const Hands& hands, GameObject* hint) {
  // Why: the second lipstick, which (unlike the one of the stored last tool, 0 on a first
  // run) shows only where it is rubbed, so the stroke is seen to paint.
  GameObject* tool = c.lipstickTools.size() > 1 ? c.lipstickTools[1]
                     : c.lipstickTools.empty()  ? nullptr
                                                : c.lipstickTools[0];
  if (!tool || !c.lips) return;
  // The finger holds the tool at its centre, so it stops where the tool's tip meets the lips.
  GameObject* lips = MakeFaceMark(hint, "lipsGrip", c.lips, {0, 0});
  const engine::Vec3 tip = tool->childCount() > 0 ? tool->GetChild(0)->localPosition : engine::Vec3{};
  GameObject* grip = MarkerOn(lips, "grip", {-tip.x, -tip.y});
  engine::Image* ghost = ui::MakeImage(hint, "ghostTool", {0, 0, tool->size.x, tool->size.y}, "", {1, 1, 1, 0.7f});
  if (auto* img = tool->GetComponent<engine::Image>()) ghost->sprite = img->sprite;
  ghost->preserveAspect = true;
  MakePointer(hint, hands.right.art, {{tool, grip}, AnimationLoopType::Restart, c.lipsticksContent, ghost, true, tool});
}

void MakeMakeupHints(const Controls& c, const Hands& hands, GameObject* layer, HintObjects& h) {
  h.makeUpCategory = MakeStep(layer, "makeUpCategoryTutorial", 5, "Makeup time! Tap the makeup button.");
  TapPointer(h.makeUpCategory, hands.up, c.gotoMakeup->gameObject(), c.gotoMakeup->gameObject());
  h.lipstickPick = MakeStep(layer, "lipstickPickTutorial", 6, "Tap the lipstick tab.");
  TapPointer(h.lipstickPick, hands.left, c.lipsticksTab->gameObject(), c.makeupCategories);
  h.lipstickSlide = MakeStep(layer, "lipstickSlideTutorial", 7, "Drag a lipstick onto her lips.");
  h.makeupSlide = ui::MakeNode(layer, "makeupSlideTutorial", {0, 0, 540, 960});
  // Why: on the right only, the side the lipstick comes from; on the left, at the lips' height,
  // stands the step's caption.
  MakeFaceMark(h.makeupSlide, "lipsMark", c.lips, {40, 40}, {1.f});
  h.makeupSlide->SetActive(false);
  MakeLipstickHand(c, hands, h.lipstickSlide);
}

void MakeFinishHints(const Controls& c, const Hands& hands, GameObject* layer, HintObjects& h) {
  h.finish = MakeStep(layer, "finishTutorial", 8, "Fabulous! Tap Done to face your rival.");
  // Why: the left end of Done, so the hand below it stays clear of the list beside it.
  TapPointer(h.finish, hands.up, c.complete->gameObject(), c.complete->gameObject(), {-50, 4});
  // The optional eyebrows. Why: above the brows tab's row, where no hairstyle reaches even in
  // the makeup close-up; the bubble's tail points down at the tab.
  const Vec2 browTab = ScreenCentre(c.eyebrowsTab->gameObject());
  const Rect browBubble{84, browTab.y - 28 - 72, 126, 72};
  h.eyeBrowsPick = MakeTag(layer, "eyeBrowsPickTutorial", browBubble, "Brows too?", c.makeupCategories, "speechBubble");
  h.eyeBrowsSlide = ui::MakeNode(layer, "eyeBrowsSlideTutorial", {0, 0, 540, 960});
  GameObject* brows = c.lips && c.lips->parent() ? c.lips->parent()->Find("Eyebrows") : nullptr;
  MakeFaceMark(h.eyeBrowsSlide, "browsMark", brows, {40, 40});
  MakeTag(h.eyeBrowsSlide, "Tag", browBubble, "Draw over her brows", c.eyebrowsContent, "speechBubble")
      ->SetActive(true);
  h.eyeBrowsSlide->SetActive(false);
}

void HandTo(TutorialManager& tm, const HintObjects& h) {
  tm.dressupCategoryTutorial = h.dressupCategory;
  tm.dressSlideTutorial = h.dressSlide;
  tm.dressPickTutorial = h.dressPick;
  tm.hairCategoryTutorial = h.hairCategory;
  tm.hairPickTutorial = h.hairPick;
  tm.shoeCategoryTutorial = h.shoeCategory;
  tm.shoePickTutorial = h.shoePick;
  tm.makeUpCategoryTutorial = h.makeUpCategory;
  tm.makeupSlideTutorial = h.makeupSlide;
  tm.lipstickPickTutorial = h.lipstickPick;
  tm.lipstickSlideTutorial = h.lipstickSlide;
  tm.eyeBrowsPickTutorial = h.eyeBrowsPick;
  tm.eyeBrowsSlideTutorial = h.eyeBrowsSlide;
}

// The steps of the guided path, in order.
enum PathStep { kDressTab, kDressStep, kHairTab, kHairStep, kMakeupButton, kLipstickTab, kLipstickStroke, kFinishStep };

// The path: each step with its screen, list and goal.
void BuildPath(const Controls& c, TutorialGuide& path, const HintObjects& h) {
  enum Goal { kDress, kHair, kLipstick, kFinish };
  struct Row {
    GameObject *hint, *screen, *list;
    bool inList;
    int goal;
    bool reachesGoal;
  };
  GameObject* dressupBar = c.dressupCategories;
  GameObject* makeupBar = c.makeupCategories;
  // clang-format off
  const Row rows[] = {
    {h.dressupCategory, dressupBar, c.dressesContent,   false, kDress,    false},  // kDressTab
    {h.dressPick,       dressupBar, c.dressesContent,   true,  kDress,    true},   // kDressStep
    {h.hairCategory,    dressupBar, c.hairContent,      false, kHair,     false},  // kHairTab
    {h.hairPick,        dressupBar, c.hairContent,      true,  kHair,     true},   // kHairStep
    {h.makeUpCategory,  dressupBar, nullptr,            false, kLipstick, false},  // kMakeupButton
    {h.lipstickPick,    makeupBar,  c.lipsticksContent, false, kLipstick, false},  // kLipstickTab
    {h.lipstickSlide,   makeupBar,  c.lipsticksContent, true,  kLipstick, true},   // kLipstickStroke
    {h.finish,          nullptr,    nullptr,            false, kFinish,   false},  // kFinishStep
  };
  // clang-format on
  for (const Row& r : rows) {
    TutorialGuide::Step s;
    s.hint = r.hint;
    s.screen = r.screen;
    s.list = r.list;
    s.inList = r.inList;
    s.goal = r.goal;
    s.reachesGoal = r.reachesGoal;
    path.steps.push_back(std::move(s));
  }
  path.steps[kDressStep].offers = ToRefs({h.dressSlide});
  path.steps[kMakeupButton].offers = ToRefs({h.shoeCategory});
  path.steps[kMakeupButton].alsoHide = ToRefs({h.shoePick});
  path.steps[kLipstickStroke].with = ToRefs({h.makeupSlide});
  path.steps[kFinishStep].offers = ToRefs({h.eyeBrowsPick});
  path.steps[kFinishStep].alsoHide = ToRefs({h.eyeBrowsSlide});
}

// The controls tell the guide what they did; the invitations pass on only while on show.
void BindControls(const Controls& c, GameObject* host, TutorialGuide& path, const HintObjects& h) {
  engine::Ref<TutorialGuide> guideRef(&path);
  auto used = [guideRef](int index) {
    return [guideRef, index] {
      if (TutorialGuide* g = guideRef.Get()) g->Used(index);
    };
  };
  c.dressesTab->onClick.AddListener(used(kDressTab));
  OnEach(c.dressButtons, used(kDressStep));
  c.hairTab->onClick.AddListener(used(kHairTab));
  OnEach(c.hairButtons, used(kHairStep));
  c.gotoMakeup->onClick.AddListener(used(kMakeupButton));
  c.lipsticksTab->onClick.AddListener(used(kLipstickTab));
  c.shoesTab->onClick.AddListener(Pass(h.shoeCategory, {h.shoePick}));
  OnEach(c.shoeButtons, Pass(h.shoePick, {}));
  c.eyebrowsTab->onClick.AddListener(Pass(h.eyeBrowsPick, {h.eyeBrowsSlide}));
  auto* browsDone = host->AddComponent<TutorialStrokeWatch>();
  browsDone->kind = Tooltype::Eyebrows;
  browsDone->step = h.eyeBrowsSlide;
  // Done ends the guidance, whatever step is on show.
  Refs everything = ToRefs(h.All());
  c.complete->onClick.AddListener([everything, guideRef] {
    if (TutorialGuide* g = guideRef.Get()) g->End();
    engine::SetActive(everything, false);
  });
}
}  // namespace

void BuildHints(const Controls& c, TutorialManager& tm, bool guide) {
  const Hands hands;
  GameObject* layer = ui::MakeNode(c.canvas, "tutorialHints", {0, 0, 540, 960});
  HintObjects h;
  MakeDressingHints(c, hands, layer, h);
  MakeMakeupHints(c, hands, layer, h);
  MakeFinishHints(c, hands, layer, h);
  HandTo(tm, h);

  GameObject* host = tm.gameObject();
  auto* lipstickDone = host->AddComponent<TutorialStrokeWatch>();
  lipstickDone->kind = Tooltype::Lipstick;
  lipstickDone->step = h.lipstickSlide;  // hidden by the stroke; the guide takes it from there
  auto* path = host->AddComponent<TutorialGuide>();
  BuildPath(c, *path, h);
  BindControls(c, host, *path, h);
  if (guide) path->Begin();
}

}  // namespace game::tutorialscene
