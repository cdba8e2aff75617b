/*
 * Keeps stamps as positions relative to their object and turns them into screen rectangles for the
 * draw list. While the view stays the same, DrawEntry places only the stamps added since its last
 * call, extending a list shared with earlier entries. EraseAll just notes how many to remove;
 * ApplyErase removes them at the flush and drops the placed list.
 */
#include "engine/render/mask_stamps.h"

#include <atomic>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace engine {
namespace {
uint64_t NextStroke() {
  static std::atomic<uint64_t> next{0};
  // Numbers start at 1, so 0 can mean a stroke that has none yet.
  return ++next;
}
}  // namespace

// Pending erasure, stroke number and generation stay at their defaults, so the copy draws as a
// stroke of its own.
MaskStamps::MaskStamps(const MaskStamps& o)
    : Component(o),
      sprite(o.sprite),
      maskLayer(o.maskLayer),
      pieceScale(o.pieceScale),
      pieceName(o.pieceName),
      locals(o.locals) {}

void MaskStamps::Stamp(Vec3 at) {
  // The local position a child placed at `at` would get (GameObject::SetPosition).
  const GameObject* o = gameObject();
  const Vec3 p = o->position(), s = o->lossyScale();
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  locals.push_back({div(at.x - p.x, s.x), div(at.y - p.y, s.y), div(at.z - p.z, s.z)});
}

Vec3 MaskStamps::WorldPosition(int i) const {
  const GameObject* o = gameObject();
  const Vec3 p = o->position(), s = o->lossyScale(), l = locals.at(static_cast<size_t>(i));
  return {p.x + l.x * s.x, p.y + l.y * s.y, p.z + l.z * s.z};
}

void MaskStamps::EraseAll() {
  if (erasing == 0) {
    // The callback runs later, so it looks the component up again through the Ref and does nothing
    // if that gives null.
    Ref<MaskStamps> self(this);
    World::Get().AtDestroyFlush([self] {
      if (MaskStamps* m = self.Get()) m->ApplyErase();
    });
  }
  // Stamps are appended, so a count is enough: with 3 stamps now and 2 added before the flush, the
  // first 3 go.
  erasing = Count();
}

void MaskStamps::ApplyErase() {
  locals.erase(locals.begin(), locals.begin() + std::min<size_t>(locals.size(), static_cast<size_t>(erasing)));
  erasing = 0;
  placed.reset();  // the pieces left are placed afresh, as a new generation
}

MaskStroke MaskStamps::DrawEntry(const Camera& cam) {
  const GameObject* o = gameObject();
  // Each stamp as a child object would be: at origin + local * scale, its own scale on top.
  View view{cam.gameObject()->position(), o->position(), o->lossyScale(), cam.PixelsPerUnit(), sprite.WorldSize()};
  const Vec3 scale{pieceScale.x * view.scale.x, pieceScale.y * view.scale.y, pieceScale.z * view.scale.z};
  if (!placed || !(view == placedView)) {
    // A new list, not a cleared one, because earlier draw entries may still hold the old.
    placed = std::make_shared<std::vector<Rect>>();
    placed->reserve(locals.size());
    placedView = view;
    if (!stroke) stroke = NextStroke();
    ++generation;
  }
  const float w = view.shape.x * std::abs(scale.x) * view.ppu, h = view.shape.y * std::abs(scale.y) * view.ppu;
  for (size_t i = placed->size(); i < locals.size(); ++i) {
    const Vec3 l = locals[i];
    const Vec3 at{view.origin.x + l.x * view.scale.x, view.origin.y + l.y * view.scale.y,
                  view.origin.z + l.z * view.scale.z};
    const Vec3 s = cam.WorldToScreenPoint(at);
    placed->push_back({s.x - w / 2, s.y - h / 2, w, h});
  }
  MaskStroke entry;
  entry.image = sprite.image;
  entry.maskLayer = maskLayer;
  entry.stroke = stroke;
  entry.generation = generation;
  entry.pieces = placed;
  entry.count = locals.size();
  return entry;
}

}  // namespace engine
