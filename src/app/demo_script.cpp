#include "app/game_app.h"

namespace app {

const char* DemoScript() {
  return R"(# The headless demo: start-up to the menu.
wait-scene SplashLoading 10
wait 3.2
dump
quit
)";
}

}  // namespace app
