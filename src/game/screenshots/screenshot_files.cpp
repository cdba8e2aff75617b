/*
 * Names, lists, checks and writes the numbered PNG screenshots of the data folder. Numbers become
 * paths through FileName and PathOf, and FirstFreeNumber looks for one not yet in use.
 * CaptureFrame writes to a temporary file, runs the same CheckPng on it that the gallery's scan
 * uses, and only then commits it under the target name. No state is kept between calls; failures
 * come back as a false or empty result, with a reason where the caller passed a string for it.
 */
#include "game/screenshots/screenshot_files.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>

#include "engine/atomic_file.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "game/core/app_services.h"

namespace game {
namespace fs = std::filesystem;

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 8192;

// Why zlib's: it works on many bytes at a time, several times faster than a byte-wise table.
uint32_t CrcUpdate(uint32_t crc, const unsigned char* data, size_t n) {
  // zlib takes its length as a uInt, which can be narrower than size_t, so long input goes in
  // steps of at most 1 GiB, each continuing from the last crc.
  while (n > 0) {
    const auto step = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
    crc = static_cast<uint32_t>(crc32(crc, data, step));
    data += step;
    n -= step;
  }
  return crc;
}

// PNG stores numbers with the highest byte first: 00 00 04 00 gives 4 * 256 = 1024 on any machine.
uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}
}  // namespace

std::string ScreenshotFiles::FileName(int n) { return kPrefix + std::to_string(n) + ".png"; }

fs::path ScreenshotFiles::Folder() { return AppServices::DataDir(); }

// Empty without a data folder, so that no path relative to the working directory is made;
// CaptureFrame refuses an empty target.
fs::path ScreenshotFiles::PathOf(int n) {
  const fs::path folder = Folder();
  if (folder.empty()) return {};
  return folder / FileName(n);
}

std::optional<int> ScreenshotFiles::FirstFreeNumber(const fs::path& folder, int from) {
  // The counter is wider than int so that it can step past the largest int and end the loop; an
  // int would overflow there. With 3 and 4 taken, a start at 3 gives 5.
  for (long long n = from; n <= std::numeric_limits<int>::max(); ++n) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder / FileName(static_cast<int>(n)), ec);
    // Why only "not found" is free: a name that cannot be looked at may still hold a photo.
    if (status.type() == fs::file_type::not_found) return static_cast<int>(n);
  }
  return std::nullopt;
}

// The link itself is looked at, not its target, so a symbolic link is not plain, and neither is a
// path whose status cannot be read.
bool ScreenshotFiles::IsPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::vector<std::string> ScreenshotFiles::ListPngs(const fs::path& folder, std::string* error) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    if (error) *error = "cannot list " + Printable(folder.string()) + ": " + ec.message();
    return names;
  }
  // A failed increment sets ec and ends the loop, so the names found so far are still returned
  // along with the error. They come in the directory's own order, unsorted.
  for (; it != end; it.increment(ec)) {
    if (engine::OwnType(*it) != fs::file_type::regular) continue;
    std::string name = it->path().filename().string();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(std::move(name));
  }
  if (ec && error) *error = "listing " + Printable(folder.string()) + " stopped: " + ec.message();
  return names;
}

