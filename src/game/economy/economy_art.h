#pragma once
// Pictures the economy panels use, with a plain-colour fallback while a file is missing.
#include <filesystem>
#include <string>

#include "engine/content.h"

namespace game::economy_art {

// `path` when the content file exists, otherwise "" (the UI kit then draws a colour block).
inline std::string OrPlain(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(engine::ContentPath(path), ec) ? path : std::string();
}

inline constexpr const char* kPanel = "art/ui/panel.png";
inline constexpr const char* kButton = "art/ui/button.png";
inline constexpr const char* kCoin = "art/ui/coin.png";
inline constexpr const char* kLock = "art/ui/lock.png";

}  // namespace game::economy_art
