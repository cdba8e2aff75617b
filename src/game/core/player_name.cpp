#include "game/core/player_name.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "engine/utf8.h"

namespace game {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// The character at s[i], moving i past it; a broken sequence gives the replacement character
// and moves one byte on.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  char32_t cp = 0;
  return engine::utf8::Decode(s, i, cp) ? cp : kReplacement;
}

// Characters that would break a one-line label or reorder the text around it.
bool Hidden(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// Estimated advance of a character in ems of a bold label font: generous for wide letters,
// so a clipped name never runs past its label.
float Advance(char32_t cp) {
  if (cp >= 0x300 && cp <= 0x36F) return 0;  // combining accents sit on the letter before
  if (cp < 0x80) {
    char c = static_cast<char>(cp);
    if (std::string_view(" .,:;!|'`ijlI").find(c) != std::string_view::npos) return 0.36f;
    if (std::string_view("ftr()[]").find(c) != std::string_view::npos) return 0.5f;
    if (std::string_view("mwMW@").find(c) != std::string_view::npos) return 1.06f;
    if (c >= 'A' && c <= 'Z') return 0.82f;
    if (c >= 'a' && c <= 'z') return 0.7f;
    return 0.72f;
  }
  return cp < 0x1100 ? 0.82f : 1.06f;  // wide scripts and symbols beyond
}
constexpr float kEllipsisEms = 1.0f;
}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    // Why the second test: a replacement character written in the text is valid UTF-8.
    if (NextCodePoint(text, i) == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

bool HasAsciiLetter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

std::vector<std::string> SplitNamesList(const std::string& text) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      entries.push_back(text.substr(start));
      return entries;
    }
    entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

int DrawNameIndex(int count) {
  if (count <= 0) return -1;
  // Why: with one entry the range 0..0 (exclusive) would be empty; that entry is the answer.
  if (count == 1) return 0;
  return engine::Random::RangeExclusive(0, count - 1);
}

float NameRoom(const engine::Text* label, std::string_view besideText, int lines) {
  if (!label || !label->gameObject() || label->fontSize <= 0 || lines < 1) return kShownNameEms;
  float beside = 0;
  for (size_t i = 0; i < besideText.size();) beside += Advance(NextCodePoint(besideText, i));
  const float room = lines * label->gameObject()->size.x / static_cast<float>(label->fontSize) - beside;
  // Why: a label too small for even a short name still shows its first letters and the ellipsis.
  return std::max(room, 2 * kEllipsisEms);
}

std::string ShownName(std::string_view name, float ems) {
  std::string clean;
  std::vector<size_t> ends;  // byte end of each kept character
  std::vector<float> advances;
  float total = 0;
  // Why stop once it is too wide: only what fits is shown, and a stored name may be megabytes
  // long; the cut below needs no character past the room.
  for (size_t i = 0; i < name.size() && total <= ems;) {
    char32_t cp = NextCodePoint(name, i);
    if (Hidden(cp)) continue;
    engine::utf8::Append(clean, cp);
    ends.push_back(clean.size());
    advances.push_back(Advance(cp));
    total += advances.back();
  }
  if (total > ems) {
    // Keep what fits together with the ellipsis.
    float used = 0;
    size_t keep = 0;
    for (size_t k = 0; k < advances.size() && used + advances[k] <= ems - kEllipsisEms; ++k) {
      used += advances[k];
      keep = ends[k];
    }
    clean = clean.substr(0, keep) + "\xE2\x80\xA6";
  }
  return engine::EscapeRichText(clean);
}

}  // namespace game
