/*
 * Unpacks an archive held in memory into a map from checked path to bytes, and can later write
 * that map below a folder. Decode() checks each header before its data is inflated, and looks at
 * clashes between paths and at the manifest once all entries are in. The first failure ends the
 * decode and drops the half-filled bundle, so a caller gets a complete one or nullopt. The decode
 * helpers fill *error themselves, which lets their callers simply return. ExtractTo() needs only
 * the map, and looks at the disk again for each file.
 */
#include "game/promo/scene_bundle.h"
#include "game/promo/archive_library.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/atomic_file.h"
#include "game/promo/archive_library.h"
#include "game/promo/text_util.h"

namespace game::promo {
namespace {

// Fail() alone adds this prefix, so texts handed to it or to Reject() start with the bare reason.
constexpr std::string_view kRejected = "Scene bundle rejected: ";

// unique_ptr skips its deleter for null, and OpenArchive() makes a handle only after Archive()
// proved non-null, so neither pointer needs a test here.
struct ArchiveCloser {
  void operator()(archive* a) const { Archive()->read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// Explicit ranges keep the answer independent of the locale, unlike isalnum(). Bytes outside
// ASCII, backslashes and colons all fail; '/' is absent because CheckEntryPath() splits on it
// first.
bool IsPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
         c == '_' || c == '-';
}

// Without the dot, "Room.v2.json" is refused as a scene: its name would be "Room.v2".
bool IsSceneNameChar(char c) { return IsPathChar(c) && c != '.'; }

std::string Quote(std::string_view name) {
  // Why appended piecewise: "'" + std::string trips a false -Wrestrict in g++ 12.
  std::string out = "'";
  out += Printable(name);
  out += '\'';
  return out;
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::string(kRejected) + text;
  return false;
}

std::nullopt_t Reject(std::string* error, std::string text) {
  Fail(error, std::move(text));
  return std::nullopt;
}

std::string ArchiveError(archive* a) {
  const char* text = Archive()->error_string(a);
  return text ? Printable(text, 120) : "unknown error";
}

// Checks the manifest text against the files read; fills `scenes` on success.
bool CheckManifest(const std::string& text, const std::map<std::string, std::string, std::less<>>& files,
                   const BundleLimits& limits, std::vector<std::string>& scenes, std::string* error) {
  // With exceptions off, malformed text yields a discarded value instead of a throw. Valid JSON of
  // another shape, such as "[1]", is refused by the object test.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return Fail(error, "manifest is not a JSON object");
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != kBundleFormatId)
    return Fail(error, "manifest format is not " + std::string(kBundleFormatId));
  const auto version = doc.find("version");
  // The integer test matters because the library compares numbers by value: 1.0 would equal 1, but
  // is stored as a float and refused.
  if (version == doc.end() || !version->is_number_integer() || *version != kBundleFormatVersion)
    return Fail(error, "manifest version is not " + std::to_string(kBundleFormatVersion));
  const auto list = doc.find("scenes");
  if (list == doc.end() || !list->is_array() || list->empty()) return Fail(error, "manifest lists no scenes");
  if (list->size() > limits.maxScenes)
    return Fail(error, "manifest lists more than " + std::to_string(limits.maxScenes) + " scenes");
  std::set<std::string> names;
  for (const auto& item : *list) {
    if (!item.is_string()) return Fail(error, "manifest scene entry is not a text");
    const std::string& path = item.get_ref<const std::string&>();
    // The lookup is exact and the keys are already normalised, so a manifest path
    // "./scenes/A.json" does not match the file "scenes/A.json".
    if (!files.contains(path) || path == kBundleManifestName)
      return Fail(error, "manifest scene " + Quote(path) + " is not a file of the bundle");
    const std::string name = SceneNameFromPath(path);
    const bool nameOk = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), IsSceneNameChar);
    if (!nameOk) return Fail(error, "manifest scene " + Quote(path) + " has no usable name");
    // Uniqueness is by name, not path: "a/Room.json" and "b/Room.json" both give "Room", so the
    // second is refused.
    if (!names.insert(name).second) return Fail(error, "manifest names scene " + Quote(name) + " twice");
    scenes.push_back(path);
  }
  return true;
}

