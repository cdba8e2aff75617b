// The shared popup dialog and the coin store: the four show forms, closing back to the plain
// layout, the store button, registration on the first frame and one copy across scenes.
#include <gtest/gtest.h>

#include "economy_fixture.h"

using economytest::EconomyWorld;
using game::PopupManager;
using game::StoreManager;

namespace {
// Drives the popup and store managers through their static calls and buttons, then reads the
// resulting state back from the current manager. Most tests load a fixture scene for two frames
// first, because a manager is current only after its first frame. Popup layouts are compared as
// six digits: Now collects the active flags and Str writes them in field order. The last two tests
// cover managers created at run time and calls made with no manager at all.
struct Layout {
  bool panel, body, upper, lower, picture, store;
};
// Reads each object's own active flag, not whether it is visible, so a closed dialog still reports
// its body as on. The picture flag belongs to the image's parent, which is switched with it. A
// manager must be current, as the pointer is used unchecked.
Layout Now() {
  PopupManager* m = PopupManager::Current();
  auto own = [](engine::Component* c) { return c->gameObject()->activeSelf(); };
  return {m->popupPanel->activeSelf(),
          own(m->body.Get()),
          own(m->upperBody.Get()),
          own(m->lowerBody.Get()),
          m->image->gameObject()->parent()->activeSelf(),
          m->storeButton->activeSelf()};
}
// The digits stand for panel, body, upper, lower, picture and store: "101110" is an open image
// popup with both of its texts and no store button.
std::string Str(const Layout& l) {
  std::string s;
  for (bool b : {l.panel, l.body, l.upper, l.lower, l.picture, l.store}) s += b ? '1' : '0';
  return s;
}
engine::Sprite Pic(const char* path) {
  engine::Sprite s;
  s.image = path;
  return s;
}
// The pointer refers to the audio manager's own string, so it is fetched anew at each use and not
// kept across worlds.
const char* kPopupClip() { return game::AudioManager::Current()->popUp.c_str(); }
}  // namespace

TEST(Popup, EachFormSetsItsTextsAndLayout) {
  struct Case {
    const char* name;
    void (*show)();
    const char* heading;
    const char* text;    // body, or upper body for the image form
    const char* layout;  // panel body upper lower picture store
  };
  const Case cases[] = {
      {"plain", [] { PopupManager::ShowPopup("Invalid Input", "Please enter valid name."); }, "Invalid Input",
       "Please enter valid name.", "110000"},
      {"store shown",
       [] {
         PopupManager::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.", true);
       },
       "Insufficient Funds", "You do not have enough gems to perform this action.", "110001"},
      {"store hidden", [] { PopupManager::ShowPopup("Deleted", "Screenshot Has Been Deleted!", false); }, "Deleted",
       "Screenshot Has Been Deleted!", "110000"},
      {"image", [] { PopupManager::ShowPopup("Purchased", "Great choice!", "Item Unlocked!", Pic("art/x.png")); },
       "Purchased", "Great choice!", "101110"},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps one form's layout from leaking into the next.
    EconomyWorld w;
    w.Load("City");
    // Leaves old texts behind a closed dialog, so a form that failed to write its own heading or
    // body would be caught.
    PopupManager::ShowPopup("Old", "old body");
    PopupManager::HidePopup();
    // Counted after the old popup has sounded, so the later + 1 covers just the form under test.
    int sounds = engine::AudioLog::Count(kPopupClip());
    c.show();
    PopupManager* m = PopupManager::Current();
    EXPECT_EQ(Str(Now()), c.layout) << c.name;
    EXPECT_EQ(m->heading->text, c.heading) << c.name;
    // Index 2 is the upper-body digit; when it is set, the form's main text is in upperBody
    // instead of body.
    std::string text = Str(Now())[2] == '1' ? m->upperBody->text : m->body->text;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(engine::AudioLog::Count(kPopupClip()), sounds + 1) << c.name;
  }
}

