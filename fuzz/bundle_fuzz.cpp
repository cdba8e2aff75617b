// Fuzzes the scene bundle reader two ways, chosen by the first byte:
//  - raw: the rest is a download, decoded as it is;
//  - built: the rest describes entries (type byte, name, NUL, contents, NUL) that the writer
//    packs into a zip or tar first, so the checks behind the archive library get exercised.
// Whatever is accepted must have safe relative paths, a manifest and existing scenes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/promo/scene_bundle.h"
#include "game/promo/scene_bundle_writer.h"

namespace {
using namespace game::promo;

void Check(bool ok) {
  if (!ok) std::abort();
}

BundleLimits SmallLimits() {
  BundleLimits limits;
  limits.maxArchiveBytes = 1u << 20;
  limits.maxEntries = 64;
  limits.maxEntryBytes = 256u << 10;
  limits.maxTotalBytes = 1u << 20;
  return limits;
}

void CheckAccepted(const SceneBundle& bundle, const BundleLimits& limits) {
  Check(bundle.File(kBundleManifestName) != nullptr);
  Check(!bundle.ScenePaths().empty());
  std::size_t total = 0;
  for (const auto& path : bundle.FilePaths()) {
    Check(!path.empty() && path.front() != '/');
    Check(("/" + path + "/").find("/../") == std::string::npos);
    Check(("/" + path + "/").find("/./") == std::string::npos);
    Check(path.find('\\') == std::string::npos);
    const auto again = CheckEntryPath(path, false, limits, nullptr);
    Check(again && *again == path);
    const std::string* bytes = bundle.File(path);
    Check(bytes && bytes->size() <= limits.maxEntryBytes);
    total += bytes->size();
  }
  Check(total <= limits.maxTotalBytes);
  for (const auto& scene : bundle.ScenePaths()) Check(bundle.File(scene) != nullptr);
  for (const auto& name : bundle.SceneNames()) Check(!name.empty());
}

std::string Take(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  std::string out(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return out;
}

std::string Build(std::string_view rest, bool tar) {
  SceneBundleWriter w(tar ? SceneBundleWriter::Format::Tar : SceneBundleWriter::Format::Zip);
  int count = 0;
  while (!rest.empty() && count++ < 32) {
    const char type = rest.front();
    rest.remove_prefix(1);
    std::string name = Take(rest);
    std::string body = Take(rest);
    if (name.empty()) continue;
    switch (type % 6) {
      case 0: w.AddFile(std::move(name), std::move(body)); break;
      case 1: w.AddDirectory(std::move(name)); break;
      case 2: w.AddSymlink(std::move(name), std::move(body)); break;
      case 3:
        if (tar) w.AddHardlink(std::move(name), std::move(body));
        break;
      case 4:
        if (tar) w.AddDevice(std::move(name));
        break;
      default: w.AddFile(std::move(name), BundleManifestJson({body})); break;
    }
  }
  return w.Finish().value_or("");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const uint8_t mode = data[0];
  const std::string_view rest = all.substr(1);
  const BundleLimits limits = SmallLimits();
  const std::string bytes = mode < 128 ? std::string(rest) : Build(rest, mode & 1);
  std::string error;
  const auto bundle = SceneBundle::Decode(bytes, &error, limits);
  if (bundle) {
    CheckAccepted(*bundle, limits);
  } else {
    Check(error.starts_with("Scene bundle rejected: "));
    Check(error.find('\n') == std::string::npos);
  }
  return 0;
}