// Refuses `p` when it exists as anything but a directory (a link above all).
bool IsPlainDirectoryOrMissing(const std::filesystem::path& p, bool& exists) {
  // symlink_status() does not follow links, so a link to a folder reports itself as a link and
  // fails the directory test. `exists` tells the caller whether the folder must still be created.
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(p, ec);
  exists = !ec && std::filesystem::exists(st);
  if (!exists) return true;
  return std::filesystem::is_directory(st);
}

}  // namespace

std::string SceneNameFromPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // Only the last extension goes, and a leading dot is not one: ".json" stays ".json", which
  // IsSceneNameChar() then refuses.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

std::optional<std::string> CheckEntryPath(std::string_view raw, bool isDirectory, const BundleLimits& limits,
                                          std::string* why) {
  auto reject = [&](const char* text) -> std::optional<std::string> {
    if (why) *why = text;
    return std::nullopt;
  };
  if (raw.empty()) return reject("empty name");
  // This looks at the raw name only. In ".//etc" the slash comes to the front once "./" is
  // stripped, and the empty first part is refused in the loop below.
  if (raw.front() == '/') return reject("absolute path");
  if (raw.size() > limits.maxPathBytes) return reject("name too long");
  std::string_view path = raw;
  while (path.starts_with("./")) path.remove_prefix(2);
  // Only folders lose trailing slashes; a file named "a/" keeps its slash and fails on the empty
  // part after it.
  if (isDirectory) {
    while (path.ends_with('/')) path.remove_suffix(1);
    // An empty string is a success here, distinct from nullopt; Decode() accepts such a folder
    // without recording it.
    if (path.empty() || path == ".") return std::string();  // the bundle's own root
  }
  if (path.empty()) return reject("empty name");
  std::size_t depth = 0;
  std::size_t start = 0;
  // Takes one part per round: "scenes/Room.json" gives "scenes" (depth 1, next start 7), then
  // "Room.json" (depth 2), where no slash is left and the loop ends. The dot tests are needed
  // because IsPathChar() lets dots through.
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start,
                                              slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return reject("'..' in path");
    if (part.empty() || part == ".") return reject("empty or '.' part in path");
    for (char c : part)
      if (!IsPathChar(c)) return reject("character not allowed in path");
    // The file name counts too, so the default depth of 8 allows seven folders above a file.
    if (++depth > limits.maxPathDepth) return reject("path too deep");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::string(path);
}

