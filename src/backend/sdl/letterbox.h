#pragma once
// Letterboxing of the 540x960 design picture inside a window of any size: the picture keeps
// its aspect, is centred, and the bars around it stay black. Pure arithmetic, no SDL, so the
// mapping both ways is unit-tested at many window sizes.
#include <algorithm>
#include <cmath>

#include "engine/backend.h"

namespace backend {

// Where the design picture lands in a window: an integer pixel rectangle and its scale.
struct Letterbox {
  int x = 0, y = 0, w = engine::kScreenWidth, h = engine::kScreenHeight;
  float scale = 1;  // window pixels per design pixel

  // The largest centred rectangle of the design aspect that fits a window of winW x winH.
  static Letterbox Fit(int winW, int winH) {
    Letterbox lb;
    if (winW <= 0 || winH <= 0) {
      lb.w = lb.h = 0;
      lb.scale = 0;
      return lb;
    }
    lb.scale = std::min(static_cast<float>(winW) / engine::kScreenWidth,
                        static_cast<float>(winH) / engine::kScreenHeight);
    lb.w = std::max(1, static_cast<int>(std::lround(engine::kScreenWidth * lb.scale)));
    lb.h = std::max(1, static_cast<int>(std::lround(engine::kScreenHeight * lb.scale)));
    lb.w = std::min(lb.w, winW);
    lb.h = std::min(lb.h, winH);
    lb.x = (winW - lb.w) / 2;
    lb.y = (winH - lb.h) / 2;
    return lb;
  }

  // Window pixel -> design coordinates (points over the bars map outside 0..540 x 0..960).
  engine::Vec2 ToDesign(engine::Vec2 window) const {
    if (w <= 0 || h <= 0) return {};
    return {(window.x - x) * engine::kScreenWidth / static_cast<float>(w),
            (window.y - y) * engine::kScreenHeight / static_cast<float>(h)};
  }

  // Design coordinates -> window pixel.
  engine::Vec2 ToWindow(engine::Vec2 design) const {
    return {x + design.x * w / static_cast<float>(engine::kScreenWidth),
            y + design.y * h / static_cast<float>(engine::kScreenHeight)};
  }

  // Scales a mouse position from window units to pixel units when they differ (HiDPI).
  static engine::Vec2 WindowUnitsToPixels(engine::Vec2 p, int unitsW, int unitsH, int pixW, int pixH) {
    if (unitsW <= 0 || unitsH <= 0) return p;
    return {p.x * pixW / static_cast<float>(unitsW), p.y * pixH / static_cast<float>(unitsH)};
  }
};

}  // namespace backend
