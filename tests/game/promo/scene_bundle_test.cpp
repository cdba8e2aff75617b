/*
 * Builds archives in memory with SceneBundleWriter, decodes them with SceneBundle::Decode and
 * checks either the contents or the reason for refusal. Rejection cases vary one thing, such as an
 * added entry, a cut or a manifest field, and look for a fragment of the error text, so each
 * refusal is tied to its own rule. The BundleFolder tests go through the disk: ExtractTo writes a
 * decoded bundle below a folder, and PackFolder turns a folder into bundle bytes.
 */
#include "game/promo/scene_bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/promo/scene_bundle_writer.h"

namespace game::promo {
namespace {

namespace fs = std::filesystem;
using Format = SceneBundleWriter::Format;

// A writer holding a valid two-scene bundle, to which a case adds its own entries.
SceneBundleWriter ValidBundle(Format format = Format::Zip) {
  SceneBundleWriter w(format);
  w.AddFile("manifest.json", BundleManifestJson({"scenes/Alpha.json", "scenes/Beta.json"}));
  // Folder entries are accepted but are not files of the bundle: File("scenes") gives null and
  // FilePaths leaves it out.
  w.AddDirectory("scenes/");
  w.AddFile("scenes/Alpha.json", R"({"objects": []})");
  w.AddFile("scenes/Beta.json", R"({"objects": [1]})");
  w.AddFile("art/pic.png", std::string("\x89PNG\r\n\x1a\n", 8));
  return w;
}

// A failed Finish is recorded as a test failure and yields an empty string, so the caller carries
// on without touching an empty optional.
std::string Bytes(const SceneBundleWriter& w) {
  std::string error;
  auto bytes = w.Finish(&error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or("");
}

// Returns the error text, or "accepted" if decoding succeeded. No expected fragment occurs in that
// word, so an accepted bundle fails the caller's search. It also holds every message to the common
// prefix and a single line.
std::string Rejection(std::string_view bytes, const BundleLimits& limits = {}) {
  std::string error;
  const auto bundle = SceneBundle::Decode(bytes, &error, limits);
  if (bundle) return "accepted";
  EXPECT_EQ(error.rfind("Scene bundle rejected: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  return error;
}

TEST(SceneBundle, DecodesZipAndTarBundles) {
  for (Format format : {Format::Zip, Format::Tar}) {
    std::string error;
    const auto bundle = SceneBundle::Decode(Bytes(ValidBundle(format)), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->SceneNames(), (std::vector<std::string>{"Alpha", "Beta"}));
    ASSERT_NE(bundle->File("scenes/Beta.json"), nullptr);
    EXPECT_EQ(*bundle->File("scenes/Beta.json"), R"({"objects": [1]})");
    EXPECT_EQ(bundle->File("art/pic.png")->size(), 8u);
    EXPECT_EQ(bundle->File("scenes"), nullptr);
    // The paths come back sorted: manifest.json was added first, yet art/pic.png leads.
    EXPECT_EQ(bundle->FilePaths(),
              (std::vector<std::string>{"art/pic.png", "manifest.json", "scenes/Alpha.json", "scenes/Beta.json"}));
  }
}

TEST(SceneBundle, LeadingDotSlashIsTheSameFile) {
  SceneBundleWriter w(Format::Tar);
  // This entry names the archive's own root. It must be passed over, even though an empty or '.'
  // part inside a path is otherwise a reason to refuse.
  w.AddDirectory("./");
  w.AddFile("./manifest.json", BundleManifestJson({"scenes/Room.json"}));
  w.AddFile("./scenes/Room.json", "{}");
  const auto bundle = SceneBundle::Decode(Bytes(w));
  // The manifest says scenes/Room.json while the archive says ./scenes/Room.json, so decoding
  // succeeds only if the prefix is dropped before names are compared.
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->SceneNames(), std::vector<std::string>{"Room"});
}

TEST(SceneBundle, RejectsUnsafeEntries) {
  struct Case {
    const char* name;
    Format format;
    std::function<void(SceneBundleWriter&)> add;
    const char* why;
  };
  // Two cases depend on what ValidBundle already holds: art/pic.png is added a second time, and
  // art/pic.png/x needs a folder where that file stands. The deepest path has nine parts, eight
  // folders and a file name.
  const Case cases[] = {
      {"path traversal", Format::Zip, [](auto& w) { w.AddFile("../evil.txt", "x"); }, "'..' in path"},
      {"nested traversal", Format::Tar, [](auto& w) { w.AddFile("scenes/../../evil", "x"); }, "'..' in path"},
      {"absolute path", Format::Zip, [](auto& w) { w.AddFile("/tmp/evil.txt", "x"); }, "absolute path"},
      {"absolute path tar", Format::Tar, [](auto& w) { w.AddFile("/etc/evil", "x"); }, "absolute path"},
      // The zip reader turns backslashes into slashes; either way the name is refused.
      {"backslash zip", Format::Zip, [](auto& w) { w.AddFile("..\\evil.txt", "x"); }, "'..' in path"},
      {"backslash tar", Format::Tar, [](auto& w) { w.AddFile("art\\x.png", "x"); }, "not allowed"},
      {"control char", Format::Tar, [](auto& w) { w.AddFile("a\x1b.txt", "x"); }, "not allowed"},
      {"empty part", Format::Tar, [](auto& w) { w.AddFile("art//x.png", "x"); }, "empty or '.'"},
      {"symlink zip", Format::Zip, [](auto& w) { w.AddSymlink("art/link", "/etc/passwd"); }, "is a link"},
      {"symlink tar", Format::Tar, [](auto& w) { w.AddSymlink("art/link", "../../x"); }, "is a link"},
      {"hard link", Format::Tar, [](auto& w) { w.AddHardlink("art/copy", "manifest.json"); }, "is a link"},
      {"device", Format::Tar, [](auto& w) { w.AddDevice("art/dev"); }, "not a plain file"},
      {"duplicate", Format::Zip, [](auto& w) { w.AddFile("art/pic.png", "again"); }, "appears twice"},
      {"file under a file", Format::Zip, [](auto& w) { w.AddFile("art/pic.png/x", "x"); }, "inside a file"},
      {"too deep", Format::Tar, [](auto& w) { w.AddFile("a/b/c/d/e/f/g/h/i.txt", "x"); }, "too deep"},
  };
  for (const auto& c : cases) {
    // A fresh valid bundle per case leaves the added entry as the one reason for refusal.
    SceneBundleWriter w = ValidBundle(c.format);
    c.add(w);
    const std::string error = Rejection(Bytes(w));
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SceneBundle, ZipBombIsStoppedByTheInflatedSize) {
  // 17 MiB of zeros deflate to a few kilobytes: the download is small, the contents are not.
  SceneBundleWriter w = ValidBundle();
  w.AddFile("art/bomb.bin", std::string(17u << 20, '\0'));
  const std::string bytes = Bytes(w);
  // Shows that the archive itself is small, so the refusal below can come only from the inflated
  // size: 17 MiB is 17825792 bytes, over the limit of 16777216.
  EXPECT_LT(bytes.size(), 100u * 1024);
  EXPECT_NE(Rejection(bytes).find("larger than 16777216 bytes"), std::string::npos);
}

TEST(SceneBundle, TotalInflatedSizeIsLimited) {
  BundleLimits limits;
  limits.maxEntryBytes = 4096;
  limits.maxTotalBytes = 10000;
  SceneBundleWriter w = ValidBundle();
  // Each part of 4000 bytes is under the entry limit of 4096, but three make 12000 and pass the
  // total of 10000. Only the running sum can catch this.
  for (int i = 0; i < 3; ++i) w.AddFile("art/part" + std::to_string(i), std::string(4000, 'z'));
  EXPECT_NE(Rejection(Bytes(w), limits).find("10000 bytes in all"), std::string::npos);
}

TEST(SceneBundle, TooManyEntries) {
  SceneBundleWriter w = ValidBundle();
  // One-byte files keep the sizes tiny, so the entry count is the limit that is hit.
  for (int i = 0; i < 600; ++i) w.AddFile("art/f" + std::to_string(i), "x");
  EXPECT_NE(Rejection(Bytes(w)).find("more than 512 entries"), std::string::npos);
}

TEST(SceneBundle, DownloadsThatAreNoBundle) {
  const std::string good = Bytes(ValidBundle());
  SceneBundleWriter tar = ValidBundle(Format::Tar);
  // Tar pads file data to 512-byte blocks and ends with two zero blocks. The 4000 bytes fill 4096,
  // so cutting 1500 from the end removes the 1024 closing bytes and reaches into this file's data.
  // With a tiny last file the cut could miss the contents.
  tar.AddFile("art/last.bin", std::string(4000, 'q'));
  const std::string goodTar = Bytes(tar);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // For the two cut zips the wanted text is part of the common prefix, so any refusal passes.
  // Twenty bytes are less than a zip local header of 30, and half an archive has lost the central
  // directory at its end.
  const Case cases[] = {
      {"empty", "", "empty download"},
      {"captive portal page", "<!DOCTYPE html><html><head><title>Sign in</title></head><body>Wi-Fi login</body></html>",
       "not a bundle archive"},
      {"plain text", "Not Found", "not a bundle archive"},
      {"zip cut in the first header", good.substr(0, 20), "rejected"},
      {"zip cut in half", good.substr(0, good.size() / 2), "rejected"},
      {"tar cut in a file", goodTar.substr(0, goodTar.size() - 1500), "damaged archive"},
  };
  for (const auto& c : cases) {
    const std::string error = Rejection(c.bytes);
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SceneBundle, ManifestMustBePresentAndValid) {
  struct Case {
    const char* name;
    std::string manifest;
    const char* why;
  };
  const Case cases[] = {
      {"missing", "", "no manifest.json"},
      {"not json", "{format:", "not a JSON object"},
      {"array", "[]", "not a JSON object"},
      {"wrong format", R"({"format":"other","version":1,"scenes":["scenes/Alpha.json"]})", "format is not"},
      {"wrong version", R"({"format":"dressup-scene-bundle","version":2,"scenes":["scenes/Alpha.json"]})",
       "version is not 1"},
      {"version as text", R"({"format":"dressup-scene-bundle","version":"1","scenes":["scenes/Alpha.json"]})",
       "version is not 1"},
      {"no scenes", R"({"format":"dressup-scene-bundle","version":1,"scenes":[]})", "lists no scenes"},
      {"scene not a file", R"({"format":"dressup-scene-bundle","version":1,"scenes":["scenes/Gamma.json"]})",
       "is not a file of the bundle"},
      {"scene is the manifest", R"({"format":"dressup-scene-bundle","version":1,"scenes":["manifest.json"]})",
       "is not a file of the bundle"},
      {"scene not text", R"({"format":"dressup-scene-bundle","version":1,"scenes":[5]})", "is not a text"},
      {"same name twice",
       R"({"format":"dressup-scene-bundle","version":1,"scenes":["scenes/Alpha.json","art/Alpha.json"]})", "twice"},
  };
  for (const auto& c : cases) {
    SceneBundleWriter w;
    // The missing case leaves the entry out altogether; adding it with empty text would test an
    // empty manifest instead.
    if (!std::string(c.name).starts_with("missing")) w.AddFile("manifest.json", c.manifest);
    w.AddFile("scenes/Alpha.json", "{}");
    // Needed by the last case: both listed files exist, so the refusal is about their shared scene
    // name Alpha and not about an absent file.
    w.AddFile("art/Alpha.json", "{}");
    const std::string error = Rejection(Bytes(w));
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

TEST(SceneNameFromPath, DropsFolderAndLastExtension) {
  EXPECT_EQ(SceneNameFromPath("scenes/Room.json"), "Room");
  EXPECT_EQ(SceneNameFromPath("Room"), "Room");
  EXPECT_EQ(SceneNameFromPath("a/Room.scene.json"), "Room.scene");
  // A leading dot does not start an extension here; dropping it would leave an empty scene name.
  EXPECT_EQ(SceneNameFromPath("a/.json"), ".json");
}

class BundleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. A leftover folder of the same name is removed before use.
    root = fs::temp_directory_path() / ("promo_bundle_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a content
  // mismatch.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path root;
};

TEST_F(BundleFolder, ExtractWritesOnlyBelowTheFolder) {
  const auto bundle = SceneBundle::Decode(Bytes(ValidBundle()));
  ASSERT_TRUE(bundle);
  std::string error;
  // The out folder does not exist yet; ExtractTo has to create it and the folders below it.
  ASSERT_TRUE(bundle->ExtractTo(root / "out", &error)) << error;
  EXPECT_EQ(Read(root / "out/scenes/Alpha.json"), R"({"objects": []})");
  EXPECT_EQ(Read(root / "out/art/pic.png").size(), 8u);
  // Extracting again replaces the files and leaves no partial files behind.
  ASSERT_TRUE(bundle->ExtractTo(root / "out", &error)) << error;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root / "out")) files += e.is_regular_file();
  // The four are the manifest, two scenes and the picture. A leftover temporary file would raise
  // the count.
  EXPECT_EQ(files, 4);
}

TEST_F(BundleFolder, ExtractRefusesALinkPlantedInTheFolder) {
  const auto bundle = SceneBundle::Decode(Bytes(ValidBundle()));
  ASSERT_TRUE(bundle);
  fs::create_directories(root / "outside");
  fs::create_directories(root / "out");
  // The link stands where extraction needs its scenes folder. Following it would put Alpha.json
  // and Beta.json into outside, beyond the target folder.
  fs::create_directory_symlink(root / "outside", root / "out/scenes");
  std::string error;
  EXPECT_FALSE(bundle->ExtractTo(root / "out", &error));
  EXPECT_NE(error.find("crosses a non-folder"), std::string::npos) << error;
  // An error alone would not show that nothing was written through the link first.
  EXPECT_TRUE(fs::is_empty(root / "outside"));
}

TEST_F(BundleFolder, PackFolderMakesABundleTheReaderAccepts) {
  fs::create_directories(root / "src/scenes");
  fs::create_directories(root / "src/art");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before PackFolder reads it.
  std::ofstream(root / "src/scenes/Garden.json") << R"({"objects": []})";
  std::ofstream(root / "src/art/flower.png") << "png";
  std::string error;
  const auto bytes = PackFolder(root / "src", &error);
  ASSERT_TRUE(bytes) << error;
  // The source folder holds no manifest.json, yet decoding demands one, so PackFolder must have
  // written it with Garden listed as a scene.
  const auto bundle = SceneBundle::Decode(*bytes, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->SceneNames(), std::vector<std::string>{"Garden"});
  EXPECT_EQ(*bundle->File("art/flower.png"), "png");
}

TEST_F(BundleFolder, PackFolderRefusesLinks) {
  fs::create_directories(root / "src/scenes");
  std::ofstream(root / "src/scenes/Garden.json") << "{}";
  // The scene beside it is fine, so the link is the reason for the error. Packing must not follow
  // it and copy the target's contents.
  fs::create_symlink("/etc/passwd", root / "src/scenes/secret");
  std::string error;
  EXPECT_FALSE(PackFolder(root / "src", &error));
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
}

TEST_F(BundleFolder, PackFolderRefusesNamesTheReaderWouldRefuse) {
  // A file name that is not even UTF-8 must give an error, not an exception.
  fs::create_directories(root / "src/scenes");
  // In UTF-8 the byte E9 opens a three-byte sequence, and the dot after it cannot continue one.
  std::ofstream(root / "src/scenes/caf\xe9.json") << "{}";
  std::string error;
  EXPECT_FALSE(PackFolder(root / "src", &error));
  EXPECT_NE(error.find("not allowed"), std::string::npos) << error;
}

}  // namespace
}  // namespace game::promo
