#pragma once
// The dump's "makeup" section: where the makeup tools, their tips, the face colliders and the
// stamped stroke pieces are (world and screen points), and how each makeup item is drawn
// (shown, mask interaction, alpha). Scenario scripts aim their drags with it and tests read
// the strokes from it.
//   painter:   {canDraw, kind, pieces: {lipstick|eyebrows|eyelashes|blushes: [[x, y], ...]}}
//   tools:     [{path, type, index, dragging, screen: [x, y], tip: [x, y]}]
//   items:     {lipsticks|blushes|eyebrows|eyelashes: [{path, shown, mask, alpha}]}
//   colliders: [{tag, path, center: [x, y], size: [w, h], screen: [x, y], screenSize: [w, h]}]
//   pointers:  [{path, screen: [x, y], target, move}]  (the tutorial pointers on show)
namespace scenario {

// Registers the section; call once before a scenario script is loaded.
void RegisterMakeupRunnerHooks();

}  // namespace scenario
