// dressup: the fashion battle game. Opens the window, or runs headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/game_app.h"

int main(int argc, char** argv) {
  CLI::App cli{"Dress-up battle game. Without --headless it opens a window when a display exists."};
  app::AppOptions options;
  uint64_t seed = 0;
  cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 Hz step, as fast as possible");
  cli.add_option("--data-dir", options.dataDir, "Folder for saved preferences, screenshots and caches");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator (the same seed replays a game)");
  cli.add_option("--script", options.script, "Scenario script to play (\"-\" reads standard input)");
  bool scriptHelp = false;
  cli.add_flag("--script-help", scriptHelp, "List the commands of scenario scripts and exit");
  cli.add_option("--dump-on-exit", options.dumpOnExit, "Write the final state as JSON to this file");
  cli.add_option("--content", options.contentDir, "Folder of the game's content (art, sound, scenes)");
  cli.add_option("--frame-stats", options.frameStats,
                 "Write start-up time and each frame's work time as JSON to this file");
  cli.add_option("--set", options.settings, "Override a setting, key=value (repeatable)");
  cli.add_option("--record", options.record,
                 "Write the session, as it is played, as a scenario script that replays it (--headless --script FILE)");
  cli.set_version_flag("--version", std::string("dressup ") + DRESSUP_VERSION);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return 2;
  }
  if (scriptHelp) {
    std::fputs(app::ScriptHelp().c_str(), stdout);
    return 0;
  }
  if (*seedOpt) options.seed = seed;
  return app::RunGame(options);
}
