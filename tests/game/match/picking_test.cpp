// Dress-up and makeup in a real "City" scene: picks show one item and mark the category,
// their effects, the camera glide between the two framings, and the back button's rules.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/content_button_script.h"
#include "match_fixture.h"
#include "support/scenario.h"

using engine::GameObject;
using game::GameManager;
using matchtest::Flag;
using matchtest::MatchWorld;

TEST(MatchSetUp, CityWithFirstTimeBuildsEveryCategory) {
  MatchWorld w;
  w.Load("City");
  ASSERT_TRUE(w.HasManager());
  GameManager& gm = w.gm();
  struct Case {
    GameManager::ItemList* list;
    GameManager::ObjRef* buttons;
    size_t minimum;
  };
  const Case cases[] = {
      {&gm.dressesArray, &gm.dressesButtonsParent, 8},     {&gm.hairArray, &gm.hairButtonsParent, 8},
      {&gm.shoesArray, &gm.shoesButtonsParent, 6},         {&gm.bagsArray, &gm.bagsButtonsParent, 6},
      {&gm.eyeballsArray, &gm.eyeballsButtonsParent, 6},   {&gm.braceletsArray, &gm.braceletsButtonsParent, 6},
      {&gm.headbandsArray, &gm.headbandsButtonsParent, 6}, {&gm.necklacesArray, &gm.necklacesButtonsParent, 6}};
  for (const Case& c : cases) {
    EXPECT_GE(c.list->size(), c.minimum);
    EXPECT_EQ((*c.buttons)->childCount(), static_cast<int>(c.list->size()));
  }
  for (auto* l : {&gm.blushesArray, &gm.eyebrowsArray, &gm.eyelashesArray, &gm.lipsticksArray})
    EXPECT_GE(l->size(), 4u);
  EXPECT_EQ(MatchWorld::ShownIndex(gm.dressesArray), 0);
  EXPECT_EQ(MatchWorld::ShownIndex(gm.bagsArray), -1);
  EXPECT_TRUE(MatchWorld::Shown(gm.dressupCategories));
  EXPECT_FALSE(MatchWorld::Shown(gm.makeupCategories));
  EXPECT_FALSE(MatchWorld::Shown(gm.playerTag));
  // No names stored: both labels stay empty.
  EXPECT_EQ(gm.playerName->text, "");
  EXPECT_EQ(gm.oponentName->text, "");
}

TEST(MatchSetUp, ThePlayerAndTheOpponentEachShowTheAvatarOfTheirOwnKey) {
  struct Case {
    int player, opponent;  // stored numbers; -1: no key
  };
  for (Case c : {Case{1, 3}, Case{3, 1}, Case{-1, 2}}) {
    MatchWorld w;
    if (c.player >= 0) engine::Preferences::SetInt("PlayerAvatar", c.player);
    if (c.opponent >= 0) engine::Preferences::SetInt("OpponentAvatar", c.opponent);
    w.Load("City");
    GameManager& gm = w.gm();
    ASSERT_GT(gm.avatars.size(), 3u);
    const size_t player = c.player >= 0 ? c.player : 0, opponent = c.opponent >= 0 ? c.opponent : 0;
    ASSERT_NE(gm.avatars[player].image, gm.avatars[opponent].image) << "the case needs two different pictures";
    EXPECT_EQ(gm.playerAvatar->sprite.image, gm.avatars[player].image) << c.player << " " << c.opponent;
    EXPECT_EQ(gm.oponentAvatar->sprite.image, gm.avatars[opponent].image) << c.player << " " << c.opponent;
  }
}

namespace {
// Created after the match controller: its Awake sees the store as the controller's creation
// step left it, before any Start (where the tip panel saves again).
class CreationProbe : public engine::Component {
  ENGINE_COMPONENT(CreationProbe)
 public:
  void Awake() override {
    unsaved = engine::Preferences::Dirty();
    matchCount = engine::Preferences::GetInt("PlayingFirstTime");
  }
  static inline bool unsaved = true;
  static inline int matchCount = -1;
};
}  // namespace

