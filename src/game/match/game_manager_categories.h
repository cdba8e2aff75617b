#pragma once
// The item categories of the match controller: which of its fields hold each category, and
// the few ways categories differ (buttons or tools, button pictures, sound, effect, mode).
// Only the controller's own files include this.
#include "game/match/game_manager.h"

namespace game {

struct GameManager::CategoryFields {
  ObjRef GameManager::*container = nullptr;      // the items on the character
  ItemList GameManager::*items = nullptr;        // the list picking indexes
  ObjRef GameManager::*content = nullptr;        // the panel with the category's controls
  bool makeup = false;                           // that panel belongs to the makeup mode
  ObjRef GameManager::*buttonsParent = nullptr;  // where its item buttons go; null: makeup tools pick
  ObjRef GameManager::*icons = nullptr;          // the buttons' pictures; null: the items' own
  bool iconColours = false;                      // the buttons take the icons' colours too
  bool buttonSound = false;                      // a pick sounds like a button, not the time counter
  engine::Ref<engine::ParticleSystem> GameManager::*effect = nullptr;  // played on a pick
  bool GameManager::*changed = nullptr;                                // set by a pick
  const char* changedName = "";                                        // that flag's name in dumps
  void (GameManager::*pick)(int) = nullptr;                            // what its item buttons call
};

}  // namespace game
