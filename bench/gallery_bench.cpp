// Opening the menu's gallery: the time from the gallery's start until every thumbnail of the
// screenshots on disk has been made and drawn once, with the off-screen (software) renderer
// drawing as a window does (thumbnails decoded on workers, each drawn from the frame it is
// ready in). The screenshots are real captures of stage and character
// art at the screen's size. Arguments: the number of screenshots, and 1 to pace the frames at
// 60 a second as a window does (the time a player waits) or 0 to run them back to back (the
// work itself). Counters: frames the build took, the longest single frame, thumbnails made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "backend/sdl/offscreen_renderer.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "game/core/ui_kit.h"
#include "game/scenes/screens_ui.h"
#include "game/screenshots/gallery_manager.h"
#include "game/screenshots/screenshot_files.h"
#include "platform/services.h"

namespace {
namespace fs = std::filesystem;

// A data folder holding `count` screenshots, written once per process and size.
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
    for (int n = 0; n < count; ++n) {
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
    ok = true;
  }
  ~Screenshots() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  bool ok = false;
};

void OpenGallery(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool paced = state.range(1) != 0;
  static std::map<int, std::unique_ptr<Screenshots>> made;
  auto& shots = made[count];
  if (!shots) shots = std::make_unique<Screenshots>(count);
  if (!shots->ok) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  double frames = 0, longest = 0, thumbs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Preferences::Close();
    platform::Services::Reset();
    // An empty picture cache, as on a fresh start.
    auto renderer = backend::OffscreenRenderer::Create(backend::SdlRenderer::Output::Window);
    auto world = std::make_unique<engine::World>();
    auto services = std::make_unique<game::AppServices>(shots->dir, std::vector<std::string>{});
    world->SetRenderer(renderer.get());
    engine::GameObject* canvas = game::ui::MakeCanvas("Canvas");
    engine::GameObject* panel = game::ui::MakeNode(canvas, "galleryPanel", {0, 0, 540, 960});
    game::screensui::BuildGalleryBrowser(panel);
    auto* gallery = panel->GetComponent<game::GalleryManager>();
    state.ResumeTiming();

    int n = 0;
    double most = 0;
    const auto frame = std::chrono::microseconds(16667);
    do {
      auto t0 = std::chrono::steady_clock::now();
      world->Step(1.0 / 60, {});
      auto spent = std::chrono::steady_clock::now() - t0;
      most = std::max(most, std::chrono::duration<double, std::milli>(spent).count());
      ++n;
      // Why: the file scan runs beside the frame loop; a paced loop gives it a frame's time.
      if (paced && spent < frame) std::this_thread::sleep_for(frame - spent);
      else if (gallery->Busy()) std::this_thread::yield();
    } while (gallery->Busy() || gallery->ThumbnailCount() < count || renderer->PicturesPending() > 0);
    world->Step(1.0 / 60, {});  // the last thumbnails are drawn
    ++n;

    state.PauseTiming();
    frames = n;
    longest = std::max(longest, most);
    thumbs = gallery->ThumbnailCount();
    services.reset();
    world.reset();
    renderer.reset();
    platform::Services::Reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["longestFrameMs"] = longest;
  state.counters["thumbnails"] = thumbs;
}

BENCHMARK(OpenGallery)->Args({50, 1})->Args({50, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(OpenGallery)->Args({1000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
