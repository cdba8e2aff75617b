/*
 * Picks the leave question's wording from ResultKnown at each enabling; an empty gameManager
 * counts as before the result.
 */
#include "game/match/exit_question_note.h"

namespace game {

void ExitQuestionNote::OnEnable() {
  const GameManager* gm = gameManager.Get();
  if (engine::Text* t = line.Get()) t->text = gm && gm->ResultKnown() ? kAfterResult : kBeforeResult;
}

}  // namespace game