TEST(MatchSetUp, TheRaisedMatchCountIsSavedWhenTheSceneIsCreated) {
  testsupport::TempDir dir;
  MatchWorld w;
  engine::Preferences::Open(dir.Path());
  engine::Preferences::SetInt("FirstTime", 1);
  engine::Preferences::SetInt("TipPanel", 1);
  engine::Preferences::SetInt("PlayingFirstTime", 4);
  std::vector<engine::SceneEntry> list = game::BuildList();
  for (auto& e : list)
    if (e.name == "City")
      e.build = [build = e.build] {
        build();
        GameObject::Create("CreationProbe")->AddComponent<CreationProbe>();
      };
  w.world.SetBuildList(list);
  w.Load("City", 1);
  EXPECT_EQ(CreationProbe::matchCount, 5);
  EXPECT_FALSE(CreationProbe::unsaved) << "saved right after the increment";
}

TEST(MatchSetUp, FirstTimeZeroMakesNoButtonsButFillsTheMakeupLists) {
  MatchWorld w(0);
  w.Load("City");
  GameManager& gm = w.gm();
  EXPECT_TRUE(gm.dressesArray.empty());
  EXPECT_EQ(gm.dressesButtonsParent->childCount(), 0);
  EXPECT_EQ(gm.eyeballsButtonsParent->childCount(), 0);
  EXPECT_GE(gm.lipsticksArray.size(), 4u);
  EXPECT_GE(gm.blushesArray.size(), 4u);
}

TEST(Picking, EachPickShowsOneItemAndMarksItsCategory) {
  struct Case {
    const char* name;
    void (GameManager::*pick)(int);
    GameManager::ItemList GameManager::*list;
    const char* flag;
    const char* sound;
  };
  const Case cases[] = {
      {"dress", &GameManager::PickDress, &GameManager::dressesArray, "dressChanged", "sound/button.wav"},
      {"hair", &GameManager::PickHair, &GameManager::hairArray, "hairChanged", "sound/time_counter.wav"},
      {"shoes", &GameManager::PickShoes, &GameManager::shoesArray, "shoesChanged", "sound/time_counter.wav"},
      {"bags", &GameManager::PickBags, &GameManager::bagsArray, "bagsChanged", "sound/time_counter.wav"},
      {"eyeballs", &GameManager::PickEyeballs, &GameManager::eyeballsArray, "eyeballsChanged",
       "sound/time_counter.wav"},
      {"bracelets", &GameManager::PickBracelets, &GameManager::braceletsArray, "braceletsChanged",
       "sound/time_counter.wav"},
      {"headbands", &GameManager::PickHeadbands, &GameManager::headbandsArray, "headbandsChanged",
       "sound/time_counter.wav"},
      {"necklaces", &GameManager::PickNecklaces, &GameManager::necklacesArray, "necklacesChanged",
       "sound/time_counter.wav"},
      {"blushes", &GameManager::PickBlushes, &GameManager::blushesArray, "blushesChanged", "sound/time_counter.wav"},
      {"brows", &GameManager::PickBrows, &GameManager::eyebrowsArray, "eyebrowsChanged", "sound/time_counter.wav"},
      {"lashes", &GameManager::PickEyelashes, &GameManager::eyelashesArray, "eyelashesChanged",
       "sound/time_counter.wav"},
      {"lips", &GameManager::PickLipsticks, &GameManager::lipsticksArray, "lipsticksChanged", "sound/time_counter.wav"},
  };
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  for (const Case& c : cases) {
    EXPECT_FALSE(Flag(gm, c.flag)) << c.name;
    const int before = engine::AudioLog::Count(c.sound);
    (gm.*c.pick)(2);
    EXPECT_EQ(MatchWorld::ShownIndex(gm.*c.list), 2) << c.name;
    EXPECT_TRUE(Flag(gm, c.flag)) << c.name;
    EXPECT_EQ(engine::AudioLog::Count(c.sound), before + 1) << c.name;
    (gm.*c.pick)(2);  // the same item again: still shown, sound again, flag stays
    EXPECT_EQ(MatchWorld::ShownIndex(gm.*c.list), 2) << c.name;
    EXPECT_EQ(engine::AudioLog::Count(c.sound), before + 2) << c.name;
    (gm.*c.pick)(999);  // no such item: nothing changes
    EXPECT_EQ(MatchWorld::ShownIndex(gm.*c.list), 2) << c.name;
  }
}

