/*
 * Chooses the tutorial step on show by scanning the steps in order for the first whose goal is
 * open and whose screen and list conditions hold. Begin makes the first choice; Used and
 * LateUpdate choose again when the shown step is used, its hint disappears or the set of active
 * screens changes. They share the shown index, the goal bits and the last screen fingerprint.
 */
#include "game/makeup/tutorial_guide.h"

#include "engine/game_object.h"

namespace game {
using engine::GameObject;

namespace {
// Reads the object's own switch, not its ancestors'; an empty reference counts as inactive.
bool Active(const engine::Ref<GameObject>& r) {
  GameObject* o = r.Get();
  return o && o->activeSelf();
}
}  // namespace

void TutorialGuide::Begin() {
  running = true;
  lastScreen = ScreenNow();
  Show(Next());
}

void TutorialGuide::Used(int step) {
  if (!running || step < 0 || step >= static_cast<int>(steps.size())) return;
  const Step& s = steps[step];
  // Recorded before the turn check below, so a goal reached out of turn is skipped at the next
  // choice. Goal 3 sets the bit worth 8.
  if (s.reachesGoal && s.goal >= 0 && s.goal < 32) goalsReached |= 1 << s.goal;
  if (step != shown) return;  // out of turn: the step on show stays
  const int next = Next();
  if (next != shown) Show(next);
}

void TutorialGuide::End() {
  running = false;
  for (Step& s : steps) Hide(s);
  shown = -1;
}

void TutorialGuide::LateUpdate() {
  if (!running) return;
  // Why: a step passed by painting is hidden by its stroke watch, not by a control's click.
  if (shown >= 0 && !Active(steps[shown].hint)) {
    // The hint is already off; this takes its companions away too.
    Hide(steps[shown]);
    const int passed = shown;
    shown = -1;
    const Step& s = steps[passed];
    if (s.reachesGoal && s.goal >= 0 && s.goal < 32) goalsReached |= 1 << s.goal;
    Show(Next());
  }
  const int screen = ScreenNow();
  if (screen == lastScreen) return;
  lastScreen = screen;
  const int next = Next();
  if (next >= 0 && next != shown) Show(next);
}

int TutorialGuide::Next() const {
  for (size_t i = 0; i < steps.size(); ++i)
    if (!GoalReached(steps[i].goal) && Fits(steps[i])) return static_cast<int>(i);
  return -1;
}

bool TutorialGuide::Fits(const Step& s) const {
  if (s.screen.IsSet() && !Active(s.screen)) return false;
  if (!s.list.IsSet()) return true;
  // With inList false and the list closed, both sides are false and the step fits.
  return Active(s.list) == s.inList;
}

void TutorialGuide::Show(int step) {
  // A -1 from Next stops here, before the current step is hidden.
  if (step < 0 || step >= static_cast<int>(steps.size())) return;
  if (shown >= 0 && shown != step) Hide(steps[shown]);
  shown = step;
  Step& s = steps[step];
  engine::SetActive(s.hint, true);
  engine::SetActive(s.with, true);
  if (!s.offered) engine::SetActive(s.offers, true);
  s.offered = true;
}

void TutorialGuide::Hide(Step& s) {
  engine::SetActive(s.hint, false);
  engine::SetActive(s.with, false);
  engine::SetActive(s.offers, false);
  engine::SetActive(s.alsoHide, false);
}

// Steps 0 and 2 with active screens give 1 + 4 = 5. Steps from index 31 on are left out to stay
// within the int.
int TutorialGuide::ScreenNow() const {
  int bits = 0;
  for (size_t i = 0; i < steps.size() && i < 31; ++i)
    if (Active(steps[i].screen)) bits |= 1 << i;
  return bits;
}

void TutorialGuide::Reflect(engine::FieldVisitor& v) {
  v.Int("shown", shown);
  v.Int("goalsReached", goalsReached);
  v.Bool("running", running);
  for (Step& s : steps) {
    v.Int("goal", s.goal);
    v.Bool("inList", s.inList);
    v.Bool("reachesGoal", s.reachesGoal);
    v.Bool("offered", s.offered);
    v.Reference("hint", s.hint);
    v.Reference("screen", s.screen);
    v.Reference("list", s.list);
    v.References("with", s.with);
    v.References("offers", s.offers);
    v.References("alsoHide", s.alsoHide);
  }
}

}  // namespace game
