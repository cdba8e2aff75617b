// The hands of the first match's hints: wherever a hand rests (on its control, and where a tap
// lifts it to) its fingertip is on the control it points at and no part of the hand lies over
// another control. The hand's shape is its picture's opaque pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "backend/sdl/rgba_image.h"
#include "engine/content.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/makeup/tutorial_move_to_target.h"
#include "game/match/match_fixture.h"

namespace {
using engine::GameObject;
using matchtest::MatchWorld;

// The control a pointer target stands for: the target itself or the button it is a marker of.
GameObject* ControlOf(GameObject* target) {
  for (GameObject* o = target; o; o = o->parent())
    if (o->GetComponent<engine::Button>() || o->GetComponent<engine::Image>()) return o;
  return target;
}

bool Related(const GameObject* a, const GameObject* b) {
  for (const GameObject* o = a; o; o = o->parent())
    if (o == b) return true;
  for (const GameObject* o = b; o; o = o->parent())
    if (o == a) return true;
  return false;
}

void CollectButtons(GameObject* o, std::vector<GameObject*>& out) {
  if (!o->activeSelf()) return;
  if (auto* b = o->GetComponent<engine::Button>(); b && o->IsUi()) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) CollectButtons(o->GetChild(i), out);
}

// What is wrong with the hand of `hint` where it rests now (paused on one of its targets);
// empty when nothing is. `touched` is set when it rests on the control it points at.
std::string HandFaults(MatchWorld& w, const std::string& hint, bool& touched) {
  GameObject* pointer = w.Find("Canvas/tutorialHints/" + hint + "/pointer");
  if (!pointer || !pointer->activeInHierarchy()) return "\n  " + hint + ": no hand on show";
  auto* move = pointer->GetComponent<game::TutorialMoveToTarget>();
  GameObject* hand = pointer->Find("hand");
  auto* image = hand ? hand->GetComponent<engine::Image>() : nullptr;
  if (!move || !image) return "\n  " + hint + ": the hand has no picture";
  if (move->move) return "";  // on its way, not at rest
  auto picture = backend::LoadRgbaImage(engine::ContentPath(image->sprite.image).string());
  if (!picture) return "\n  " + hint + ": the hand's picture does not load";

  const engine::Vec3 tip = pointer->position();
  GameObject* control = nullptr;
  for (size_t i = 0; i < move->targetPositions.size(); ++i) {
    GameObject* g = move->targetPositions[i].Get();
    if (!g || std::hypot(g->position().x - tip.x, g->position().y - tip.y) >= 1) continue;
    control = ControlOf(g);
    if (i == 0) {
      touched = true;
      if (!control->ScreenRect().Contains({tip.x, tip.y}))
        return "\n  " + hint + ": the fingertip is beside its control";
    }
  }
  if (!control) return "\n  " + hint + ": the hand rests away from its targets";
  std::string faults;
  std::vector<GameObject*> buttons;
  for (auto& root : w.world.Roots()) CollectButtons(root.get(), buttons);
  const engine::Rect box = hand->ScreenRect();
  for (GameObject* other : buttons) {
    if (Related(other, control) || Related(other, pointer)) continue;
    const engine::Rect r = other->ScreenRect();
    bool covered = false;
    for (int y = 0; y < picture->h && !covered; ++y)
      for (int x = 0; x < picture->w && !covered; ++x) {
        if (picture->At(x, y).a < 64) continue;
        const engine::Vec2 at{box.x + (x + 0.5f) * box.w / picture->w, box.y + (y + 0.5f) * box.h / picture->h};
        covered = r.Contains(at);
      }
    if (covered) faults += "\n  " + hint + ": the hand covers " + other->name();
  }
  return faults;
}

// Drags lipstick tool `tool` so that its tip rubs across the lips, and lets go.
void RubLips(MatchWorld& w, GameObject* tool) {
  GameObject* lips = w.Find("playerCharacter/faceColliders/Lipstick");
  auto* box = lips->GetComponent<engine::BoxCollider2D>();
  const engine::Vec3 centre = lips->position() + engine::Vec3{box->offset.x, box->offset.y, 0};
  const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(centre);
  const engine::Vec3 grip = tool->position(), tipOffset = tool->GetChild(0)->localPosition;
  using Kind = engine::InputEvent::Kind;
  w.world.Step(1.0 / 60, {{Kind::PointerDown, {grip.x, grip.y}, {}}});
  for (int k = 0; k <= 40; ++k) {
    const float t = k / 40.f, wobble = 24 * std::sin(t * 12);
    const engine::Vec2 p{at.x - tipOffset.x + wobble, at.y - tipOffset.y};
    const engine::Vec2 from{grip.x + (p.x - grip.x) * std::min(1.f, t * 4),
                            grip.y + (p.y - grip.y) * std::min(1.f, t * 4)};
    w.world.Step(1.0 / 60, {{Kind::PointerMove, from, {}}});
  }
  w.world.Step(1.0 / 60, {{Kind::PointerUp, {at.x - tipOffset.x, at.y - tipOffset.y}, {}}});
}

TEST(TutorialHand, RestsWithItsFingertipOnItsControlAndItsBodyOffEveryOther) {
  MatchWorld w(/*firstTime=*/0);
  w.Load("TutorialParty", 3);
  auto click = [&](const std::string& path) {
    GameObject* o = w.Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->Click();
  };
  std::string faults;
  // Each hint's hand through one whole tap (down on its control, up, down again), checked at
  // every frame in which it rests.
  auto check = [&](const std::string& hint) {
    bool touched = false;
    std::string seen;
    for (int frame = 0; frame < 60; ++frame) {
      w.Frames(1);
      for (const std::string& f : {HandFaults(w, hint, touched)})
        if (!f.empty() && seen.find(f) == std::string::npos) seen += f;
    }
    if (!touched) seen += "\n  " + hint + ": the hand never rests on its control";
    faults += seen;
  };
  click("Canvas/TipPanel/Window/CloseTipPanel");
  check("dressupCategoryTutorial");
  click("Canvas/dressupPanel/dressupCategories/GotoContentdressesContent");
  check("dressPickTutorial");
  click("Canvas/dressupPanel/dressesContent/dressesContentList/dressButtons/PickDress1");
  check("hairCategoryTutorial");
  click("Canvas/dressupPanel/dressupCategories/GotoContenthairContent");
  check("hairPickTutorial");
  click("Canvas/dressupPanel/hairContent/hairContentList/hairButtons/PickHair3");
  check("makeUpCategoryTutorial");
  click("Canvas/dressupPanel/gotoMakeupButton");
  check("lipstickPickTutorial");
  click("Canvas/makeupPanel/makeupCategories/GotoContentlipsticksContent");
  check("lipstickSlideTutorial");
  RubLips(w, w.Find("Canvas/makeupPanel/lipsticksContent/lipsticksContentList/lipsticksTools/LipstickTool1"));
  check("finishTutorial");
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