TEST(Picking, EffectsOfTheirOwn) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  const int plays = gm.dressParticles->PlayCount();
  gm.PickDress(3);
  EXPECT_EQ(gm.dressParticles->PlayCount(), plays + 1);

  gm.PickBags(4);
  EXPECT_EQ(engine::Vec3::Distance(gm.bagsParticles->gameObject()->position(), gm.bagsArray[4]->position()), 0.f);

  gm.PickBlushes(1);
  auto* blush = gm.blushesArray[1]->GetComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(gm.blushesArray[1]->activeSelf());
  EXPECT_EQ(blush->color.a, 0.f) << "a blush starts invisible until rubbed in";

  GameObject* glint = gm.braceletsParticles->gameObject()->GetChild(0);
  struct Glint {
    int index;
    bool shown;
  };
  for (Glint g : {Glint{0, true}, Glint{2, false}, Glint{1, true}, Glint{5, false}, Glint{3, true}, Glint{4, false}}) {
    gm.PickBracelets(g.index);
    EXPECT_EQ(glint->activeSelf(), g.shown) << g.index;
  }
}

TEST(Camera, GlidesToTheMakeupFramingWithoutOvershootAndBack) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  auto* cam = gm.mainCamera->GetComponent<engine::Camera>();
  EXPECT_EQ(cam->orthographicSize, 5.f);
  gm.GotoMakeup();
  float last = cam->orthographicSize;
  w.Frames(1);
  // 2.5% of the remaining difference per frame at 60 frames per second and lerpTime 1.5.
  EXPECT_NEAR(cam->orthographicSize, 5 - 3 * 0.025f, 1e-4);
  for (int i = 0; i < 600; ++i) {
    w.Frames(1);
    EXPECT_LE(cam->orthographicSize, last);
    EXPECT_GE(cam->orthographicSize, 2.f);
    last = cam->orthographicSize;
  }
  // Within ten seconds it rests exactly on the framing (a still screen stops changing).
  EXPECT_EQ(cam->orthographicSize, 2.f);
  EXPECT_EQ(gm.mainCamera->position().x, -0.17f);
  EXPECT_EQ(gm.mainCamera->position().y, 2.75f);
  // A frame long enough that lerpTime x dt exceeds 1 lands exactly on the framing.
  gm.GotoDressup();
  w.Frames(1, 1.0);
  EXPECT_EQ(cam->orthographicSize, 5.f);
  EXPECT_EQ(gm.mainCamera->position().x, 0.f);
  EXPECT_EQ(gm.mainCamera->position().y, 0.f);
  // The camera operations change only where it goes.
  gm.MakeupCamera();
  EXPECT_TRUE(MatchWorld::Shown(gm.dressupCategories));
  w.Frames(1, 1.0);
  EXPECT_EQ(cam->orthographicSize, 2.f);
}

TEST(Camera, FramingsHoldTheWholeFigureAndTheFace) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  w.Frames(1, 1.0);
  auto* cam = gm.mainCamera->GetComponent<engine::Camera>();
  // Dress-up: shoes and hair top inside the screen, between the top controls and the banner.
  for (auto* list : {&gm.shoesArray, &gm.hairArray}) {
    GameObject* item = (*list)[0].Get();
    auto* r = item->GetComponent<engine::SpriteRenderer>();
    const engine::Vec3 p = item->position();
    const float half = r->sprite.WorldSize().y / 2;
    EXPECT_LT(cam->WorldToScreenPoint({p.x, p.y - half, 0}).y, 880.f);
    EXPECT_GT(cam->WorldToScreenPoint({p.x, p.y + half, 0}).y, 90.f);
  }
  // Makeup: the eyes sit near the middle of the screen.
  gm.GotoMakeup();
  w.Frames(1, 1.0);
  const engine::Vec3 eyes = cam->WorldToScreenPoint(gm.eyeballsArray[0]->position());
  EXPECT_NEAR(eyes.x, 270, 40);
  EXPECT_NEAR(eyes.y, 480, 120);
}

