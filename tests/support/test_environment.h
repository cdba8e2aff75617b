#pragma once
// What every test program runs with: SDL's dummy video and audio drivers and a quiet log. Each
// test program sets them for itself before main() (test_environment.cpp, which every test
// program links), so ctest, the shuffled run and a program started by hand run alike.
namespace testsupport {

struct TestVariable {
  const char* name;
  const char* value;
};
inline constexpr TestVariable kTestEnvironment[] = {
    {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DRESSUP_LOG_QUIET", "1"}};

// Sets each of them that is unset or empty. A value the caller chose is kept, so
// `SDL_VIDEODRIVER=x11 xvfb-run build/tests/test_backend_sdl` still checks OpenGL in a real
// window. Tests that need otherwise change it for themselves: the window tests start the game
// with WindowEnvironment() (program_run.h), the log's tests turn its output back on.
void ApplyTestEnvironment();

}  // namespace testsupport
