// Item lists and item buttons: one bound button per item in child order, stable unlock names
// per container, the lock tint, icon sets, the thumbnails of AssignSprites, the wallet.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite_renderer.h"
#include "game/core/ui_kit.h"
#include "game/economy/content_button_script.h"
#include "game/economy/item_button_template.h"
#include "game/match/assign_sprites.h"
#include "game/match/choice_score_script.h"
#include "match_fixture.h"

using engine::GameObject;
using game::ChoiceScoreScript;
using game::ContentButtonScript;
using game::GameManager;

namespace {
// A bare controller with a button template, item containers and button containers.
struct CatalogueWorld {
  // The world member is constructed before this body runs, so the objects made here have a world
  // to live in. No scene is loaded and no frame is stepped: the tests call the controller
  // directly.
  CatalogueWorld() {
    canvas = game::ui::MakeCanvas("Canvas");
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->buttonTemplate = game::MakeItemButtonTemplate(canvas, {0, 0, 80, 80});
  }

  // A container of `n` items; item i is locked when `locked(i)`.
  GameObject* Items(const std::string& name, int n, const std::function<bool(int)>& locked = {}) {
    GameObject* c = GameObject::Create(name);
    for (int i = 0; i < n; ++i) {
      GameObject* item = GameObject::Create(name + std::to_string(i), c);
      // The picture's path is built from the container's name and the index, so a test can work
      // out the expected path, such as art/dresses4.png, without looking at the item.
      item->AddComponent<engine::SpriteRenderer>()->sprite.image = "art/" + name + std::to_string(i) + ".png";
      auto* choice = item->AddComponent<ChoiceScoreScript>();
      // The empty default must be tested first, since calling an empty std::function throws.
      // Without a predicate no item is locked.
      choice->locked = locked && locked(i);
      // Prices differ by index, 100 for item 0 and 500 for item 4, so a button bound to the wrong
      // item shows up in its price.
      choice->price = 100 * (i + 1);
    }
    return c;
  }
  // An icon set of `n` icons with distinct colours.
  GameObject* Icons(int n) {
    GameObject* set = GameObject::Create("icons");
    for (int i = 0; i < n; ++i) {
      auto* r = GameObject::Create("icon", set)->AddComponent<engine::SpriteRenderer>();
      r->sprite.image = "art/icon" + std::to_string(i) + ".png";
      // Only red varies: icon 3 gets 0.3. Up to 11 icons this stays within 0..1.
      r->color = {0.1f * i, 0.5f, 1, 1};
    }
    // The set is hidden, so its pictures and colours have to be readable from inactive objects.
    set->SetActive(false);
    return set;
  }
  // The name matters beyond lookup, because the buttons' unlock names are built from it.
  GameObject* Buttons(const std::string& name) { return game::ui::MakeNode(canvas, name, {0, 0, 100, 500}); }
  // The child at `i` must exist. The result is null if it carries no ContentButtonScript, and most
  // callers use it without a check.
  static ContentButtonScript* ButtonAt(GameObject* parent, int i) {
    return parent->GetChild(i)->GetComponent<ContentButtonScript>();
  }

  engine::World world;
  GameObject* canvas;
  GameManager* gm;
};
}  // namespace

TEST(ItemCatalogue, OneBoundButtonPerItemInChildOrder) {
  struct Case {
    int items;
    int press;
  };
  // The usual long list, a single item, a press on the last of eight, and an empty list, where -1
  // means there is nothing to press.
  const Case cases[] = {{12, 4}, {1, 0}, {8, 7}, {0, -1}};
  for (const Case& c : cases) {
    CatalogueWorld w;
    GameObject* items = w.Items("dresses", c.items);
    GameObject* buttons = w.Buttons("dressesButtonsParent");
    std::vector<int> pressed;
    // The callback writes into `pressed` by reference, so the vector is declared first and
    // outlives the button presses.
    GameManager::ItemList list = w.gm->InitializeData(items, buttons, [&pressed](int i) { pressed.push_back(i); });
    // The sizes are asserted before the loop because it indexes both the list and the buttons by
    // item number.
    ASSERT_EQ(list.size(), static_cast<size_t>(c.items));
    ASSERT_EQ(buttons->childCount(), c.items);
    for (int i = 0; i < c.items; ++i) {
      EXPECT_EQ(list[i].Get(), items->GetChild(i));
      ContentButtonScript* b = CatalogueWorld::ButtonAt(buttons, i);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->contentImage->sprite.image, "art/dresses" + std::to_string(i) + ".png");
      EXPECT_EQ(b->objectPrice, 100 * (i + 1));
      EXPECT_TRUE(b->gameObject()->activeSelf());
    }
    if (c.press >= 0) {
      // Pressing button 4 of 12 must record exactly one 4. A handler that shared the loop's last
      // index, or was bound twice, would fail here.
      CatalogueWorld::ButtonAt(buttons, c.press)->applyButton->onClick.Invoke();
      EXPECT_EQ(pressed, std::vector<int>{c.press}) << c.items;
    }
    // The overload without a button container still returns the full list, which serves categories
    // that have no buttons.
    EXPECT_EQ(w.gm->InitializeData(items).size(), static_cast<size_t>(c.items));
  }
}

