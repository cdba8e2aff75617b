#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/demo_script.h"
#include "app/frame_loop.h"
#include "app/frame_stats.h"
#include "app/window_factory.h"
#include "backend/headless/headless_platform.h"
#include "engine/atomic_file.h"
#include "engine/component.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "game/scenes/scene_builders.h"
#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "scenario/ads_commands.h"
#include "scenario/layout_dump.h"
#include "scenario/makeup_commands.h"
#include "scenario/picture_dump.h"
#include "scenario/promo_commands.h"
#include "scenario/scenario_runner.h"
#include "scenario/services_dump.h"
#include "scenario/session_recorder.h"
#include "scenario/state_dump.h"

namespace app {
namespace fs = std::filesystem;

namespace {
// Writes "dressup: " and `message` as one line on stderr, whole: a byte that would end or
// break the line (a NUL a script held, a line break) is shown as \xNN instead.
void SayLine(const std::string& message) {
  const std::string line = "dressup: " + engine::EscapeControlBytes(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The run's data folder: --data-dir, else the desktop's data home (made when missing); refused
// when files cannot be written there.
bool PrepareDataFolder(const std::string& requested, fs::path& out, std::string& why) {
  const platform::DataFolder folder = platform::DataFolder::Resolve(requested);
  if (!folder.Writable()) {
    why = folder.Path().empty() ? folder.Problem() + "; name one with --data-dir"
                                : "cannot use data folder " + folder.Path().string() + ": " + folder.Problem();
    return false;
  }
  out = folder.Path();
  return true;
}

// Takes the data folder for this run; false (after saying so in one line, and in a message
// box when the game would open a window) when another running copy has it.
bool TakeDataFolder(platform::DataFolderLock& lock, const fs::path& dataDir, bool window) {
  std::string problem;
  switch (lock.Take(dataDir, problem)) {
    case platform::DataFolderLock::Outcome::Held: return true;
    case platform::DataFolderLock::Outcome::Unavailable:
      engine::Log("Data folder: " + problem + "; a second copy of the game would not be noticed");
      return true;
    case platform::DataFolderLock::Outcome::InUse: break;
  }
  const std::string line = "the game is already running with the data folder " + dataDir.string() +
                           " (close that copy first, or name another folder with --data-dir)";
  SayLine(line);
  if (window)
    ShowMessageBox("Style Duel", "The game is already running with the data folder " + dataDir.string() +
                                     ". Close that copy first, or name another folder with --data-dir.");
  return false;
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

// What one run of the game holds: the platform it draws on, the script driving it (if any)
// and the renderer a headless run captures shots with.
struct Session {
  bool headless = false;
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<scenario::ScenarioRunner> runner;
  std::unique_ptr<scenario::SessionRecorder> recorder;  // with --record
  std::unique_ptr<engine::Renderer> captureRenderer;
  std::unique_ptr<FrameStats> frameStats;  // --frame-stats
};

// Opens the window unless the run is headless or no window can be had; then the run falls
// back to headless (and says why on stderr).
void ChoosePlatform(const AppOptions& options, Session& session) {
  session.headless = options.headless;
  if (session.headless) return;
  std::string why;
  if (!HasDisplay()) {
    std::fprintf(stderr, "dressup: no display found, running the headless demo instead\n");
    session.headless = true;
  } else if (session.platform = MakeWindowPlatform(why, options.windowWidth, options.windowHeight); !session.platform) {
    SayLine("cannot open a window (" + why + "), running the headless demo instead");
    session.headless = true;
  }
  if (session.headless) session.platform.reset();
}

// The script to play: the one given, else the demo when headless, else none (a window
// without a script is played by hand).
bool ChooseScript(const AppOptions& options, bool headless, std::string& script, std::string& why) {
  if (!options.script.empty()) return ReadScript(options.script, script, why);
  if (headless) script = DemoScript();
  return true;
}

void ConnectPlatform(const AppOptions& options, Session& session, engine::World& world, game::AppServices& services) {
  if (session.headless) session.platform = std::make_unique<backend::HeadlessPlatform>(MakeHeadlessAudio());
  world.SetAudio(session.platform->GetAudio());
  world.SetRenderer(session.platform->GetRenderer());
  if (session.headless) {
    // Why: headless frames are not drawn (speed); a shot draws one frame off-screen.
    session.captureRenderer = MakeOffscreenRenderer(options.shotWidth, options.shotHeight);
    services.SetCaptureRenderer(session.captureRenderer.get());
  } else {
    services.SetCaptureRenderer(session.platform->GetRenderer());
  }
}

// One frame of the run; false when the run is over: the game quit or the script ended (a
// window plays on by hand after its script; a headless run ends with it).
bool RunFrame(Session& session, engine::World& world) {
  if (world.QuitRequested()) return false;
  if (session.frameStats) session.frameStats->BeginFrame();
  std::vector<engine::InputEvent> events = session.platform->PollEvents();
  if (scenario::ScenarioRunner* runner = session.runner.get()) {
    // Why: a headless world draws nothing, except while the script runs its commands, so
    // that a `shot` there can draw the frame with the off-screen renderer.
    if (session.headless) world.SetRenderer(session.captureRenderer.get());
    runner->BeforeFrame(world, events);
    if (session.headless) world.SetRenderer(nullptr);
    if (runner->Finished() && (runner->ExitCode() != 0 || world.QuitRequested())) return false;
  }
  bool paused = false;
  for (auto& e : events) paused |= e.kind == engine::InputEvent::Kind::Pause;
  double seconds = session.platform->FrameSeconds();
  if (session.runner)
    if (std::optional<double> scripted = session.runner->TakeFrameSeconds()) seconds = *scripted;
  if (session.recorder) session.recorder->Frame(events, seconds);
  world.Step(seconds, events);
  // Why every frame: a crash must not lose what the player just did (a saved photo's
  // number, a new profile); only frames that changed a value hand over a snapshot.
  if (paused) engine::Preferences::Save();
  else engine::Preferences::SaveIfChanged();
  if (session.frameStats) session.frameStats->EndFrame(world.ActiveSceneName());
  if (session.runner && session.runner->Finished()) {
    if (session.headless) return false;
    session.runner.reset();
  }
  return true;
}

// Ends the run: the script's verdict, the quit callbacks, the dump; returns the exit code.
int FinishRun(const AppOptions& options, const Session& session, engine::World& world) {
  int code = 0;
  if (session.runner && session.runner->ExitCode() != 0) {
    SayLine(session.runner->Message());
    code = session.runner->ExitCode();
  }
  if (session.recorder) session.recorder->Finish(world.QuitRequested());
  for (auto* c : world.FindAll<engine::Component>()) c->OnApplicationQuit();
  if (!options.dumpOnExit.empty()) {
    std::ofstream out(options.dumpOnExit);
    out << scenario::DumpStateText(world) << "\n";
  }
  return code;
}

// The areas' scenario commands and dump sections.
void RegisterRunnerHooks() {
  scenario::RegisterAdsRunnerHooks();
  scenario::RegisterPromoRunnerHooks();
  scenario::RegisterServicesDump();
  scenario::RegisterMakeupRunnerHooks();
  scenario::RegisterLayoutDump();
  scenario::RegisterPictureDump();
}

int Refuse(const std::string& why) {
  SayLine(why);
  return 2;
}

// With --record: opens the recording and hands it the script's acting commands.
bool StartRecording(const AppOptions& options, uint64_t seed, Session& session, std::string& why) {
  if (options.record.empty()) return true;
  scenario::SessionRecorder::Start start;
  start.window = !session.headless;
  start.seed = seed;
  start.dataDir = options.dataDir;
  start.contentDir = options.contentDir;
  start.script = options.script.empty() && session.headless ? "of the built-in demo" : options.script;
  start.settings = options.settings;
  start.fixedStep = backend::HeadlessPlatform::kStep;
  session.recorder = std::make_unique<scenario::SessionRecorder>();
  if (!session.recorder->Open(options.record, start, why)) return false;
  if (session.runner)
    session.runner->OnActingCommand(
        [recorder = session.recorder.get()](const std::string& line, int frames) { recorder->Command(line, frames); });
  return true;
}
}  // namespace

bool ParseShotSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 9) return false;
  int w = 0, h = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == x) continue;
    if (text[i] < '0' || text[i] > '9') return false;
    int& v = i < x ? w : h;
    v = v * 10 + (text[i] - '0');
  }
  if (w < 1 || h < 1 || w > 4320 || h > 7680) return false;
  width = w;
  height = h;
  return true;
}

