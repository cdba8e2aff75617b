// How scripts name objects: a full path, a unique path end or a unique bare name, the second
// and later siblings of one name as name#1, name#2, ...; only active objects answer.
#include "scenario/object_paths.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {
using engine::GameObject;

struct Tree {
  engine::World world;
  GameObject *list = nullptr, *last = nullptr, *hidden = nullptr, *hashName = nullptr, *secondX = nullptr;
  Tree() {
    world.SetBuildList({{"S", [this] {
                           GameObject* canvas = GameObject::Create("Canvas");
                           GameObject* panel = GameObject::Create("Panel", canvas);
                           GameObject::Create("Play", panel);
                           GameObject* other = GameObject::Create("Other", canvas);
                           GameObject::Create("Play", other);
                           list = GameObject::Create("content", panel);
                           for (int i = 0; i < 3000; ++i) last = GameObject::Create("thumb", list);
                           hidden = GameObject::Create("Hidden", panel);
                           hidden->SetActive(false);
                           hashName = GameObject::Create("x#1", panel);
                           GameObject::Create("x", canvas);
                           secondX = GameObject::Create("x", canvas);
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
};

TEST(ObjectPaths, TargetsResolveByPathPathEndOrNameAmongThousandsOfSiblings) {
  Tree t;
  struct Case {
    std::string target;
    GameObject* expected;  // null: nothing, or more than one thing, answers
    const char* why;       // part of the reason given when nothing answers
  };
  const Case cases[] = {
      {"Canvas/Panel/content/thumb#2999", t.last, ""},
      {"content/thumb#2999", t.last, ""},
      {"thumb#2999", t.last, ""},
      {"content/thumb", t.list->GetChild(0), ""},
      {"content/thumb#3000", nullptr, "no active object matches"},
      {"content/thumb#0", nullptr, "no active object matches"},  // the first is bare "thumb"
      {"content/thumb#01", nullptr, "no active object matches"},
      {"Panel/Play", t.world.Roots()[0]->Find("Panel/Play"), ""},
      {"Play", nullptr, "is ambiguous: Canvas/Panel/Play and Canvas/Other/Play"},
      {"Hidden", nullptr, "no active object matches"},
      {"Panel/x#1", t.hashName, ""},  // an object of that very name
      {"Canvas/x#1", t.secondX, ""},  // the second of its name
      {"x#1", nullptr, "is ambiguous"},
      {"content", t.list, ""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(scenario::Resolve(t.world, c.target, why), c.expected) << c.target;
    if (!c.expected) {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.target << ": " << why;
    }
  }
}

}  // namespace
