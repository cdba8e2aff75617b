#pragma once
// Small text helpers shared by the promotion parsers (outside text, so nothing assumed).
#include <cstddef>
#include <string>
#include <string_view>

namespace game::promo {

// `text` without a leading UTF-8 byte-order mark.
std::string_view StripByteOrderMark(std::string_view text);
// `text` without ASCII white space (space, tab, CR, LF, VT, FF) at either end.
std::string_view TrimAsciiSpace(std::string_view text);
// A printable, bounded copy of outside text for a log line: control and non-ASCII bytes
// become \xNN, and more than `maxChars` input bytes are cut with "...".
std::string Printable(std::string_view text, std::size_t maxChars = 60);

}  // namespace game::promo
