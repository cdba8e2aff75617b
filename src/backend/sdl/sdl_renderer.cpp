#include "backend/sdl/sdl_renderer.h"

// Sections: helpers - frame targets - drawing one command - masks - Render/Capture.
//
// MASKS. Every mask layer keeps its coverage m as the alpha of one texture: each shape of
// alpha a is drawn over it once (m' = a + m(1-a)) and stays there while the next frames' lists
// repeat it, so a stroke of hundreds of pieces costs one piece a frame. From that one alpha
// two opaque grey textures are derived where it changed: `inside` = m and `outside` = 1 - m.
// A command X (colour c, alpha x) seen through visibility v (m for VisibleInside, 1 - m for
// VisibleOutside) must give frame' = frame(1 - x v) + c x v. With only the blend modes every
// SDL renderer has (the software one has no custom modes):
//   Q = (1 - x) + x * (1 - v)   scratch A: white, X in black; scratch B: black, X in white,
//                               MOD (1 - v); A ADD B
//   P = c x * v                 scratch B: black, X as is, MOD v
//   frame' = frame * Q + P      MOD A, then ADD B
// Why this Q: where X is transparent it is exactly white whatever the mask's rounding, so the
// frame there is left exactly as it was (however many shapes overlap).
// All passes are limited to the command's pixel bounds.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "backend/sdl/damage_area.h"
#include "backend/sdl/image_cache.h"
#include "backend/sdl/stretch_cache.h"
#include "backend/sdl/text_cache.h"
#include "engine/frame_clock.h"
#include "engine/log.h"

namespace backend {
namespace {

enum class Paint { Normal, Black, White };

Uint8 Byte(float v) {
  if (!(v >= 0)) return 0;  // also NaN
  return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.f));
}

// Why: SDL turns coordinates into ints; NaN or huge values from a broken scene would overflow.
bool Drawable(const engine::Rect& r) {
  constexpr float kLimit = 1e6f;
  for (float v : {r.x, r.y, r.w, r.h}) {
    if (!std::isfinite(v) || std::fabs(v) > kLimit) return false;
  }
  return true;
}

bool IsDataPicture(const std::string& name) { return name.rfind("data:", 0) == 0; }

// Why: each mask layer holds two frame-sized textures; a scene using layer ids freely must
// not be able to allocate without bound.
constexpr size_t kMaxMaskLayers = 16;

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// `a` grown to hold `b` (an empty `a` becomes `b`).
SDL_Rect Grow(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// A window frame changed over more than this share of its pixels is drawn whole.
constexpr double kRedrawAllShare = 0.5;

SDL_Texture* MakeTarget(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  return t;
}

void Destroy(SDL_Texture*& t) {
  if (t) SDL_DestroyTexture(t);
  t = nullptr;
}

void FillTarget(SDL_Renderer* r, const SDL_Rect* area, Uint8 grey) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, grey, grey, grey, 255);
  if (area) SDL_RenderFillRect(r, area);
  else SDL_RenderClear(r);
}

void CopyRegion(SDL_Renderer* r, SDL_Texture* src, const SDL_Rect& area, SDL_BlendMode mode) {
  SDL_SetTextureBlendMode(src, mode);
  SDL_SetTextureColorMod(src, 255, 255, 255);
  SDL_SetTextureAlphaMod(src, 255);
  SDL_RenderCopy(r, src, &area, &area);
}

// Why: a window frame whose list equals the last one is not drawn again, only shown, so
// every field of DrawCmd must be compared. This mirror fails to compile when a field is added
// to DrawCmd and not to SameCmd below.
struct DrawCmdFields {
  engine::DrawCmd::Kind kind;
  std::string image;
  engine::Rect dst;
  engine::Color color;
  engine::Vec2 border;
  float borderScale;
  bool flipX;
  bool isMask;
  int maskLayer;
  engine::MaskMode maskMode;
  std::string text;
  int fontSize;
  bool bold;
  int alignH;
  int alignV;
  int minFontSize;
  bool oneLine;
  bool showEnd;
  bool clipRect;
  engine::Rect clip;
};
static_assert(sizeof(DrawCmdFields) == sizeof(engine::DrawCmd), "DrawCmd changed: update SameCmd");

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameCmd(const engine::DrawCmd& a, const engine::DrawCmd& b) {
  return a.kind == b.kind && a.image == b.image && SameRect(a.dst, b.dst) && a.color == b.color &&
         a.border == b.border && a.borderScale == b.borderScale && a.flipX == b.flipX && a.isMask == b.isMask &&
         a.maskLayer == b.maskLayer && a.maskMode == b.maskMode && a.text == b.text && a.fontSize == b.fontSize &&
         a.bold == b.bold && a.alignH == b.alignH && a.alignV == b.alignV && a.minFontSize == b.minFontSize &&
         a.oneLine == b.oneLine && a.showEnd == b.showEnd && a.clipRect == b.clipRect && SameRect(a.clip, b.clip);
}

bool SameStrokes(const engine::DrawList& a, const engine::DrawList& b) {
  if (a.strokes.size() != b.strokes.size()) return false;
  for (size_t i = 0; i < a.strokes.size(); ++i) {
    const engine::MaskStroke &x = a.strokes[i], &y = b.strokes[i];
    if (x.stroke != y.stroke || x.generation != y.generation || x.count != y.count || x.maskLayer != y.maskLayer ||
        x.image != y.image)
      return false;
  }
  return true;
}

bool SameList(const engine::DrawList& a, const engine::DrawList& b) {
  if (!(a.clear == b.clear) || a.cmds.size() != b.cmds.size() || !SameStrokes(a, b)) return false;
  for (size_t i = 0; i < a.cmds.size(); ++i) {
    if (!SameCmd(a.cmds[i], b.cmds[i])) return false;
  }
  return true;
}

}  // namespace

struct SdlRenderer::Impl {
  // A stroke whose pieces a layer's coverage holds (the first `count`).
  struct StrokeMark {
    uint64_t stroke = 0, generation = 0;
    size_t count = 0;
    std::string image;
  };
  struct MaskLayer {
    SDL_Texture* coverage = nullptr;     // alpha = m
    SDL_Texture* inside = nullptr;       // grey m
    SDL_Texture* outside = nullptr;      // grey 1 - m
    bool used = false;                   // has a shape this frame
    bool usedBefore = false;             // had one in the frame before
    SDL_Rect bounds{0, 0, 0, 0};         // pixels the shapes cover
    SDL_Rect boundsBefore{0, 0, 0, 0};   // and in the frame before
    std::vector<engine::DrawCmd> drawn;  // the shapes in `coverage`, in order
    std::vector<StrokeMark> strokes;     // and the strokes after them
    bool changed = false;                // its coverage changed in this frame
    SDL_Rect changedArea{0, 0, 0, 0};    // where it did
  };

