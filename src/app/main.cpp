// dressup: the fashion battle game. Opens the window, or runs headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/game_app.h"

namespace {

// Why: a --help or a summary sent to a full disk or a closed pipe must not look like success.
// Returns `code`, or 1 (with one line on stderr) when standard output could not be written.
int CheckedOutput(int code) {
  // std::cout and stdout each keep their own error state, so both are flushed and tested. ferror
  // stays set after a failed write, so output lost long before this last flush is noticed too.
  std::cout.flush();
  // Cleared so the message can't show a leftover errno. If the write failed before this flush,
  // errno may stay 0 and the text falls back to "write error".
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good()) return code;
  const int why = errno;
  std::fprintf(stderr, "dressup: cannot write to standard output: %s\n", why ? std::strerror(why) : "write error");
  return 1;
}

int Run(int argc, char** argv) {
  CLI::App cli{
      "Dress-up battle game. It opens a window when a display exists (a --script plays in it first, then the "
      "player goes on); with --headless, or without a display, it plays the --script, or else a short demo game, "
      "and exits."};
  app::AppOptions options;
  // Kept apart from options.seed because 0 is a valid seed: whether --seed was given has to be
  // known separately from its value.
  uint64_t seed = 0;
  cli.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 Hz step, as fast as possible");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for saved preferences, screenshots and caches (default: $XDG_DATA_HOME/dressup, else "
                 "~/.local/share/dressup)")
      ->type_name("DIR");
  auto* seedOpt =
      cli.add_option("--seed", seed, "Seed of the random generator (the same seed replays a game)")->type_name("N");
  cli.add_option("--script", options.script, "Scenario script to play (\"-\" reads standard input)")->type_name("FILE");
  bool scriptHelp = false;
  cli.add_flag("--script-help", scriptHelp, "List the commands of scenario scripts and exit");
  cli.add_option("--dump-on-exit", options.dumpOnExit, "Write the final state as JSON to FILE")->type_name("FILE");
  cli.add_option("--content", options.contentDir, "Folder of the game's content (art, sound, scenes)")
      ->type_name("DIR");
  cli.add_option("--frame-stats", options.frameStats,
                 "Write the start-up time and each frame's work time as JSON to FILE")
      ->type_name("FILE");
  cli.add_option("--set", options.settings, "Override a setting of content/config/settings.json (repeatable)")
      ->type_name("KEY=VALUE");
  cli.add_option(
         "--record", options.record,
         "Write the session, as it is played, to FILE as a scenario script (replay it with --headless --script)")
      ->type_name("FILE");
  // CLI11 reads an empty string from a check as success and any other text as the error to show.
  // The parsed numbers are dropped here and read again after parsing.
  auto pixelSize = [](const std::string& v) {
    int w = 0, h = 0;
    return app::ParseShotSize(v, w, h) ? std::string() : "expected WIDTHxHEIGHT from 1x1 to 4320x7680";
  };
  std::string shotSize;
  cli.add_option("--shot-size", shotSize,
                 "Headless: draw the frames of shot commands at this size (default 540x960, the design screen; "
                 "1080x1920 draws them twice as large)")
      ->type_name("WxH")
      ->check(pixelSize);
  std::string windowSize;
  cli.add_option("--window-size", windowSize,
                 "Open the window at this size in pixels (default 540x960, smaller on short screens)")
      ->type_name("WxH")
      ->check(pixelSize);
  cli.set_version_flag("--version", std::string("dressup ") + DRESSUP_VERSION);
  cli.footer(
      "Exit status:\n"
      "  0  the game or the script ended normally\n"
      "  1  an expectation of the script failed, or standard output could not be written\n"
      "  2  a bad command line or script\n"
      "  3  another copy of the game is already running with the same data folder (one copy at a time keeps a "
      "folder's saved state whole)");
  // CLI11 throws Success for --help and --version, and Success derives from ParseError, so it has
  // to be caught first or asking for help would end with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own return value is a CLI11 code, so the documented 2
    // is returned instead.
    cli.exit(e);
    return 2;
  }
  // An empty dataDir means the user's own data folder, so an explicit empty value, as from an
  // unset shell variable, is refused rather than run on real saves.
  if (cli.count("--data-dir") && options.dataDir.empty()) {
    std::fputs("dressup: --data-dir needs a folder name (it was empty)\n", stderr);
    return 2;
  }
  if (scriptHelp) {
    std::fputs(app::ScriptHelp().c_str(), stdout);
    return 0;
  }
  if (*seedOpt) options.seed = seed;
  // The results can be ignored because the check has already accepted both texts. Without the
  // option, the defaults in AppOptions stand.
  if (!shotSize.empty()) app::ParseShotSize(shotSize, options.shotWidth, options.shotHeight);
  if (!windowSize.empty()) app::ParseShotSize(windowSize, options.windowWidth, options.windowHeight);
  return app::RunGame(options);
}

}  // namespace

// Run returns before CheckedOutput flushes, so help and script output are covered by the check as
// well.
int main(int argc, char** argv) { return CheckedOutput(Run(argc, argv)); }
