// Which gallery saver a run gets, and whether its background file work is deterministic: only
// the window on the player's own data folder copies into the user's pictures folder; headless
// runs and runs on a named data folder keep their copies in "<data>/Pictures"; headless runs
// record links and shares instead of starting the desktop's opener.
#include "game/screenshots/configured_services.h"

#include <gtest/gtest.h>

#include "engine/data_image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "platform/background_jobs.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/desktop_share_sheet.h"
#include "platform/desktop_url_opener.h"
#include "platform/recording_gallery_saver.h"
#include "platform/recording_share_sheet.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"
#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using game::AppServices;
using game::RunMode;

TEST(ConfiguredServicesTest, ThePicturesFolderFollowsTheRunAndTheSettings) {
  testsupport::TempDir dir;
  const fs::path data = fs::path(dir.Path()) / "data";
  const fs::path own = data / "Pictures";
  const fs::path user = platform::DesktopGallerySaver::PicturesDir(platform::SystemEnvironment());
  const fs::path chosen = fs::path(dir.Path()) / "chosen";
  struct Case {
    const char* what;
    RunMode mode;
    std::vector<std::string> settings;
    fs::path expected;        // the desktop saver's folder; empty: the recording saver
    const char* logged = "";  // a line the run must log
  };
  const Case cases[] = {
      {"window on the player's folder", {false, true}, {}, user},
      {"window on a named folder", {false, false}, {}, own},
      {"headless on a named folder", {true, false}, {}, own},
      {"headless on the default folder (the demo)", {true, true}, {}, own},
      {"a chosen absolute folder wins", {true, false}, {"picturesDir=" + chosen.string()}, chosen},
      {"a chosen folder wins in the window too", {false, true}, {"picturesDir=" + chosen.string()}, chosen},
      {"a relative choice is refused, headless",
       {true, false},
       {"picturesDir=pics"},
       own,
       "picturesDir must be an absolute path; using the data folder's Pictures"},
      {"a relative choice is refused, window",
       {false, true},
       {"picturesDir=pics"},
       user,
       "picturesDir must be an absolute path; using the user's pictures folder"},
      {"recording wins over everything", {false, true}, {"gallerySaver=record", "picturesDir=" + chosen.string()}, {}},
  };
  for (const Case& c : cases) {
    platform::Services::Reset();
    engine::World world;
    engine::LogCapture logs;
    {
      AppServices services(data, c.settings, c.mode);
      platform::GallerySaver& saver = platform::Services::GetGallerySaver();
      if (c.expected.empty()) {
        EXPECT_NE(dynamic_cast<platform::RecordingGallerySaver*>(&saver), nullptr) << c.what;
      } else {
        auto* desktop = dynamic_cast<platform::DesktopGallerySaver*>(&saver);
        ASSERT_NE(desktop, nullptr) << c.what;
        EXPECT_EQ(desktop->Root(), c.expected) << c.what;
      }
      if (*c.logged) {
        EXPECT_EQ(logs.Count(c.logged), 1) << c.what;
      }
      // Headless runs wait for background file work at the frame that polls it; the window never.
      EXPECT_EQ(platform::BackgroundJobs::FinishBeforePoll(), c.mode.headless) << c.what;
    }
    EXPECT_FALSE(platform::BackgroundJobs::FinishBeforePoll()) << c.what << ": the mode ends with the run";
  }
  platform::Services::Reset();
  engine::SetDataImageFolder({});
}

TEST(ConfiguredServicesTest, HeadlessRunsRecordLinksAndSharesWhileTheWindowKeepsTheDesktopOnes) {
  testsupport::TempDir dir;
  struct Case {
    const char* what;
    RunMode mode;
    std::vector<std::string> settings;
    bool records;
  };
  const Case cases[] = {
      {"window on the player's folder", {false, true}, {}, false},
      {"window on a named folder", {false, false}, {}, false},
      {"headless on a named folder", {true, false}, {}, true},
      {"headless on the default folder (the demo)", {true, true}, {}, true},
      {"window told to record", {false, true}, {"urlOpener=record", "shareSheet=record"}, true},
  };
  for (const Case& c : cases) {
    platform::Services::Reset();
    engine::World world;
    AppServices services(fs::path(dir.Path()) / "data", c.settings, c.mode);
    platform::UrlOpener& opener = platform::Services::GetUrlOpener();
    platform::ShareSheet& sheet = platform::Services::GetShareSheet();
    EXPECT_EQ(dynamic_cast<platform::RecordingUrlOpener*>(&opener) != nullptr, c.records) << c.what;
    EXPECT_EQ(dynamic_cast<platform::DesktopUrlOpener*>(&opener) != nullptr, !c.records) << c.what;
    EXPECT_EQ(dynamic_cast<platform::RecordingShareSheet*>(&sheet) != nullptr, c.records) << c.what;
    EXPECT_EQ(dynamic_cast<platform::DesktopShareSheet*>(&sheet) != nullptr, !c.records) << c.what;
  }
  platform::Services::Reset();
  engine::SetDataImageFolder({});
}

TEST(ConfiguredServicesTest, TheDataFolderPicturesAreAbsoluteOrNothing) {
  EXPECT_EQ(game::DataFolderPictures("/srv/data"), fs::path("/srv/data/Pictures"));
  EXPECT_EQ(game::DataFolderPictures("rel"), fs::current_path() / "rel" / "Pictures");
  // No data folder: no folder at all, so a save fails with a log line instead of going home.
  EXPECT_TRUE(game::DataFolderPictures("").empty());
}

}  // namespace
