// Damaged pictures and fonts in the content: each problem is one log line, whatever draws or
// measures with the file (the off-screen renderer of a shot, the layout of a dump), and no
// library's own message beside it; a button whose word is part of its damaged picture draws
// the word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/content.h"
#include "support/program_run.h"
#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using testsupport::RunScenario;
using testsupport::TempDir;

int LinesWith(const std::string& output, const std::string& part) {
  int n = 0;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

TEST(DamagedContent, EachDamagedPictureOrFontIsOneLineAndPlayStillSaysPlay) {
  const std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(fontFile)) GTEST_SKIP() << "the DejaVu font is not installed (Debian: fonts-dejavu-core)";
  struct Case {
    const char* what;
    std::string file;     // content-relative
    std::string bytes;    // what it holds instead
    std::string line;     // the one line about it
    std::string expects;  // script lines that check the screen
  };
  const std::string play = testsupport::ReadFile(engine::ContentPath("art/ui/btn_play.png"));
  std::string store = testsupport::ReadFile(engine::ContentPath("art/ui/btn_store.png"));
  store[store.size() / 2] = static_cast<char>(store[store.size() / 2] ^ 0x5a);
  const Case cases[] = {
      {"the PLAY picture cut short", "art/ui/btn_play.png", play.substr(0, play.size() / 2),
       "Menu art: cannot use the picture 'art/ui/btn_play.png'", "expect-text PlayBtn/Label PLAY\n"},
      {"a picture with a changed byte", "art/ui/btn_store.png", store,
       "renderer: cannot load image 'art/ui/btn_store.png': damaged picture", ""},
      {"the label font cut short", "fonts/DejaVuSans.ttf", testsupport::ReadFile(fontFile).substr(0, 4000),
       "renderer: cannot use the font file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PatchedContent content({{c.file, c.bytes}});
    TempDir dir, work;
    auto r = RunScenario(std::string(testsupport::kPastFirstRun) + "load Menu\nwait-scene Menu 5\nframes 3\n" +
                             c.expects + "shot " + work.Path() + "/menu.png\n",
                         dir.Path(), 1, {"--content", content.Path()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(LinesWith(r.output, c.line), 1) << r.output;
    EXPECT_EQ(LinesWith(r.output, "libpng"), 0) << r.output;
    EXPECT_EQ(LinesWith(r.output, fs::path(c.file).filename().string()), 1) << r.output;
  }
}

}  // namespace
