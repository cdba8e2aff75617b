// Opening the menu's gallery over many screenshots, with the off-screen (software) renderer
// drawing as a window does (thumbnails decoded on workers, each drawn from the frame it is
// ready in) and frames paced at 60 a second. The screenshots are real captures of stage and
// character art at the screen's size (ten of them, linked under as many names as asked).
//   BM_OpenGallery/N: the time from the gallery's start (the tap that opens it) until the
//   first screen of thumbnails is drawn with its pictures. Counters: allMs until every
//   thumbnail is made, the longest frame meanwhile, how far the process's resident memory
//   rose above what it held before (growMB, sampled every ten frames) and the pictures held at
//   the end.
//   BM_GalleryFrame/N: one frame of the open gallery, idle at the top or scrolled along.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "backend/sdl/offscreen_renderer.h"
#include "engine/preferences.h"
#include "engine/ui/scroll.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "game/core/ui_kit.h"
#include "game/scenes/screens_ui.h"
#include "game/screenshots/gallery_manager.h"
#include "game/screenshots/screenshot_files.h"
#include "platform/services.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A line of /proc/self/status in megabytes ("VmRSS").
double StatusMb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return 0;
}

// A data folder holding `count` screenshots, made once per process and count.
class Screenshots {
 public:
  explicit Screenshots(int count) {
    dir = fs::temp_directory_path() /
          ("dressup-gallery-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    fs::create_directories(dir);
    auto renderer = backend::OffscreenRenderer::Create();
    if (!renderer) return;
    const char* stages[] = {"art/stages/city.png", "art/stages/beach.png", "art/stages/party.png",
                            "art/stages/indian.png", "art/stages/casual.png"};
    const int distinct = std::min(count, 10);
    for (int n = 0; n < distinct; ++n) {
      engine::DrawList list;
      engine::DrawCmd stage;
      stage.image = stages[n % 5];
      stage.dst = {0, 0, 540, 960};
      list.cmds.push_back(stage);
      for (int k = 0; k < 2; ++k) {
        engine::DrawCmd who;
        who.image = "art/opponents/city/0" + std::to_string((n + k) % 4) + ".png";
        who.dst = {40.f + k * 250 + (n % 7) * 3, 260, 220, 560};
        list.cmds.push_back(who);
      }
      renderer->Render(list);
      renderer->Capture((dir / game::ScreenshotFiles::FileName(n)).string());
    }
    // Why links: thousands of copies would write gigabytes; each name is still a file to list,
    // check and decode.
    std::error_code ec;
    for (int n = distinct; n < count && !ec; ++n)
      fs::create_hard_link(dir / game::ScreenshotFiles::FileName(n % distinct),
                           dir / game::ScreenshotFiles::FileName(n), ec);
    ok = !ec;
  }
  ~Screenshots() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  bool ok = false;
};

Screenshots* Folder(int count) {
  static std::map<int, std::unique_ptr<Screenshots>> made;
  auto& shots = made[count];
  if (!shots) shots = std::make_unique<Screenshots>(count);
  return shots->ok ? shots.get() : nullptr;
}

// The menu's gallery panel in a world of its own, drawn by a window-like off-screen renderer.
struct GalleryRig {
  std::unique_ptr<backend::OffscreenRenderer> renderer = backend::OffscreenRenderer::Create(
      backend::SdlRenderer::Output::Window);
  std::unique_ptr<engine::World> world;
  std::unique_ptr<game::AppServices> services;
  game::GalleryManager* gallery = nullptr;
  engine::ScrollRect* scroll = nullptr;

