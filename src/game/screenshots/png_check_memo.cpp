#include "game/screenshots/png_check_memo.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "game/screenshots/screenshot_files.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// Why a bound: the file is read whole; one of thousands of screenshots is well below this.
constexpr std::uintmax_t kMaxKeptBytes = 16u << 20;

// The folder as its files' paths spell it.
std::string FolderKey(const fs::path& folder) { return (folder / "x").parent_path().string(); }

// The file's size and modification time, when it is a plain file (not followed through a link).
bool StampOf(const fs::path& path, std::uintmax_t& bytes, int64_t& modifiedNs) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  bytes = static_cast<std::uintmax_t>(st.st_size);
  modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// Reads a kept file's "files" as the parser meets them, building no tree of the whole file.
// Like a parse into a tree: a later key of the same name wins, and any fault in the text means
// nothing is taken. What one file's entry must hold is checked by Take.
class KeptChecksReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  struct Kept {
    std::uintmax_t bytes = 0;
    int64_t modifiedNs = 0;
    PngCheckMemo::Result result;
  };
  using Entries = std::map<std::string, std::optional<Kept>>;

  bool null() override { return Scalar(Value::kOther); }
  bool boolean(bool v) override {
    Value e{Value::kBool};
    e.b = v;
    return Scalar(std::move(e));
  }
  bool number_integer(number_integer_t v) override {
    Value e{Value::kInteger};
    e.i = v;
    return Scalar(std::move(e));
  }
  bool number_unsigned(number_unsigned_t v) override {
    Value e{Value::kUnsigned};
    e.u = v;
    return Scalar(std::move(e));
  }
  bool number_float(number_float_t v, const string_t&) override {
    Value e{Value::kFloat};
    e.d = v;
    return Scalar(std::move(e));
  }
  bool string(string_t& v) override {
    Value e{Value::kString};
    e.s = std::move(v);
    return Scalar(std::move(e));
  }
  bool binary(binary_t&) override { return Scalar(Value::kOther); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    if (depth == 1) {
      inFiles = k == "files";
      inVersion = k == "version";
      if (inFiles) {
        files.clear();
        filesObject = false;
      }
    } else if (depth == 2 && inFiles && filesObject) {
      name = std::move(k);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  // After a whole parse: the entries, when the text was a version-1 object with "files".
  const Entries* Files() const { return rootObject && version && filesObject ? &files : nullptr; }

 private:
  struct Value {
    enum Kind { kOther, kBool, kInteger, kUnsigned, kFloat, kString } kind = kOther;
    bool b = false;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::string s;
    Value(Kind k) : kind(k) {}  // NOLINT: the kinds without a value pass as themselves
    bool IsNumber() const { return kind == kInteger || kind == kUnsigned || kind == kFloat; }
    float AsFloat() const {
      return kind == kInteger    ? static_cast<float>(i)
             : kind == kUnsigned ? static_cast<float>(u)
                                 : static_cast<float>(d);
    }
  };

  bool Scalar(Value v) {
    if (depth == 0) rootObject = false;
    else if (depth == 1 && inVersion)
      version = (v.kind == Value::kInteger && v.i == 1) || (v.kind == Value::kUnsigned && v.u == 1);
    else if (depth == 1 && inFiles) filesObject = false;
    else if (depth == 2 && inFiles && filesObject) files[name].reset();
    else if (depth == 3 && collecting) parts.push_back(std::move(v));
    return true;
  }
  bool Open(bool object) {
    if (depth == 0) rootObject = object;
    else if (depth == 1 && inVersion) version = false;
    else if (depth == 1 && inFiles) filesObject = object;
    else if (depth == 2 && inFiles && filesObject) {
      collecting = !object;
      parts.clear();
      if (object) files[name].reset();
    } else if (depth == 3 && collecting) {
      parts.push_back(Value::kOther);  // an array or object where a plain value belongs
      collecting = false;
      files[name].reset();
    }
    ++depth;
    return true;
  }
  bool Close() {
    --depth;
    if (depth == 2 && collecting) {
      collecting = false;
      files[name] = Take();
    }
    return true;
  }
  // [bytes, modified ns, whole PNG, width, height, problem]; anything else is passed over.
  std::optional<Kept> Take() const {
    const std::vector<Value>& v = parts;
    if (v.size() != 6 || v[0].kind != Value::kUnsigned ||
        (v[1].kind != Value::kInteger && v[1].kind != Value::kUnsigned) || v[2].kind != Value::kBool ||
        !v[3].IsNumber() || !v[4].IsNumber() || v[5].kind != Value::kString)
      return std::nullopt;
    return Kept{v[0].u,
                v[1].kind == Value::kInteger ? v[1].i : static_cast<int64_t>(v[1].u),
                {v[2].b, {v[3].AsFloat(), v[4].AsFloat()}, v[5].s}};
  }

  int depth = 0;
  bool rootObject = false, version = false, filesObject = false;
  bool inFiles = false, inVersion = false;  // the top-level key being read
  bool collecting = false;                  // inside the array of the entry `name`
  std::string name;
  std::vector<Value> parts;
  Entries files;
};
}  // namespace

