// A power cut at any moment of saving. A kill leaves the page cache to the kernel; a power cut
// loses whatever was not forced to the disk. The file-system calls of a run of saves (the
// preferences, photos committed beside them) are recorded through engine::FileSystem, then
// every prefix of them is replayed into a model of a disk: file contents not yet synced are
// dropped, torn in half or kept whole, and of the folder changes not yet synced only a first
// part is kept (the order a journal keeps them in). From each such disk the game starts:
// it must find the last state whose save had finished, or the one being saved, complete and
// never empty once a save had finished; every photo whose commit had finished is there byte
// for byte, and the next capture takes a number no such photo has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "game/core/pref_keys.h"
#include "game/screenshots/screenshot_files.h"
#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using engine::Preferences;
using game::ScreenshotFiles;

// One call that changed something on the disk, with names relative to the data folder.
struct Op {
  enum Kind { Create, Write, Sync, SyncFile, SyncFolder, Rename, Link, Remove } kind;
  std::string a, b;  // the names (Write, Sync: the file the descriptor was made for)
  std::string bytes;
};

// The real file system, with every call that succeeded written down.
class RecordingFileSystem : public engine::FileSystem {
 public:
  explicit RecordingFileSystem(fs::path folder) : dir(std::move(folder)) {}
  std::vector<Op> ops;

  int CreateNew(const fs::path& p) override {
    const int fd = real.CreateNew(p);
    if (fd >= 0) {
      names[fd] = Name(p);
      ops.push_back({Op::Create, Name(p), "", ""});
    }
    return fd;
  }
  bool Write(int fd, std::string_view bytes) override {
    return Done(real.Write(fd, bytes), {Op::Write, names[fd], "", std::string(bytes)});
  }
  bool Sync(int fd) override { return Done(real.Sync(fd), {Op::Sync, names[fd], "", ""}); }
  bool Close(int fd) override {
    names.erase(fd);
    return real.Close(fd);
  }
  bool SyncFile(const fs::path& p) override { return Done(real.SyncFile(p), {Op::SyncFile, Name(p), "", ""}); }
  bool SyncFolder(const fs::path& p) override { return Done(real.SyncFolder(p), {Op::SyncFolder, "", "", ""}); }
  bool Rename(const fs::path& a, const fs::path& b) override {
    return Done(real.Rename(a, b), {Op::Rename, Name(a), Name(b), ""});
  }
  bool RenameNoReplace(const fs::path& a, const fs::path& b) override {
    return Done(real.RenameNoReplace(a, b), {Op::Rename, Name(a), Name(b), ""});
  }
  bool Link(const fs::path& a, const fs::path& b) override {
    return Done(real.Link(a, b), {Op::Link, Name(a), Name(b), ""});
  }
  bool Remove(const fs::path& p) override { return Done(real.Remove(p), {Op::Remove, Name(p), "", ""}); }

 private:
  std::string Name(const fs::path& p) const {
    EXPECT_EQ(p.parent_path(), dir) << p;
    return p.filename().string();
  }
  bool Done(bool ok, Op op) {
    if (ok) ops.push_back(std::move(op));
    return ok;
  }
  fs::path dir;
  engine::FileSystem& real = engine::Files();
  std::map<int, std::string> names;
};

// The disk as a power cut may leave it: files (contents written and contents synced) and the
// folder's names (as last synced, and the changes since, in order).
class DiskModel {
 public:
  enum class Unsynced { Dropped, Torn, Kept };

  void Apply(const Op& op) {
    switch (op.kind) {
      case Op::Create:
        files.push_back({});
        Change(op, static_cast<int>(files.size()) - 1);
        break;
      case Op::Write: files[names.at(op.a)].written += op.bytes; break;
      case Op::Sync:
      case Op::SyncFile: files[names.at(op.a)].synced = files[names.at(op.a)].written; break;
      case Op::SyncFolder:
        syncedNames = names;
        folderChanges.clear();
        break;
      case Op::Rename:
      case Op::Link:
      case Op::Remove: Change(op, -1); break;
    }
  }
  // How many folder changes a cut may keep: 0 to all of them.
  size_t FolderChanges() const { return folderChanges.size(); }
  bool AnyUnsynced() const {
    return std::any_of(files.begin(), files.end(), [](const File& f) { return f.written != f.synced; });
  }
  // Writes the disk a cut leaves into `dir`: the synced names with the first `kept` changes
  // since, each file's unsynced bytes treated as `unsynced` says; names of one file are links.
  void Materialise(const fs::path& dir, size_t kept, Unsynced unsynced) const {
    std::map<std::string, int> onDisk = syncedNames;
    for (size_t k = 0; k < kept; ++k) ApplyChange(onDisk, folderChanges[k]);
    std::map<int, fs::path> made;
    for (const auto& [name, id] : onDisk) {
      if (auto it = made.find(id); it != made.end()) {
        fs::create_hard_link(it->second, dir / name);
        continue;
      }
      const File& f = files[id];
      std::string bytes = f.synced;
      if (unsynced == Unsynced::Kept) bytes = f.written;
      if (unsynced == Unsynced::Torn)
        bytes = f.written.substr(0, f.synced.size() + (f.written.size() - f.synced.size()) / 2);
      std::ofstream(dir / name, std::ios::binary) << bytes;
      made[id] = dir / name;
    }
  }

