/*
 * Tests which URLs may leave the application and how the desktop opener hands them to an external
 * program. Open applies the scheme and character check first and starts a process only for a URL
 * that passes. Polling then notices when the process ends and logs a bad exit status, so failures
 * can show up at either step.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/desktop_url_opener.h"
#include "platform/recording_url_opener.h"
#include "platform_test_util.h"

using platform::DesktopUrlOpener;
using platform::RecordingUrlOpener;
using platform::UrlOpener;
using platformtest::PollUntil;
using platformtest::ReadFile;
using platformtest::TempDir;

namespace {

// The scheme is compared without regard to case, but it alone is not enough: "https:" without an
// address, a space, a line break or an overlong URL is refused too. A leading dash is refused,
// since a program could take such an argument for an option.
TEST(UrlOpenerTest, OnlyHttpsAndStoreDeepLinksAreAllowed) {
  const std::pair<std::string, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle", true},
      {"HTTPS://brindlewick.example.net/privacy", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://apps.apple.com/app/id5550000001", true},
      {"", false},
      {"http://promo.example.net/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.net", false},
      {"https:", false},
      {"https://x.example.net/a b", false},
      {"https://x.example.net/\n--help", false},
      {"-https://x", false},
      {"https://x.example.net/" + std::string(9000, 'a'), false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(UrlOpener::Allowed(url), allowed) << url;
}

TEST(UrlOpenerTest, RecordingOpenerRecordsRequestsAndLogsRefusals) {
  RecordingUrlOpener opener;
  engine::LogCapture log;
  EXPECT_TRUE(opener.Open("https://brindlewick.example.net/privacy"));
  EXPECT_FALSE(opener.Open(""));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // Refused URLs are recorded as requested but not as opened, so a test can tell a refused attempt
  // from no attempt at all.
  EXPECT_EQ(opener.Requested().size(), 3u);
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://brindlewick.example.net/privacy"});
  EXPECT_EQ(log.Count("URL refused"), 2);
}

// The desktop opener gets the URL as one argument, untouched: characters a shell would act on
// stay inert.
TEST(UrlOpenerTest, DesktopOpenerPassesTheUrlAsOneArgumentWithoutAShell) {
  TempDir dir;
  const auto record = dir / "args.txt";
  const auto marker = dir / "pwned";
  DesktopUrlOpener opener(platformtest::WriteRecorderScript(dir.Path(), record).string());
  // The space inside the command is written as %20 because a literal space would be refused before
  // reaching the opener. If a shell expanded the text, the recorded argument would differ from
  // tricky.
  const std::string tricky = "https://x.example.net/?a=$(touch%20" + marker.string() + ")&b=`id`;c='\"|";
  // One at a time: two openers running at once may write in either order.
  for (const std::string& url : {tricky, std::string("market://details?id=com.example.game")}) {
    ASSERT_TRUE(opener.Open(url));
    ASSERT_TRUE(PollUntil([&] { opener.Poll(); }, [&] { return opener.Running() == 0; }));
  }
  // An exact match on the recorded text shows that quotes, semicolons and dollar signs arrived
  // unchanged and that each URL was a single argument.
  EXPECT_EQ(ReadFile(record), tricky + "\nmarket://details?id=com.example.game\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(UrlOpenerTest, DesktopOpenerRefusesWithoutStartingAnything) {
  TempDir dir;
  const auto record = dir / "args.txt";
  DesktopUrlOpener opener(platformtest::WriteRecorderScript(dir.Path(), record).string());
  engine::LogCapture log;
  for (const char* url : {"", "file:///etc/passwd", "http://x.example.net", "--version"})
    EXPECT_FALSE(opener.Open(url)) << url;
  // No running process and no record file together show that the refusal came before the program
  // was started, not after it had run.
  EXPECT_EQ(opener.Running(), 0u);
  EXPECT_FALSE(std::filesystem::exists(record));
  EXPECT_EQ(log.Lines().size(), 4u);
}

// The two failures surface at different times. A program that cannot be started makes Open return
// false at once, while one that exits with status 4 did start, so Open returns true and the status
// is logged during a later Poll.
TEST(UrlOpenerTest, MissingOrFailingOpenerIsLoggedNotFatal) {
  engine::LogCapture log;
  DesktopUrlOpener missing("/nonexistent/opener-program");
  EXPECT_FALSE(missing.Open("https://x.example.net/"));
  EXPECT_EQ(log.Count("/nonexistent/opener-program"), 1);

  TempDir dir;
  DesktopUrlOpener failing(platformtest::WriteRecorderScript(dir.Path(), dir / "r.txt", 4).string());
  EXPECT_TRUE(failing.Open("https://x.example.net/"));
  ASSERT_TRUE(PollUntil([&] { failing.Poll(); }, [&] { return failing.Running() == 0; }));
  EXPECT_EQ(log.Count("exit status 4"), 1);
}

}  // namespace
