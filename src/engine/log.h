#pragma once
// The engine's log: plain text lines. Everything the game reports (network, file and ad
// failures, share results) goes through Log(); tests capture the lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line to the log (stderr unless DRESSUP_LOG_QUIET is set) and to every capture;
// safe on any thread.
void Log(std::string_view line);

// `text` fit for one line: its control bytes (and DEL) shown as \xNN, so no line break, NUL
// or terminal escape of a file name, a key or a script line ends or garbles the line.
std::string EscapeControlBytes(std::string_view text);
// EscapeControlBytes of `text` in single quotes, cut after `limit` bytes (then "..." follows).
std::string Quoted(std::string_view text, size_t limit = 200);

// Log(line) the first time this exact line is given in the run; later calls with it are
// dropped. For problems that several parts meet on their own (two renderers finding the same
// damaged picture or font): one line per problem. The engine's reset forgets what was said.
void LogOnce(std::string_view line);

// Reports a misuse of the engine in one line, "Engine misuse: <what>", which says what to do
// instead. The check stays on in release builds; the caller then returns safely.
void LogMisuse(std::string_view what);

// Collects every line logged while it lives; for tests and the runner's dump.
// While it lives, what other code writes to stderr (file descriptor 2) goes nowhere; the
// log's own lines still reach stderr. Why: some system libraries print a dozen lines of
// their own on a machine without the hardware they probe. One at a time.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

class LogCapture {
 public:
  LogCapture();  // starts collecting (captures may nest; each sees every line)
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  // True when some captured line contains `part`.
  bool Contains(std::string_view part) const;
  // Number of captured lines that contain `part`.
  int Count(std::string_view part) const;

 private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines;
};

namespace detail {
void ResetLogOnce();  // part of ResetEngineState
}  // namespace detail

}  // namespace engine