  SDL_Renderer* r;
  Output output;
  ImageCache images;
  TextCache texts;
  SDL_Texture* frame = nullptr;
  SDL_Texture* scratchA = nullptr;
  SDL_Texture* scratchB = nullptr;
  // Window frames: the frame as it was after its first `layersKept` drawing commands (mask
  // shapes not counted), which the following frames repeated unchanged (the stage and the
  // figure under a moving tool).
  SDL_Texture* layers = nullptr;
  size_t layersKept = 0;
  std::map<int, MaskLayer> masks;
  int frameW = 0, frameH = 0;
  float scale = 1;  // frame pixels per design pixel
  uint64_t frameNo = 0;
  uint64_t presents = 0;
  long redrawn = 0;  // pixels the last frame drew again
  bool hasFrame = false;
  bool contentChanged = true;    // a picture was replaced or the targets were remade
  bool picturesMissing = false;  // this frame left out pictures still being decoded
  bool lastMissed = false;       // the last frame did
  bool presentDue = false;       // the window was exposed or resized: show the frame again
  engine::DrawList shown;        // the list drawn into `frame` (window output)
  // While a changed part of a window frame is redrawn: drawing stays inside it (w 0: none).
  SDL_Rect limit{0, 0, 0, 0};
  bool ownClip = false;        // a command's own clip is set (not only the limit)
  bool retainsOutput = false;  // the software renderer: its output keeps its pixels between presents
  StretchCache stretches;      // window output on the software renderer
  bool loggedTargetFailure = false;
  bool loggedMaskFailure = false;
  Letterbox letterbox;

  Impl(SDL_Renderer* renderer, Output out)
      : r(renderer), output(out), images(renderer), texts(renderer), stretches(renderer) {
    SDL_RendererInfo info;
    retainsOutput = SDL_GetRendererInfo(r, &info) == 0 && std::string_view(info.name) == "software";
    images.SetOnUnload([this](SDL_Texture* t) { stretches.Forget(t); });
    // Why: a capture must show every picture at the size it asks for; a window may draw a size
    // a little smaller for the frames until the larger one is made.
    images.SetWaitForSizes(out != Output::Window);
    images.SetFrameScale(WantedScale());
  }

  // Kept stretched copies pay off where stretching is work (the software renderer), and only
  // a window draws the same pictures frame after frame.
  bool KeepsStretches() const { return retainsOutput && output == Output::Window; }

  ~Impl() {
    // Why first: `images` outlives `stretches`, and its unloading must not reach a cache gone.
    images.SetOnUnload(nullptr);
    stretches.Clear();
    DropTargets();
  }

  // ---- frame targets ------------------------------------------------------------------------

  void DropTargets() {
    Destroy(frame);
    Destroy(scratchA);
    Destroy(scratchB);
    Destroy(layers);
    layersKept = 0;
    for (auto& [k, m] : masks) {
      Destroy(m.coverage);
      Destroy(m.inside);
      Destroy(m.outside);
    }
    masks.clear();
    frameW = frameH = 0;
  }