TEST(ItemCatalogue, LockedItemsAreTintedLilacAndCarryTheirLock) {
  CatalogueWorld w;
  // One locked item near each end, with unlocked neighbours on both sides, shows that the tint
  // does not carry over to the next button.
  GameObject* items = w.Items("hair", 6, [](int i) { return i == 1 || i == 4; });
  GameObject* buttons = w.Buttons("hairButtonsParent");
  // Read before any buttons are made, so the comparison also fails if tinting a button changes the
  // template itself.
  const engine::Color templateColour = w.gm->buttonTemplate->GetComponent<engine::Image>()->color;
  w.gm->InitializeData(items, buttons, [](int) {});
  // 227, 146, 255 read on the 0..255 scale: a lilac, not the white a 0..1 clamp would give.
  const engine::Color lilac = w.gm->lockedItemColor;
  EXPECT_NEAR(lilac.r, 227 / 255.f, 1e-6);
  EXPECT_NEAR(lilac.g, 146 / 255.f, 1e-6);
  EXPECT_NEAR(lilac.b, 1.f, 1e-6);
  EXPECT_EQ(lilac.a, 1.f);
  for (int i = 0; i < 6; ++i) {
    ContentButtonScript* b = CatalogueWorld::ButtonAt(buttons, i);
    const bool locked = i == 1 || i == 4;
    EXPECT_EQ(b->locked, locked) << i;
    EXPECT_EQ(b->GetComponent<engine::Image>()->color, locked ? lilac : templateColour) << i;
  }
}

TEST(ItemCatalogue, IconSetsGivePicturesAndOnlyEyeColoursTheirTint) {
  // The flag doubles as the last argument of InitializeData: true keeps the template's tint on the
  // pictures, false copies each icon's colour. The picture itself comes from the icon in both
  // cases.
  for (bool bracelets : {false, true}) {
    CatalogueWorld w;
    GameObject* items = w.Items(bracelets ? "bracelets" : "eyeballs", 5);
    GameObject* icons = w.Icons(5);
    GameObject* buttons = w.Buttons("buttons");
    const engine::Color templateTint = w.gm->buttonTemplate->Find("contentImage")->GetComponent<engine::Image>()->color;
    w.gm->InitializeData(
        items, icons, buttons, [](int) {}, bracelets);
    for (int i = 0; i < 5; ++i) {
      engine::Image* picture = CatalogueWorld::ButtonAt(buttons, i)->contentImage.Get();
      auto* icon = icons->GetChild(i)->GetComponent<engine::SpriteRenderer>();
      EXPECT_EQ(picture->sprite.image, icon->sprite.image);
      // For icon 3 the eye colour button must show 0.3, 0.5, 1, while the bracelet button keeps
      // the template's colour.
      EXPECT_EQ(picture->color, bracelets ? templateTint : icon->color) << bracelets << " " << i;
    }
  }
}

