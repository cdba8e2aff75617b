// The name field of the first launch, played through the game binary: a dialog over the
// focused field takes its typing and its caret away; the field types again once tapped.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {
using testsupport::RunScenario;
using testsupport::TempDir;

TEST(MenuTyping, TheExitQuestionOverTheNameFieldTakesItsTypingUntilTheFieldIsTappedAgain) {
  TempDir dir;
  auto r = RunScenario(R"(wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap playerName
input text "x"
frames 1
expect-text playerName/Text "Miax|"
back
frames 1
expect-active exitPanel
expect-text playerName/Text Miax
input text "zz"
input key Backspace
frames 2
expect-text playerName/Text Miax
tap ExitPanelFalse
expect-inactive exitPanel
input text "q"
frames 2
expect-text playerName/Text Miax
tap playerName
input text "q"
frames 2
expect-text playerName/Text "Miaxq|"
tap SelectAvatar3
tap "Let's go!"
expect-pref PlayerName Miaxq
)",
                       dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
