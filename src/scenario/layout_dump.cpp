/*
 * Builds the dump section that lists each UI object with a kind, in the order the event system
 * gives, with its visible rectangle. Labels are also measured with the SDL text code when it is
 * built in. LayoutSection starts from the entries of LookLayout, then adds the object list and, if
 * one is on show, the banner. The text measurer is created at the first label and kept for later
 * dumps.
 */
#include "scenario/layout_dump.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/backend.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "game/ads/ad_networks.h"
#include "scenario/look_layout.h"
#include "scenario/object_paths.h"
#include "scenario/state_dump.h"
#include "sdk/ads/ad_simulator.h"

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/sdl_libraries.h"
#include "backend/sdl/text_cache.h"
#include "backend/sdl/text_layout.h"
#endif

namespace scenario {
using nlohmann::json;

namespace {

// Rectangles that do not meet give zero width or height, never a negative one: x from 0 to 10
// against x from 20 to 30 gives a width of max(0, 10 - 20) = 0. LayoutSection relies on this to
// drop what is scrolled away.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

json RectJson(engine::Rect r) {
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return json::array({round(r.x), round(r.y), round(r.w), round(r.h)});
}

// How a label shows in its box: the size it is drawn at, its lines, and whether it holds more
// than the box shows (a one-line label is cut at its box by design, so only a line taller
// than the box counts there).
struct LabelFit {
  int fontSize = 0;
  int lines = 0;
  bool overflows = false;
};

#ifdef DRESSUP_HAVE_SDL
// Lays labels out with the fonts, wrapping and best fit the renderer uses.
class TextFit {
 public:
  TextFit() : libraries(backend::SdlLibraries::Fonts), cache(nullptr) {}

  // Font sizes are scaled to the screen before wrapping, since the box is already in screen units:
  // size 30 at scale 0.5 is laid out at 15. Without libraries or fonts, or with empty text, the
  // result is zero lines and no overflow.
  LabelFit Measure(const engine::Text& t, engine::Rect box, float scale) {
    LabelFit fit{static_cast<int>(t.fontSize * scale), 0, false};
    if (!libraries.Ok() || !cache.HasFonts() || t.text.empty()) return fit;
    backend::LabelBox label;
    label.width = static_cast<int>(std::floor(box.w));
    label.height = box.h;
    label.fontSize = fit.fontSize;
    // Zero stays zero, while a set minimum never falls below 1: 10 at scale 0.05 truncates to 0
    // and is raised to 1.
    label.minFontSize = t.minFontSize > 0 ? std::max(1, static_cast<int>(t.minFontSize * scale)) : 0;
    label.oneLine = t.overflow != engine::TextOverflow::Wrap;
    label.showEnd = t.overflow == engine::TextOverflow::OneLineShowEnd;
    const backend::LabelLayout laid = cache.Label(t.richText ? t.text : engine::EscapeRichText(t.text), t.bold, label);
    fit.fontSize = laid.fontSize;
    fit.lines = static_cast<int>(laid.block->lines.size());
    // A one-line label is compared with its own width, so width cannot make it overflow.
    fit.overflows = !backend::FitsBox(*laid.block, label.oneLine ? laid.block->width : label.width, box.h);
    return fit;
  }

 private:
  // Declared before the cache, so it is set up first and torn down last.
  backend::SdlLibraries libraries;
  backend::TextCache cache;
};
#else
class TextFit {
 public:
  // Without SDL nothing is laid out: lines is 0 and overflows is false whatever the text, and
  // fontSize is only the scaled size.
  LabelFit Measure(const engine::Text& t, engine::Rect, float scale) {
    return {static_cast<int>(t.fontSize * scale), 0, false};
  }
};
#endif

TextFit& Fit() {
  static std::unique_ptr<TextFit> fit = std::make_unique<TextFit>();
  return *fit;
}

// "button" for controls (buttons and input fields), "text" for labels, "image" for pictures
// and plain rectangles; empty for objects that draw nothing and take no press.
const char* KindOf(const engine::GameObject* o) {
  // Controls are tested first because a button may carry an image on the same object. Their
  // enabled state is not looked at, unlike that of texts and images.
  if (o->GetComponent<engine::Button>() || o->GetComponent<engine::InputField>()) return "button";
  if (auto* t = o->GetComponent<engine::Text>(); t && t->enabled()) return "text";
  if (auto* i = o->GetComponent<engine::Image>(); i && i->enabled()) return "image";
  return "";
}

// Reports the first banner only; null means no simulator or no banner, and the caller then leaves
// the key out.
json Banner() {
  sdk::AdSimulator* sim = game::AdNetworks::Simulator();
  if (!sim) return nullptr;
  const sdk::AdInspection in = sim->Inspect();
  if (in.banners.empty()) return nullptr;
  return RectJson(sdk::BannerRect(in.banners.front(), engine::kScreenWidth, engine::kScreenHeight));
}

}  // namespace

json LayoutSection(engine::World& world) {
  json objects = json::array();
  for (const engine::UiDrawItem& item : engine::EventSystem::UiOrder(world)) {
    const engine::GameObject* o = item.object;
    const std::string kind = KindOf(o);
    if (kind.empty()) continue;
    const engine::Rect box = o->ScreenRect();
    const auto* graphic = o->GetComponent<engine::Graphic>();
    // A graphic that is not maskable ignores the scroll view's clip and keeps its full box. An
    // object without a graphic is clipped.
    const bool clipped = item.clipped && (!graphic || graphic->maskable);
    const engine::Rect shown = clipped ? Intersect(box, item.clip) : box;
    if (clipped && (shown.w <= 0 || shown.h <= 0)) continue;
    json entry = {{"path", PathOf(o)}, {"rect", RectJson(shown)}, {"kind", kind}};
    if (kind == "text") {
      // Measured against the full box rather than the visible part, so a label scrolled halfway
      // out does not count as overflowing.
      const LabelFit fit = Fit().Measure(*o->GetComponent<engine::Text>(), box, std::abs(o->lossyScale().y));
      entry["overflows"] = fit.overflows;
      entry["lines"] = fit.lines;
      entry["fontSize"] = fit.fontSize;
    }
    objects.push_back(std::move(entry));
  }
  json section = LookLayout(world);
  section["objects"] = std::move(objects);
  if (json banner = Banner(); !banner.is_null()) section["banner"] = std::move(banner);
  return section;
}

void RegisterLayoutDump() {
  AddDumpSection("layout", [] { return LayoutSection(engine::World::Get()); });
}

}  // namespace scenario
