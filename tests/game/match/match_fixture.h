#pragma once
// A world running the game's real build list in this process, for match tests that look at
// the controller closely: load a match scene, step frames, read any field the dump shows.
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/field_visitor.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/match/choice_score_script.h"
#include "game/match/game_manager.h"
#include "game/scenes/scene_builders.h"

namespace matchtest {

// Reads one plain field of a component as the runner's dump shows it.
class FieldReader : public engine::FieldVisitor {
 public:
  explicit FieldReader(std::string wanted) : name(std::move(wanted)) {}
  std::string value;
  bool found = false;
  void Int(const char* n, int& v) override { Take(n, std::to_string(v)); }
  void Float(const char* n, float& v) override { Take(n, std::to_string(v)); }
  void Bool(const char* n, bool& v) override { Take(n, v ? "true" : "false"); }
  void String(const char* n, std::string& v) override { Take(n, v); }
  void Handle(const char*, uint32_t&, uint32_t&) override {}

 private:
  void Take(const char* n, std::string v) {
    if (name == n && !found) {
      value = std::move(v);
      found = true;
    }
  }
  std::string name;
};

inline std::string Field(engine::Component& c, const std::string& name) {
  FieldReader r(name);
  c.Reflect(r);
  return r.found ? r.value : "<no field " + name + ">";
}
inline bool Flag(engine::Component& c, const std::string& name) { return Field(c, name) == "true"; }

class MatchWorld {
 public:
  explicit MatchWorld(int firstTime = 1, uint64_t seed = 1) {
    engine::Random::Seed(seed);
    world.SetBuildList(game::BuildList());
    engine::Preferences::SetInt("FirstTime", firstTime);
    engine::Preferences::SetInt("TipPanel", 1);
  }

  // Loads `scene` and runs `frames` frames (the first one builds it, the next starts it).
  void Load(const std::string& scene, int frames = 2) {
    world.LoadScene(scene);
    Frames(frames);
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int k = 0; k < n; ++k) world.Step(dt, {});
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

  game::GameManager& gm() { return *game::GameManager::instance.Get(); }
  bool HasManager() const { return game::GameManager::instance.Get() != nullptr; }
  // An object by "Root/child/..." path.
  engine::GameObject* Find(const std::string& path) const {
    const size_t slash = path.find('/');
    engine::GameObject* root = world.FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
  }
  static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(const game::GameManager::ObjRef& r) { return Shown(r.Get()); }
  // The points of the shown items of a category container.
  static int ShownScore(const game::GameManager::ObjRef& container);
  // Index of the one shown item of a list, -1 for none, -2 for several.
  static int ShownIndex(const game::GameManager::ItemList& list) {
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
  }

  engine::World world;
};

inline int MatchWorld::ShownScore(const game::GameManager::ObjRef& container) {
  int sum = 0;
  for (int i = 0; i < container->childCount(); ++i)
    if (engine::GameObject* item = container->GetChild(i); item->activeSelf())
      sum += item->GetComponent<game::ChoiceScoreScript>()->score;
  return sum;
}

}  // namespace matchtest
