#pragma once
// A virtual X display of a window test's own: Xvfb picks a free display number itself and
// says which once it accepts connections (-displayfd), so window tests running side by side
// never take the same number, as `xvfb-run -a` may when two of them look for a free one at once
// (the second then runs its program on a display it cannot open).
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class VirtualDisplay {
 public:
  // The full path of Xvfb on PATH; empty when it is not installed.
  static std::string Server();

  // Starts Xvfb with one screen of `screen` (width x height x depth) and waits until it takes
  // connections.
  explicit VirtualDisplay(const std::string& screen = "1080x1920x24");
  ~VirtualDisplay();  // ends the server
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N" once the server takes connections; empty when it could not start (see Why).
  const std::string& Name() const { return name; }
  const std::string& Why() const { return why; }
  // WindowEnvironment() (program_run.h) with DISPLAY naming this display.
  std::vector<std::string> Environment() const;

 private:
  pid_t pid = 0;
  std::string name, why;
};

}  // namespace testsupport
