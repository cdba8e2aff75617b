/*
 * Tests sharing a screenshot, both through the desktop sheet and through a recording one. The
 * desktop sheet copies the file into its own folder, writes a text note beside it and starts an
 * opener program on the copy. Either way the outcome reaches the callback from Poll, so a test
 * shares, polls and then inspects the answer.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/desktop_share_sheet.h"
#include "platform/recording_share_sheet.h"
#include "platform_test_util.h"

using platform::DesktopShareSheet;
using platform::ShareOutcome;
using platform::ShareRequest;
using platformtest::PollUntil;
using platformtest::ReadFile;
using platformtest::TempDir;
using platformtest::WriteFile;

namespace {

// Holds the callback's two arguments. Tests wrap it in an optional, so an empty one means no
// answer has come yet.
struct Answer {
  ShareOutcome outcome;
  std::string app;
};

// Only the path varies between tests. The file is not looked at here, so a path that does not
// exist can be used to provoke a failure.
ShareRequest Screenshot(const std::filesystem::path& file) {
  ShareRequest r;
  r.filePath = file.string();
  r.subject = "Fashion Game";
  r.text = "Playing this amazing fashion game. Try it now!";
  r.url = "https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle";
  return r;
}

TEST(ShareSheetTest, DesktopCopiesIntoTheShareFolderAndOpensTheCopy) {
  TempDir dir;
  const auto source = dir / "Dressup Game Screenshot 2.png";
  WriteFile(source, "png bytes");
  const auto record = dir / "opened.txt";
  DesktopShareSheet sheet(dir / "shared", platformtest::WriteRecorderScript(dir.Path(), record).string());

  std::optional<Answer> got;
  sheet.Share(Screenshot(source), [&](ShareOutcome o, const std::string& app) { got = Answer{o, app}; });
  EXPECT_FALSE(got) << "outcomes come from Poll";
  // The opener is a separate process that needs time to finish, so a single Poll might find it
  // still running.
  ASSERT_TRUE(PollUntil([&] { sheet.Poll(); }, [&] { return got.has_value(); }));
  EXPECT_EQ(got->outcome, ShareOutcome::Shared);
  // The reported app is the file name of the opener program, here the recorder script.
  EXPECT_EQ(got->app, "opener0.sh");

  const auto copy = dir / "shared" / "Dressup Game Screenshot 2.png";
  EXPECT_EQ(ReadFile(copy), "png bytes");
  EXPECT_TRUE(std::filesystem::exists(source)) << "the original stays";
  // The note takes the copy's name with a .txt extension and carries the subject and link, which
  // the opened image alone would not convey.
  const std::string note = ReadFile(dir / "shared" / "Dressup Game Screenshot 2.txt");
  EXPECT_NE(note.find("Fashion Game"), std::string::npos);
  EXPECT_NE(note.find("id=com.stylestudio.dressupbattle"), std::string::npos);
  // The opener receives a file URL and not a plain path, so each space in the name arrives as %20
  // while the slashes stay.
  EXPECT_EQ(ReadFile(record), "file://" + (dir / "shared").string() + "/Dressup%20Game%20Screenshot%202.png\n");
  EXPECT_EQ(sheet.Pending(), 0u);
}

TEST(ShareSheetTest, DesktopReportsNotSharedHonestly) {
  TempDir dir;
  const auto source = dir / "shot.png";
  WriteFile(source, "x");
  // Each case fails at a different stage: the source cannot be copied, the opener starts but exits
  // with status 3, or the opener cannot be started. All three must still answer through the
  // callback, otherwise a caller would wait without end.
  struct Case {
    const char* what;
    std::string file;
    std::string program;
    const char* logPart;
  };
  const Case cases[] = {
      {"file missing (no screenshot numbered -1)", (dir / "Dressup Game Screenshot -1.png").string(),
       platformtest::WriteRecorderScript(dir.Path(), dir / "r.txt").string(), "Share failed"},
      {"opener fails", source.string(), platformtest::WriteRecorderScript(dir.Path(), dir / "r.txt", 3).string(),
       "status 3"},
      {"no opener installed", source.string(), "/nonexistent/opener", "/nonexistent/opener"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps the expected count of one from including messages of
    // earlier cases.
    engine::LogCapture log;
    DesktopShareSheet sheet(dir / "shared", c.program);
    std::optional<Answer> got;
    ShareRequest request = Screenshot(c.file);
    sheet.Share(request, [&](ShareOutcome o, const std::string& app) { got = Answer{o, app}; });
    ASSERT_TRUE(PollUntil([&] { sheet.Poll(); }, [&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, ShareOutcome::NotShared);
    EXPECT_EQ(log.Count(c.logPart), 1);
  }
}

TEST(ShareSheetTest, RecordingSheetRecordsAndAnswersOnPoll) {
  platform::RecordingShareSheet sheet;
  // The answer is scripted before Share is called; the sheet keeps the request for inspection and
  // hands out this outcome and app name on the next Poll.
  sheet.SetAnswer(ShareOutcome::Unknown, "Mail");
  std::vector<std::string> answers;
  sheet.Share(Screenshot("/data/a.png"), [&](ShareOutcome o, const std::string& app) {
    answers.push_back(std::string(platform::ShareOutcomeName(o)) + "/" + app);
  });
  EXPECT_TRUE(answers.empty());
  sheet.Poll();
  EXPECT_EQ(answers, std::vector<std::string>{"Unknown/Mail"});
  ASSERT_EQ(sheet.Requests().size(), 1u);
  EXPECT_EQ(sheet.Requests()[0].filePath, "/data/a.png");
  EXPECT_EQ(sheet.Requests()[0].text, "Playing this amazing fashion game. Try it now!");
}

TEST(ShareSheetTest, OutcomeNames) {
  EXPECT_EQ(platform::ShareOutcomeName(ShareOutcome::Shared), "Shared");
  EXPECT_EQ(platform::ShareOutcomeName(ShareOutcome::NotShared), "NotShared");
  EXPECT_EQ(platform::ShareOutcomeName(ShareOutcome::Unknown), "Unknown");
}

}  // namespace