// The category table in a built City match: which icon set each category's buttons show
// (and whether they take its colours), and which effect a pick of each category plays.
TEST(ItemCatalogue, EveryCategoryGetsItsIconsColoursAndPickEffect) {
  using GM = GameManager;
  using Effect = engine::Ref<engine::ParticleSystem> GM::*;
  // A row names the controller's members by pointer, so one loop checks every category. A new
  // category needs only a row here, plus an entry in `effects` if it plays a new one.
  struct Wiring {
    const char* name;
    void (GM::*pick)(int);
    GM::ItemList GM::*items;
    GM::ObjRef GM::*buttons;  // null: picked by makeup tools, no buttons
    GM::ObjRef GM::*icons;    // null: the buttons show the items' own pictures
    bool iconColours;
    Effect effect;  // null: no effect
  };
  const Wiring table[] = {
      {"dresses", &GM::PickDress, &GM::dressesArray, &GM::dressesButtonsParent, nullptr, false, &GM::dressParticles},
      {"hair", &GM::PickHair, &GM::hairArray, &GM::hairButtonsParent, nullptr, false, &GM::hairParticles},
      {"shoes", &GM::PickShoes, &GM::shoesArray, &GM::shoesButtonsParent, nullptr, false, &GM::shoesParticles},
      {"bags", &GM::PickBags, &GM::bagsArray, &GM::bagsButtonsParent, nullptr, false, &GM::bagsParticles},
      {"eye colours", &GM::PickEyeballs, &GM::eyeballsArray, &GM::eyeballsButtonsParent, &GM::eyeballCustomButtonIcons,
       true, nullptr},
      {"bracelets", &GM::PickBracelets, &GM::braceletsArray, &GM::braceletsButtonsParent,
       &GM::braceletsCustomButtonIcons, false, &GM::braceletsParticles},
      {"headbands", &GM::PickHeadbands, &GM::headbandsArray, &GM::headbandsButtonsParent, nullptr, false,
       &GM::headbandsParticles},
      {"necklaces", &GM::PickNecklaces, &GM::necklacesArray, &GM::necklacesButtonsParent, nullptr, false, nullptr},
      {"blushes", &GM::PickBlushes, &GM::blushesArray, nullptr, nullptr, false, nullptr},
      {"eyebrows", &GM::PickBrows, &GM::eyebrowsArray, nullptr, nullptr, false, nullptr},
      {"eyelashes", &GM::PickEyelashes, &GM::eyelashesArray, nullptr, nullptr, false, nullptr},
      {"lipsticks", &GM::PickLipsticks, &GM::lipsticksArray, nullptr, nullptr, false, nullptr},
  };
  // Every effect is watched on every pick, so a category that plays another one's effect is
  // caught, not just one that stays silent.
  const Effect effects[] = {&GM::dressParticles, &GM::bagsParticles,      &GM::hairParticles,
                            &GM::shoesParticles, &GM::braceletsParticles, &GM::headbandsParticles};
  matchtest::MatchWorld w;
  w.Load("City");
  GM& gm = w.gm();
  const engine::Color templateColour = gm.buttonTemplate->Find("contentImage")->GetComponent<engine::Image>()->color;
  for (const Wiring& c : table) {
    const GM::ItemList& items = gm.*c.items;
    // The loop below reads items 0 to 2 and the pick uses index 1, so three items are the least
    // that will do.
    ASSERT_GE(items.size(), 3u) << c.name;
    if (c.buttons) {
      GameObject* buttons = (gm.*c.buttons).Get();
      ASSERT_NE(buttons, nullptr) << c.name;
      for (int i = 0; i < 3; ++i) {
        engine::Image* picture = CatalogueWorld::ButtonAt(buttons, i)->contentImage.Get();
        // The expected picture comes from the icon set's child of the same index when there is a
        // set, and otherwise from the item itself.
        const engine::SpriteRenderer* source =
            (c.icons ? (gm.*c.icons)->GetChild(i) : items[i].Get())->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture->sprite.image, source->sprite.image) << c.name << " " << i;
        EXPECT_EQ(picture->color, c.iconColours ? source->color : templateColour) << c.name << " " << i;
      }
    }
    std::vector<int> before;
    // The controller is shared by all rows and play counts keep adding up, so each pick is
    // measured against the counts just before it.
    for (Effect e : effects) before.push_back((gm.*e)->PlayCount());
    (gm.*c.pick)(1);
    // The row's own effect must rise by one and the others by none. A null effect equals no entry,
    // so such a pick must leave all six counts alone.
    for (size_t k = 0; k < std::size(effects); ++k)
      EXPECT_EQ((gm.*effects[k])->PlayCount(), before[k] + (effects[k] == c.effect ? 1 : 0))
          << c.name << " pick, effect " << k;
  }
}

