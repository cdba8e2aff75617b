// Sharing by the count of PNG files: the file one below the count, nothing for a number that
// has no file, and the one result callback that logs the share sheet's answer.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/screenshots/screenshot_files.h"
#include "game/screenshots/screenshot_share.h"
#include "platform/recording_share_sheet.h"
#include "screens_fixture.h"

namespace {
namespace fs = std::filesystem;
using game::ScreenshotFiles;
using game::ScreenshotShare;

// Shares screenshots from a temporary folder through a sheet that records requests and gives a
// prepared answer. SetUp builds the world first, because its constructor resets the platform
// services, and then hands the sheet over, keeping a plain pointer for the tests. Tests place
// files, call ShareNewest and compare the requests and log lines. The world is declared after the
// folder and so is destroyed before it.
class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services = std::make_unique<screenstest::ServicesWorld>(dir.Path());
    auto s = std::make_unique<platform::RecordingShareSheet>();
    sheet = s.get();
    platform::Services::SetShareSheet(std::move(s));
  }
  testsupport::TempDir dir;
  std::unique_ptr<screenstest::ServicesWorld> services;
  platform::RecordingShareSheet* sheet = nullptr;
};

TEST_F(ShareTest, AnEmptyFolderSharesNothingAndSaysSoOnce) {
  engine::LogCapture logs;
  // With no PNG files the number is 0 - 1 = -1, a name that no file has.
  EXPECT_FALSE(ScreenshotShare::ShareNewest());
  EXPECT_TRUE(sheet->Requests().empty());
  EXPECT_EQ(logs.Count("Share: no screenshot 'Dressup Game Screenshot -1.png' to share"), 1);
  EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST_F(ShareTest, ALinkUnderAScreenshotsNameIsNotShared) {
  testsupport::TempDir outside;
  const fs::path secret = fs::path(outside.Path()) / "secret.png";
  screenstest::WritePng(secret);
  screenstest::WritePng(fs::path(dir.Path()) / "plain.png");  // one PNG file: the share picks number 0
  fs::create_symlink(secret, fs::path(dir.Path()) / ScreenshotFiles::FileName(0));
  engine::LogCapture logs;
  EXPECT_FALSE(ScreenshotShare::ShareNewest());
  EXPECT_TRUE(sheet->Requests().empty());
  // The count stays at 1 although two names end in .png: the link is not counted either.
  EXPECT_EQ(logs.Count("Share: no screenshot 'Dressup Game Screenshot 0.png' to share (1 PNG files"), 1);
}

TEST_F(ShareTest, TheSheetsAnswerIsLoggedWithTheChosenTarget) {
  screenstest::WritePng(fs::path(dir.Path()) / ScreenshotFiles::FileName(0));
  struct Case {
    platform::ShareOutcome outcome;
    std::string app;
    std::string line;
  };
  // The last case has a line break in the target's name; it must come out as a space, so one
  // answer stays one log line.
  const std::vector<Case> cases = {
      {platform::ShareOutcome::Shared, "Mail", "Share result: Shared, selected app: Mail"},
      {platform::ShareOutcome::NotShared, "", "Share result: NotShared, selected app: "},
      {platform::ShareOutcome::Unknown, "Chat\nInjected: line",
       "Share result: Unknown, selected app: Chat Injected: line"},
  };
  for (const Case& c : cases) {
    sheet->SetAnswer(c.outcome, c.app);
    // A fresh capture per round, so the count of lines starts again from 0.
    engine::LogCapture logs;
    ASSERT_TRUE(ScreenshotShare::ShareNewest());
    services->Frames(2);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0], c.line);
  }
  // The sheet is kept across the rounds and has recorded all three requests.
  EXPECT_EQ(sheet->Requests().size(), 3u);
  // Both calls must return the same object, not a new callback for each share.
  EXPECT_EQ(&ScreenshotShare::ResultCallback(), &ScreenshotShare::ResultCallback());
}

TEST_F(ShareTest, TheStoreAddressCarriesTheRunningApplicationsIdentifier) {
  platform::Services::GetSettings().Set("appIdentifier", "com.example.other_build");
  EXPECT_EQ(ScreenshotShare::RequestFor("/x.png").url,
            "https://play.google.com/store/apps/details?id=com.example.other_build");
  // Unescaped, the & would end the id and begin another query parameter. The space becomes %20, &
  // becomes %26 and = becomes %3D.
  platform::Services::GetSettings().Set("appIdentifier", "odd id&x=1");
  EXPECT_EQ(ScreenshotShare::RequestFor("/x.png").url,
            "https://play.google.com/store/apps/details?id=odd%20id%26x%3D1");
}

}  // namespace
