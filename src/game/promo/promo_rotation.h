#pragma once
// The promotion icon's rotation, apart from any scene object: which feed lines rotate, and
// which game the next step shows. The walk keeps its state in the preference store:
// "GameToShow" (next position) and one counter per package (0 = not shown this cycle).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "game/promo/feed_parser.h"

namespace game::promo {

constexpr const char* kGameToShowKey = "GameToShow";

// The games that rotate. When the feed lists `ownId`, that line's category replaces
// `selectCategory`. A category other than 0 keeps the other games of that category, in feed
// order; 0 keeps every line, the own one included.
std::vector<FeedEntry> BuildRotationList(const std::vector<FeedEntry>& feed, std::string_view ownId,
                                         int& selectCategory);

// One rotation step over `list`: walks from "GameToShow" past games already shown in this
// cycle, resetting every counter of the list when it walks off the end, then marks the game
// it stops at as shown and moves "GameToShow" on. Returns its index; nullopt for an empty
// list. A stored position outside the list (a shorter new feed) restarts at 0.
std::optional<std::size_t> ShowNextGame(const std::vector<FeedEntry>& list);

}  // namespace game::promo
