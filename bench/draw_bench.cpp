// Drawing cost of a busy match frame on the off-screen (software) renderer: a dressed
// character of about 20 layered pictures, 600 small sprites and a set of text labels;
// and the same with makeup masks, which cost extra passes per masked layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "backend/sdl/offscreen_renderer.h"
#include "backend/sdl/rgba_image.h"
#include "engine/content.h"

namespace {
using backend::Rgba;
using backend::RgbaImage;
using engine::DrawCmd;

// Writes the pictures once into a temp content root.
class BenchContent {
 public:
  BenchContent() {
    root = std::filesystem::temp_directory_path() / ("dressup-draw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "art");
    for (int i = 0; i < 20; ++i) {
      // A soft-edged body part: an ellipse that differs per layer.
      RgbaImage img(300, 700);
      const double cx = 150, cy = 100 + i * 25, rx = 60 + (i % 5) * 15, ry = 80 + (i % 3) * 40;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
          double d = std::hypot((x - cx) / rx, (y - cy) / ry);
          if (d < 1)
            img.At(x, y) = {static_cast<uint8_t>(40 + i * 10), static_cast<uint8_t>(200 - i * 5), 180,
                            static_cast<uint8_t>(d > 0.9 ? (1 - d) * 2550 : 255)};
        }
      backend::SaveRgbaPng(img, (root / ("art/layer" + std::to_string(i) + ".png")).string());
    }
    for (int i = 0; i < 8; ++i) {
      RgbaImage img(32, 32, {static_cast<uint8_t>(i * 30), 120, static_cast<uint8_t>(255 - i * 30), 255});
      backend::SaveRgbaPng(img, (root / ("art/sprite" + std::to_string(i) + ".png")).string());
    }
    previous = engine::ContentRoot();
    engine::SetContentRoot(root);
  }
  ~BenchContent() {
    engine::SetContentRoot(previous);
    std::filesystem::remove_all(root);
  }

 private:
  std::filesystem::path root, previous;
};

engine::DrawList MatchFrame(int maskedLayers) {
  engine::DrawList list;
  DrawCmd bg;
  bg.kind = DrawCmd::Kind::Fill;
  bg.dst = {0, 0, 540, 960};
  bg.color = {0.9f, 0.8f, 0.9f, 1};
  list.cmds.push_back(bg);
  if (maskedLayers > 0) {
    DrawCmd mask;
    mask.image = "art/layer0.png";
    mask.dst = {120, 80, 300, 700};
    mask.isMask = true;
    mask.maskLayer = 1;
    list.cmds.push_back(mask);
  }
  for (int i = 0; i < 20; ++i) {
    DrawCmd layer;
    layer.image = "art/layer" + std::to_string(i) + ".png";
    layer.dst = {120, 80, 300, 700};
    if (i % 4 == 1) layer.color = {1, 0.8f, 0.8f, 1};
    if (i < maskedLayers) {
      layer.maskMode = engine::MaskMode::VisibleInside;
      layer.maskLayer = 1;
    }
    list.cmds.push_back(layer);
  }
  for (int i = 0; i < 600; ++i) {
    DrawCmd s;
    s.image = "art/sprite" + std::to_string(i % 8) + ".png";
    s.dst = {static_cast<float>((i * 37) % 510), static_cast<float>((i * 53) % 930), 24, 24};
    list.cmds.push_back(s);
  }
  const char* labels[] = {"Score 42",
                          "<b>City</b> match",
                          "Coins: 1250",
                          "<color=#ff3366>Locked</color>",
                          "Tap an item to wear it",
                          "Opponent",
                          "00:37",
                          "Ready!"};
  for (int i = 0; i < 16; ++i) {
    DrawCmd t;
    t.kind = DrawCmd::Kind::Text;
    t.text = labels[i % 8];
    t.dst = {static_cast<float>((i % 2) * 270), static_cast<float>(i * 58), 270, 50};
    t.fontSize = 22 + (i % 3) * 6;
    t.color = {0.2f, 0.1f, 0.3f, 1};
    list.cmds.push_back(t);
  }
  return list;
}

void DrawFrames(benchmark::State& state, int maskedLayers) {
  BenchContent content;
  auto renderer = backend::OffscreenRenderer::Create();
  if (!renderer) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  engine::DrawList list = MatchFrame(maskedLayers);
  renderer->Render(list);  // loads pictures and text once, as the first frame of a scene does
  for (auto _ : state) renderer->Render(list);
  state.counters["cmds"] = static_cast<double>(list.cmds.size());
}

void BM_DrawMatchFrame(benchmark::State& state) { DrawFrames(state, 0); }
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMillisecond);

void BM_DrawMatchFrameWithMasks(benchmark::State& state) { DrawFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_DrawMatchFrameWithMasks)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// A key typed into a name field that already holds `range(0)` characters: the field's one line
// is laid out again, cut to what shows and drawn, as every key press does; and the same frame
// with a coin badge whose balance changes (best fit, shrinking the font to the badge).
void BM_TypeIntoLongField(benchmark::State& state) {
  auto renderer = backend::OffscreenRenderer::Create();
  if (!renderer) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  std::string name(static_cast<size_t>(state.range(0)), 'w');
  engine::DrawList list;
  DrawCmd field;
  field.kind = DrawCmd::Kind::Text;
  field.dst = {84, 258, 372, 72};
  field.fontSize = 28;
  field.alignH = 0;
  field.oneLine = field.showEnd = true;
  DrawCmd badge = field;
  badge.dst = {144, 26, 86, 48};
  badge.fontSize = 24;
  badge.bold = true;
  badge.oneLine = badge.showEnd = false;
  badge.minFontSize = 12;
  int balance = 2147480000;
  for (auto _ : state) {
    name += 'w';
    field.text = name + "|";
    badge.text = std::to_string(++balance);
    list.cmds = {field, badge};
    renderer->Render(list);
  }
}
BENCHMARK(BM_TypeIntoLongField)->Arg(80)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
