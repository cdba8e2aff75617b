/*
 * Collects archive entries in memory, turns them into archive bytes, and builds on that to pack a
 * folder from disk. The Add calls only record what to store, in order; the archive library comes
 * in with Finish(), which leaves the entries as they are and builds the whole archive anew on each
 * call. PackFolder() lists and sorts the files, supplies a manifest if the folder has none, and
 * runs the finished bytes through the game's own decoder with its default limits.
 */
#include "game/promo/scene_bundle_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "game/promo/archive_library.h"
#include "game/promo/scene_bundle.h"

namespace game::promo {
namespace {

struct WriteCloser {
  void operator()(archive* a) const { Archive()->write_free(a); }
};
struct EntryCloser {
  void operator()(archive_entry* e) const { Archive()->entry_free(e); }
};

// The library's write callback: `client` is the pointer given to write_open(), the output string
// in Finish(). Returning the full length reports the whole block as taken.
la_ssize_t AppendToString(archive*, void* client, const void* buffer, size_t length) {
  static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

std::string ErrorText(archive* a) {
  const char* text = Archive()->error_string(a);
  return text ? text : "archive library error";
}

std::nullopt_t SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

}  // namespace

// Nothing is compared with earlier entries, so the same name can be added twice.
void SceneBundleWriter::AddFile(std::string name, std::string bytes) {
  entries.push_back({Entry::Kind::File, std::move(name), std::move(bytes)});
}
void SceneBundleWriter::AddDirectory(std::string name) {
  entries.push_back({Entry::Kind::Directory, std::move(name), {}});
}
void SceneBundleWriter::AddSymlink(std::string name, std::string target) {
  entries.push_back({Entry::Kind::Symlink, std::move(name), std::move(target)});
}
void SceneBundleWriter::AddHardlink(std::string name, std::string target) {
  entries.push_back({Entry::Kind::Hardlink, std::move(name), std::move(target)});
}
void SceneBundleWriter::AddDevice(std::string name) { entries.push_back({Entry::Kind::Device, std::move(name), {}}); }

std::optional<std::string> SceneBundleWriter::Finish(std::string* error) const {
  if (!Archive()) return SetError(error, "the archive library cannot be loaded");
  std::unique_ptr<archive, WriteCloser> a(Archive()->write_new());
  if (!a) return SetError(error, "out of memory");
  // The restricted pax format writes plain ustar headers and adds extended ones only for entries
  // that need them.
  const int fr = format == Format::Zip ? Archive()->write_set_format_zip(a.get())
                                       : Archive()->write_set_format_pax_restricted(a.get());
  if (fr != ARCHIVE_OK) return SetError(error, ErrorText(a.get()));
  // Why: the default block padding of tar would pad small test archives to 10 KiB.
  Archive()->write_set_bytes_in_last_block(a.get(), 1);
  std::string out;
  if (Archive()->write_open(a.get(), &out, nullptr, AppendToString, nullptr) != ARCHIVE_OK)
    return SetError(error, ErrorText(a.get()));
  for (const Entry& e : entries) {
    // A new entry for each round, so no link target or size carries over from the one before.
    std::unique_ptr<archive_entry, EntryCloser> ae(Archive()->entry_new());
    Archive()->entry_set_pathname(ae.get(), e.name.c_str());
    // A fixed time keeps the output from depending on when it was built.
    Archive()->entry_set_mtime(ae.get(), 1700000000, 0);
    switch (e.kind) {
      case Entry::Kind::File:
        Archive()->entry_set_filetype(ae.get(), AE_IFREG);
        Archive()->entry_set_perm(ae.get(), 0644);
        // The size goes into the header, so it must be set before write_header().
        Archive()->entry_set_size(ae.get(), static_cast<la_int64_t>(e.bytes.size()));
        break;
      case Entry::Kind::Directory:
        Archive()->entry_set_filetype(ae.get(), AE_IFDIR);
        Archive()->entry_set_perm(ae.get(), 0755);
        break;
      case Entry::Kind::Symlink:
        Archive()->entry_set_filetype(ae.get(), AE_IFLNK);
        Archive()->entry_set_perm(ae.get(), 0777);
        Archive()->entry_set_symlink(ae.get(), e.bytes.c_str());
        break;
      case Entry::Kind::Hardlink:
        // A hard link keeps the plain file type; only the target set below makes it a link.
        Archive()->entry_set_filetype(ae.get(), AE_IFREG);
        Archive()->entry_set_perm(ae.get(), 0644);
        Archive()->entry_set_hardlink(ae.get(), e.bytes.c_str());
        break;
      case Entry::Kind::Device:
        Archive()->entry_set_filetype(ae.get(), AE_IFCHR);
        Archive()->entry_set_perm(ae.get(), 0644);
        Archive()->entry_set_rdev(ae.get(), 0x0103);
        break;
    }
    // Warnings pass, as ARCHIVE_WARN itself is not below the bound; only the more negative failure
    // codes stop the writing.
    if (Archive()->write_header(a.get(), ae.get()) < ARCHIVE_WARN) return SetError(error, ErrorText(a.get()));
    // For links `bytes` holds the target, which must not be written as contents.
    if (e.kind == Entry::Kind::File && !e.bytes.empty()) {
      const la_ssize_t n = Archive()->write_data(a.get(), e.bytes.data(), e.bytes.size());
      if (n < 0) return SetError(error, ErrorText(a.get()));
    }
  }
  // Closing writes the archive's ending, such as the zip directory, through AppendToString(), so
  // `out` is complete only after this call.
  if (Archive()->write_close(a.get()) != ARCHIVE_OK) return SetError(error, ErrorText(a.get()));
  return out;
}

std::string BundleManifestJson(const std::vector<std::string>& scenePaths) {
  // Pairs that start with a text become an object; an empty path list gives an empty "scenes"
  // array, which CheckManifest() refuses.
  nlohmann::json doc = {{"format", kBundleFormatId}, {"version", kBundleFormatVersion}, {"scenes", scenePaths}};
  // Why: names from a folder need not be UTF-8; a bad byte becomes U+FFFD, not an exception.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<std::string> PackFolder(const std::filesystem::path& folder, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The status is taken without following links, so a link to a folder is refused as the starting
  // point too.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return SetError(error, "not a folder: " + folder.string());
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A link is seen as itself here, and so ends in the "not a plain file" refusal below.
    const auto st = it->symlink_status(ec);
    if (ec) break;
    // The generic form uses '/' on every platform, which the bundle paths and the "scenes/" test
    // below rely on.
    const std::string rel = fs::relative(it->path(), folder, ec).generic_string();
    // Folders get no entry of their own, so an empty one leaves no trace in the bundle.
    if (fs::is_directory(st)) continue;
    if (!fs::is_regular_file(st)) return SetError(error, "not a plain file: " + rel);
    files.push_back(rel);
  }
  // A failed increment also turns the iterator into the end, so only `ec` tells a broken listing
  // from a finished one.
  if (ec) return SetError(error, "cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting gives a stable entry order, and the binary search
  // below requires it.
  std::sort(files.begin(), files.end());

  SceneBundleWriter writer;
  if (!std::binary_search(files.begin(), files.end(), std::string(kBundleManifestName))) {
    std::vector<std::string> scenes;
    // The search starts at 7, just past "scenes/": "scenes/A.json" is listed, while
    // "scenes/x/A.json" has a slash at 8 and is packed without being listed as a scene.
    for (const auto& f : files)
      if (f.starts_with("scenes/") && f.ends_with(".json") && f.find('/', 7) == std::string::npos) scenes.push_back(f);
    writer.AddFile(std::string(kBundleManifestName), BundleManifestJson(scenes));
  }
  for (const auto& f : files) {
    std::ifstream in(folder / f, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return SetError(error, "cannot read " + f);
    writer.AddFile(f, std::move(bytes));
  }
  auto bytes = writer.Finish(error);
  if (!bytes) return std::nullopt;
  // The decoded bundle is discarded; only the verdict counts, and on refusal *error holds the
  // decoder's own text.
  if (!SceneBundle::Decode(*bytes, error)) return std::nullopt;
  return bytes;
}

}  // namespace game::promo
