/*
 * Collects the drawing calls made in OnGUI as DrawCmd records. A pass fills a Gui of its own,
 * replaces the shared record of image names and appends the commands to the caller's list.
 */
#include "engine/ui/gui.h"

#include "engine/component.h"
#include "engine/engine_state.h"
#include "engine/world.h"

namespace engine {
namespace {
std::vector<std::string>& Last() {
  static std::vector<std::string> last;
  return last;
}
}  // namespace

void Gui::DrawTexture(Rect rect, const std::string& image) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Image;
  c.image = image;
  c.dst = rect;
  cmds.push_back(std::move(c));
}

void Gui::DrawRect(Rect rect, Color color) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Fill;
  c.dst = rect;
  c.color = color;
  cmds.push_back(std::move(c));
}

void Gui::Label(Rect rect, const std::string& text, int fontSize, Color color, int alignH) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Text;
  c.dst = rect;
  c.text = text;
  c.fontSize = fontSize;
  c.color = color;
  c.alignH = alignH;
  cmds.push_back(std::move(c));
}

void Gui::RunPass(World& world, DrawList* list) {
  Gui gui;
  world.ForEachComponent([&](Component* c) { c->OnGUI(gui); }, Component::kQuietGui);
  auto& last = Last();
  // Cleared on every pass, so a pass that draws no image leaves an empty record instead of the
  // previous names.
  last.clear();
  for (auto& c : gui.cmds)
    if (c.kind == DrawCmd::Kind::Image) last.push_back(c.image);
  // A null list drops the commands, but the image record above is already up to date.
  if (list) list->cmds.insert(list->cmds.end(), gui.cmds.begin(), gui.cmds.end());
}

const std::vector<std::string>& Gui::LastImages() { return Last(); }

void detail::ResetGuiRecord() { Last().clear(); }

}  // namespace engine
