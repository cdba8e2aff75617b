/*
 * Holds the strings that index the preference store as compile-time constants shared by every
 * including file. Changing a string's text leaves values already stored under the old text unread,
 * so a player would lose that setting or balance. kLockedSuffix is no complete key: it is the tail
 * of one built at run time.
 */
#pragma once
// Every preference key the game stores, spelled once.
namespace game::keys {

inline constexpr const char* kFirstTime = "FirstTime";
inline constexpr const char* kPlayingFirstTime = "PlayingFirstTime";
inline constexpr const char* kLevelNo = "levelNo";
inline constexpr const char* kTipPanel = "TipPanel";
inline constexpr const char* kTotalCash = "TotalCash";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kPlayerAvatar = "PlayerAvatar";
inline constexpr const char* kOpponentName = "OpponentName";
inline constexpr const char* kOpponentAvatar = "OpponentAvatar";
inline constexpr const char* kSelectedMode = "SelectedMode";
inline constexpr const char* kScreenshotIndex = "ScreenshotIndex";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kPrevTool = "PrevTool";
inline constexpr const char* kGameToShow = "GameToShow";
inline constexpr const char* kAssetLoaded = "AssetLoaded";
inline constexpr const char* kLockedSuffix = "Locked";  // scene name + objectName + "Locked"

}  // namespace game::keys
