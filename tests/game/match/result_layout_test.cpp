// The result screen's layout in every match scene, for a win and for a loss: both characters
// stand on their stands, clear of the header, the win or lose ribbon and the button row; the
// name tags sit over
// their characters, clear of the crown and of the speech bubbles; and the winner's effects
// never draw squares or pieces over the winner's face.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "match_fixture.h"

using engine::GameObject;
using engine::Rect;
using game::GameManager;
using matchtest::MatchWorld;

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
std::string Describe(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) + "]";
}
Rect Union(const Rect& a, const Rect& b) {
  if (a.w <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A UI object's rectangle on the design screen.
Rect UiRect(const GameObject* o) {
  const engine::Vec3 c = o->position();
  return {c.x - o->size.x / 2, c.y - o->size.y / 2, o->size.x, o->size.y};
}
// A world sprite's drawn rectangle on the design screen.
Rect SpriteRect(const engine::Camera& cam, const engine::SpriteRenderer& r) {
  const GameObject* o = r.gameObject();
  const engine::Vec3 s = cam.WorldToScreenPoint(o->position());
  const engine::Vec3 scale = o->lossyScale();
  const float ppu = cam.PixelsPerUnit();
  const float w = r.sprite.WorldSize().x * std::abs(scale.x) * ppu,
              h = r.sprite.WorldSize().y * std::abs(scale.y) * ppu;
  return {s.x - w / 2, s.y - h / 2, w, h};
}

// Every drawn sprite below `root` for which `take` holds, as one rectangle; also the lowest
// sorting order among them.
Rect DrawnRect(const engine::Camera& cam, GameObject* root, const std::function<bool(GameObject*)>& take,
               int* lowestOrder = nullptr) {
  Rect all{};
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->activeInHierarchy() || !take(o)) return;
    if (auto* r = o->GetComponent<engine::SpriteRenderer>(); r && r->enabled() && r->sprite.IsSet()) {
      all = Union(all, SpriteRect(cam, *r));
      if (lowestOrder) *lowestOrder = std::min(*lowestOrder, r->sortingOrder);
    }
    for (int i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
  };
  walk(root);
  return all;
}

bool NotStandBase(GameObject* o) { return o->name() != "standBase"; }
bool NotPlayerStand(GameObject* o) { return o->name() != "playerStand"; }
}  // namespace

