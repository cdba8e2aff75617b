// A second copy of the game started from the desktop, with the data folder of a running
// copy: the window it would open is a message box saying the folder is in use, and once the
// player answers it the copy ends with its own exit code. (SDL draws the box with the X
// server's core fonts: Debian's xfonts-base.)
#ifdef DRESSUP_HAVE_SDL
#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/scenario.h"
#include "support/virtual_display.h"

namespace {

TEST(SecondCopy, FromTheDesktopItSaysSoInAMessageBoxAndEnds) {
  const std::string xdotool = testsupport::FindOnPath("xdotool");
  const std::string python = testsupport::FindOnPath("python3");
  if (testsupport::VirtualDisplay::Server().empty() || xdotool.empty() || python.empty() ||
      testsupport::FindOnPath("xwininfo").empty())
    GTEST_SKIP() << "needs Xvfb, xdotool, xwininfo and python3 (Debian: apt-get install xvfb xdotool x11-utils "
                    "python3)";
  testsupport::TempDir dir, work;
  testsupport::BackgroundGame first("frames 2\necho READY\nload Menu\nwait 86400\n", dir.Path());
  ASSERT_TRUE(first.WaitForLine("READY")) << first.Output();
  const testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << display.Why();
  auto second = testsupport::RunProgram(
      {python, std::string(DRESSUP_TEST_DIR) + "/window/message_box_driver.py", DRESSUP_BINARY, dir.Path()},
      display.Environment(), work.Path() + "/driver.txt", std::chrono::seconds(120));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("message box: Style Duel\n"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("exit code: 3\n"), std::string::npos) << second.output;  // folder in use
  EXPECT_NE(second.output.find("dressup: the game is already running with the data folder " + dir.Path()),
            std::string::npos)
      << second.output;
}

}  // namespace
#endif