std::string ScriptHelp() {
  RegisterRunnerHooks();
  return "Scenario script commands, one per line (\"#\" starts a comment line of its own). TARGET and PATH name\n"
         "an object: its path, a unique name or path end, or a button's \"caption\" in double quotes. Times are\n"
         "game seconds; waits time out after 30 unless given. Exit codes: 0 done, 1 an expectation failed, 2 a bad\n"
         "script, 3 another copy of the game is running with the data folder.\n" +
         scenario::ScenarioRunner::Help();
}

namespace {
// What a run holds from its start to its end (the frame loop may outlive RunGame's call).
struct Run {
  AppOptions options;
  fs::path dataDir;
  std::unique_ptr<platform::DataFolderLock> folderLock;  // held until the run ends
  bool demo = false;
  Session session;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<game::AppServices> services;
};

// After the last frame: the run's verdict and dump, the figures, the last save.
int EndRun(Run& run) {
  int code = FinishRun(run.options, run.session, *run.world);
  if (run.demo && code == 0 && run.options.dumpOnExit.empty()) std::fputs(DemoSummary(run.dataDir).c_str(), stdout);
  if (run.session.frameStats) run.session.frameStats->Write();
  engine::Preferences::Close();
  return code;
}
}  // namespace

int RunGame(const AppOptions& options) {
  if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
  if (std::error_code ec; !fs::is_regular_file(engine::ContentPath("config/settings.json"), ec))
    return Refuse("cannot find the game's content in " + engine::ContentRoot().string() +
                  " (an installed game keeps it in ../share/dressup beside its program; --content DIR names another)");
  if (scenario::SessionRecorder::WouldReplace(options.record, options.script))
    return Refuse("--record " + options.record + " names the script being played (" + options.script +
                  "); record to another file");
  auto run = std::make_shared<Run>();
  run->options = options;
  fs::path& dataDir = run->dataDir;
  std::string why;
  if (!PrepareDataFolder(options.dataDir, dataDir, why)) return Refuse(why);
  // Why first: a second copy must not read, clean or write anything in the folder.
  run->folderLock = platform::MakeDataFolderLock();
  if (!TakeDataFolder(*run->folderLock, dataDir, !options.headless && HasDisplay())) return kExitFolderInUse;
  // Why before anything opens: what a killed run was writing is never finished later.
  engine::RemoveStaleTempFiles(dataDir);
  platform::DataFolder::RemoveLeftoverProbes(dataDir);

  Session& session = run->session;
  if (!options.frameStats.empty()) session.frameStats = std::make_unique<FrameStats>(options.frameStats);
  ChoosePlatform(options, session);
  std::string script;
  if (!ChooseScript(options, session.headless, script, why)) return Refuse(why);
  uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  run->demo = options.script.empty() && session.headless;
  if (run->demo && !PrepareDemo(options, dataDir, seed, why)) return Refuse(why);

  run->world = std::make_unique<engine::World>();  // first: making it resets the engine's process-wide state
  engine::World& world = *run->world;
  engine::Preferences::Open(dataDir);
  engine::Preferences::SetBackgroundWrites(true);  // saves never block a frame
  engine::Random::Seed(seed);
  run->services = std::make_unique<game::AppServices>(dataDir, options.settings,
                                                      game::RunMode{session.headless, options.dataDir.empty()});
  RegisterRunnerHooks();
  std::vector<engine::SceneEntry> buildList = game::BuildList();
  std::vector<std::string> sceneNames;
  for (const engine::SceneEntry& scene : buildList) sceneNames.push_back(scene.name);
  scenario::SetLoadableScenes(std::move(sceneNames));
  if (!script.empty()) {
    session.runner = std::make_unique<scenario::ScenarioRunner>();
    if (!session.runner->Load(script, why)) {
      engine::Preferences::Close();
      return Refuse("script " + why);
    }
  }

  if (!StartRecording(options, seed, session, why)) {
    engine::Preferences::Close();
    return Refuse(why);
  }
  ConnectPlatform(options, session, world, *run->services);
  world.SetBuildList(std::move(buildList));
  world.LoadScene(0);
  PageRequests requests;
  requests.reportFigures = [run] {
    if (run->session.frameStats) run->session.frameStats->Write();
  };
  requests.state = [run] { return scenario::DumpStateText(*run->world); };
  return RunFrameLoop(
      session.headless, [run] { return RunFrame(run->session, *run->world); }, [run] { return EndRun(*run); },
      std::move(requests));
}

}  // namespace app
