// Values that grow without bound stay inside their boxes on one line: coin balances in every
// coin badge (the font shrinks, the number stays whole) and long names in the name field
// (one line, cut at the field, the caret end on show while typing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backend/sdl/rgba_image.h"
#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

constexpr int kSmallestReadableFont = 12;

// The layout entry whose path ends with `suffix` in a dump file; null when there is none.
json Entry(const fs::path& dumpFile, const std::string& suffix) {
  std::ifstream in(dumpFile);
  if (!in) return nullptr;
  json dump;
  in >> dump;
  for (const json& o : dump["layout"]["objects"]) {
    const std::string path = o["path"];
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
      json found = o;
      found["text"] = dump["texts"].value(path, "");
      return found;
    }
  }
  return nullptr;
}

void ExpectOneLineInside(const json& e, const std::string& what) {
  ASSERT_FALSE(e.is_null()) << what;
  EXPECT_EQ(e["lines"], 1) << what << ": " << e.dump();
  EXPECT_FALSE(e["overflows"].get<bool>()) << what << ": " << e.dump();
  EXPECT_GE(e["fontSize"].get<int>(), kSmallestReadableFont) << what;
}

TEST(LongValuesLayout, CoinBalancesStayWholeOnOneLineInsideEveryBadge) {
  struct Badge {
    const char* dump;
    const char* path;
  };
  const Badge badges[] = {{"menu", "mainmenuPanel/CoinBar/cashHolder"},
                          {"store", "storePanel/Frame/balanceText"},
                          {"match", "mainControlsPanel/CoinBadge/coinText"}};
  for (const char* balance : {"99999", "123456", "2147483647"}) {
    TempDir data, out;
    const fs::path dir = out.Path();
    const std::string script = std::string("ads * * fill off\n") + kPastFirstRun + "pref-set TipPanel int 1\n" +
                               "pref-set PlayerName string Mia\npref-set TotalCash int " + balance +
                               "\nload Menu\nwait-scene Menu 10\nwait 1\ndump " + (dir / "menu.json").string() +
                               "\ntap OpenStore\nwait 1\ndump " + (dir / "store.json").string() +
                               "\ntap StoreOff\nload City\nwait-scene City 10\nframes 10\ndump " +
                               (dir / "match.json").string() + "\nquit\n";
    auto r = RunScenario(script, data.Path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const Badge& b : badges) {
      const json e = Entry(dir / (std::string(b.dump) + ".json"), b.path);
      const std::string what = std::string(b.path) + " at " + balance;
      ExpectOneLineInside(e, what);
      if (!e.is_null()) {
        EXPECT_EQ(e["text"], balance) << what << ": the number is shown whole";
      }
    }
  }
}

TEST(LongValuesLayout, ALongNameStaysOnOneLineInsideTheNameField) {
  const std::string word = "Wolfeschlegelsteinhausen ";
  std::string eighty, huge;
  while (eighty.size() < 80) eighty += word;
  eighty.pop_back();  // a script line's trailing space is not part of it
  while (huge.size() < 5000) huge += word;
  TempDir data, out;
  const fs::path dir = out.Path();
  // A short name, a long one set while the field is not focused, and a huge one typed after it.
  const std::string script = "wait-scene TutorialMenu 10\nframes 30\ntype playerName Mia\nframes 3\nshot " +
                             (dir / "short.png").string() + "\ntype playerName " + eighty + "\nframes 3\nshot " +
                             (dir / "long.png").string() + "\ndump " + (dir / "long.json").string() +
                             "\ntap playerName\ninput text \"" + huge + "\"\nframes 3\nshot " +
                             (dir / "typed.png").string() + "\ndump " + (dir / "typed.json").string() + "\nquit\n";
  auto r = RunScenario(script, data.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* dump : {"long.json", "typed.json"}) ExpectOneLineInside(Entry(dir / dump, "/playerName/Text"), dump);
  const json field = Entry(dir / "typed.json", "/playerName");
  ASSERT_FALSE(field.is_null());
  EXPECT_EQ(Entry(dir / "typed.json", "/playerName/Text")["text"].get<std::string>().size(),
            eighty.size() + huge.size() + 1)
      << "what is typed is kept whole (and the caret follows it)";

  // Nothing of the name is drawn outside the field: around it, the screen is as with a short name.
  const auto shortShot = backend::LoadRgbaImage((dir / "short.png").string());
  if (!shortShot) GTEST_SKIP() << "no renderer for screenshots on this build";
  const float fx = field["rect"][0], fy = field["rect"][1], fw = field["rect"][2], fh = field["rect"][3];
  for (const char* shot : {"long.png", "typed.png"}) {
    const auto longShot = backend::LoadRgbaImage((dir / shot).string());
    ASSERT_TRUE(longShot) << shot;
    int changed = 0;
    for (int y = 0; y < shortShot->h; ++y)
      for (int x = 0; x < shortShot->w; ++x) {
        if (x >= fx && x < fx + fw && y >= fy && y < fy + fh) continue;
        const backend::Rgba a = shortShot->At(x, y), b = longShot->At(x, y);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
      }
    EXPECT_EQ(changed, 0) << shot << ": pixels changed outside the name field";
  }
}

}  // namespace