TEST(ResultLayout, CharactersTagsAndEffectsKeepClearOfTheScreensRows) {
  const char* themes[] = {"City", "Indian", "Beach", "Party", "Casual"};
  for (const char* theme : themes) {
    for (bool playerWins : {true, false}) {
      SCOPED_TRACE(std::string(theme) + (playerWins ? " win" : " loss"));
      MatchWorld w(1, 4);
      w.Load(theme);
      GameManager& gm = w.gm();
      // The outcome is the player's total against the win score; both draws stay valid.
      gm.winScore = playerWins ? 1 : 99;
      gm.CompleteGame();
      constexpr double dt = 1.0 / 30;
      for (int k = 0; k < 40 * 30 && !gm.ResultKnown(); ++k) w.Frames(1, dt);
      ASSERT_TRUE(gm.ResultKnown());
      ASSERT_EQ(gm.PlayerWon(), playerWins);
      w.Frames(6 * 30, dt);  // the winner effect is on and the glides have settled
      ASSERT_TRUE(MatchWorld::Shown(gm.winnerParticles->gameObject()));

      const engine::Camera& cam = *gm.mainCamera->GetComponent<engine::Camera>();
      GameObject* complete = gm.completePanel.Get();
      const Rect header = UiRect(complete->Find("VersusHeader"));
      const Rect ribbon = UiRect(complete->Find("resultBanner"));
      const Rect buttons = UiRect(gm.completeButtonsContainer.Get());
      ASSERT_TRUE(MatchWorld::Shown(complete->Find("resultBanner")));
      ASSERT_TRUE(MatchWorld::Shown(gm.completeButtonsContainer));
      const Rect bubbles[] = {UiRect(gm.playerDialogue.Get()), UiRect(gm.opponentDialogue.Get())};

      GameObject* stand = gm.computerCharacters[0]->parent();
      int playerOrder = 1 << 20, opponentOrder = 1 << 20;
      const Rect player = DrawnRect(cam, gm.playerCharacter.Get(), NotPlayerStand, &playerOrder);
      const Rect opponent = DrawnRect(cam, stand, NotStandBase, &opponentOrder);
      const Rect standBase = DrawnRect(cam, stand, [](GameObject*) { return true; });
      GameObject* character = gm.playerCharacter.Get();
      const Rect playerStand = DrawnRect(cam, character,
                                         [&](GameObject* o) { return o == character || !NotPlayerStand(o); });
      const Rect opponentStand = DrawnRect(cam, stand, [&](GameObject* o) { return o == stand || !NotStandBase(o); });
      // Both stand on their stands: the feet meet the upper part of the stand under them.
      const std::tuple<const char*, Rect, Rect> onStands[] = {{"player", player, playerStand},
                                                              {"opponent", opponent, opponentStand}};
      for (const auto& [who, body, base] : onStands) {
        EXPECT_GT(base.y + base.h, body.y + body.h + 4) << who << " has a stand under the feet " << Describe(base);
        EXPECT_GE(body.y + body.h, base.y + base.h * 0.15f) << who << " floats above its stand " << Describe(base);
        EXPECT_LE(body.y + body.h, base.y + base.h * 0.7f) << who << " sinks into its stand " << Describe(base);
      }
      const Rect crown = DrawnRect(cam, gm.winnerParticles->gameObject(), [](GameObject*) { return true; });
      ASSERT_GT(crown.w, 0.f);
      for (const auto& [who, r] : {std::pair{"player", player}, std::pair{"opponent", opponent}}) {
        SCOPED_TRACE(std::string(who) + " " + Describe(r));
        EXPECT_FALSE(Overlap(r, ribbon)) << "ribbon " << Describe(ribbon);
        EXPECT_FALSE(Overlap(r, buttons)) << "buttons " << Describe(buttons);
        EXPECT_GE(r.y, header.y + header.h - 1) << "header " << Describe(header);
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.x + r.w, 540.f);
      }
      EXPECT_FALSE(Overlap(standBase, buttons)) << "the stand " << Describe(standBase);

      // Tags: over their own characters, clear of the crown, the header and the bubbles.
      const std::pair<GameObject*, Rect> tags[] = {{gm.playerTag.Get(), player}, {gm.oponentTag.Get(), opponent}};
      for (const auto& [tag, body] : tags) {
        const Rect t = UiRect(tag);
        SCOPED_TRACE(tag->name() + " " + Describe(t));
        EXPECT_TRUE(MatchWorld::Shown(tag));
        EXPECT_FALSE(Overlap(t, crown)) << "crown " << Describe(crown);
        EXPECT_FALSE(Overlap(t, header));
        for (const Rect& b : bubbles) EXPECT_FALSE(Overlap(t, b)) << "bubble " << Describe(b);
        EXPECT_LE(t.y + t.h, body.y + body.h * 0.1f) << "above its character " << Describe(body);
        EXPECT_NEAR(t.x + t.w / 2, body.x + body.w / 2, body.w / 2);
      }

      // The winner's effects: pictures from the art catalog, never plain squares; whatever
      // is drawn in front of the winner keeps off the winner's face.
      // The face: the rig's face layer of the player; the upper part of the opponent's picture.
      const int winnerOrder = playerWins ? playerOrder : opponentOrder;
      Rect face{};
      for (int i = 0; i < gm.playerCharacter->childCount(); ++i)
        if (auto* r = gm.playerCharacter->GetChild(i)->GetComponent<engine::SpriteRenderer>())
          if (r->sprite.image.find("rig/face") != std::string::npos) face = SpriteRect(cam, *r);
      if (playerWins) ASSERT_GT(face.w, 0.f);
      else
        face = {opponent.x + opponent.w * 0.25f, opponent.y + opponent.h * 0.04f, opponent.w * 0.5f,
                opponent.h * 0.16f};
      std::vector<engine::ParticleSystem*> effects;
      std::function<void(GameObject*)> collect = [&](GameObject* o) {
        if (auto* p = o->GetComponent<engine::ParticleSystem>()) effects.push_back(p);
        for (int i = 0; i < o->childCount(); ++i) collect(o->GetChild(i));
      };
      collect(gm.winnerParticles->gameObject());
      ASSERT_GE(effects.size(), 2u);
      int overFace = 0;
      for (int frame = 0; frame < 3 * 30; ++frame) {
        w.Frames(1, dt);
        for (engine::ParticleSystem* p : effects) {
          EXPECT_TRUE(p->sprite.IsSet()) << p->gameObject()->name();
          if (p->sortingOrder < winnerOrder) continue;  // drawn behind the characters
          for (const auto& pt : p->Particles()) {
            const engine::Vec3 s = cam.WorldToScreenPoint(pt.pos);
            const float side = pt.size * cam.PixelsPerUnit();
            overFace += Overlap({s.x - side / 2, s.y - side / 2, side, side}, face);
          }
        }
        if (HasFailure()) break;
      }
      EXPECT_EQ(overFace, 0) << "face " << Describe(face);
    }
  }
}
