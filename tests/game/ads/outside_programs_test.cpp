// Headless runs (tests, tools, replays) start no program on the desktop: the privacy page and
// a shared photo go to the recording stand-ins, which the dump shows, and a share answers the
// same whatever the desktop's opener would have done.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using testsupport::RunScenario;
using testsupport::TempDir;

// An opener on PATH ahead of the real one that notes each call in a file and fails, so a run
// that started it would show it twice: the note, and a share answered "NotShared".
class OpenerStub {
 public:
  OpenerStub() : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const fs::path program = fs::path(dir.Path()) / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" >> '" << Calls() << "'\nexit 1\n";
    chmod(program.c_str(), 0755);
    setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
  }
  ~OpenerStub() { setenv("PATH", oldPath.c_str(), 1); }
  std::string Calls() const { return dir.Path() + "/calls.txt"; }

 private:
  TempDir dir;
  std::string oldPath;
};

TEST(OutsidePrograms, AHeadlessRunRecordsThePrivacyPageAndASharedPhotoAndStartsNothing) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> opened;
    size_t shares;
  };
  const Case cases[] = {
      {"the privacy page from the menu",
       std::string(testsupport::kMenuWithoutAds) + "tap \"Privacy\"\nframes 3\n",
       {"https://brindlewick.example.net/privacy"},
       0},
      {"a photo shared from the result",
       std::string(testsupport::kCityMatchToResult) + testsupport::kCaptureIntoViewer +
           "tap ShareScreenshot\nframes 3\n",
       {},
       1},
  };
  for (const Case& c : cases) {
    OpenerStub stub;
    TempDir dir;
    auto r = RunScenario(c.script, dir.Path());
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.output;
    EXPECT_FALSE(fs::exists(stub.Calls())) << c.what << ": the desktop's opener ran";
    EXPECT_EQ(r.dump["services"]["openedUrls"].get<std::vector<std::string>>(), c.opened) << c.what;
    EXPECT_EQ(r.dump["services"]["shares"].size(), c.shares) << c.what;
    if (c.shares == 0) continue;
    EXPECT_NE(r.output.find("Share result: Shared, selected app: RecordingShare"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / "shared")) << "the desktop's share folder";
  }
}

}  // namespace
