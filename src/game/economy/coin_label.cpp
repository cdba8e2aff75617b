#include "game/economy/coin_label.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "game/economy/coin_wallet.h"

namespace game {

void CoinLabel::OnEnable() { Refresh(); }

// Why a per-frame look: coins change from several places (match results, purchases, ad
// rewards, tools); reading one stored integer a frame keeps every label honest without them
// all having to know each other.
void CoinLabel::LateUpdate() {
  if (CoinWallet::Balance() != shown) Refresh();
}

void CoinLabel::Refresh() {
  shown = CoinWallet::Balance();
  if (auto* t = gameObject()->GetComponent<engine::Text>()) t->text = std::to_string(shown);
}

}  // namespace game