PngCheckMemo& PngCheckMemo::Shared() {
  static PngCheckMemo memo;
  return memo;
}

PngCheckMemo::Result PngCheckMemo::Check(const fs::path& path) {
  Stamp before;
  const bool stamped = StampOf(path, before.bytes, before.modifiedNs);
  const std::string key = path.string();
  if (stamped) {
    std::lock_guard lock(mutex);
    if (auto it = entries.find(key); it != entries.end() && it->second.stamp == before) return it->second.result;
  }
  Result r;
  r.ok = ScreenshotFiles::CheckPng(path, &r.size, &r.problem);
  Stamp after;
  std::lock_guard lock(mutex);
  ++made;
  // Why both stamps: a file written while it was read is checked again next time.
  if (stamped && StampOf(path, after.bytes, after.modifiedNs) && after == before) entries[key] = {before, r};
  else entries.erase(key);
  changed.insert(path.parent_path().string());
  return r;
}

void PngCheckMemo::Recall(const fs::path& folder) {
  const std::string where = FolderKey(folder);
  {
    std::lock_guard lock(mutex);
    if (!recalled.insert(where).second) return;
  }
  const fs::path file = folder / kFileName;
  std::error_code ec;
  if (!ScreenshotFiles::IsPlainFile(file) || fs::file_size(file, ec) > kMaxKeptBytes || ec) return;
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  KeptChecksReader reader;
  const KeptChecksReader::Entries* files = nlohmann::json::sax_parse(text, &reader) ? reader.Files() : nullptr;
  if (!files) {
    engine::Log("Gallery: the kept checks in " + file.filename().string() +
                " are not readable; the pictures are checked again");
    return;
  }
  // The folder as (folder / name) spells it, for names without a folder.
  std::string prefix = folder.native();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::lock_guard lock(mutex);
  for (const auto& [name, kept] : *files) {
    if (name.empty() || name.find('/') != std::string::npos || !kept) continue;
    entries.emplace(prefix + name, Entry{{kept->bytes, kept->modifiedNs}, kept->result});  // a result of this run wins
  }
}

bool PngCheckMemo::Keep(const fs::path& folder, std::string& error) {
  const std::string where = FolderKey(folder);
  nlohmann::json files = nlohmann::json::object();
  {
    std::lock_guard lock(mutex);
    if (!changed.erase(where)) return true;
    for (const auto& [path, e] : entries) {
      const fs::path p(path);
      if (p.parent_path() != where) continue;
      files[p.filename().string()] = {e.stamp.bytes,   e.stamp.modifiedNs, e.result.ok,
                                      e.result.size.x, e.result.size.y,    e.result.problem};
    }
  }
  const nlohmann::json kept = {{"version", 1}, {"files", std::move(files)}};
  if (engine::WriteFileAtomically(folder / kFileName,
                                  kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
    return true;
  std::lock_guard lock(mutex);
  changed.insert(where);  // tried again after the next listing
  return false;
}

void PngCheckMemo::KeepOnly(const fs::path& folder, const std::vector<std::string>& names) {
  std::unordered_set<std::string> keep;
  for (const std::string& n : names) keep.insert((folder / n).string());
  const fs::path base = (folder / "x").parent_path();  // the folder as its files' paths spell it
  std::lock_guard lock(mutex);
  std::erase_if(entries,
                [&](const auto& e) { return fs::path(e.first).parent_path() == base && !keep.contains(e.first); });
}

void PngCheckMemo::Forget(const fs::path& folder) {
  const fs::path base = FolderKey(folder);
  {
    std::lock_guard lock(mutex);
    std::erase_if(entries, [&](const auto& e) { return fs::path(e.first).parent_path() == base; });
    changed.erase(base.string());
  }
  std::error_code ec;
  if (ScreenshotFiles::IsPlainFile(folder / kFileName)) fs::remove(folder / kFileName, ec);
}

size_t PngCheckMemo::Size() const {
  std::lock_guard lock(mutex);
  return entries.size();
}

uint64_t PngCheckMemo::ChecksMade() const {
  std::lock_guard lock(mutex);
  return made;
}

}  // namespace game