// Walks the chunks and compares their checksums without unpacking any pixels. The size is written
// once the header's sides pass, so it may be set even when the result is false.
bool ScreenshotFiles::CheckPng(const fs::path& path, engine::Vec2* size, std::string* why) {
  std::error_code ec;
  if (!IsPlainFile(path)) return Fail(why, "no such file");
  const std::uintmax_t total = fs::file_size(path, ec);
  if (ec) return Fail(why, "cannot read its size: " + ec.message());
  if (total > kMaxFileBytes) return Fail(why, "too large for a screenshot");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(why, "cannot be opened");

  unsigned char head[8];
  if (!in.read(reinterpret_cast<char*>(head), 8) || !std::equal(head, head + 8, kSignature))
    return Fail(why, "not a PNG picture");

  std::vector<unsigned char> buffer(256 * 1024);
  bool first = true, sawData = false;
  for (;;) {
    unsigned char chunkHead[8];
    if (!in.read(reinterpret_cast<char*>(chunkHead), 8)) return Fail(why, "cut short (no end chunk)");
    const uint32_t length = BigEndian(chunkHead);
    const std::string type(reinterpret_cast<const char*>(chunkHead + 4), 4);
    if (length > 0x7fffffffu) return Fail(why, "damaged chunk length");
    // The checksum covers the chunk's type and data but not its length, so it starts with the four
    // type bytes.
    uint32_t crc = CrcUpdate(0, chunkHead + 4, 4);
    if (first) {
      if (type != "IHDR" || length != 13) return Fail(why, "no picture header");
      unsigned char ihdr[13];
      if (!in.read(reinterpret_cast<char*>(ihdr), 13)) return Fail(why, "cut short in the header");
      crc = CrcUpdate(crc, ihdr, 13);
      const uint32_t w = BigEndian(ihdr), h = BigEndian(ihdr + 4);
      if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return Fail(why, "unsupported size " + std::to_string(w) + "x" + std::to_string(h));
      if (size) *size = {static_cast<float>(w), static_cast<float>(h)};
      first = false;
    } else {
      uint32_t left = length;
      while (left > 0) {
        // A 600 KiB chunk is read as 256, 256 and 88 KiB, so a large length claimed by a damaged
        // file never sets the memory used.
        const uint32_t step = std::min<uint32_t>(left, static_cast<uint32_t>(buffer.size()));
        if (!in.read(reinterpret_cast<char*>(buffer.data()), step))
          return Fail(why, "cut short in a " + type + " chunk");
        crc = CrcUpdate(crc, buffer.data(), step);
        left -= step;
      }
    }
    unsigned char stored[4];
    if (!in.read(reinterpret_cast<char*>(stored), 4)) return Fail(why, "cut short at a checksum");
    if (crc != BigEndian(stored)) return Fail(why, "damaged " + type + " chunk");
    if (type == "IDAT") sawData = true;
    // The end chunk finishes the walk; bytes after it are not read.
    if (type == "IEND") return sawData ? true : Fail(why, "no image data");
  }
}

bool ScreenshotFiles::CaptureFrame(engine::Renderer* renderer, const engine::DrawList& frame, const fs::path& target,
                                   std::string* why) {
  if (!renderer) return Fail(why, "no renderer to capture with");
  if (target.empty() || !target.has_filename()) return Fail(why, "no data folder");
  // Why: the temporary name starts with a dot and does not end in ".png", so neither the
  // gallery nor the share count ever sees a half-written capture.
  fs::path temp;
  std::string problem;
  // Why a file made first: its name is this capture's own, so a second writer (or a file
  // planted under a guessable name) can never mix into it.
  if (const int fd = engine::CreateTempFileFor(target, temp, problem); fd < 0) {
    return Fail(why, "cannot write in the data folder: " + problem);
  } else {
    // Only the name is needed from here on, as the renderer writes by path.
    engine::Files().Close(fd);
  }
  std::error_code ec;
  renderer->Render(frame);
  bool ok = renderer->Capture(temp.string());
  if (!ok) {
    problem = "the frame could not be written";
  } else if (!CheckPng(temp, nullptr, &problem)) {
    // The right side still reads the reason CheckPng left in problem, before the assignment
    // replaces it.
    ok = false;
    problem = "the written file is damaged (" + problem + ")";
  } else if (std::string error; !engine::CommitFileAtomically(temp, target, error, /*replace=*/false)) {
    ok = false;
    problem = "cannot put it in place: " + error;
  }
  if (!ok) {
    fs::remove(temp, ec);
    return Fail(why, problem);
  }
  return true;
}

std::string ScreenshotFiles::Printable(const std::string& text) { return engine::Quoted(text); }

}  // namespace game
