#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/ads_commands.h"
#include "app/makeup_commands.h"
#include "app/demo_script.h"
#include "app/promo_commands.h"
#include "app/screens_commands.h"
#include "app/scenario_runner.h"
#include "app/state_dump.h"
#include "app/window_factory.h"
#include "backend/headless/headless_platform.h"
#include "engine/content.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/app_services.h"
#include "game/scenes/scene_builders.h"

namespace app {
namespace fs = std::filesystem;

namespace {
bool PrepareDataFolder(const std::string& requested, fs::path& out, std::string& why) {
  if (!requested.empty()) {
    out = requested;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    out = fs::path(xdg) / "dressup";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    out = fs::path(home) / ".local" / "share" / "dressup";
  } else {
    out = fs::current_path() / "dressup-data";
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!fs::is_directory(out, ec)) {
    why = "cannot use data folder " + out.string() + ": not a folder or cannot be created";
    return false;
  }
  fs::path probe = out / ".write-test";
  {
    std::ofstream f(probe);
    if (!f) {
      why = "cannot use data folder " + out.string() + ": not writable";
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}

bool ReadScript(const std::string& path, std::string& text, std::string& why) {
  if (path == "-") {
    std::stringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

int RunGame(const AppOptions& options) {
  if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
  fs::path dataDir;
  std::string why;
  if (!PrepareDataFolder(options.dataDir, dataDir, why)) {
    std::fprintf(stderr, "dressup: %s\n", why.c_str());
    return 2;
  }

  bool headless = options.headless;
  std::unique_ptr<engine::Platform> platform;
  if (!headless) {
    if (!HasDisplay()) {
      std::fprintf(stderr, "dressup: no display found, running the headless demo instead\n");
      headless = true;
    } else {
      platform = MakeWindowPlatform(why);
      if (!platform) {
        std::fprintf(stderr, "dressup: cannot open a window (%s), running the headless demo instead\n", why.c_str());
        headless = true;
      }
    }
  }

  std::string script;
  if (!options.script.empty()) {
    if (!ReadScript(options.script, script, why)) {
      std::fprintf(stderr, "dressup: %s\n", why.c_str());
      return 2;
    }
  } else if (headless) {
    script = DemoScript();
  }
  uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  if (options.script.empty() && headless && !PrepareDemo(options, dataDir, seed, why)) {
    std::fprintf(stderr, "dressup: %s\n", why.c_str());
    return 2;
  }

  engine::Preferences::Open(dataDir);
  engine::Preferences::SetBackgroundWrites(true);  // saves never block a frame
  engine::Random::Seed(seed);
  engine::World world;
  game::AppServices services(dataDir, options.settings, {headless, options.dataDir.empty()});
  RegisterAdsRunnerHooks();
  RegisterPromoRunnerHooks();
  RegisterScreensRunnerHooks();
  RegisterMakeupRunnerHooks();

  std::unique_ptr<ScenarioRunner> runner;
  if (!script.empty()) {
    runner = std::make_unique<ScenarioRunner>();
    if (!runner->Load(script, why)) {
      std::fprintf(stderr, "dressup: script %s\n", why.c_str());
      engine::Preferences::Close();
      return 2;
    }
  }

  backend::HeadlessPlatform* headlessPlatform = nullptr;
  if (headless) {
    auto hp = std::make_unique<backend::HeadlessPlatform>(MakeHeadlessAudio());
    headlessPlatform = hp.get();
    platform = std::move(hp);
  }
  world.SetAudio(platform->GetAudio());
  world.SetRenderer(platform->GetRenderer());
  std::unique_ptr<engine::Renderer> captureRenderer;
  if (headless) {
    // Why: headless frames are not drawn (speed); a shot draws one frame off-screen.
    captureRenderer = MakeOffscreenRenderer();
    services.SetCaptureRenderer(captureRenderer.get());
  } else {
    services.SetCaptureRenderer(platform->GetRenderer());
  }
  world.SetBuildList(game::BuildList());
  world.LoadScene(0);

  while (!world.QuitRequested()) {
    std::vector<engine::InputEvent> events = platform->PollEvents();
    if (runner) {
      if (headless && captureRenderer) world.SetRenderer(captureRenderer.get());
      runner->BeforeFrame(world, events);
      if (headless) world.SetRenderer(nullptr);
      if (runner->Finished() && (runner->ExitCode() != 0 || world.QuitRequested())) break;
    }
    bool paused = false;
    for (auto& e : events) paused |= e.kind == engine::InputEvent::Kind::Pause;
    world.Step(platform->FrameSeconds(), events);
    if (paused) engine::Preferences::Save();
    if (runner && runner->Finished() && !headless) runner.reset();  // window: play on
    if (runner && runner->Finished() && headless) break;
  }

  int code = 0;
  if (runner && runner->ExitCode() != 0) {
    std::fprintf(stderr, "dressup: %s\n", runner->Message().c_str());
    code = runner->ExitCode();
  }
  for (auto* c : world.FindAll<engine::Component>()) c->OnApplicationQuit();
  if (!options.dumpOnExit.empty()) {
    std::ofstream out(options.dumpOnExit);
    out << DumpState(world).dump(2) << "\n";
  }
  engine::Preferences::Close();
  (void)headlessPlatform;
  return code;
}

}  // namespace app