TEST(ItemCatalogue, UnlockNamesAreStableAndDifferBetweenContainers) {
  std::set<std::string> names;
  std::vector<std::string> firstRun;
  // Each run builds a fresh world, so equal names cannot come from state kept in the controller or
  // its objects.
  for (int run = 0; run < 2; ++run) {
    CatalogueWorld w;
    std::vector<std::string> thisRun;
    for (const char* container :
         {"dressesButtonsParent", "hairButtonsParent", "shoesButtonsParent", "bagsButtonsParent",
          "necklacesButtonsParent", "headbandsButtonsParent", "braceletsButtonsParent", "eyeballsButtonsParent"}) {
      GameObject* buttons = w.Buttons(container);
      // The items are called the same for every container, so only the container's name and the
      // index can tell the unlock names apart.
      w.gm->InitializeData(w.Items("items", 3), buttons, [](int) {});
      for (int i = 0; i < 3; ++i) thisRun.push_back(CatalogueWorld::ButtonAt(buttons, i)->objectName);
    }
    if (run == 0) firstRun = thisRun;
    else EXPECT_EQ(thisRun, firstRun) << "the same on every run";
    // Eight containers with three buttons give 24 names. The second run adds none if they are
    // stable, and a clash between containers would leave fewer.
    names.insert(thisRun.begin(), thisRun.end());
  }
  EXPECT_EQ(names.size(), 24u) << "distinct per container and index";
  // Pins the exact form: the container's name, then " (GameObject)", then the index with no space
  // before it. Entry 1 is the second dress button.
  EXPECT_EQ(firstRun[1], "dressesButtonsParent (GameObject)1");
}

TEST(ItemCatalogue, AssignSpritesCopiesTheDressPicturesEachTimeItIsShown) {
  CatalogueWorld w;
  // The component is handed no controller, so the static instance is set before the thumbnails are
  // first shown.
  GameManager::instance = w.gm;
  // Eight dresses for six thumbnails: the list may be longer than the row, and only the first six
  // pictures are used.
  w.gm->dressesArray = w.gm->InitializeData(w.Items("dresses", 8));
  GameObject* thumbs = GameObject::Create("thumbs");
  for (int i = 0; i < 6; ++i) {
    GameObject* t = GameObject::Create("thumb", thumbs);
    GameObject::Create("picture", t)->AddComponent<engine::Image>();
  }
  // Hidden before the component is added, so that the SetActive(true) below is its first showing
  // and the dress list is already filled.
  thumbs->SetActive(false);
  thumbs->AddComponent<game::AssignSprites>();
  thumbs->SetActive(true);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(thumbs->GetChild(i)->GetChild(0)->GetComponent<engine::Image>()->sprite.image,
              "art/dresses" + std::to_string(i) + ".png");
  // Shown again after the first dress changed its picture: copied again.
  w.gm->dressesArray[0]->GetComponent<engine::SpriteRenderer>()->sprite.image = "art/new.png";
  // Going inactive and active again is what triggers the copy; the new picture alone is not
  // expected to reach the thumbnail.
  thumbs->SetActive(false);
  thumbs->SetActive(true);
  EXPECT_EQ(thumbs->GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->sprite.image, "art/new.png");
  // Another type does nothing.
  thumbs->GetComponent<game::AssignSprites>()->selectType = game::Type::Hair;
  w.gm->dressesArray[0]->GetComponent<engine::SpriteRenderer>()->sprite.image = "art/other.png";
  thumbs->SetActive(false);
  thumbs->SetActive(true);
  // The dress now has art/other.png, so finding art/new.png still in place shows that nothing was
  // copied for Hair.
  EXPECT_EQ(thumbs->GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->sprite.image, "art/new.png");
}

TEST(Wallet, DeductMoneyTakesTheBalanceDownToZeroAndRefusesMore) {
  struct Case {
    int balance, price;
    bool ok;
    int after;
  };
  // A price equal to the balance is accepted and leaves 0, and one coin short is refused. A price
  // of -10 is refused too, or it would raise 50 to 60.
  const Case cases[] = {{100, 100, true, 0}, {99, 100, false, 99}, {1000, 300, true, 700}, {50, -10, false, 50}};
  for (const Case& c : cases) {
    CatalogueWorld w;
    engine::Preferences::SetInt("TotalCash", c.balance);
    EXPECT_EQ(w.gm->DeductMoney(c.price), c.ok) << c.balance << " " << c.price;
    // Read back from the preferences, where the balance is kept, so a refusal that still changed
    // it would be seen.
    EXPECT_EQ(engine::Preferences::GetInt("TotalCash"), c.after);
  }
}
