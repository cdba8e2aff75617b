/*
 * Copies a picture into an album folder below the user's pictures folder without holding up the
 * frame loop. SaveImage settles the folder, stem and extension up front, then posts a job that
 * fills a temporary file and moves it to a free name. The job and its completion callback share
 * one Outcome: the job writes it, and the callback reads it once Poll delivers the result.
 * PicturesDir supplies the root by reading the user-dirs settings line by line.
 */
#include "platform/desktop_gallery_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "platform/file_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The value of XDG_PICTURES_DIR="..." as user-dirs.dirs writes it: "$HOME/x" or "/abs/x",
// with \" and \\ escapes. Empty when the line is of another form.
std::string ParseUserDirValue(const std::string& line, const fs::path& home) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return {};
  std::string rest = line.substr(eq + 1);
  if (rest.size() < 2 || rest.front() != '"') return {};
  std::string value;
  bool closed = false;
  for (size_t i = 1; i < rest.size(); ++i) {
    char c = rest[i];
    // An escaped character is taken as it is, so \" adds a quote instead of ending the value.
    if (c == '\\' && i + 1 < rest.size()) {
      value += rest[++i];
    } else if (c == '"') {
      closed = true;
      break;
    } else {
      value += c;
    }
  }
  if (!closed) return {};
  if (value == "$HOME") return home.string();
  // Dropping six characters removes the slash too: "$HOME/Art" leaves "Art". Joining "/Art" would
  // discard home, because an absolute right side replaces the left.
  if (value.rfind("$HOME/", 0) == 0) return (home / value.substr(6)).string();
  if (!value.empty() && value[0] == '/') return value;
  return {};
}

// ".png", ".jpeg": a dot and one to five letters or digits. "My Art" has none, and the dot in
// "v1.2 final" does not start one.
bool LooksLikeExtension(const std::string& ext) {
  // The size counts the dot, so 2 to 6 means one to five characters after it.
  if (ext.size() < 2 || ext.size() > 6 || ext[0] != '.') return false;
  for (size_t i = 1; i < ext.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return false;
  return true;
}

}  // namespace

fs::path DesktopGallerySaver::PicturesDir(const EnvLookup& env) {
  const fs::path home = HomeDir(env);
  fs::path configDir = AbsolutePathVar(env, "XDG_CONFIG_HOME").value_or(home / ".config");
  std::ifstream in(configDir / "user-dirs.dirs");
  std::string line;
  fs::path found;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string value = ParseUserDirValue(line.substr(start), home);
    // A later valid line replaces an earlier one, while a malformed line leaves the earlier value
    // standing.
    if (!value.empty()) found = fs::path(value).lexically_normal();
  }
  // Why: user-dirs sets a folder to $HOME itself to say "disabled"; pictures then go to the
  // conventional place instead of cluttering home.
  if (!found.empty() && found != home.lexically_normal() && found != (home / "").lexically_normal()) return found;
  return home.empty() ? fs::path() : home / "Pictures";
}

void DesktopGallerySaver::SaveImage(const std::string& imagePath, const std::string& album, const std::string& fileName,
                                    GalleryCallback done) {
  struct Outcome {
    bool ok = false;
    std::string path;
    std::string error;
  };
  // Shared ownership keeps the result alive until both the job and the completion callback are
  // finished with it.
  auto outcome = std::make_shared<Outcome>();
  const fs::path source = imagePath;
  const fs::path folder = root / SanitiseFileName(album, "Album");
  std::string name = SanitiseFileName(fileName, "Picture");
  std::string ext = fs::path(name).extension().string();
  std::string stem = name;
  // "My Art.png" splits into "My Art" and ".png", so a number can go between them. "v1.2 final"
  // yields ".2 final", whose blank fails the test, so the whole name stays the stem and the
  // source's extension is used.
  if (LooksLikeExtension(ext) && ext.size() < name.size()) {
    stem = name.substr(0, name.size() - ext.size());
  } else {
    ext = source.extension().string();
    if (!LooksLikeExtension(ext)) ext.clear();
  }

  // The job captures copies and not the saver itself, so it touches no member while running off
  // the frame loop.
  jobs.Post(
      [outcome, source, folder, stem, ext, noRoot = root.empty() || root.is_relative()] {
        if (noRoot) {
          outcome->error = "no pictures folder";
          return;
        }
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
          outcome->error = "no picture at " + source.string();
          return;
        }
        fs::create_directories(folder, ec);
        if (ec) {
          outcome->error = "cannot create " + folder.string() + ": " + ec.message();
          return;
        }
        // Why a temporary file first: a kill during the copy must not leave a torn picture.
        fs::path temp;
        std::string error;
        // The temporary file has to be in the target folder, since neither a hard link nor a
        // rename can cross file systems.
        int fd = engine::CreateTempFileFor(folder / (stem + ext), temp, error);
        if (fd < 0) {
          outcome->error = "cannot create a file in " + folder.string() + ": " + error;
          return;
        }
        bool copied = CopyInto(source, fd, error);
        // The descriptor is closed whether or not the copy worked. A close error counts only after
        // a good copy, so the first error text is kept.
        if (::close(fd) != 0 && copied) {
          copied = false;
          error = "close failed";
        }
        if (!copied) {
          ::unlink(temp.c_str());
          outcome->error = "cannot copy " + source.string() + ": " + error;
          return;
        }
        fs::path created;
        // No unlink is needed on failure: PlaceUnderUniqueName removes temp on every path.
        if (!PlaceUnderUniqueName(temp, folder, stem, ext, created, error)) {
          outcome->error = "cannot create a file in " + folder.string() + ": " + error;
          return;
        }
        outcome->ok = true;
        outcome->path = created.string();
      },
      [outcome, done = std::move(done)] {
        // Failures are logged even when the caller gave no callback; the path passed on is then
        // empty.
        if (!outcome->ok) engine::Log("Gallery save failed: " + outcome->error);
        if (done) done(outcome->ok, outcome->path);
      });
}

}  // namespace platform