TEST(Popup, TheFrameFitsItsLayoutWithEveryPartInside) {
  auto inside = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  };
  struct Case {
    const char* name;
    void (*show)();
    float maxHeight;  // a plain dialog holds a few lines: its frame stays compact
  };
  const Case cases[] = {
      {"greeting",
       [] { PopupManager::ShowPopup("Greetings", "Welcome Mia, \n Hope you enjoy the game. Now lets get to work!"); },
       360},
      {"store",
       [] {
         PopupManager::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.", true);
       },
       360},
      {"picture", [] { PopupManager::ShowPopup("Purchased", "Great choice!", "Item Unlocked!", Pic("art/x.png")); },
       480},
  };
  for (const Case& c : cases) {
    EconomyWorld w;
    w.Load("City");
    c.show();
    // One frame runs after the show, so the rectangles are measured on a stepped world.
    w.Frames(1);
    PopupManager* m = PopupManager::Current();
    const engine::Rect frame = m->heading->gameObject()->parent()->ScreenRect();
    EXPECT_LE(frame.h, c.maxHeight) << c.name;
    engine::GameObject* close = m->heading->gameObject()->parent()->Find("HidePopup");
    ASSERT_NE(close, nullptr);
    std::vector<engine::GameObject*> parts = {m->heading->gameObject(), close};
    // Only parts switched on in this form are measured; hidden ones need not fit the frame.
    for (engine::GameObject* o : {m->body->gameObject(), m->upperBody->gameObject(), m->lowerBody->gameObject(),
                                  m->image->gameObject()->parent(), m->storeButton.Get()})
      if (o->activeSelf()) parts.push_back(o);
    const float buttonsTop = close->ScreenRect().y;
    for (engine::GameObject* o : parts) {
      EXPECT_TRUE(inside(o->ScreenRect(), frame)) << c.name << ": " << o->name();
      // Screen y grows downwards, so a part's bottom edge may reach the top of the close button
      // but not pass it. The store button is exempt, being one of the buttons itself.
      if (o != close && o != m->storeButton.Get()) {
        EXPECT_LE(o->ScreenRect().y + o->ScreenRect().h, buttonsTop)
            << c.name << ": " << o->name() << " above the buttons";
      }
    }
    PopupManager::HidePopup();
  }
}

TEST(Popup, ImageFormShowsThePictureAndStaysUntilClosed) {
  EconomyWorld w;
  w.Load("City");
  PopupManager::ShowPopup("Purchased", "What a choice!", "Item Unlocked!", Pic("art/pic.png"));
  PopupManager* m = PopupManager::Current();
  EXPECT_EQ(m->image->sprite.image, "art/pic.png");
  EXPECT_EQ(m->lowerBody->text, "Item Unlocked!");
  // A store form on top of the open image popup keeps the image layout.
  PopupManager::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.", true);
  // Compared with the image form's "101110", just the store digit changes: this form adds its
  // button without bringing the plain body back.
  EXPECT_EQ(Str(Now()), "101111");
  const std::string click = game::AudioManager::Current()->buttonClick;
  PopupManager::HidePopup();
  EXPECT_EQ(Str(Now()), "010000") << "closing restores the plain layout";
  // The count is absolute, so this one close must be the only click logged so far.
  EXPECT_EQ(engine::AudioLog::Count(click), 1);
  PopupManager::ShowPopup("Greetings", "Welcome Mia");
  EXPECT_EQ(Str(Now()), "110000");
  EXPECT_EQ(m->body->text, "Welcome Mia");
}

TEST(Popup, BodyOnlyFormKeepsTheHeadingAndEverythingElse) {
  EconomyWorld w;
  w.Load("City");
  PopupManager::ShowPopup("Insufficient Funds", "first", true);
  // The one-argument form replaces the body text alone, so the store button from the call before
  // stays on and the layout reads "110001".
  PopupManager::ShowPopup("second");
  PopupManager* m = PopupManager::Current();
  EXPECT_EQ(m->heading->text, "Insufficient Funds");
  EXPECT_EQ(m->body->text, "second");
  EXPECT_EQ(Str(Now()), "110001");
}

