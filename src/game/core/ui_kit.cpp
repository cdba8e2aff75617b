/*
 * Builds UI objects in layers: MakeNode creates and places an object, MakeImage and MakeText add a
 * graphic to it, and panels, buttons, input fields and lists are composed from those. Parents must
 * be sized before their children are made, because placement reads the parent's size once.
 */
#include "game/core/ui_kit.h"

#include "engine/backend.h"
#include "engine/ui/canvas.h"
#include "game/core/art_catalog.h"

namespace game::ui {
using namespace engine;

// Converts a top-left rectangle to the centre-based local position. In a 540x960 parent, {20, 30,
// 100, 50} gives x = 20 + 50 - 270 = -200 and y = 30 + 25 - 480 = -425. Without a parent the
// screen size stands in. A later resize of the parent does not move the child.
void Place(GameObject* obj, Rect r) {
  Vec2 parentSize = obj->parent() ? obj->parent()->size : Vec2{kScreenWidth, kScreenHeight};
  obj->size = {r.w, r.h};
  obj->localPosition = {r.x + r.w / 2 - parentSize.x / 2, r.y + r.h / 2 - parentSize.y / 2, 0};
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* c = GameObject::Create(name);
  c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  c->size = {kScreenWidth, kScreenHeight};
  c->localPosition = {kScreenWidth / 2.f, kScreenHeight / 2.f, 0};
  return c;
}

GameObject* MakeNode(GameObject* parent, const std::string& name, Rect r) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, r);
  return o;
}

Image* MakeImage(GameObject* parent, const std::string& name, Rect r, const std::string& image, Color color) {
  GameObject* o = MakeNode(parent, name, r);
  auto* img = o->AddComponent<Image>();
  if (!image.empty()) img->sprite = Sprite::Load(image, ArtCatalog::Get().UiPixelsPerUnit(image));
  img->color = color;
  // Plain pictures let presses through; builders that need presses turn this back on after the
  // call.
  img->raycastTarget = false;
  return img;
}

Image* MakePanel(GameObject* parent, const std::string& name, Rect r, const std::string& image) {
  Image* img = MakeImage(parent, name, r, image);
  img->sliceBorder = 28;
  img->raycastTarget = true;
  return img;
}

Image* MakeBackdrop(GameObject* parent, const std::string& name) {
  // Covers the parent's size at the time of the call, so it fills the screen only under a parent
  // that does.
  Image* img = MakeImage(parent, name, {0, 0, parent->size.x, parent->size.y}, "", palette::kShade);
  img->raycastTarget = true;
  return img;
}

Text* MakeText(GameObject* parent, const std::string& name, Rect r, const std::string& text, int fontSize, Color color,
               bool bold, TextAnchor anchor) {
  GameObject* o = MakeNode(parent, name, r);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->alignment = anchor;
  return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, Rect r, const std::string& image,
                   const std::string& label, std::function<void()> onClick, int fontSize) {
  Image* img = MakeImage(parent, name, r, image);
  img->raycastTarget = true;
  // Replaces MakeImage's default white, so a button without a picture still stands out.
  if (image.empty()) img->color = palette::kPink;
  auto* b = img->gameObject()->AddComponent<Button>();
  // An empty callback is not registered, since calling an empty std::function throws.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  if (!label.empty()) MakeText(img->gameObject(), "Label", {0, 0, r.w, r.h}, label, fontSize, palette::kInk, true);
  return b;
}

InputField* MakeInputField(GameObject* parent, const std::string& name, Rect r, const std::string& placeholder) {
  Image* bg = MakePanel(parent, name, r, "art/ui/input_field.png");
  auto* f = bg->gameObject()->AddComponent<InputField>();
  // The text is inset 16 pixels on both sides, hence the width less 32: a 200 wide field leaves
  // 168.
  f->textComponent = MakeText(bg->gameObject(), "Text", {16, 0, r.w - 32, r.h}, "", 28, palette::kInk, false,
                              TextAnchor::MiddleLeft);
  Text* ph = MakeText(bg->gameObject(), "Placeholder", {16, 0, r.w - 32, r.h}, placeholder, 26, {0.55f, 0.45f, 0.6f, 1},
                      false, TextAnchor::MiddleLeft);
  f->placeholder = ph;
  return f;
}

ScrollList MakeScrollList(GameObject* parent, const std::string& name, Rect r, LayoutGroup::Axis axis, Vec2 cell,
                          int columns) {
  // Fully transparent, yet a raycast target, so the viewport itself can be hit between its items.
  Image* view = MakeImage(parent, name, r, "", {1, 1, 1, 0});
  view->raycastTarget = true;
  ScrollList list;
  list.view = view->gameObject()->AddComponent<ScrollRect>();
  // Exactly one direction scrolls: sideways for a horizontal axis, up and down for the others, a
  // grid included.
  list.view->vertical = axis != LayoutGroup::Axis::Horizontal;
  list.view->horizontal = axis == LayoutGroup::Axis::Horizontal;
  list.content = GameObject::Create("Content", view->gameObject());
  list.content->size = {r.w, r.h};
  auto* layout = list.content->AddComponent<LayoutGroup>();
  layout->axis = axis;
  layout->cellSize = cell;
  layout->columns = columns;
  list.view->content = list.content;
  return list;
}

}  // namespace game::ui
