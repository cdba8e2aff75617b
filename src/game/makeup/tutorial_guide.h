#pragma once
// The order of the first match's guided steps and which one is on show. Each step is a hint
// object that belongs to a screen (the dress-up or makeup bar being up) and, optionally, to a
// list: a step that asks to open a list fits while it is closed, a step about the list's items
// fits while it is open. Steps serve goals (a dress, a hairstyle, a lipstick, the finish); a
// goal is reached when the control of its last step is used, in turn or not. The step on show
// is the first step of an open goal that fits the screen: it is chosen again when its own
// control is used and when the player changes screen, so a player who skips ahead (makeup
// before hair) is guided on from where she is instead of being sent to a hidden tab. A control
// used out of turn changes nothing on show. A step hint hidden by something else (the stroke
// watch that saw the lipstick go on) counts as used.
#include <vector>

#include "engine/component.h"

namespace game {

class TutorialGuide : public engine::Component {
  ENGINE_COMPONENT(TutorialGuide)
 public:
  struct Step {
    engine::Ref<engine::GameObject> hint;                 // the caption with its pointer
    engine::Ref<engine::GameObject> screen;               // fits while this is active (empty: any screen)
    engine::Ref<engine::GameObject> list;                 // the list the step is about (empty: none)
    bool inList = false;                                  // true: fits while `list` is open; false: while it is closed
    int goal = 0;                                         // the goal it serves (0..31)
    bool reachesGoal = false;                             // using its control reaches the goal
    std::vector<engine::Ref<engine::GameObject>> with;    // shown every time with the hint
    std::vector<engine::Ref<engine::GameObject>> offers;  // shown with it the first time only
    std::vector<engine::Ref<engine::GameObject>> alsoHide;  // hidden with it (shown by others)
    bool offered = false;
  };
  std::vector<Step> steps;  // in the order of the guided path

  // Shows the step that fits the screen (call once, when guidance starts).
  void Begin();
  // The control of step `step` was used: records its goal, and moves on if it was on show.
  void Used(int step);
  // Hides every step and its companions for good (the player finished).
  void End();
  // The step on show (-1: none).
  int Shown() const { return shown; }
  bool GoalReached(int goal) const { return (goalsReached >> goal) & 1; }

  void LateUpdate() override;  // notices a changed screen and steps passed by others
  void Reflect(engine::FieldVisitor& v) override;

 private:
  int Next() const;  // the first step of an open goal that fits now; -1 if none
  bool Fits(const Step& s) const;
  void Show(int step);
  void Hide(Step& s);
  int ScreenNow() const;  // a fingerprint of which steps' screens are up

  int shown = -1;
  int goalsReached = 0;  // bit per goal
  int lastScreen = -1;
  bool running = false;  // between Begin and End
};

}  // namespace game
