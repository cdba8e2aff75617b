// Fuzzes the art catalogue: whatever the text, reading never crashes and every number the
// scenes get lies in its range (a bad one was replaced), so no picture is drawn giant or
// vanishes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/art_catalog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
bool Within(engine::Vec2 v, float limit) { return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("DRESSUP_LOG_QUIET", "1", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::ArtCatalog c = game::ArtCatalog::Parse(text, "catalog.json");
  Check(Within(c.faceCentre, 100) && std::fabs(c.feetY) <= 100);
  for (const game::ArtPlacement& p : c.rigLayers) {
    Check(p.ppu >= 1 && p.ppu <= 10000 && Within(p.pos, 100) && Within(p.size, 8192));
    Check(p.size.x >= 0 && p.size.y >= 0);
    if (const game::ArtPlacement* listed = c.Find(p.image)) Check(listed->ppu >= 1 && listed->ppu <= 10000);
  }
  for (const game::ArtFaceCollider& f : c.faceColliders) Check(f.size.x > 0 && f.size.y > 0 && Within(f.center, 100));
  for (const std::string& image : c.SharedPictures()) {
    Check(!image.empty());
    Check(c.NinePatch(image) >= 0 && c.NinePatch(image) <= 1000);
    if (const game::ArtPlacement* listed = c.Find(image)) Check(listed->ppu >= 1 && Within(listed->pos, 100));
  }
  for (const char* kind : {"lipsticks", "blushes", "eyelashes", "eyebrows", "dab"})
    if (auto tool = c.Tool(kind)) Check(Within(tool->tip, 8192) && Within(tool->size, 8192));
  return 0;
}
