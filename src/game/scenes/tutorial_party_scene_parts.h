#pragma once
// The pieces of the first-run match "TutorialParty": the world and the result screen come
// from the shared match pieces (match_scene_parts.h); the tutorial brings its own controls
// (fewer categories, its own item buttons bound to TutorialManager's picks) and the hints
// with their pointers, chained by the controls' click listeners.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/ui/button.h"
#include "game/makeup/tutorial_move_to_target.h"
#include "game/match/game_manager.h"
#include "game/match/match_scene_data.h"

namespace game::tutorialscene {

// The controls the hints point at and listen to.
struct Controls {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* dressupCategories = nullptr;
  engine::GameObject* makeupCategories = nullptr;
  engine::Button *dressesTab = nullptr, *hairTab = nullptr, *shoesTab = nullptr, *bagsTab = nullptr;
  engine::Button *lipsticksTab = nullptr, *eyebrowsTab = nullptr;
  engine::GameObject *dressesContent = nullptr, *hairContent = nullptr, *shoesContent = nullptr, *bagsContent = nullptr,
                     *lipsticksContent = nullptr, *eyebrowsContent = nullptr;
  std::vector<engine::Button*> dressButtons, hairButtons, shoeButtons, bagButtons;
  std::vector<engine::GameObject*> lipstickTools, eyebrowTools;
  engine::Button *gotoMakeup = nullptr, *gotoDressup = nullptr, *complete = nullptr;
  engine::GameObject* lips = nullptr;  // the lips' collider object on the character
};

// The pointer hand picture and its fingertip (pixels from the picture's centre, y down).
struct PointerHandArt {
  std::string image;
  engine::Vec2 size{128, 128};
  engine::Vec2 tip{-30, -50};
};
// Read from the art catalog (ui.<key>, uiMeta.<key>.tip): "pointerHand" points up-left,
// "pointerHandLeft", "pointerHandRight" and "pointerHandUp" as named; a missing turned hand
// falls back to "pointerHand".
PointerHandArt LoadPointerHandArt(const std::string& key = "pointerHand");

// The tutorial's controller of its own items and hints ("TutorialManager"), with the
// character's dress, hair and bag objects; the hints are filled in by BuildHints.
TutorialManager* MakeTutorialManager(GameManager& gm);
// The playing controls on a new canvas: top controls, the dress-up bar (dresses, hair, shoes,
// bags) and the makeup bar (lipsticks, eyebrows) with their lists, item buttons and tools,
// and the finish control. Fills the controller's fields for them.
Controls BuildControls(const MatchSceneData& data, GameManager& gm, TutorialManager& tm);
// The thirteen hints (and the finish hint) on `c.canvas`, the pointers in them and the
// listeners that pass from one step to the next. With `guide` false all start hidden.
void BuildHints(const Controls& c, TutorialManager& tm, bool guide);

}  // namespace game::tutorialscene
