/*
 * Measures picture enlargement two ways: from one draw command's rectangle, or from the components
 * of a whole scene. The scene pass picks a camera, then feeds world sprites and UI images through
 * one helper that keeps the largest factor per image name. Nothing is kept between calls.
 */
#include "engine/render/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace engine {

float DesignPixelsPerPicturePixel(const DrawCmd& c, Vec2 pictureSize) {
  if (c.kind != DrawCmd::Kind::Image || pictureSize.x <= 0 || pictureSize.y <= 0) return 0;
  const float w = std::fabs(c.dst.w), h = std::fabs(c.dst.h);
  if (c.border.x <= 0 && c.border.y <= 0) return std::max(w / pictureSize.x, h / pictureSize.y);
  // As the renderer cuts it: whole source pixels, at most half the picture, and corners that
  // shrink together when the panel is smaller than two of them.
  float most = 0;
  auto corner = [&](float border, float side, float drawn) {
    // The early return keeps side positive, so the upper bound is never below 0, as clamp
    // requires. A border of 20.7 on a side of 30 gives 15.
    const float px = std::clamp(std::floor(border), 0.f, std::floor(side / 2));
    // Those 15 pixels at borderScale 1, drawn 20 wide, give 10 / 15, about 0.67.
    if (px > 0) most = std::max(most, std::min(px * c.borderScale, drawn / 2) / px);
  };
  corner(c.border.x, pictureSize.x, w);
  corner(c.border.y, pictureSize.y, h);
  return most;
}

std::vector<PictureScale> ScenePictureScales(const World& world) {
  const Camera* camera = nullptr;
  for (Camera* c : world.FindAll<Camera>(true))
    if (!camera || (c->gameObject()->CompareTag("MainCamera") && !camera->gameObject()->CompareTag("MainCamera")))
      camera = c;
  std::map<std::string, float> most;
  auto use = [&](const Sprite& s, float k) {
    // The negated comparison also drops NaN, which k <= 0 would let by.
    if (!s.IsSet() || !(k > 0) || !std::isfinite(k)) return;
    // A new entry starts at 0, so the first accepted factor replaces it.
    float& m = most[s.image];
    m = std::max(m, k);
  };
  for (SpriteRenderer* r : world.FindAll<SpriteRenderer>(true)) {
    if (!camera || !(r->sprite.pixelsPerUnit > 0)) continue;
    const Vec3 scale = r->gameObject()->lossyScale();
    use(r->sprite,
        camera->PixelsPerUnit() * std::max(std::fabs(scale.x), std::fabs(scale.y)) / r->sprite.pixelsPerUnit);
  }
  for (Image* img : world.FindAll<Image>(true)) {
    const Vec2 px = img->sprite.pixelSize;
    if (px.x <= 0 || px.y <= 0) continue;
    if (img->sliceBorder > 0) {
      // At 200 pixels per unit this is 1 / 2, whatever the rectangle's size.
      use(img->sprite, 1 / img->sprite.PixelsPerDesignPixel());
      continue;
    }
    const Rect r = img->gameObject()->ScreenRect();
    use(img->sprite, std::max(std::fabs(r.w) / px.x, std::fabs(r.h) / px.y));
  }
  std::vector<PictureScale> out;
  for (const auto& [image, k] : most) out.push_back({image, k});
  return out;
}

}  // namespace engine
