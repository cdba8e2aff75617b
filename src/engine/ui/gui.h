#pragma once
// The immediate GUI pass: after the scene is drawn, every active component's OnGUI may draw
// textures and rectangles straight onto the screen (used for full-screen overlays).
#include <string>
#include <vector>

#include "engine/backend.h"

namespace engine {

class World;

class Gui {
 public:
  // Draws `image` stretched over `rect` (design-screen pixels).
  void DrawTexture(Rect rect, const std::string& image);
  void DrawRect(Rect rect, Color color);  // a plain filled rectangle
  // Text in `rect`, centred unless `alignH` is 0 (flush left) or 2 (flush right).
  void Label(Rect rect, const std::string& text, int fontSize, Color color, int alignH = 1);
  const std::vector<DrawCmd>& Commands() const { return cmds; }

  // Runs OnGUI on every active component and appends what they drew to `list` (if any).
  static void RunPass(World& world, DrawList* list);
  // Images drawn by the last GUI pass, in order (for dumps and tests).
  static const std::vector<std::string>& LastImages();

 private:
  std::vector<DrawCmd> cmds;
};

}  // namespace engine
