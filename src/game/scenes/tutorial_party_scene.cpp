// "TutorialParty", the first-run match: a Party match (its own GameManager, so the count, the
// result and the coins work as in every match) on the tutorial's own character, whose dress,
// hair and bag are switched by TutorialManager through the scene's item buttons; the hints
// and their pointers lead a first-time player through dressing, one lipstick and Done.
#include "engine/log.h"
#include "engine/preferences.h"
#include "game/core/pref_keys.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/tutorial_party_scene_parts.h"

namespace game {
using engine::GameObject;

void BuildTutorialPartyScene() {
  SceneLoadError error;
  std::optional<MatchSceneData> data = LoadMatchScene("TutorialParty", error);
  if (!data) {
    engine::Log(error.Line());
    matchscene::BuildLoadErrorScene(error);
    return;
  }
  GameManager* gm = matchscene::MakeMatchController(*data);
  matchscene::BuildCamera(*gm);
  matchscene::BuildStage(*data, *gm);
  GameObject* character = matchscene::BuildCharacter(*data, *gm);
  matchscene::BuildOpponents(*data, *gm);
  matchscene::BuildPainter(character);

  TutorialManager* tm = tutorialscene::MakeTutorialManager(*gm);
  tutorialscene::Controls controls = tutorialscene::BuildControls(*data, *gm, *tm);
  controls.lips = character->Find("faceColliders/Lipstick");
  matchscene::BuildResultUi(controls.canvas, *data, *gm);
  // Why: the scene guides the first match only; a rematch after the first result (the
  // counter is set then) plays the same party without the hands.
  tutorialscene::BuildHints(controls, *tm, engine::Preferences::GetInt(keys::kFirstTime) == 0);
  matchscene::BuildMatchDialogs(controls.canvas, *data, *gm);
}

}  // namespace game
