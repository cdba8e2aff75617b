#include "app/layout_dump.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/object_paths.h"
#include "app/state_dump.h"
#include "engine/backend.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "game/ads/ad_networks.h"
#include "sdk/ads/ad_simulator.h"

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/sdl_libraries.h"
#include "backend/sdl/text_cache.h"
#include "backend/sdl/text_layout.h"
#endif

namespace app {
using nlohmann::json;

namespace {

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 100 and 150 to
// 200 give x 150 and width 0.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

json RectJson(engine::Rect r) {
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return json::array({round(r.x), round(r.y), round(r.w), round(r.h)});
}

#ifdef DRESSUP_HAVE_SDL
// Lays labels out with the fonts and wrapping the renderer uses.
class TextFit {
 public:
  TextFit() : libraries(backend::SdlLibraries::Fonts), cache(nullptr) {}

  // True when the text needs more room than its box: a word wider than the box (the renderer
  // would break it between letters) or more lines than the box is tall.
  bool Overflows(const engine::Text& t, engine::Rect box, int pixelSize) {
    if (!libraries.Ok() || !cache.HasFonts() || t.text.empty()) return false;
    const std::string text = t.richText ? t.text : engine::EscapeRichText(t.text);
    const int maxWidth = static_cast<int>(std::floor(box.w));
    for (const backend::TextRun& run : backend::ParseRichText(text, t.bold)) {
      size_t start = 0;
      while (start < run.text.size()) {
        size_t end = run.text.find_first_of(" \n", start);
        if (end == std::string::npos) end = run.text.size();
        if (end > start &&
            cache.Layout(run.text.substr(start, end - start), pixelSize, run.style.bold, 0).width > maxWidth)
          return true;
        start = end + 1;
      }
    }
    const backend::TextBlock& block = cache.Layout(text, pixelSize, t.bold, maxWidth);
    // Why: a line's skip includes the gap below it; the last line may use that gap of the box.
    const float slack = block.lineHeight * 0.25f;
    return block.height > box.h + slack;
  }

 private:
  backend::SdlLibraries libraries;
  backend::TextCache cache;
};
#else
class TextFit {
 public:
  bool Overflows(const engine::Text&, engine::Rect, int) { return false; }
};
#endif

// Made at the first label measured and then kept, so later dumps reuse the same fonts and cache.
TextFit& Fit() {
  static std::unique_ptr<TextFit> fit = std::make_unique<TextFit>();
  return *fit;
}

// "button" for controls (buttons and input fields), "text" for labels, "image" for pictures
// and plain rectangles; empty for objects that draw nothing and take no press.
const char* KindOf(const engine::GameObject* o) {
  // Tested first because a control may also carry an image or text of its own; it counts as a
  // button even when disabled, unlike labels and pictures.
  if (o->GetComponent<engine::Button>() || o->GetComponent<engine::InputField>()) return "button";
  if (auto* t = o->GetComponent<engine::Text>(); t && t->enabled()) return "text";
  if (auto* i = o->GetComponent<engine::Image>(); i && i->enabled()) return "image";
  return "";
}

// Null when there is no simulator or no banner; LayoutSection then leaves the key out. Only the
// first banner is reported.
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
    const bool clipped = item.clipped && (!graphic || graphic->maskable);
    const engine::Rect shown = clipped ? Intersect(box, item.clip) : box;
    if (clipped && (shown.w <= 0 || shown.h <= 0)) continue;
    json entry = {{"path", PathOf(o)}, {"rect", RectJson(shown)}, {"kind", kind}};
    if (kind == "text") {
      const auto* t = o->GetComponent<engine::Text>();
      const int pixelSize = static_cast<int>(t->fontSize * std::abs(o->lossyScale().y));
      entry["overflows"] = Fit().Overflows(*t, box, pixelSize);
    }
    objects.push_back(std::move(entry));
  }
  json section = {{"objects", std::move(objects)}};
  if (json banner = Banner(); !banner.is_null()) section["banner"] = std::move(banner);
  return section;
}

void RegisterLayoutDump() {
  // The world is looked up when a dump is made, since ScriptHelp registers the hooks without
  // creating one.
  AddDumpSection("layout", [] { return LayoutSection(engine::World::Get()); });
}

}  // namespace app