  explicit GalleryRig(const fs::path& dir) {
    engine::Preferences::Close();
    platform::Services::Reset();
    world = std::make_unique<engine::World>();
    services = std::make_unique<game::AppServices>(dir, std::vector<std::string>{});
    if (!renderer) return;
    world->SetRenderer(renderer.get());
    engine::GameObject* canvas = game::ui::MakeCanvas("Canvas");
    engine::GameObject* panel = game::ui::MakeNode(canvas, "galleryPanel", {0, 0, 540, 960});
    game::screensui::BuildGalleryBrowser(panel);
    gallery = panel->GetComponent<game::GalleryManager>();
    scroll = panel->Find("GalleryScroll")->GetComponent<engine::ScrollRect>();
  }
  ~GalleryRig() {
    services.reset();
    world.reset();
    renderer.reset();
    platform::Services::Reset();
  }
  // One frame paced as a window paces it; returns its work in milliseconds.
  double Frame(std::vector<engine::InputEvent> input = {}) {
    const auto t0 = Clock::now();
    world->Step(1.0 / 60, input);
    const auto spent = Clock::now() - t0;
    const auto frame = std::chrono::microseconds(16667);
    if (spent < frame) std::this_thread::sleep_for(frame - spent);
    return Ms(spent);
  }
};

// Cells of the grid on its first screen (two columns, a row and a half in view).
constexpr int kFirstScreen = 6;

void BM_OpenGallery(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Screenshots* shots = Folder(count);
  if (!shots) {
    state.SkipWithError("could not make the screenshots");
    return;
  }
  double firstMs = 0, allMs = 0, longest = 0, grow = 0, loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<GalleryRig>(shots->dir);
    if (!rig->gallery) {
      state.SkipWithError("no off-screen renderer");
      return;
    }
    const double before = StatusMb("VmRSS");
    double most = before;
    state.ResumeTiming();
    const auto start = Clock::now();
    const int wanted = std::min(count, kFirstScreen);
    double longestFrame = 0;
    bool first = false;
    for (int frame = 0; frame < 60 * 120; ++frame) {
      longestFrame = std::max(longestFrame, rig->Frame());
      if (frame % 10 == 0) most = std::max(most, StatusMb("VmRSS"));
      if (!first && rig->gallery->ThumbnailCount() >= wanted && !rig->renderer->LastFrameMissedPictures()) {
        first = true;
        firstMs = Ms(Clock::now() - start);
        state.PauseTiming();
      }
      if (!rig->gallery->Busy()) break;
    }
    allMs = Ms(Clock::now() - start);
    longest = longestFrame;
    grow = std::max(most, StatusMb("VmRSS")) - before;
    loaded = static_cast<double>(rig->renderer->PicturesLoaded());
    if (!first) state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
  }
  state.counters["firstMs"] = firstMs;
  state.counters["allMs"] = allMs;
  state.counters["longestFrameMs"] = longest;
  state.counters["growMB"] = grow;
  state.counters["pictures"] = loaded;
}
BENCHMARK(BM_OpenGallery)->Arg(50)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A frame of the open gallery: arg 1 = 0 resting at the top, 1 while the grid is dragged on.
void BM_GalleryFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool scrolling = state.range(1) != 0;
  Screenshots* shots = Folder(count);
  if (!shots) {
    state.SkipWithError("could not make the screenshots");
    return;
  }
  GalleryRig rig(shots->dir);
  if (!rig.gallery) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  for (int frame = 0; frame < 60 * 120 && rig.gallery->Busy(); ++frame) rig.Frame();
  for (int frame = 0; frame < 30; ++frame) rig.Frame();
  using K = engine::InputEvent::Kind;
  if (scrolling) rig.Frame({{K::PointerDown, {270, 700}, {}}});
  float y = 700;
  double most = 0;
  for (auto _ : state) {
    std::vector<engine::InputEvent> input;
    if (scrolling) {
      // The finger goes up the grid, then lifts and starts again at the bottom.
      if (y <= 200) {
        input.push_back({K::PointerUp, {270, y}, {}});
        input.push_back({K::PointerDown, {270, y = 700}, {}});
      } else {
        input.push_back({K::PointerMove, {270, y -= 8}, {}});
      }
    }
    const auto t0 = Clock::now();
    rig.world->Step(1.0 / 60, input);
    most = std::max(most, Ms(Clock::now() - t0));
  }
  state.counters["longestFrameMs"] = most;
  state.counters["pictures"] = static_cast<double>(rig.renderer->PicturesLoaded());
  state.counters["offset"] = rig.scroll->offset;
}
BENCHMARK(BM_GalleryFrame)
    ->ArgNames({"photos", "scrolling"})
    ->ArgsProduct({{50, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