 private:
  struct File {
    std::string written, synced;
  };
  struct Change_ {
    Op::Kind kind;
    std::string a, b;
    int created;  // the file a Create made
  };
  static void ApplyChange(std::map<std::string, int>& n, const Change_& c) {
    switch (c.kind) {
      case Op::Create: n[c.a] = c.created; break;
      case Op::Rename: {
        const int from = n.at(c.a);
        // Why: two names of one file renamed onto each other change nothing (POSIX).
        if (auto to = n.find(c.b); to != n.end() && to->second == from) break;
        n[c.b] = from;
        n.erase(c.a);
        break;
      }
      case Op::Link: n[c.b] = n.at(c.a); break;
      case Op::Remove: n.erase(c.a); break;
      default: break;
    }
  }
  void Change(const Op& op, int created) {
    folderChanges.push_back({op.kind, op.a, op.b, created});
    ApplyChange(names, folderChanges.back());
  }
  std::vector<File> files;
  std::map<std::string, int> names, syncedNames;
  std::vector<Change_> folderChanges;
};

// What the recorded run had done when a given call was made.
struct Progress {
  int durable = 0;                    // the generation of the last save that had returned
  std::optional<int> inFlight;        // the generation being saved
  std::map<int, std::string> photos;  // photos whose commit had returned: number -> bytes
};

std::string Picture(int n) { return "\x89PNG photo " + std::to_string(n) + std::string(100 + n * 37, '.'); }

TEST(PowerCut, EveryCutDuringSavesLeavesTheLastSavedStateOrTheNextAndEverySavedPhoto) {
  testsupport::TempDir work;
  const fs::path live = fs::path(work.Path()) / "live";
  fs::create_directory(live);

  // The run: saves of growing generations (the store's own crash-safe save, backup included),
  // and now and then a photo committed and its number saved, as a capture and its save do.
  RecordingFileSystem recording(live);
  std::vector<Progress> at;  // at[k]: what had been done when call k was made
  Progress now;
  {
    engine::UseFileSystem use(recording);
    Preferences::Open(live);
    int photo = 0;
    for (int gen = 1; gen <= 8; ++gen) {
      if (gen % 3 == 0) {
        const size_t from = recording.ops.size();
        fs::path temp;
        std::string error;
        const int fd = engine::CreateTempFileFor(live / ScreenshotFiles::FileName(photo), temp, error);
        ASSERT_GE(fd, 0) << error;
        ASSERT_TRUE(engine::Files().Write(fd, Picture(photo)));
        engine::Files().Close(fd);
        ASSERT_TRUE(engine::CommitFileAtomically(temp, live / ScreenshotFiles::FileName(photo), error, false)) << error;
        at.resize(recording.ops.size(), now);
        for (size_t k = from; k < at.size(); ++k) at[k] = now;
        now.photos[photo] = Picture(photo);
        ++photo;
        Preferences::SetInt(game::keys::kScreenshotIndex, photo);
      }
      Preferences::SetInt("Gen", gen);
      Preferences::SetString("Label", "generation " + std::to_string(gen) + std::string(gen * 50, '*'));
      const size_t from = recording.ops.size();
      Preferences::Save();
      at.resize(recording.ops.size(), now);
      for (size_t k = from; k < at.size(); ++k) at[k].inFlight = gen;
      now.durable = gen;
    }
    Preferences::Close();
  }
  at.push_back(now);
  ASSERT_EQ(at.size(), recording.ops.size() + 1);

  DiskModel disk;
  int states = 0, inFlightOpened = 0;
  for (size_t cut = 0; cut <= recording.ops.size(); ++cut) {
    if (cut > 0) disk.Apply(recording.ops[cut - 1]);
    const Progress& done = at[cut];
    const std::vector<DiskModel::Unsynced> ways = disk.AnyUnsynced()
                                                      ? std::vector<DiskModel::Unsynced>{DiskModel::Unsynced::Dropped,
                                                                                         DiskModel::Unsynced::Torn,
                                                                                         DiskModel::Unsynced::Kept}
                                                      : std::vector<DiskModel::Unsynced>{DiskModel::Unsynced::Dropped};
    for (size_t kept = 0; kept <= disk.FolderChanges(); ++kept) {
      for (DiskModel::Unsynced way : ways) {
        ++states;
        SCOPED_TRACE("cut before call " + std::to_string(cut) + ", " + std::to_string(kept) +
                     " folder changes kept, unsynced bytes " + std::to_string(static_cast<int>(way)));
        const fs::path dir = fs::path(work.Path()) / ("cut" + std::to_string(states));
        fs::create_directory(dir);
        disk.Materialise(dir, kept, way);
        {
          engine::LogCapture quiet;  // a torn file is reported; the check is what loads
          Preferences::Open(dir);
        }
        const int gen = Preferences::GetInt("Gen");
        const bool expected = gen == done.durable || (done.inFlight && gen == *done.inFlight);
        EXPECT_TRUE(expected) << "opened generation " << gen << "; the last finished save was " << done.durable;
        if (gen != done.durable) ++inFlightOpened;
        if (gen > 0) {
          EXPECT_EQ(Preferences::GetString("Label"), "generation " + std::to_string(gen) + std::string(gen * 50, '*'));
        }
        for (const auto& [n, bytes] : done.photos) {
          std::ifstream in(dir / ScreenshotFiles::FileName(n), std::ios::binary);
          EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "saved photo " << n;
        }
        const std::optional<int> next = ScreenshotFiles::FirstFreeNumber(
            dir, Preferences::GetInt(game::keys::kScreenshotIndex));
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(done.photos.count(*next), 0u) << "the next capture would replace saved photo " << *next;
        Preferences::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
      }
    }
  }
  // The figure the test is about: how many disks a power cut could leave were started from.
  std::printf("power cut: %zu recorded calls, %d crash states checked, %d opened the save in flight\n",
              recording.ops.size(), states, inFlightOpened);
  EXPECT_GT(states, 100);
}

}  // namespace