namespace {
// Opens `bytes` as a zip or (gzipped) tar archive; null, with the reason, when it is not one.
ArchivePtr OpenArchive(std::string_view bytes, std::string* error) {
  const auto refuse = [error](std::string why) {
    Fail(error, std::move(why));
    return ArchivePtr();
  };
  if (!Archive()) return refuse("the archive library cannot be loaded");
  ArchivePtr a(Archive()->read_new());
  if (!a) return refuse("out of memory");
  // Formats and filters must be registered before the archive is opened, and these three calls set
  // what is recognised at all.
  Archive()->read_support_format_zip(a.get());
  Archive()->read_support_format_tar(a.get());
  Archive()->read_support_filter_gzip(a.get());
  // The library reads from `bytes` in place, so the caller's buffer must outlive the returned
  // handle.
  if (Archive()->read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
    return refuse("not a bundle archive (" + ArchiveError(a.get()) + ")");
  return a;
}

// An entry whose header passed the checks: a plain file or folder at a safe path.
struct CheckedEntry {
  std::string name;  // as the archive writes it, for messages
  std::string path;  // the checked path inside the bundle
  bool folder = false;
};

std::optional<CheckedEntry> CheckHeader(archive_entry* entry, const BundleLimits& limits, std::string* error) {
  const char* rawName = Archive()->entry_pathname(entry);
  // A missing name becomes an empty one, which CheckEntryPath() refuses.
  const std::string_view name = rawName ? rawName : "";
  const auto type = Archive()->entry_filetype(entry);
  // The type alone would miss hard links, which can carry the plain file type; their link target
  // gives them away.
  if (Archive()->entry_hardlink(entry) || Archive()->entry_symlink(entry) || type == AE_IFLNK)
    return Reject(error, "entry " + Quote(name) + " is a link");
  if (type != AE_IFREG && type != AE_IFDIR)
    return Reject(error, "entry " + Quote(name) + " is not a plain file or folder");
  if (Archive()->entry_is_encrypted(entry)) return Reject(error, "entry " + Quote(name) + " is encrypted");
  std::string why;
  const auto path = CheckEntryPath(name, type == AE_IFDIR, limits, &why);
  if (!path) return Reject(error, "entry " + Quote(name) + ": " + why);
  return CheckedEntry{std::string(name), *path, type == AE_IFDIR};
}

std::string TooLarge(std::string_view name, const BundleLimits& limits) {
  return "entry " + Quote(name) + " is larger than " + std::to_string(limits.maxEntryBytes) + " bytes";
}

// Inflates the current entry into `data`, counting the bytes read (not the header's size)
// against the limits; `total` carries the bytes of the entries before it.
bool ReadEntryData(archive* a, archive_entry* entry, std::string_view name, const BundleLimits& limits,
                   std::size_t& total, std::string& chunk, std::string& data, std::string* error) {
  // Why: a header can lie about the size (or leave it out), so the declared size only
  // allows an early refusal; the bytes actually inflated are what is counted.
  if (Archive()->entry_size_is_set(entry) &&
      static_cast<std::size_t>(std::max<la_int64_t>(0, Archive()->entry_size(entry))) > limits.maxEntryBytes)
    return Fail(error, TooLarge(name, limits));
  // The buffer belongs to Decode() and is reused from entry to entry, so it is allocated once per
  // bundle.
  chunk.resize(64 * 1024);
  for (;;) {
    const la_ssize_t n = Archive()->read_data(a, chunk.data(), chunk.size());
    if (n == 0) return true;
    // Library warnings are negative as well, so they also end the decode.
    if (n < 0) return Fail(error, "damaged archive at " + Quote(name) + " (" + ArchiveError(a) + ")");
    const auto got = static_cast<std::size_t>(n);
    // Tested before the append, so `data` never grows past the limit. A file of exactly
    // maxEntryBytes passes; one byte more fails.
    if (data.size() + got > limits.maxEntryBytes) return Fail(error, TooLarge(name, limits));
    // With the default limits, four files of 16 MiB reach exactly 64 MiB and pass, and a further
    // byte in a fifth is refused.
    total += got;
    if (total > limits.maxTotalBytes)
      return Fail(error, "contents larger than " + std::to_string(limits.maxTotalBytes) + " bytes in all");
    data.append(chunk.data(), got);
  }
}

// A file may not sit where another entry needs a folder ("a" and "a/b").
bool CheckNoFileHoldsAnother(const std::map<std::string, std::string, std::less<>>& files, std::string* error) {
  for (const auto& [path, data] : files) {
    // Tries each leading folder in turn: "a/b/c.png" looks up "a", then "a/b".
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      if (files.contains(std::string_view(path).substr(0, slash)))
        return Fail(error, "entry " + Quote(path) + " is inside a file");
    }
  }
  return true;
}
}  // namespace

