#pragma once
// Turns a bundle's scene data into scene objects. The data is outside input, so it is parsed
// and checked completely first; only a scene that passes gets a build function.
//
// Scene data (JSON): {"objects": [NODE, ...]} with NODE =
//   {"name": "Title", "rect": [x, y, w, h], "text": "...", "fontSize": 32, "color": "#rrggbb",
//    "image": "art/pic.png", "loadScene": "Menu", "children": [NODE, ...]}
// rect is in design pixels from the parent's top-left; "image" names a picture file of the
// bundle; a node with "loadScene" is a button that opens that scene of the game; "text" is
// shown literally. Every key but "name" and "rect" is optional.
#include <functional>
#include <memory>
#include <string>

#include "game/promo/scene_bundle.h"

namespace game::promo {

// Bounds on one scene's data.
constexpr int kMaxSceneObjects = 400;
constexpr int kMaxSceneDepth = 8;

// Checks the scene data at `scenePath` of `bundle` and registers its pictures with the
// renderer. Returns the scene's build function (for World::LoadSceneFrom), or an empty
// function and one log-ready line in *error.
std::function<void()> PrepareBundleScene(std::shared_ptr<const SceneBundle> bundle, const std::string& scenePath,
                                         std::string* error);

}  // namespace game::promo