TEST(Popup, StoreButtonClosesTheDialogAndOpensTheStoreWithASound) {
  EconomyWorld w;
  w.Load("City");
  PopupManager::ShowPopup("Insufficient Funds", "You do not have enough gems to perform this action.", true);
  // Taken after the dialog's own sound, so the single extra play comes from the button click.
  int sounds = engine::AudioLog::Count(kPopupClip());
  PopupManager::Current()->storeButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(PopupManager::IsShown());
  EXPECT_TRUE(EconomyWorld::Shown(StoreManager::Current()->storePanel));
  EXPECT_EQ(engine::AudioLog::Count(kPopupClip()), sounds + 1);
  // The closed dialog is back at rest: a body-only popup does not bring the store button back.
  PopupManager::ShowPopup("body");
  EXPECT_FALSE(EconomyWorld::Shown(PopupManager::Current()->storeButton));
}

// Both panels open by a static call and close through a button found by its path below the panel;
// the store is also closed by HideStorePanel.
TEST(Store, PanelsOpenAndCloseFromTheirButtons) {
  EconomyWorld w;
  w.Load("City");
  StoreManager* s = StoreManager::Current();
  StoreManager::ShowStorePanel();
  EXPECT_TRUE(EconomyWorld::Shown(s->storePanel));
  s->storePanel->Find("Frame/StoreOff")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(EconomyWorld::Shown(s->storePanel));
  StoreManager::showPopupPanel();
  EXPECT_TRUE(EconomyWorld::Shown(s->PopupPanel));
  s->PopupPanel->Find("Frame/HidePopupPanel")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(EconomyWorld::Shown(s->PopupPanel));
  StoreManager::ShowStorePanel();
  StoreManager::HideStorePanel();
  EXPECT_FALSE(EconomyWorld::Shown(s->storePanel));
}

// Which copy survives the loads is the persistent managers' table (tests/game/scenes).
TEST(Managers, RegisterOnTheirFirstFrameAndKeepAShownPopupThroughSceneLoads) {
  EconomyWorld w;
  // Replaces the fixture's build list with one that has an empty scene, so no manager exists until
  // the test creates it. The other two scenes each build managers of their own, which compete with
  // those already alive.
  w.world.SetBuildList(
      {{"Bare", [] {}}, {"City", economytest::BuildShopScene}, {"Beach", economytest::BuildShopScene}});
  w.Load("Bare");
  PopupManager::Create();  // made at run time: not registered until its first frame
  StoreManager::Create();
  EXPECT_EQ(PopupManager::Current(), nullptr);
  EXPECT_EQ(StoreManager::Current(), nullptr);
  w.world.Step(1.0 / 60, {});
  PopupManager* popup = PopupManager::Current();
  StoreManager* store = StoreManager::Current();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(store, nullptr);
  PopupManager::ShowPopup("Kept", "across loads");
  for (const char* scene : {"Beach", "City"}) w.Load(scene);
  EXPECT_TRUE(PopupManager::IsShown());
  // Fetched again instead of reusing the earlier pointer, as the heading must hold for whichever
  // copy is current after the loads.
  PopupManager* kept = PopupManager::Current();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->heading->text, "Kept");
}

// The scene is empty and one frame has passed, so no manager can have registered. Each call must
// return without using the null current manager, and IsShown must answer false.
TEST(Managers, StaticCallsWithoutManagersDoNothing) {
  engine::World world;
  world.SetBuildList({{"Empty", [] {}}});
  world.LoadScene("Empty");
  world.Step(1.0 / 60, {});
  PopupManager::ShowPopup("a", "b");
  PopupManager::ShowPopup("a", "b", true);
  PopupManager::ShowPopup("a", "b", "c", engine::Sprite{});
  PopupManager::ShowPopup("b");
  PopupManager::HidePopup();
  PopupManager::OpenStore();
  StoreManager::ShowStorePanel();
  StoreManager::HideStorePanel();
  StoreManager::showPopupPanel();
  EXPECT_FALSE(PopupManager::IsShown());
  EXPECT_EQ(StoreManager::Current(), nullptr);
}