std::optional<SceneBundle> SceneBundle::Decode(std::string_view bytes, std::string* error, const BundleLimits& limits) {
  if (bytes.empty()) return Reject(error, "empty download");
  if (bytes.size() > limits.maxArchiveBytes)
    return Reject(error, "download of " + std::to_string(bytes.size()) + " bytes is too large");
  ArchivePtr a = OpenArchive(bytes, error);
  if (!a) return std::nullopt;

  SceneBundle bundle;
  // Holds the folders listed as entries, only to detect clashes; they are not part of the bundle.
  std::set<std::string> directories;
  std::size_t entries = 0;
  std::size_t total = 0;
  std::string chunk;
  for (;;) {
    archive_entry* header = nullptr;
    const int r = Archive()->read_next_header(a.get(), &header);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      // Opening can succeed on bytes that are no archive, since the format may be settled only at
      // the first header; a failure there gets the "not a bundle" text.
      const char* what = entries == 0 ? "not a bundle archive (" : "damaged archive (";
      return Reject(error, what + ArchiveError(a.get()) + ")");
    }
    // Counted before the header is checked: with the default limit, entry 512 is accepted and
    // entry 513 ends the decode.
    if (++entries > limits.maxEntries)
      return Reject(error, "more than " + std::to_string(limits.maxEntries) + " entries");
    // The name and path are copied out because the library owns `header` and reuses it for the
    // next entry.
    const std::optional<CheckedEntry> entry = CheckHeader(header, limits, error);
    if (!entry) return std::nullopt;
    if (entry->folder) {
      // Covers a file followed by a folder of the same path; the test below covers the reverse
      // order. A folder listed twice is accepted.
      if (bundle.files.contains(entry->path))
        return Reject(error, "entry " + Quote(entry->name) + " is both a file and a folder");
      if (!entry->path.empty()) directories.insert(entry->path);
      continue;
    }
    // Compares checked paths, so "./a.png" after "a.png" counts as a repeat.
    if (bundle.files.contains(entry->path) || directories.contains(entry->path))
      return Reject(error, "entry " + Quote(entry->name) + " appears twice");
    std::string data;
    if (!ReadEntryData(a.get(), header, entry->name, limits, total, chunk, data, error)) return std::nullopt;
    bundle.files.emplace(entry->path, std::move(data));
  }

  // Has to wait for the last entry, because "a/b" may come before or after "a" in the archive.
  if (!CheckNoFileHoldsAnother(bundle.files, error)) return std::nullopt;
  const auto manifest = bundle.files.find(kBundleManifestName);
  if (manifest == bundle.files.end()) return Reject(error, "no manifest.json");
  // Bounds the text before it is parsed, with a far lower default limit than other files have.
  if (manifest->second.size() > limits.maxManifestBytes) return Reject(error, "manifest.json is too large");
  if (!CheckManifest(manifest->second, bundle.files, limits, bundle.scenePaths, error)) return std::nullopt;
  return bundle;
}

// Keeps the positions of ScenePaths(), and holds no name twice because CheckManifest() refuses
// repeats.
std::vector<std::string> SceneBundle::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& p : scenePaths) names.push_back(SceneNameFromPath(p));
  return names;
}

// The pointer leads into this bundle's map, so it must not be used after the bundle is gone.
const std::string* SceneBundle::File(std::string_view path) const {
  const auto it = files.find(path);
  return it == files.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneBundle::FilePaths() const {
  std::vector<std::string> out;
  out.reserve(files.size());
  for (const auto& [path, data] : files) out.push_back(path);
  return out;
}

bool SceneBundle::ExtractTo(const std::filesystem::path& folder, std::string* error) const {
  namespace fs = std::filesystem;
  auto fail = [&](std::string text) {
    if (error) *error = "Scene bundle not extracted: " + text;
    return false;
  };
  bool exists = false;
  if (!IsPlainDirectoryOrMissing(folder, exists)) return fail("target is not a folder");
  std::error_code ec;
  // create_directories() also returns false when nothing had to be made, so only false together
  // with an error code is a failure.
  if (!exists && !fs::create_directories(folder, ec) && ec)
    return fail("cannot create the folder (" + ec.message() + ")");
  // Files go out in path order, and a failure stops there, leaving those already written in place.
  for (const auto& [path, data] : files) {
    // Why: the paths are already checked, but a link planted in the folder could still
    // redirect a write, so every folder on the way is checked before it is used.
    fs::path target = folder;
    const fs::path relative(path);
    for (auto it = relative.begin(); it != relative.end(); ++it) {
      // The last part is the file's own name, so "scenes/Room.json" checks or creates only
      // "scenes" here.
      if (std::next(it) == relative.end()) break;
      target /= *it;
      if (!IsPlainDirectoryOrMissing(target, exists)) return fail(Quote(path) + " crosses a non-folder");
      if (!exists && !fs::create_directory(target, ec) && ec)
        return fail("cannot create a folder for " + Quote(path) + " (" + ec.message() + ")");
    }
    target = folder / relative;
    if (fs::is_directory(fs::symlink_status(target, ec))) return fail(Quote(path) + " is a folder on disk");
    if (std::string why; !engine::WriteFileAtomically(target, data, why))
      return fail("cannot write " + Quote(path) + " (" + why + ")");
  }
  return true;
}

}  // namespace game::promo