  // Picks the frame's pixel scale: the letterbox scale of the window or the off-screen surface
  // (sharp text when enlarged).
  float WantedScale() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return 1;
    float s = Letterbox::Fit(w, h).scale;
    return s > 0 ? std::clamp(s, 0.25f, 3.f) : 1.f;
  }

  bool EnsureTargets() {
    float s = WantedScale();
    int w = std::max(1, static_cast<int>(std::lround(engine::kScreenWidth * s)));
    int h = std::max(1, static_cast<int>(std::lround(engine::kScreenHeight * s)));
    if (frame && w == frameW && h == frameH) return true;
    DropTargets();
    contentChanged = true;
    frame = MakeTarget(r, w, h);
    if (!frame) {
      if (!loggedTargetFailure) engine::Log(std::string("renderer: no frame texture: ") + SDL_GetError());
      loggedTargetFailure = true;
      return false;
    }
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    frameW = w;
    frameH = h;
    scale = s;
    images.SetFrameScale(s);
    return true;
  }

  bool EnsureScratch() {
    if (!scratchA) scratchA = MakeTarget(r, frameW, frameH);
    if (!scratchB) scratchB = MakeTarget(r, frameW, frameH);
    return scratchA && scratchB;
  }

  MaskLayer* Layer(int index) {
    if (masks.size() >= kMaxMaskLayers && !masks.contains(index)) {
      if (!loggedMaskFailure)
        engine::Log("renderer: more than 16 mask layers; layer " + std::to_string(index) + " is ignored");
      loggedMaskFailure = true;
      return nullptr;
    }
    MaskLayer& m = masks[index];
    if (!m.coverage) m.coverage = MakeTarget(r, frameW, frameH);
    if (!m.inside) m.inside = MakeTarget(r, frameW, frameH);
    if (!m.outside) m.outside = MakeTarget(r, frameW, frameH);
    if (!m.coverage || !m.inside || !m.outside || !EnsureScratch()) {
      if (!loggedMaskFailure) engine::Log(std::string("renderer: no mask textures: ") + SDL_GetError());
      loggedMaskFailure = true;
      return nullptr;
    }
    return &m;
  }

  void Target(SDL_Texture* t, const SDL_Rect* clip) {
    SDL_SetRenderTarget(r, t);
    ClipTo(clip);
  }

  // Clips drawing to `clip` (null: nothing but the limit), within the limit when one is set.
  void ClipTo(const SDL_Rect* clip) {
    if (limit.w <= 0) {
      SDL_RenderSetClipRect(r, clip);
      return;
    }
    SDL_Rect within{0, 0, 0, 0};
    if (clip) Intersect(*clip, limit, within);
    else within = limit;
    if (within.w <= 0 || within.h <= 0) within = {limit.x, limit.y, 0, 0};  // nothing passes
    SDL_RenderSetClipRect(r, &within);
  }

  // `area` within the limit (when one is set).
  SDL_Rect Limited(const SDL_Rect& area) const {
    if (limit.w <= 0) return area;
    SDL_Rect out{0, 0, 0, 0};
    Intersect(area, limit, out);
    return out;
  }

  // ---- geometry -------------------------------------------------------------------------------

  SDL_FRect Px(const engine::Rect& d) const { return {d.x * scale, d.y * scale, d.w * scale, d.h * scale}; }

  static SDL_Rect Outer(const SDL_FRect& f) {
    int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
    int x1 = static_cast<int>(std::ceil(f.x + f.w)), y1 = static_cast<int>(std::ceil(f.y + f.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  // The command's clip rectangle in frame pixels (the whole frame when it has none); a one-line
  // text is also clipped to its own rectangle.
  SDL_Rect ClipOf(const engine::DrawCmd& cmd) const {
    SDL_Rect all{0, 0, frameW, frameH}, out{0, 0, 0, 0};
    if (cmd.clipRect) {
      Intersect(all, Outer(Px(cmd.clip)), out);
      all = out;
    }
    if (cmd.kind == engine::DrawCmd::Kind::Text && cmd.oneLine) {
      Intersect(all, Outer(Px(cmd.dst)), out);
      all = out;
    }
    return all;
  }

  // Pixel area the command can touch, clipped; empty when nothing shows.
  SDL_Rect Bounds(const engine::DrawCmd& cmd) {
    SDL_Rect area = Outer(Px(cmd.dst));
    if (cmd.kind == engine::DrawCmd::Kind::Text) {
      bool any = false;
      ForEachTextPiece(cmd, [&](const TextTexture&, const SDL_Rect& d, const TextStyle&) {
        if (!any) area = d;
        else SDL_UnionRect(&area, &d, &area);
        any = true;
      });
      if (!any) return {0, 0, 0, 0};
    }
    SDL_Rect out{0, 0, 0, 0};
    if (!Intersect(area, ClipOf(cmd), out)) return {0, 0, 0, 0};
    return out;
  }

  // ---- drawing one command ------------------------------------------------------------------

  void Tint(SDL_Texture* t, Paint paint, const engine::Color& c) {
    Uint8 v = paint == Paint::White ? 255 : 0;
    if (paint == Paint::Normal) {
      SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    } else {
      SDL_SetTextureColorMod(t, v, v, v);
    }
    SDL_SetTextureAlphaMod(t, Byte(c.a));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }

  void FillRect(const SDL_FRect& d, Paint paint, const engine::Color& c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Uint8 v = paint == Paint::White ? 255 : 0;
    if (paint == Paint::Normal) {
      SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    } else {
      SDL_SetRenderDrawColor(r, v, v, v, Byte(c.a));
    }
    SDL_RenderFillRectF(r, &d);
  }

  // Stretches the whole of t (tw x th) over d; of a picture reaching past the target's edges
  // only the source rows and columns that land on the target are drawn (and one more on each
  // side, for the filter and so that the cut still reaches past the same edges).
  // Why: SDL's software renderer stretches a picture that reaches past the target's edge into
  // a temporary of its whole stretched size first (14 MB for the stage when the makeup camera
  // is close), which was most of such a frame. The cut keeps the whole picture's mapping of
  // source to screen pixels (as SDL rounds it) to a small fraction of a pixel, and it goes
  // through the same temporary, so clip rectangles still cut it exactly.
  // Copies part `src` of t (null: all of it, tw x th) over d. Where only a limit clips it, a
  // stretched picture is drawn from its kept copy at that size: the same pixels, cut exactly.
  void CopyPicture(SDL_Texture* t, int tw, int th, const SDL_Rect* src, const SDL_FRect& d, SDL_RendererFlip flip) {
    // The rectangle SDL's software renderer draws d to: each number cut to a whole pixel.
    const SDL_Rect to{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    if (KeepsStretches() && !ownClip && (to.w != from.w || to.h != from.h)) {
      if (SDL_Texture* kept = stretches.Get(t, from, to.w, to.h, limit.w > 0)) {
        TextureLook::Of(t).ApplyTo(kept);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopy(r, kept, nullptr, &to);
        else SDL_RenderCopyEx(r, kept, nullptr, &to, 0, nullptr, flip);
        return;
      }
    }
    SDL_RenderCopyExF(r, t, src, &d, 0, nullptr, flip);
  }

  void CopyStretched(SDL_Texture* t, int tw, int th, const SDL_FRect& d, SDL_RendererFlip flip) {
    const SDL_Rect view{0, 0, frameW, frameH};
    // The whole picture's rectangle as SDL's software renderer takes it: truncated to ints.
    const SDL_Rect whole{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    SDL_Rect clipped{0, 0, 0, 0};
    if (whole.w <= 0 || whole.h <= 0 || tw <= 0 || th <= 0 || !Intersect(whole, view, clipped) ||
        SDL_RectEquals(&clipped, &whole)) {
      CopyPicture(t, tw, th, nullptr, d, flip);
      return;
    }
    // Source columns [a, b) under screen pixels [from, to) of a side `n` source pixels long
    // stretched over `len` screen pixels starting at `at`; and where they land on screen.
    struct Span {
      int a, b;
      float from, to;
    };
    auto span = [](int at, int len, int from, int to, int n) {
      const double k = static_cast<double>(len) / n;  // screen pixels per source pixel
      // Of a few source edges around `edge`, the one landing closest to a whole screen pixel.
      auto best = [&](int edge, int dir) {
        int pick = edge;
        double off = 1;
        for (int i = 0; i < 4 && edge + dir * i >= 0 && edge + dir * i <= n; ++i) {
          const double x = at + (edge + dir * i) * k, o = std::fabs(x - std::round(x));
          if (o < off - 1e-9) off = o, pick = edge + dir * i;
        }
        return pick;
      };
      Span s;
      s.a = best(std::max(0, static_cast<int>(std::floor((from - at) / k)) - 1), -1);
      s.b = best(std::min(n, static_cast<int>(std::ceil((to - at) / k)) + 1), +1);
      s.from = static_cast<float>(std::lround(at + s.a * k));
      s.to = static_cast<float>(std::lround(at + s.b * k));
      return s;
    };
    const Span cols = span(whole.x, whole.w, clipped.x, clipped.x + clipped.w, tw);
    const Span rows = span(whole.y, whole.h, clipped.y, clipped.y + clipped.h, th);
    if (cols.a >= cols.b || rows.a >= rows.b) return;
    // A flipped picture's leftmost screen columns come from its rightmost source columns.
    const int srcX = (flip & SDL_FLIP_HORIZONTAL) ? tw - cols.b : cols.a;
    const SDL_Rect src{srcX, rows.a, cols.b - cols.a, rows.b - rows.a};
    const SDL_FRect dst{cols.from, rows.from, cols.to - cols.from, rows.to - rows.from};
    CopyPicture(t, tw, th, &src, dst, flip);
  }

  // Stretches a texture over dst, or draws it as a 9-slice panel when border is set.
  // A sliced picture may come from a reduced level of a `sourceW` wide picture, whose corners
  // are the border's share of it.
  void DrawSliced(SDL_Texture* t, int tw, int th, const engine::DrawCmd& cmd, int sourceW) {
    SDL_FRect d = Px(cmd.dst);
    SDL_RendererFlip flip = cmd.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (cmd.border.x <= 0 && cmd.border.y <= 0) {
      CopyStretched(t, tw, th, d, flip);
      return;
    }
    int bx = std::clamp(static_cast<int>(cmd.border.x) * tw / sourceW, 0, tw / 2);
    int by = std::clamp(static_cast<int>(cmd.border.y) * tw / sourceW, 0, th / 2);
    // Corners keep their size in design pixels and shrink together when the panel is smaller.
    const float k = scale * cmd.borderScale * sourceW / tw;  // frame pixels per corner pixel of t
    float dbx = std::min(bx * k, d.w / 2), dby = std::min(by * k, d.h / 2);
    const int sx[4] = {0, bx, tw - bx, tw};
    const int sy[4] = {0, by, th - by, th};
    // Why: the pieces meet on whole pixels. SDL cuts each piece's rectangle to whole pixels on
    // its own, so at most window sizes fractional edges left a hairline gap (or a doubled line
    // where pieces overlap) between neighbours; rounding the shared edges once closes them.
    auto snap = [](float v) { return std::round(v); };
    const float dx[4] = {snap(d.x), snap(d.x + dbx), snap(d.x + d.w - dbx), snap(d.x + d.w)};
    const float dy[4] = {snap(d.y), snap(d.y + dby), snap(d.y + d.h - dby), snap(d.y + d.h)};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
        int dc = cmd.flipX ? 2 - col : col;
        SDL_FRect o{dx[dc], dy[row], dx[dc + 1] - dx[dc], dy[row + 1] - dy[row]};
        if (s.w <= 0 || s.h <= 0 || o.w <= 0 || o.h <= 0) continue;
        CopyPicture(t, tw, th, &s, o, flip);
      }
    }
  }

  // Tiles the checker over dst with fixed-size cells, so a missing picture reads as
  // "missing" at any size instead of turning into a few giant blocks.
  void DrawPlaceholder(SDL_Texture* p, const engine::Rect& dst) {
    Tint(p, Paint::Normal, {1, 1, 1, 1});
    const float tile = ImageCache::kPlaceholderTile;
    for (float y = 0; y < dst.h; y += tile) {
      for (float x = 0; x < dst.w; x += tile) {
        float w = std::min(tile, dst.w - x), h = std::min(tile, dst.h - y);
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::ceil(w))), std::max(1, static_cast<int>(std::ceil(h)))};
        SDL_FRect d = Px({dst.x + x, dst.y + y, w, h});
        CopyPicture(p, ImageCache::kPlaceholderTile, ImageCache::kPlaceholderTile, &src, d, SDL_FLIP_NONE);
      }
    }
  }

  void DrawImage(const engine::DrawCmd& cmd, Paint paint) {
    ImageEntry* ready = output == Output::Window && IsDataPicture(cmd.image) ? images.GetIfReady(cmd.image)
                                                                             : &images.Get(cmd.image);
    if (!ready) {
      picturesMissing = true;  // drawn in a later frame, once decoded
      return;
    }
    ImageEntry& e = *ready;
    if (e.broken) {
      if (paint != Paint::Normal) {
        FillRect(Px(cmd.dst), paint, {1, 1, 1, 1});
      } else if (SDL_Texture* p = images.Placeholder()) {
        DrawPlaceholder(p, cmd.dst);
      }
      return;
    }
    SDL_Texture* t = nullptr;
    int tw = e.w, th = e.h;
    if (paint == Paint::White) {
      t = images.Silhouette(cmd.image);
    } else {
      // A reduced drawing reads a reduced level; one not held yet may be drawn a size smaller
      // for a few frames, which are drawn again when it is there.
      const SDL_FRect d = Px(cmd.dst);
      const bool sliced = cmd.border.x > 0 || cmd.border.y > 0;
      const float enlarged = sliced ? scale * cmd.borderScale
                                    : std::max(std::fabs(d.w) / std::max(1, e.w), std::fabs(d.h) / std::max(1, e.h));
      bool smaller = false;
      t = images.Texture(e, cmd.image, e.LevelFor(d, cmd, scale), enlarged, tw, th, smaller);
      if (smaller) picturesMissing = true;
    }
    if (!t) return;
    Tint(t, paint, cmd.color);
    // Why: blending an opaque picture changes nothing, and the plain copy is many times faster.
    if (e.opaque && paint == Paint::Normal && Byte(cmd.color.a) == 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    DrawSliced(t, tw, th, cmd, e.w);
  }

  template <class Fn>
  void ForEachTextPiece(const engine::DrawCmd& cmd, Fn&& fn) {
    if (cmd.text.empty() || !texts.HasFonts()) return;
    SDL_FRect d = Px(cmd.dst);
    auto pixels = [&](int designSize) { return std::max(1, static_cast<int>(std::lround(designSize * scale))); };
    LabelBox box;
    box.width = d.w > 0 ? static_cast<int>(std::floor(d.w)) : 0;
    box.height = d.h;
    box.fontSize = pixels(cmd.fontSize);
    box.minFontSize = cmd.minFontSize > 0 ? pixels(cmd.minFontSize) : 0;
    box.oneLine = cmd.oneLine;
    box.showEnd = cmd.showEnd;
    const LabelLayout laid = texts.Label(cmd.text, cmd.bold, box);
    const TextBlock& block = *laid.block;
    const int size = laid.fontSize;
    float y = d.y;
    if (cmd.alignV == 1) y += (d.h - block.height) / 2;
    if (cmd.alignV == 2) y += d.h - block.height;
    for (const TextLine& line : block.lines) {
      float x = d.x;
      if (cmd.alignH == 1) x += (d.w - line.width) / 2;
      if (cmd.alignH == 2) x += d.w - line.width;
      for (const TextSegment& seg : line.segments) {
        const TextTexture& piece = texts.Piece(seg.text, size, seg.style.bold);
        if (!piece.texture) continue;
        SDL_Rect o{static_cast<int>(std::lround(x + seg.x)), static_cast<int>(std::lround(y)), piece.w, piece.h};
        fn(piece, o, seg.style);
      }
      y += block.lineHeight;
    }
  }

  void DrawText(const engine::DrawCmd& cmd, Paint paint) {
    ForEachTextPiece(cmd, [&](const TextTexture& piece, const SDL_Rect& o, const TextStyle& style) {
      engine::Color c = cmd.color;
      if (style.color) c = {style.color->r, style.color->g, style.color->b, style.color->a * cmd.color.a};
      Tint(piece.texture, paint, c);
      SDL_RenderCopy(r, piece.texture, nullptr, &o);
      if (piece.colour) {  // colour emoji keep their colours (masks still see their shape)
        Tint(piece.colour, paint, paint == Paint::Normal ? engine::Color{1, 1, 1, c.a} : c);
        SDL_RenderCopy(r, piece.colour, nullptr, &o);
      }
    });
  }

  void Draw(const engine::DrawCmd& cmd, Paint paint) {
    switch (cmd.kind) {
      case engine::DrawCmd::Kind::Fill: FillRect(Px(cmd.dst), paint, cmd.color); break;
      case engine::DrawCmd::Kind::Image: DrawImage(cmd, paint); break;
      case engine::DrawCmd::Kind::Text: DrawText(cmd, paint); break;
    }
  }

  // ---- masks ------------------------------------------------------------------------------------

  // Starts the layer over: no shape, nothing drawn.
  void ClearLayer(MaskLayer& m) {
    if (m.bounds.w > 0) m.changedArea = Grow(m.changedArea, m.bounds);
    Target(m.coverage, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 0);
    SDL_RenderClear(r);
    Target(m.inside, nullptr);
    FillTarget(r, nullptr, 0);
    Target(m.outside, nullptr);
    FillTarget(r, nullptr, 255);
    m.drawn.clear();
    m.bounds = {0, 0, 0, 0};
  }

  // Derives `inside` (m) and `outside` (1 - m) from the coverage's alpha within `area`.
  void DeriveViews(MaskLayer& m, const SDL_Rect& area) {
    SDL_SetTextureColorMod(m.coverage, 255, 255, 255);
    SDL_SetTextureAlphaMod(m.coverage, 255);
    Target(m.inside, &area);
    FillTarget(r, &area, 0);
    SDL_SetTextureBlendMode(m.coverage, SDL_BLENDMODE_ADD);
    SDL_RenderCopy(r, m.coverage, &area, &area);
    Target(m.outside, &area);
    FillTarget(r, &area, 255);
    SDL_SetTextureColorMod(m.coverage, 0, 0, 0);
    SDL_SetTextureBlendMode(m.coverage, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, m.coverage, &area, &area);
    SDL_SetTextureColorMod(m.coverage, 255, 255, 255);
  }

  // Adds one shape to the layer's coverage (and, when `remember`, to its list of shapes).
  void Stamp(MaskLayer& m, const engine::DrawCmd& cmd, bool remember = true) {
    if (remember) m.drawn.push_back(cmd);
    SDL_Rect area = Bounds(cmd);
    if (area.w <= 0 || area.h <= 0) return;
    m.bounds = Grow(m.bounds, area);
    m.changedArea = Grow(m.changedArea, area);
    Target(m.coverage, &area);
    Draw(cmd, Paint::White);
    DeriveViews(m, area);
  }

  // Adds pieces [from, count) of a stroke to the layer's coverage.
  void StampPieces(MaskLayer& m, const engine::MaskStroke& stroke, size_t from) {
    engine::DrawCmd piece;
    piece.image = stroke.image;
    piece.isMask = true;
    piece.maskLayer = stroke.maskLayer;
    for (size_t i = from; i < stroke.count; ++i) {
      piece.dst = (*stroke.pieces)[i];
      if (Drawable(piece.dst)) Stamp(m, piece, false);
    }
  }

  // True when the layer's strokes are those of `strokes` as they were, each with no more pieces.
  static bool StrokesGoOn(const MaskLayer& m, const std::vector<const engine::MaskStroke*>& strokes) {
    if (strokes.size() < m.strokes.size()) return false;
    for (size_t k = 0; k < m.strokes.size(); ++k) {
      const StrokeMark& had = m.strokes[k];
      const engine::MaskStroke& now = *strokes[k];
      if (had.stroke != now.stroke || had.generation != now.generation || had.image != now.image ||
          now.count < had.count)
        return false;
    }
    return true;
  }

  // Brings every layer's coverage to this frame's shapes before anything is drawn: shapes the
  // coverage already holds in the same order stay, new ones are added (a stroke's new pieces
  // only), and a layer whose shapes changed otherwise is drawn again, its shapes first, then
  // its strokes. A frame's shapes apply to all its masked commands.
  void SyncMasks(const engine::DrawList& list) {
    std::map<int, std::vector<const engine::DrawCmd*>> shapes;
    for (const engine::DrawCmd& cmd : list.cmds)
      if (cmd.isMask && Drawable(cmd.dst) && (!cmd.clipRect || Drawable(cmd.clip)))
        shapes[cmd.maskLayer].push_back(&cmd);
    std::map<int, std::vector<const engine::MaskStroke*>> strokes;
    for (const engine::MaskStroke& stroke : list.strokes)
      if (stroke.pieces && stroke.count > 0 && stroke.count <= stroke.pieces->size())
        strokes[stroke.maskLayer].push_back(&stroke);
    for (auto& [index, m] : masks) {
      m.usedBefore = m.used;
      m.boundsBefore = m.bounds;
      m.used = shapes.contains(index) || strokes.contains(index);
      m.changed = false;
      m.changedArea = {0, 0, 0, 0};
    }
    std::set<int> shaped;
    for (const auto& entry : shapes) shaped.insert(entry.first);
    for (const auto& entry : strokes) shaped.insert(entry.first);
    static const std::vector<const engine::DrawCmd*> kNoShapes;
    static const std::vector<const engine::MaskStroke*> kNoStrokes;
    for (int index : shaped) {
      MaskLayer* m = Layer(index);
      if (!m) continue;
      m->used = true;
      const auto& cmds = shapes.contains(index) ? shapes[index] : kNoShapes;
      const auto& runs = strokes.contains(index) ? strokes[index] : kNoStrokes;
      if (contentChanged) {  // a picture may have been replaced
        m->drawn.clear();
        m->strokes.clear();
      }
      size_t same = 0;
      while (same < cmds.size() && same < m->drawn.size() && SameCmd(*cmds[same], m->drawn[same])) ++same;
      // Why again when shapes come after strokes kept: a layer drawn afresh has its shapes
      // first, and the order of the shapes decides the last bit of the coverage.
      const bool kept = same > 0 || !m->strokes.empty();
      if (same < m->drawn.size() || !kept || !StrokesGoOn(*m, runs) || (same < cmds.size() && !m->strokes.empty())) {
        ClearLayer(*m);
        m->strokes.clear();
        same = 0;
      }
      m->changed |= same < cmds.size();
      for (size_t i = same; i < cmds.size(); ++i) Stamp(*m, *cmds[i]);
      for (size_t k = 0; k < runs.size(); ++k) {
        const engine::MaskStroke& run = *runs[k];
        if (k == m->strokes.size()) m->strokes.push_back({run.stroke, run.generation, 0, run.image});
        StrokeMark& mark = m->strokes[k];
        m->changed |= mark.count < run.count;
        StampPieces(*m, run, mark.count);
        mark.count = run.count;
      }
    }
    Target(frame, nullptr);
  }

  void DrawMasked(const engine::DrawCmd& cmd) {
    auto it = masks.find(cmd.maskLayer);
    bool shaped = it != masks.end() && it->second.used;
    bool inside = cmd.maskMode == engine::MaskMode::VisibleInside;
    if (!shaped) {
      // An empty layer hides everything inside it and nothing outside it.
      if (!inside) DrawPlain(cmd);
      return;
    }
    SDL_Rect full = Bounds(cmd), area{0, 0, 0, 0};
    if (full.w <= 0 || full.h <= 0 || Limited(full).w <= 0) return;
    // Why: the mask passes cost several full copies of the area, so they run only where a
    // shape is; outside the shapes' bounds a VisibleOutside command is simply drawn.
    bool overlap = Intersect(full, it->second.bounds, area);
    if (!inside) {
      const SDL_Rect& a = overlap ? area : full;
      const SDL_Rect pieces[4] = {
          {full.x, full.y, full.w, overlap ? a.y - full.y : full.h},                          // above
          {full.x, a.y + a.h, full.w, overlap ? full.y + full.h - (a.y + a.h) : 0},           // below
          {full.x, a.y, overlap ? a.x - full.x : 0, overlap ? a.h : 0},                       // left
          {a.x + a.w, a.y, overlap ? full.x + full.w - (a.x + a.w) : 0, overlap ? a.h : 0}};  // right
      for (const SDL_Rect& piece : pieces)
        if (piece.w > 0 && piece.h > 0) DrawClipped(cmd, piece);
    }
    if (!overlap || Limited(area).w <= 0) return;
    // Why the passes are not limited: SDL cuts a stretched picture by its clip in its own way;
    // the same clip as a whole frame's gives the same pixels, and only the result is limited.
    const SDL_Rect held = limit;
    limit = {0, 0, 0, 0};
    ownClip = true;
    SDL_Texture* v = inside ? it->second.inside : it->second.outside;
    SDL_Texture* nv = inside ? it->second.outside : it->second.inside;
    Target(scratchA, &area);
    FillTarget(r, &area, 255);
    Draw(cmd, Paint::Black);
    Target(scratchB, &area);
    FillTarget(r, &area, 0);
    Draw(cmd, Paint::White);
    CopyRegion(r, nv, area, SDL_BLENDMODE_MOD);
    Target(scratchA, &area);
    CopyRegion(r, scratchB, area, SDL_BLENDMODE_ADD);
    Target(scratchB, &area);
    FillTarget(r, &area, 0);
    Draw(cmd, Paint::Normal);
    CopyRegion(r, v, area, SDL_BLENDMODE_MOD);
    ownClip = false;
    limit = held;
    Target(frame, &area);
    CopyRegion(r, scratchA, area, SDL_BLENDMODE_MOD);
    CopyRegion(r, scratchB, area, SDL_BLENDMODE_ADD);
    ClipTo(nullptr);
  }

  void DrawPlain(const engine::DrawCmd& cmd) {
    const bool clipped = cmd.clipRect || (cmd.kind == engine::DrawCmd::Kind::Text && cmd.oneLine);
    if (!clipped) {
      Draw(cmd, Paint::Normal);
      return;
    }
    const SDL_Rect c = ClipOf(cmd);
    if (c.w > 0 && c.h > 0) DrawClipped(cmd, c);
  }

  // Draws cmd cut to `clip` as a whole frame draws it. Within a limit, it is drawn with that
  // same clip over a copy of the frame's pixels there, and only its part within the limit is
  // put back (SDL cuts a stretched picture by its clip in its own way).
  void DrawClipped(const engine::DrawCmd& cmd, const SDL_Rect& clip) {
    if (limit.w <= 0) {
      SDL_RenderSetClipRect(r, &clip);
      ownClip = true;
      Draw(cmd, Paint::Normal);
      ownClip = false;
      SDL_RenderSetClipRect(r, nullptr);
      return;
    }
    SDL_Rect part{0, 0, 0, 0};
    if (!Intersect(clip, limit, part) || !EnsureScratch()) return;
    const SDL_Rect held = limit;
    limit = {0, 0, 0, 0};
    Target(scratchA, &part);
    CopyRegion(r, frame, part, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(r, &clip);
    ownClip = true;
    Draw(cmd, Paint::Normal);
    ownClip = false;
    Target(frame, &part);
    CopyRegion(r, scratchA, part, SDL_BLENDMODE_NONE);
    limit = held;
    ClipTo(nullptr);
  }

  // ---- the frame ----------------------------------------------------------------------------------

  // Pictures from the data folder (gallery thumbnails) first shown in this frame are decoded
  // on the workers, several at once. A window draws each one from the frame it is ready in;
  // other outputs wait for them, so a capture is always complete.
  void PrefetchDataPictures(const engine::DrawList& list) {
    std::vector<std::string> names;
    for (const engine::DrawCmd& cmd : list.cmds)
      if (cmd.kind == engine::DrawCmd::Kind::Image && IsDataPicture(cmd.image)) names.push_back(cmd.image);
    if (!names.empty()) images.Prefetch(names);
  }

  void Render(const engine::DrawList& list) {
    ++frameNo;
    redrawn = 0;
    images.BeginFrame(frameNo);
    texts.BeginFrame(frameNo);
    stretches.BeginFrame(frameNo);
    if (!EnsureTargets()) return;
    if (output == Output::Window && hasFrame && !contentChanged && SameList(list, shown)) {
      // Nothing changed since the last frame (most frames of a menu): the window still shows
      // it, so nothing is drawn or presented unless the window asked to be shown again.
      images.KeepAhead(list.ahead);
      if (presentDue) Present();
      return;
    }
    PrefetchDataPictures(list);
    images.KeepAhead(list.ahead);  // after those on screen, which the workers take first
    const bool since = output == Output::Window && hasFrame && !contentChanged;
    SyncMasks(list);
    const size_t stable = since ? RepeatedPrefix(list) : 0;
    DamageArea damage(frameW, frameH);
    if (since) FindDamage(list, damage);
    if (output == Output::Window) shown = list;
    contentChanged = false;
    // Why: a frame that changes in a few places (a tool dragged, a stroke growing) redraws
    // only there, on the kept layers under them; the rest of the frame is still right.
    if (since && !damage.MoreThan(kRedrawAllShare)) {
      if (layersKept > stable) layersKept = 0;  // commands under the kept layers changed
      for (const PixelRect& p : damage.Rects()) RedrawPart(list, {p.x, p.y, p.w, p.h});
      redrawn = damage.Area();
      Finish(&damage);
      return;
    }
    Target(frame, nullptr);
    redrawn = static_cast<long>(frameW) * frameH;
    size_t start = 0;
    if (layers && layersKept > 0 && layersKept <= stable) {
      CopyRegion(r, layers, {0, 0, frameW, frameH}, SDL_BLENDMODE_NONE);
      start = layersKept;
    } else {
      // Frames are always opaque: the window shows them as they are and captures match.
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, Byte(list.clear.r), Byte(list.clear.g), Byte(list.clear.b), 255);
      SDL_RenderClear(r);
      layersKept = 0;
    }
    size_t drawn = 0;  // drawing commands so far
    for (const engine::DrawCmd& cmd : list.cmds) {
      if (cmd.isMask) continue;  // in the layer's coverage already (SyncMasks)
      if (drawn == stable && stable > layersKept) KeepLayers(stable);
      if (drawn++ < start) continue;
      DrawCommand(cmd);
    }
    Finish(nullptr);
  }

  void DrawCommand(const engine::DrawCmd& cmd) {
    if (!Drawable(cmd.dst) || (cmd.clipRect && !Drawable(cmd.clip))) return;
    if (cmd.maskMode != engine::MaskMode::None) {
      DrawMasked(cmd);
    } else {
      DrawPlain(cmd);
    }
  }

  // Draws `area` of the frame again: the kept layers (or the background) there, then every
  // command above them that reaches into it, each cut to it.
  void RedrawPart(const engine::DrawList& list, const SDL_Rect& area) {
    Target(frame, nullptr);
    limit = area;
    ClipTo(nullptr);
    const bool kept = layers && layersKept > 0;
    if (kept) {
      CopyRegion(r, layers, area, SDL_BLENDMODE_NONE);
    } else {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, Byte(list.clear.r), Byte(list.clear.g), Byte(list.clear.b), 255);
      SDL_RenderFillRect(r, &area);
    }
    size_t drawn = 0;
    for (const engine::DrawCmd& cmd : list.cmds) {
      if (cmd.isMask) continue;
      if (drawn++ < (kept ? layersKept : 0)) continue;
      SDL_Rect reach{0, 0, 0, 0};
      if (!Drawable(cmd.dst) || !Intersect(Bounds(cmd), area, reach)) continue;
      DrawCommand(cmd);
    }
    limit = {0, 0, 0, 0};
    SDL_RenderSetClipRect(r, nullptr);
  }

  void Finish(const DamageArea* changed) {
    hasFrame = true;
    // Why: the next frame must be drawn afresh (not shown again, no kept layers) so the
    // pictures left out appear as soon as they are ready.
    contentChanged = picturesMissing;
    lastMissed = picturesMissing;
    picturesMissing = false;
    if (output != Output::Window) return;
    if (changed && PresentPart(*changed)) return;
    Present();
  }

  // Where this frame differs from the one shown: the commands that are not in both (their
  // places then and now), and the masked commands over the parts of their masks that changed.
  void FindDamage(const engine::DrawList& list, DamageArea& damage) {
    if (!(list.clear == shown.clear)) {
      damage.AddAll();
      return;
    }
    auto area = [&](const SDL_Rect& a) { damage.Add({a.x, a.y, a.w, a.h}); };
    std::vector<const engine::DrawCmd*> now, before;
    for (const engine::DrawCmd& c : list.cmds)
      if (!c.isMask) now.push_back(&c);
    for (const engine::DrawCmd& c : shown.cmds)
      if (!c.isMask) before.push_back(&c);
    if (now.size() == before.size()) {
      // The same commands, some of them changed (a tool and its glow moving): each one that
      // differs, where it was and where it is.
      for (size_t i = 0; i < now.size(); ++i) {
        if (SameCmd(*now[i], *before[i])) continue;
        area(Bounds(*now[i]));
        area(Bounds(*before[i]));
      }
    } else {
      // Commands came or went: everything between the parts the lists start and end with.
      size_t head = 0;
      while (head < now.size() && head < before.size() && SameCmd(*now[head], *before[head])) ++head;
      size_t tail = 0;
      while (tail < now.size() - head && tail < before.size() - head &&
             SameCmd(*now[now.size() - 1 - tail], *before[before.size() - 1 - tail]))
        ++tail;
      for (size_t i = head; i < now.size() - tail; ++i) area(Bounds(*now[i]));
      for (size_t i = head; i < before.size() - tail; ++i) area(Bounds(*before[i]));
    }
    for (const engine::DrawCmd* c : now) {
      if (c->maskMode == engine::MaskMode::None) continue;
      auto it = masks.find(c->maskLayer);
      const bool flipped = it == masks.end() ? false : it->second.used != it->second.usedBefore;
      if (flipped) {
        area(Bounds(*c));
      } else if (it != masks.end() &&
                 (it->second.changedArea.w > 0 || !SDL_RectEquals(&it->second.bounds, &it->second.boundsBefore))) {
        // Why the bounds too: inside them a masked command is drawn through the mask, outside
        // them plainly (in pieces around them, each cut by SDL in its own way), and the ways
        // differ in the last bit.
        const MaskLayer& m = it->second;
        const bool moved = !SDL_RectEquals(&m.bounds, &m.boundsBefore);
        SDL_Rect part{0, 0, 0, 0};
        if (moved && c->maskMode == engine::MaskMode::VisibleOutside) area(Bounds(*c));
        else if (Intersect(Bounds(*c), Grow(Grow(m.changedArea, m.bounds), m.boundsBefore), part)) area(part);
      }
    }
  }

  // How many leading drawing commands of `list` (mask shapes skipped) the last frame drew the
  // same way (same command, and for masked ones an unchanged mask), on the same background.
  size_t RepeatedPrefix(const engine::DrawList& list) const {
    if (!(list.clear == shown.clear)) return 0;
    size_t n = 0;
    auto a = list.cmds.begin(), b = shown.cmds.begin();
    for (;; ++a, ++b, ++n) {
      while (a != list.cmds.end() && a->isMask) ++a;
      while (b != shown.cmds.end() && b->isMask) ++b;
      if (a == list.cmds.end() || b == shown.cmds.end() || !SameCmd(*a, *b)) return n;
      if (a->maskMode == engine::MaskMode::None) continue;
      auto it = masks.find(a->maskLayer);
      if (it != masks.end() && it->second.changed) return n;
    }
  }

  // Keeps the frame as drawn so far (its first `count` commands) for the next frames.
  void KeepLayers(size_t count) {
    if (!layers) layers = MakeTarget(r, frameW, frameH);
    if (!layers) return;
    Target(layers, nullptr);
    CopyRegion(r, frame, {0, 0, frameW, frameH}, SDL_BLENDMODE_NONE);
    Target(frame, nullptr);
    layersKept = count;
  }

  void Present() {
    presentDue = false;
    ++presents;
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    letterbox = Letterbox::Fit(w, h);
    // Why only when there are bars: clearing a window the picture covers is a frame's worth of
    // pixels for nothing.
    if (letterbox.x > 0 || letterbox.y > 0 || letterbox.w < w || letterbox.h < h) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    SDL_Rect dst{letterbox.x, letterbox.y, letterbox.w, letterbox.h};
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, frame, nullptr, &dst);
    engine::FrameClock::MarkPresent();
    SDL_RenderPresent(r);
  }

  // Shows only the changed parts of the frame, where the output keeps the rest from the last
  // present (the software renderer) at the same place; false when the whole frame must go.
  bool PresentPart(const DamageArea& changed) {
    if (!retainsOutput || presentDue || frameW != letterbox.w || frameH != letterbox.h) return false;
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const Letterbox now = Letterbox::Fit(w, h);
    if (now.x != letterbox.x || now.y != letterbox.y || now.w != letterbox.w || now.h != letterbox.h) return false;
    ++presents;
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shownRects;
    for (const PixelRect& p : changed.Rects()) {
      const SDL_Rect src{p.x, p.y, p.w, p.h}, dst{p.x + letterbox.x, p.y + letterbox.y, p.w, p.h};
      SDL_RenderCopy(r, frame, &src, &dst);
      shownRects.push_back(dst);
    }
    engine::FrameClock::MarkPresent();
    SDL_Window* window = SDL_RenderGetWindow(r);
    if (!window || shownRects.empty()) {
      SDL_RenderPresent(r);
      return true;
    }
    // Why not SDL_RenderPresent: it sends the whole window to the display; these are the
    // pixels that changed.
    SDL_RenderFlush(r);
    if (SDL_UpdateWindowSurfaceRects(window, shownRects.data(), static_cast<int>(shownRects.size())) != 0)
      SDL_RenderPresent(r);
    return true;
  }

  bool Capture(const std::string& path) {
    if (!hasFrame || !frame) {
      engine::Log("renderer: capture of '" + path + "' failed: no frame drawn yet");
      return false;
    }
    const int w = engine::kScreenWidth, h = engine::kScreenHeight;
    SDL_Texture* source = frame;
    SDL_Texture* resized = nullptr;
    if (output == Output::Window && (frameW != w || frameH != h)) {
      // Captures of a window are at design size, whatever the window's size; an off-screen
      // surface is captured at its own size.
      resized = MakeTarget(r, w, h);
      if (resized) {
        Target(resized, nullptr);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, frame, nullptr, nullptr);
        source = resized;
      }
    }
    bool ok = false;
    std::string error;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, source == frame ? frameW : w, source == frame ? frameH : h, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      Target(source, nullptr);
      if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
        ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) error = IMG_GetError();
      } else {
        error = SDL_GetError();
      }
      SDL_FreeSurface(s);
    } else {
      error = SDL_GetError();
    }
    SDL_SetRenderTarget(r, output == Output::Window ? nullptr : frame);
    Destroy(resized);
    if (!ok) engine::Log("renderer: capture of '" + path + "' failed: " + error);
    return ok;
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Output output) : impl(std::make_unique<Impl>(renderer, output)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const engine::DrawList& list) { impl->Render(list); }

