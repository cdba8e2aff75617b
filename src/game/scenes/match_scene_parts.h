#pragma once
// The pieces a match scene is assembled from, so other match-like scenes (the first-run
// match) can reuse them. Each piece creates its objects, names them after the controller
// fields that refer to them, and fills those fields of `gm`. Call order for a whole match:
// MakeMatchController, BuildCamera, BuildStage, BuildCharacter, BuildOpponents, BuildPainter,
// BuildMatchUi,
// BuildResultUi, BuildMatchDialogs (BuildMatchScene does exactly this).
//
// World layout: the character root stands at kCharacterRoot, so the rig's face centre meets
// the makeup framing and the whole figure fits the dress-up framing.
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "game/match/game_manager.h"
#include "game/match/match_scene_data.h"

namespace game::matchscene {

// Where the character root stands while dressing (world units).
engine::Vec3 CharacterRoot();

// The controller's object ("GameManager"); its Awake runs when the scene is complete.
GameManager* MakeMatchController(const MatchSceneData& data);
// The orthographic main camera ("mainCamera"), at the dress-up framing.
engine::GameObject* BuildCamera(GameManager& gm);
// The stage behind everything and the result backdrop ("completeBackground", hidden).
void BuildStage(const MatchSceneData& data, GameManager& gm);
// The player's character ("playerCharacter"): rig layers, the twelve category containers with
// their items (picture, score, lock, price), the face colliders and the pick effects.
engine::GameObject* BuildCharacter(const MatchSceneData& data, GameManager& gm);
// Result markers, the opponent stand with its characters (hidden) and the result effects.
void BuildOpponents(const MatchSceneData& data, GameManager& gm);
// Where the winner's crown floats on the winner's spot (world units): its lower edge just above
// the tallest of the scene's hairstyles, headbands and rig pictures, so it never covers a
// look; and its height.
struct CrownSpot {
  float bottom = 0, height = 0.6f;
  float tallest = 4.6f;  // rig units: the top of the tallest of those pictures
};
CrownSpot WinnersCrown(const MatchSceneData& data);
// The stroke painter ("Scratch") of the makeup tools: its mask piece and one piece container
// per makeup kind, riding on `character`.
void BuildPainter(engine::GameObject* character);

// The match canvas: top controls, the dress-up and makeup panels with their category bars and
// content lists, the button template and icon sets, and the finish control. Returns the canvas.
engine::GameObject* BuildMatchUi(const MatchSceneData& data, GameManager& gm);
// The result screen on `canvas`: names, avatars, scores, result banner, name tags, bubbles,
// the rematch countdown and the result controls (Rematch, RestartGame, GotoMainMenu).
void BuildResultUi(engine::GameObject* canvas, const MatchSceneData& data, GameManager& gm);
// Modal panels on `canvas`: opponent countdown, exit question, tip, screenshot viewer and the
// loading overlay (last, so it covers everything).
void BuildMatchDialogs(engine::GameObject* canvas, const MatchSceneData& data, GameManager& gm);

// The whole match scene from checked data.
void BuildMatch(const MatchSceneData& data);
// The scene shown instead of a match whose file failed to load: the error and a way back.
void BuildLoadErrorScene(const SceneLoadError& error);

// ---- smaller pieces, shared with the first-run match ----
// A content panel on the right edge: a framed vertical scrolling list. Returns the list's
// content object, named `listName`, which receives the buttons or tools.
engine::GameObject* MakeContentPanel(engine::GameObject* parent, const std::string& panelName,
                                     const std::string& listName, GameManager::ObjRef& field);
// The makeup tools of `category` (one per item, tip as child 0) into a content list; `glow`
// (from MakeTipGlow) shows where a dragged tool paints.
void MakeMakeupTools(engine::GameObject* list, const MatchCategoryData& category, engine::GameObject* glow);
// The glow at a dragged tool's tip ("toolTipGlow"), hidden, on `canvas`; made before the
// makeup panel, it is drawn under the tools.
engine::GameObject* MakeTipGlow(engine::GameObject* canvas);
// Rings the chosen entry of `list` (item buttons or makeup tools): entry i while item i of the
// character's `category` container is worn.
void MarkChosenEntries(engine::GameObject* list, GameManager& gm, const std::string& category);
// A category button for `panel` in a bar: opens the panel through GotoContent; a ring marks it
// while the panel is open.
engine::Button* MakeCategoryTab(engine::GameObject* bar, GameManager& gm, const std::string& category,
                                engine::GameObject* panel, engine::Rect r);
// A round icon button with a caption below it, named `name`.
engine::Button* MakeIconButton(engine::GameObject* parent, const std::string& name, engine::Rect r,
                               const std::string& icon, const std::string& caption, std::function<void()> onClick);
// The top bar ("mainControlsPanel"): back, the coin badge and the settings drawer.
void BuildTopBar(engine::GameObject* canvas, GameManager& gm);
// The finish control ("finalizePanel" holding "CompleteGame"): ends the match for scoring.
engine::Button* BuildFinishControl(engine::GameObject* canvas, GameManager& gm);
// The theme's card ("themeCard") under the dress-up category bar `bar` (so it shows in dress-up
// mode with the bar): the scene's title and its words (what scores), at the foot of the left
// column, beside the model.
engine::GameObject* MakeThemeCard(engine::GameObject* bar, const MatchSceneData& data);
// The close control of a content panel: back to the bar of categories `categories`.
void MakeCloseButton(engine::GameObject* panel, GameManager& gm, engine::GameObject* categories);
// A call into the live controller, safe once it is gone.
std::function<void()> Call(GameManager& gm, void (GameManager::*op)());

}  // namespace game::matchscene
