/*
 * Works out how much each visible picture is magnified in the frame as it would be drawn now.
 * PictureSection asks the world for its draw list, drops the commands that leave nothing to see,
 * and keeps the largest factor per picture in a map keyed by image name. The pixel size is looked
 * up once per picture, since finding it may mean reading a file.
 */
#include "scenario/picture_dump.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/render/picture_scale.h"
#include "engine/render/sprite.h"
#include "scenario/state_dump.h"

namespace scenario {
using nlohmann::json;

namespace {

// A width or height may be negative, so the rectangle is put upright first: x 100 with w -40
// becomes x 60 with w 40. A draw that only touches an edge has no area left and does not count.
bool OnScreen(const engine::DrawCmd& c) {
  engine::Rect r{std::min(c.dst.x, c.dst.x + c.dst.w), std::min(c.dst.y, c.dst.y + c.dst.h), std::fabs(c.dst.w),
                 std::fabs(c.dst.h)};
  float x0 = std::max(r.x, 0.f), y0 = std::max(r.y, 0.f);
  float x1 = std::min(r.x + r.w, static_cast<float>(engine::kScreenWidth));
  float y1 = std::min(r.y + r.h, static_cast<float>(engine::kScreenHeight));
  if (c.clipRect) {
    x0 = std::max(x0, c.clip.x), y0 = std::max(y0, c.clip.y);
    x1 = std::min(x1, c.clip.x + c.clip.w), y1 = std::min(y1, c.clip.y + c.clip.h);
  }
  return x1 > x0 && y1 > y0;
}

// The picture's pixel size: from its file's header, else as the renderer decoded it (pictures
// registered from memory, the data folder's); 0 x 0 when neither knows it.
engine::Vec2 PictureSize(engine::World& world, const std::string& image) {
  engine::Vec2 size;
  if (image.rfind("data:", 0) != 0 && engine::ReadPngSize(engine::ContentPath(image).string(), size)) return size;
  if (engine::Renderer* r = world.GetRenderer())
    if (std::optional<engine::Vec2> decoded = r->ImageSize(image)) return *decoded;
  return {};
}

}  // namespace

json PictureSection(engine::World& world) {
  std::map<std::string, engine::Vec2> sizes;
  std::map<std::string, float> most;
  for (const engine::DrawCmd& c : world.BuildDrawList().cmds) {
    // Written as !(a > 0) so that an alpha that is not a number is skipped too.
    if (c.kind != engine::DrawCmd::Kind::Image || c.image.empty() || !(c.color.a > 0) || !OnScreen(c)) continue;
    auto [it, fresh] = sizes.try_emplace(c.image);
    if (fresh) it->second = PictureSize(world, c.image);
    const float k = engine::DesignPixelsPerPicturePixel(c, it->second);
    float& m = most[c.image];
    m = std::max(m, k);
  }
  json section = json::object();
  // Rounds to three decimals: 1.23456 is listed as 1.235.
  for (const auto& [image, k] : most) section[image] = std::round(k * 1000) / 1000;
  return section;
}

void RegisterPictureDump() {
  AddDumpSection("pictures", [] { return PictureSection(engine::World::Get()); });
}

}  // namespace scenario