bool SdlRenderer::Capture(const std::string& pngPath) { return impl->Capture(pngPath); }

std::optional<engine::Vec2> SdlRenderer::ImageSize(const std::string& image) {
  ImageEntry& e = impl->images.Get(image);
  if (e.broken) return std::nullopt;
  return engine::Vec2{static_cast<float>(e.w), static_cast<float>(e.h)};
}

bool SdlRenderer::AddImageFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) {
  bool ok = impl->images.AddFromMemory(name, bytes);
  if (ok) impl->contentChanged = true;
  return ok;
}

void SdlRenderer::ExpectScales(const std::vector<engine::PictureScale>& scales) { impl->images.ExpectScales(scales); }

void SdlRenderer::ContentAdded() {
  impl->images.ForgetBroken();
  if (impl->texts.LookForFontsAgain()) impl->contentChanged = true;
}

void SdlRenderer::Prefetch(const std::vector<std::string>& images) {
  impl->images.KeepLoaded(images);
  impl->images.Prefetch(images);
}

size_t SdlRenderer::PicturesPending() const { return impl->images.Pending(); }

bool SdlRenderer::LastFrameMissedPictures() const { return impl->lastMissed; }

void SdlRenderer::ShowAgain() { impl->presentDue = true; }

unsigned long long SdlRenderer::PresentCount() const { return impl->presents; }

long SdlRenderer::LastRedrawnPixels() const { return impl->redrawn; }

size_t SdlRenderer::PicturesLoaded() const { return impl->images.Loaded(); }

size_t SdlRenderer::PictureBytes(const std::string& prefix) const { return impl->images.TextureBytes(prefix); }

size_t SdlRenderer::StretchBytes() const { return impl->stretches.Bytes(); }

Letterbox SdlRenderer::LastLetterbox() const { return impl->letterbox; }

unsigned long long SdlRenderer::FrameCount() const { return impl->frameNo; }

}  // namespace backend
