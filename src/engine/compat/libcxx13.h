#pragma once
// What the web build's C++ library (libc++ 13, with emscripten) lacks of C++20 and the game
// uses: <coroutine> (it has only the experimental one), floating-point std::from_chars and
// std::to_chars, and renameat2 with RENAME_NOREPLACE. The web build includes this header
// before every file (-include); the desktop build never sees it.
#include <experimental/coroutine>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

namespace compat_detail {
// Parses like from_chars in its general format: no leading space or '+', no hexadecimal
// prefix ("0x1" reads as 0 and stops at the x), the longest number at the start.
template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n') return {first, errc::invalid_argument};
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) last = p + 1;
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE || (std::isfinite(parsed) && std::abs(parsed) > static_cast<double>(numeric_limits<T>::max())))
    return {stop, errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, errc{}};
}

// The shortest "%g" text that reads back as the same value.
template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
  char buf[64];
  int n = 0;
  for (int digits = 1; digits <= numeric_limits<T>::max_digits10; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buf, nullptr)) == value || std::isnan(value)) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}
}  // namespace compat_detail

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return compat_detail::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return compat_detail::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return compat_detail::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return compat_detail::ToChars(first, last, value);
}
}  // namespace std

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
// Why a check before the rename is enough here: one page is the only writer of its files.
inline int renameat2(int, const char* from, int, const char* to, unsigned flags) {
  if ((flags & RENAME_NOREPLACE) && ::access(to, F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}
#endif