TEST(BackButton, FirstRuleThatAppliesDecides) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  // Hair panel open in dress-up: back closes it to the dress-up categories.
  gm.GotoContent(gm.hairContent.Get());
  gm.BackButton();
  EXPECT_FALSE(MatchWorld::Shown(gm.hairContent));
  EXPECT_TRUE(MatchWorld::Shown(gm.dressupCategories));
  EXPECT_FALSE(Flag(gm, "makeUpCamera"));
  // Shoes panel: also back to dress-up.
  gm.GotoContent(gm.shoesContent.Get());
  gm.BackButton();
  EXPECT_FALSE(MatchWorld::Shown(gm.shoesContent));
  // The dress-up list alone: back moves on to makeup.
  gm.BackButton();
  EXPECT_TRUE(MatchWorld::Shown(gm.makeupCategories));
  EXPECT_TRUE(Flag(gm, "makeUpCamera"));
  // Makeup list shown, even with a makeup panel open: the exit question.
  gm.GotoContent(gm.blushesContent.Get());
  gm.BackButton();
  EXPECT_TRUE(MatchWorld::Shown(gm.exitPanel));
  EXPECT_TRUE(MatchWorld::Shown(gm.blushesContent));
  // Back again over the question: the same rule, so the question stays and nothing else moves.
  gm.BackButton();
  EXPECT_TRUE(MatchWorld::Shown(gm.exitPanel));
  EXPECT_TRUE(MatchWorld::Shown(gm.blushesContent));
  gm.exitPanel->SetActive(false);
  // Makeup list hidden by its panel but its own flag set: still the exit question.
  gm.makeupPanel->SetActive(false);
  gm.BackButton();
  EXPECT_TRUE(gm.exitPanel->activeSelf());
  gm.exitPanel->SetActive(false);
  gm.makeupPanel->SetActive(true);
  // Makeup list itself hidden, blush panel open: back returns to the makeup list.
  gm.makeupCategories->SetActive(false);
  gm.BackButton();
  EXPECT_FALSE(gm.exitPanel->activeSelf());
  EXPECT_TRUE(MatchWorld::Shown(gm.makeupCategories));
  EXPECT_FALSE(MatchWorld::Shown(gm.blushesContent));
  // The eye colours have item buttons but belong to makeup: back returns to the makeup list.
  gm.GotoContent(gm.eyeballsContent.Get());
  gm.makeupCategories->SetActive(false);
  gm.BackButton();
  EXPECT_TRUE(MatchWorld::Shown(gm.makeupCategories));
  EXPECT_FALSE(MatchWorld::Shown(gm.eyeballsContent));
  // Nothing applies (dress-up list hidden by its panel): nothing happens.
  gm.GotoDressup();
  gm.dressupPanel->SetActive(false);
  gm.BackButton();
  EXPECT_FALSE(Flag(gm, "makeUpCamera"));
  EXPECT_FALSE(gm.exitPanel->activeSelf());
}

TEST(Navigation, ContentAndCategoryOperations) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  const int clicks = engine::AudioLog::Count("sound/button.wav");
  gm.GotoContent(gm.dressesContent.Get());
  gm.GotoContent(gm.bagsContent.Get());
  EXPECT_FALSE(MatchWorld::Shown(gm.dressesContent));
  EXPECT_TRUE(MatchWorld::Shown(gm.bagsContent));
  EXPECT_TRUE(MatchWorld::Shown(gm.dressupCategories)) << "the category list stays";
  gm.GotoCatogries(gm.dressupCategories.Get());
  EXPECT_FALSE(MatchWorld::Shown(gm.bagsContent));
  EXPECT_EQ(engine::AudioLog::Count("sound/button.wav"), clicks + 3);
  gm.GotoMakeup();
  EXPECT_TRUE(MatchWorld::Shown(gm.gotoDressupButton));
  EXPECT_FALSE(MatchWorld::Shown(gm.gotoMakeupButton));
  EXPECT_FALSE(MatchWorld::Shown(gm.dressupCategories));
}
