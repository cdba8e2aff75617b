/*
 * Checks where saved pictures end up, under which names, and how the outcome gets back to the
 * caller. PicturesDir picks a folder from user-dirs.dirs or HOME, and SaveImage copies a source
 * file into an album below the folder the saver was built with. Answers come through Poll, so the
 * tests poll until a callback ran or Pending is zero. The recording saver is held to the same
 * contract.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/file_name.h"
#include "platform/recording_gallery_saver.h"
#include "platform_test_util.h"

using platform::DesktopGallerySaver;
using platformtest::FakeEnv;
using platformtest::PollUntil;
using platformtest::ReadFile;
using platformtest::TempDir;
using platformtest::WriteFile;

namespace fs = std::filesystem;

namespace {
TEST(GallerySaverTest, PicturesFolderComesFromUserDirsElseHomePictures) {
  TempDir home;
  fs::create_directories(home / ".config");
  fs::create_directories(home / "cfg");
  const std::string h = home.Path().string();
  struct Case {
    const char* what;
    std::string userDirs;  // written to ~/.config/user-dirs.dirs ("" = no file)
    std::map<std::string, std::string> extraEnv;
    fs::path expected;
  };
  // A value counts only when it is quoted and starts with $HOME or a slash; other forms fall back
  // to Pictures in the home folder, as does a value that is the home folder itself. With
  // XDG_CONFIG_HOME set, the file is looked for there instead: cfg holds none, so Ignored must not
  // turn up.
  const Case cases[] = {
      {"no user-dirs file", "", {}, home / "Pictures"},
      {"$HOME relative",
       "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       {},
       home / "Bilder"},
      {"absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\n", {}, "/srv/photos"},
      {"escaped quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", {}, home / "My \"Pics\""},
      {"set to home means disabled", "XDG_PICTURES_DIR=\"$HOME/\"\n", {}, home / "Pictures"},
      {"unquoted is not the format", "XDG_PICTURES_DIR=$HOME/Other\n", {}, home / "Pictures"},
      {"relative is not the format", "XDG_PICTURES_DIR=\"Other\"\n", {}, home / "Pictures"},
      {"XDG_CONFIG_HOME elsewhere",
       "XDG_PICTURES_DIR=\"$HOME/Ignored\"\n",
       {{"XDG_CONFIG_HOME", h + "/cfg"}},
       home / "Pictures"},
  };
  for (const Case& c : cases) {
    // The rows share one home, so a file written for one row must not be read by the next.
    // Removing a file that isn't there does no harm.
    fs::remove(home / ".config" / "user-dirs.dirs");
    if (!c.userDirs.empty()) WriteFile(home / ".config" / "user-dirs.dirs", c.userDirs);
    auto env = c.extraEnv;
    env["HOME"] = h;
    EXPECT_EQ(DesktopGallerySaver::PicturesDir(FakeEnv(env)), c.expected) << c.what;
  }
}

TEST(GallerySaverTest, SavesIntoTheAlbumWithoutEverOverwriting) {
  TempDir dir;
  const auto source = dir / "Dressup Game Screenshot 0.png";
  WriteFile(source, "first");
  DesktopGallerySaver saver(dir / "Pictures");
  std::vector<std::string> saved;
  // All the saves are requested before the first Poll with the same album and name, so each has to
  // end up with a name of its own: My Art, then (2), (3) and (4).
  for (int i = 0; i < 3; ++i)
    saver.SaveImage(source.string(), "Lumivelle", "My Art", [&](bool ok, const std::string& path) {
      EXPECT_TRUE(ok);
      saved.push_back(path);
    });
  saver.SaveImage(source.string(), "Lumivelle", "My Art");  // no callback is fine
  // Waits for Pending instead of the size of saved, because the fourth save has no callback to
  // tell that it is done.
  ASSERT_TRUE(PollUntil([&] { saver.Poll(); }, [&] { return saver.Pending() == 0; }));
  const fs::path album = dir / "Pictures" / "Lumivelle";
  EXPECT_EQ(saved, (std::vector<std::string>{(album / "My Art.png").string(), (album / "My Art (2).png").string(),
                                             (album / "My Art (3).png").string()}));
  EXPECT_TRUE(fs::exists(album / "My Art (4).png"));
  EXPECT_EQ(ReadFile(album / "My Art (2).png"), "first");
  EXPECT_TRUE(fs::exists(source)) << "the original stays";
}

TEST(GallerySaverTest, HostileAlbumAndFileNamesStayInsideThePicturesFolder) {
  TempDir dir;
  const auto source = dir / "shot.png";
  WriteFile(source, "x");
  const fs::path root = dir / "Pictures";
  DesktopGallerySaver saver(root);
  struct Case {
    std::string album, name;
    fs::path expected;  // relative to root
  };
  // Separators and control characters become underscores, then leading dots and blanks go:
  // ../../etc turns into .._.._etc and then _.._etc. A name of dots alone leaves nothing, so Album
  // or Picture takes its place. The .png ending is added unless the name already ends like a
  // picture, so photo.jpg stays while v1.2 final gets it. The explicit length 6 keeps the zero
  // byte and what follows it in the string.
  const Case cases[] = {
      {"../../etc", "passwd", "_.._etc/passwd.png"},
      {"..", "..", "Album/Picture.png"},
      {"A/B", "x/../../y", "A_B/x_.._.._y.png"},
      {".hidden", "  .dots", "hidden/dots.png"},
      {"Album", "photo.jpg", "Album/photo.jpg"},
      {"Album", "v1.2 final", "Album/v1.2 final.png"},
      {std::string("nul\0in", 6), "tab\tname", "nul_in/tab_name.png"},
  };
  for (const Case& c : cases) {
    // New for each row, so the wait below can't be satisfied by the answer to an earlier save.
    std::optional<std::string> path;
    saver.SaveImage(source.string(), c.album, c.name, [&](bool ok, const std::string& p) {
      EXPECT_TRUE(ok);
      path = p;
    });
    ASSERT_TRUE(PollUntil([&] { saver.Poll(); }, [&] { return path.has_value(); }));
    EXPECT_EQ(*path, (root / c.expected).string()) << c.album << " / " << c.name;
  }
  EXPECT_FALSE(fs::exists(dir / "etc"));
}

TEST(GallerySaverTest, MissingSourceFailsWithOneLogLine) {
  TempDir dir;
  DesktopGallerySaver saver(dir / "Pictures");
  // Has to exist before SaveImage is called, so that the failure line is caught whenever the work
  // runs.
  engine::LogCapture log;
  std::optional<bool> ok;
  saver.SaveImage((dir / "missing.png").string(), "Lumivelle", "My Art", [&](bool o, const std::string&) { ok = o; });
  ASSERT_TRUE(PollUntil([&] { saver.Poll(); }, [&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok);
  EXPECT_EQ(log.Count("Gallery save failed"), 1);
  EXPECT_FALSE(fs::exists(dir / "Pictures" / "Lumivelle" / "My Art.png"));
}

TEST(GallerySaverTest, SanitisedNamesAreOneSafeComponent) {
  // The second argument, fb, replaces a name that has nothing left after cleaning, such as two
  // dots or only blanks. The limit is 200 bytes, not characters: in the last row 199 + 2 = 201
  // bytes is too long, and dropping the whole last character leaves 199.
  const std::pair<std::string, std::string> cases[] = {
      {"My Art", "My Art"},
      {"..", "fb"},
      {"", "fb"},
      {"   ", "fb"},
      {"a/b\\c", "a_b_c"},
      {"...x", "x"},
      {"trail  ", "trail"},
      {std::string(250, 'a'), std::string(200, 'a')},
      // 199 ASCII bytes then a 2-byte character: the cut does not split it.
      {std::string(199, 'a') + "\xC3\xA9", std::string(199, 'a')},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::SanitiseFileName(in, "fb"), out) << in;
}

TEST(GallerySaverTest, RecordingSaverRecordsAndAnswersOnPoll) {
  platform::RecordingGallerySaver saver;
  std::optional<bool> ok;
  saver.SaveImage("/data/Dressup Game Screenshot 0.png", "Lumivelle", "My Art",
                  [&](bool o, const std::string&) { ok = o; });
  // Tests whether there is an answer at all, not its value: nothing may be reported before Poll.
  EXPECT_FALSE(ok);
  saver.Poll();
  // True only if an answer came and it was a success; an empty optional does not equal true.
  EXPECT_EQ(ok, true);
  ASSERT_EQ(saver.Requests().size(), 1u);
  EXPECT_EQ(saver.Requests()[0].album, "Lumivelle");
  EXPECT_EQ(saver.Requests()[0].fileName, "My Art");
}

}  // namespace
