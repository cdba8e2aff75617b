/*
 * Answers which script a character belongs to, whether it draws anything, and which way each
 * character of a line reads. One of two sets of functions is compiled: one asks HarfBuzz and
 * FriBidi, the other uses fixed ranges and gives no scripts and only left-to-right levels. Callers
 * see the same signatures and value meanings either way.
 */
#include "backend/sdl/unicode_text.h"

#if DRESSUP_HAVE_SHAPING
#include <fribidi.h>
#include <hb.h>
#endif

namespace backend {
namespace {
// Default-ignorable characters that are not format characters: the combining grapheme
// joiner, Mongolian and other variation selectors, and the Hangul fillers.
bool IgnorableMark(char32_t cp) {
  return cp == 0x034F || (cp >= 0x180B && cp <= 0x180F) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xE0100 && cp <= 0xE01EF) || cp == 0x115F || cp == 0x1160 || cp == 0x3164 || cp == 0xFFA0;
}
}  // namespace

#if DRESSUP_HAVE_SHAPING

CharClass ClassifyCharacter(char32_t cp) {
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  CharClass c;
  const hb_unicode_general_category_t category = hb_unicode_general_category(funcs, cp);
  c.ignorable = IgnorableMark(cp) || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
                category == HB_UNICODE_GENERAL_CATEGORY_CONTROL;
  const hb_script_t script = hb_unicode_script(funcs, cp);
  // These values name no script of their own, so c.script keeps its 0.
  if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN &&
      script != HB_SCRIPT_INVALID)
    c.script = static_cast<uint32_t>(script);
  return c;
}

std::vector<int> BidiLevels(const std::u32string& line) {
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  std::vector<int> levels(line.size(), 0);
  if (n == 0) return levels;
  std::vector<FriBidiChar> chars(line.begin(), line.end());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> out(line.size());
  // The order matters: bracket types are worked out from the character types, and the levels from
  // both. Two Latin letters followed by two Hebrew ones give 0, 0, 1, 1.
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, out.data()) == 0)
    return levels;  // out of memory: left to right
  for (size_t i = 0; i < line.size(); ++i) levels[i] = out[i];
  return levels;
}

#else

CharClass ClassifyCharacter(char32_t cp) {
  CharClass c;
  // Tab and newline count as ignorable here, being below 0x20; the space at 0x20 does not.
  c.ignorable = IgnorableMark(cp) || cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD ||
                (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
                (cp >= 0xE0000 && cp <= 0xE007F);
  return c;
}

std::vector<int> BidiLevels(const std::u32string& line) { return std::vector<int>(line.size(), 0); }

#endif

std::string ScriptName(uint32_t script) {
  // Without this test a 0 would become a string of four NUL characters. Otherwise the highest byte
  // comes first: 0x44657661 gives "Deva".
  if (script == 0) return "";
  return {static_cast<char>(script >> 24), static_cast<char>(script >> 16), static_cast<char>(script >> 8),
          static_cast<char>(script)};
}

}  // namespace backend
