#pragma once
// Player-typed names: the validity test of a profile name, how a name is drawn from the
// names list, and how a stored name is shown on screen. Names are stored exactly as typed;
// only their on-screen form is cleaned.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

namespace game {

// Shown instead of a name when the names list gives nothing usable.
inline constexpr const char* kFallbackName = "Challenger";
// How wide a name may be on screen, in ems of its label's font (an estimate per character).
inline constexpr float kShownNameEms = 7.0f;

// True when `name` holds at least one ASCII letter a-z or A-Z anywhere (nothing else is
// required). Why not std::regex: an exact byte test is locale-free and linear on any length.
bool HasAsciiLetter(std::string_view name);

// The names list split at every line feed, empty entries kept, nothing trimmed.
std::vector<std::string> SplitNamesList(const std::string& text);

// Which entry of a list of `count` entries to take: a uniform draw from 0 up to but not
// including count - 1 (the last entry, usually the empty one after the final line break, is
// never taken). A list of one entry gives 0 without any draw; no entries give -1.
int DrawNameIndex(int count);

// How many ems of a name fit in `label`: its width over `lines` lines in ems of its font, less
// the room `besideText` (the words sharing the name's line) takes, estimated as generously as
// ShownName clips. kShownNameEms without a usable label.
float NameRoom(const engine::Text* label, std::string_view besideText = "", int lines = 1);

// True when `text` is well-formed UTF-8 (no broken, overlong or surrogate sequences).
bool IsValidUtf8(std::string_view text);

// A name made safe to show: invalid UTF-8 replaced, control and direction-override
// characters dropped, clipped to about `ems` font sizes with an ellipsis, rich-text markup
// escaped. An absent name (or one with nothing printable) shows as an empty label.
std::string ShownName(std::string_view name, float ems = kShownNameEms);

}  // namespace game
