#pragma once
// Small builders for the UI that scene code assembles: canvases, panels, images, labels,
// buttons, input fields and scrolling lists, in one consistent look.
//
// Rectangles are given as {x, y, w, h} with x, y the top-left corner relative to the
// parent's top-left corner, in design pixels (the screen is 540x960).
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll.h"

namespace game::ui {

// The look's colours.
namespace palette {
inline constexpr engine::Color kInk{0.30f, 0.16f, 0.34f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kPink{0.98f, 0.62f, 0.78f, 1};
inline constexpr engine::Color kLilac{0.78f, 0.66f, 0.96f, 1};
inline constexpr engine::Color kMint{0.62f, 0.90f, 0.82f, 1};
inline constexpr engine::Color kPeach{1.0f, 0.80f, 0.66f, 1};
inline constexpr engine::Color kShade{0.12f, 0.05f, 0.16f, 0.55f};  // modal backdrop
}  // namespace palette

// The smallest size a best-fit label (a balance or a score that keeps growing) shrinks to.
inline constexpr int kSmallestReadableFont = 12;

// A root UI object covering the screen.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An empty rectangle (a panel without a picture, or a group).
engine::GameObject* MakeNode(engine::GameObject* parent, const std::string& name, engine::Rect r);
// A picture (content-relative image path) or, with an empty path, a plain colour rectangle.
engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Rect r, const std::string& image,
                         engine::Color color = palette::kWhite);
// A sliced panel frame; blocks presses to what is behind it.
engine::Image* MakePanel(engine::GameObject* parent, const std::string& name, engine::Rect r,
                         const std::string& image = "art/ui/panel.png");
// A full-screen dimmed backdrop that swallows presses (for modal panels).
engine::Image* MakeBackdrop(engine::GameObject* parent, const std::string& name);
engine::Text* MakeText(engine::GameObject* parent, const std::string& name, engine::Rect r, const std::string& text,
                       int fontSize = 28, engine::Color color = palette::kInk, bool bold = false,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A button named `name` with a background image and an optional caption (child "Label").
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, engine::Rect r,
                           const std::string& image, const std::string& label, std::function<void()> onClick,
                           int fontSize = 28);
engine::InputField* MakeInputField(engine::GameObject* parent, const std::string& name, engine::Rect r,
                                   const std::string& placeholder);

struct ScrollList {
  engine::ScrollRect* view = nullptr;     // the clipping viewport (object `name`)
  engine::GameObject* content = nullptr;  // child "Content", arranged by a LayoutGroup
};
// A scrolling list whose content arranges its children in a row, column or grid.
ScrollList MakeScrollList(engine::GameObject* parent, const std::string& name, engine::Rect r,
                          engine::LayoutGroup::Axis axis, engine::Vec2 cell, int columns = 3);

// Places an existing UI object at a rectangle of its parent (same convention as above).
void Place(engine::GameObject* obj, engine::Rect r);

}  // namespace game::ui
