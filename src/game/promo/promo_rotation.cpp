#include "game/promo/promo_rotation.h"

#include <algorithm>

#include "engine/preferences.h"

namespace game::promo {

using engine::Preferences;

std::vector<FeedEntry> BuildRotationList(const std::vector<FeedEntry>& feed, std::string_view ownId,
                                         int& selectCategory) {
  for (const auto& e : feed)
    if (e.package == ownId) selectCategory = e.category;
  if (selectCategory == 0) return feed;
  std::vector<FeedEntry> list;
  for (const auto& e : feed)
    if (e.category == selectCategory && e.package != ownId) list.push_back(e);
  return list;
}

std::optional<std::size_t> ShowNextGame(const std::vector<FeedEntry>& list) {
  if (list.empty()) return std::nullopt;
  const int size = static_cast<int>(std::min<std::size_t>(list.size(), 1u << 30));
  // Why a bounded loop: after at most one pass every counter is reset and position 0 is
  // free, so size + 1 rounds always find a game; the bound only guards a store that
  // refuses writes.
  for (int round = 0; round <= size + 1; ++round) {
    int pos = Preferences::GetInt(kGameToShowKey);
    if (pos < 0 || pos >= size) {
      pos = 0;
      Preferences::SetInt(kGameToShowKey, 0);
    }
    const std::string& package = list[static_cast<std::size_t>(pos)].package;
    const int shown = Preferences::GetInt(package);
    if (shown <= 0) {
      Preferences::SetInt(package, 1);
      Preferences::SetInt(kGameToShowKey, pos + 1 >= size ? 0 : pos + 1);
      return static_cast<std::size_t>(pos);
    }
    if (pos + 1 >= size) {
      for (const auto& e : list) Preferences::SetInt(e.package, 0);
      Preferences::SetInt(kGameToShowKey, 0);
    } else {
      Preferences::SetInt(kGameToShowKey, pos + 1);
    }
  }
  return std::nullopt;
}

}  // namespace game::promo
