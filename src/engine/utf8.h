#pragma once
// UTF-8 text by characters: decoding with every broken form refused, encoding, counting and
// cutting at character boundaries. The one place the game reads UTF-8 by hand.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// True for a byte that continues a character (10xxxxxx) rather than starting one.
constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Decodes the character starting at s[i] into `cp` and moves i past it. A broken, cut-off,
// overlong, surrogate or out-of-range sequence gives false and moves i by one byte, so a loop
// over a text always ends.
bool Decode(std::string_view s, size_t& i, char32_t& cp);

// Appends the encoding of `cp` (a Unicode scalar value) to `out`.
void Append(std::string& out, char32_t cp);

// The number of characters: the bytes that are not continuation bytes.
size_t Length(std::string_view s);

// The first `chars` characters of `s` (all of it when it has no more).
std::string_view Prefix(std::string_view s, size_t chars);

// The start of the character that holds byte `pos`: `pos` moved back over continuation
// bytes, never below 0. `pos` may be s.size() (the end is a start).
size_t CharacterStart(std::string_view s, size_t pos);

}  // namespace engine::utf8
