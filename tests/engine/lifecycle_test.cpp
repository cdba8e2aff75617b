// The engine's lifecycle and frame order, observed through a log of callbacks.
#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "engine/time.h"
#include "engine/world.h"

using namespace engine;

namespace {
// The log shared by all the probes: one "callback object" pair for each call, joined by "|", such
// as "Awake a|OnEnable a". Being global, it keeps its text from one world to the next until it is
// cleared.
std::string trace;

// Writes each lifecycle callback it receives to trace, with the name of its object. Update and
// LateUpdate are logged only when logUpdate is set, so that tests about activation and first
// frames need not list them.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    if (logUpdate) Add("Update");
  }
  void LateUpdate() override {
    if (logUpdate) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  bool logUpdate = false;

 private:
  void Add(const char* what) {
    if (!trace.empty()) trace += "|";
    trace += std::string(what) + " " + gameObject()->name();
  }
};

// Builds objects from a tiny notation: "a(b,c)" = a with children b and c; "-x" = inactive.
void BuildTree(const std::string& s, size_t& i, GameObject* parent) {
  // The position i is shared by all levels of the recursion. For "a(b,c)" the outer call makes a
  // and steps past "(" to 2; the inner one makes b and c and returns at 5, on the ")" it leaves
  // unread; the outer call skips that and ends at 6. The text may hold only letters, digits and
  // the notation's own signs, since no other character is ever stepped over.
  while (i < s.size()) {
    bool inactive = s[i] == '-';
    if (inactive) ++i;
    std::string name;
    while (i < s.size() && isalnum(static_cast<unsigned char>(s[i]))) name += s[i++];
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<Probe>();
    // The probe is already attached when its object is switched off, yet "-a(b)" must log nothing.
    // That holds because objects made by a scene's builder get their Awake only after the builder
    // has returned.
    if (inactive) o->SetActive(false);
    if (i < s.size() && s[i] == '(') {
      ++i;
      BuildTree(s, i, o);
      ++i;  // ')'
    }
    if (i < s.size() && s[i] == ',') {
      ++i;
      continue;
    }
    if (i < s.size() && s[i] == ')') return;
  }
}

// Each test starts with an empty log of callbacks.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
};

// Loads a scene built from the notation, runs one frame and returns what was logged. The result is
// copied from trace before the local world is destroyed, so callbacks from its teardown are not
// part of it.
std::string RunFirstFrameLogged(const std::string& tree) {
  World world;
  world.SetBuildList({{"S", [&] {
                         size_t i = 0;
                         BuildTree(tree, i, nullptr);
                       }}});
  // One test runs several trees in a row, and SetUp clears the log only once for all of them.
  trace.clear();
  world.LoadScene("S");
  world.Step(1.0 / 60, {});
  return trace;
}
}  // namespace

// Awake and OnEnable run as a pair for each object, parents before children and roots in creation
// order. Start comes only after every object has had its pair. An inactive object gets none of the
// three, nor does anything below it.
TEST_F(Lifecycle, FirstFrameOrder) {
  struct Case {
    const char* tree;
    const char* log;
  };
  const Case cases[] = {
      {"a", "Awake a|OnEnable a|Start a"},
      {"a(b,c)", "Awake a|OnEnable a|Awake b|OnEnable b|Awake c|OnEnable c|Start a|Start b|Start c"},
      {"a(-b,c)", "Awake a|OnEnable a|Awake c|OnEnable c|Start a|Start c"},
      {"-a(b)", ""},
      {"a,b(c)", "Awake a|OnEnable a|Awake b|OnEnable b|Awake c|OnEnable c|Start a|Start b|Start c"},
  };
  for (auto& c : cases) EXPECT_EQ(RunFirstFrameLogged(c.tree), c.log) << c.tree;
}

TEST_F(Lifecycle, ActivationChangesFireOnlyOnRealChange) {
  World world;
  GameObject *a = nullptr, *b = nullptr;
  world.SetBuildList({{"S", [&] {
                         a = GameObject::Create("a");
                         a->AddComponent<Probe>();
                         b = GameObject::Create("b", a);
                         b->AddComponent<Probe>();
                         b->SetActive(false);
                       }}});
  world.LoadScene(0);
  world.Step(0.016, {});
  // Drops the callbacks of the load and the first frame, so that only the four changes below are
  // judged. No "Start b" is expected after them, since Start waits for the next Step.
  trace.clear();
  a->SetActive(false);  // b was inactive: only a changes
  b->SetActive(true);   // still hidden by a: no callbacks, no Awake
  a->SetActive(true);   // now both: b's delayed Awake
  a->SetActive(true);   // no change
  EXPECT_EQ(trace, "OnDisable a|OnEnable a|Awake b|OnEnable b");
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadEmpty) {
  World world;
  GameObject* parent = nullptr;
  world.SetBuildList({{"S", [&] {
                         parent = GameObject::Create("p");
                         for (int i = 0; i < 4; ++i) GameObject::Create("c" + std::to_string(i), parent);
                       }}});
  world.LoadScene(0);
  world.Step(0.016, {});
  // A Ref can be asked whether its object still exists, which a plain pointer cannot: it reads
  // true up to the flush and empty after it.
  Ref<GameObject> first(parent->GetChild(0));
  // Destroying child i while walking the children: indices stay valid until the flush.
  for (int i = 0; i < parent->childCount(); ++i) GameObject::Destroy(parent->GetChild(i));
  // Had Destroy removed each child at once, the list would have shrunk under the loop: c0 would go
  // at index 0, c2 at index 1, and c1 and c3 would have been left.
  EXPECT_EQ(parent->childCount(), 4);
  EXPECT_TRUE(first);
  world.Step(0.016, {});
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_FALSE(first);
  EXPECT_EQ(first.Get(), nullptr);
}

TEST_F(Lifecycle, InstantiateCopiesTreeAndRemapsInnerReferences) {
  class Holder : public Component {
    ENGINE_COMPONENT(Holder)
   public:
    Ref<GameObject> child;
    Ref<GameObject> outside;
    // Names both references to a visitor, the way a copy can reach them and point them at new
    // objects.
    void Reflect(FieldVisitor& v) override {
      v.Reference("child", child);
      v.Reference("outside", outside);
    }
  };
  World world;
  world.SetBuildList({{"S", [] {}}});
  world.LoadScene(0);
  world.Step(0.016, {});
  GameObject* other = GameObject::Create("other");
  GameObject* tmpl = GameObject::Create("tmpl");
  GameObject* inner = GameObject::Create("inner", tmpl);
  auto* h = tmpl->AddComponent<Holder>();
  h->child = inner;
  h->outside = other;
  trace.clear();
  tmpl->SetActive(false);
  GameObject* copy = GameObject::Instantiate(tmpl, other);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  // The reference into the copied tree now leads to the copy's own child, not to the template's
  // inner object. The one that led outside the tree still names the same object.
  EXPECT_EQ(hc->child.Get(), copy->GetChild(0));
  EXPECT_EQ(hc->outside.Get(), other);
  EXPECT_EQ(copy->name(), "tmpl");
  EXPECT_EQ(copy->parent(), other);
}

TEST_F(Lifecycle, StartRunsBeforeFirstUpdateOfObjectsMadeDuringUpdate) {
  class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
   public:
    void Update() override {
      // Spawns once only; otherwise the second frame would add another object and its callbacks to
      // the log.
      if (done) return;
      done = true;
      auto* o = GameObject::Create("n");
      o->AddComponent<Probe>()->logUpdate = true;
    }
    bool done = false;
  };
  World world;
  world.SetBuildList({{"S", [] { GameObject::Create("s")->AddComponent<Spawner>(); }}});
  world.LoadScene(0);
  world.Step(0.016, {});
  // Awake and OnEnable run inside AddComponent, within the spawner's Update. logUpdate is set
  // straight after, so an Update or LateUpdate in this same frame would show up here; the new
  // object must wait for the next one.
  EXPECT_EQ(trace, "Awake n|OnEnable n");
  trace.clear();
  world.Step(0.016, {});
  EXPECT_EQ(trace, "Start n|Update n|LateUpdate n");
}

namespace {
// Has every per-frame callback of its own, and counts them.
class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnGUI(Gui&) override { ++guis; }
  void OnAfterFrame() override { ++afterFrames; }
  int updates = 0, lateUpdates = 0, guis = 0, afterFrames = 0;
  // Grows by 4 in a frame where each of the four callbacks runs once.
  int All() const { return updates + lateUpdates + guis + afterFrames; }
};
// Has none of them; it still hears the application pause.
class Still : public Component {
  ENGINE_COMPONENT(Still)
 public:
  void OnApplicationPause(bool) override { ++pauses; }
  int pauses = 0;
};
}  // namespace

// Objects whose components have no per-frame callbacks of their own are not walked each
// frame, nor a row of such children under a busy parent; whatever joins them (a component, a
// child, a copy, a moved object) is called at once.
TEST_F(Lifecycle, PerFrameCallbacksReachEveryComponentWhereverItJoinsAQuietTree) {
  World world;
  GameObject *still = nullptr, *leaf = nullptr, *mover = nullptr, *tmpl = nullptr, *busy = nullptr;
  world.SetBuildList({{"S", [&] {
                         still = GameObject::Create("still");
                         GameObject* branch = GameObject::Create("branch", still);
                         leaf = GameObject::Create("leaf", branch);
                         for (GameObject* o : {still, branch, leaf}) o->AddComponent<Still>();
                         busy = GameObject::Create("busy");
                         busy->AddComponent<Ticker>();
                         // Six entries, of which the joins below use 1 to 4, so a quiet one
                         // remains at either end of the row.
                         for (int i = 0; i < 6; ++i) GameObject::Create("entry", busy)->AddComponent<Still>();
                         mover = GameObject::Create("mover");
                         mover->AddComponent<Ticker>();
                         tmpl = GameObject::Create("tmpl");
                         tmpl->AddComponent<Ticker>();
                         // An inactive template gets no callbacks itself; the copy made from it is
                         // switched on separately.
                         tmpl->SetActive(false);
                       }}});
  world.LoadScene(0);
  for (int i = 0; i < 3; ++i) world.Step(1.0 / 60, {});
  // Makes sure the tree really counts as quiet before the joins; otherwise they would pass without
  // showing anything about quiet trees.
  EXPECT_EQ(still->Components()[0]->QuietCallbacks(), Component::kQuietAll);

  struct Join {
    const char* what;
    std::function<Ticker*(GameObject*)> join;
  };
  const Join joins[] = {
      {"a component on a quiet object", [&](GameObject* at) { return at->AddComponent<Ticker>(); }},
      {"a new child", [&](GameObject* at) { return GameObject::Create("child", at)->AddComponent<Ticker>(); }},
      {"a copy",
       [&](GameObject* at) {
         GameObject* copy = GameObject::Instantiate(tmpl, at);
         copy->SetActive(true);
         return copy->GetComponent<Ticker>();
       }},
      {"an object moved in",
       [&](GameObject* at) {
         // The same object is moved in both rounds, first under leaf and later into the row, so
         // its counters are not zero when it arrives.
         mover->SetParent(at);
         return mover->GetComponent<Ticker>();
       }},
  };
  // Each join to the row goes to an entry of its own, so that the row is still quiet around it.
  for (bool row : {false, true})
    for (size_t k = 0; k < std::size(joins); ++k) {
      const Join& j = joins[k];
      // For the row, k from 0 to 3 picks entries 1 to 4. Outside it, all four joins go to leaf,
      // two levels below the root.
      GameObject* at = row ? busy->GetChild(static_cast<int>(k) + 1) : leaf;
      for (int i = 0; i < 3; ++i) world.Step(1.0 / 60, {});  // quiet again where it can be
      Ticker* t = j.join(at);
      world.Step(1.0 / 60, {});  // Start runs, then the first Update
      // Taken after the frame that runs Start, so the difference covers exactly one full frame,
      // whatever the component counted earlier.
      const int before = t->All();
      world.Step(1.0 / 60, {});
      EXPECT_EQ(t->All() - before, 4) << j.what << (row ? " in a quiet row" : " in a quiet tree")
                                      << ": Update, LateUpdate, OnGUI and OnAfterFrame each once";
    }
  world.SendPause(true);
  EXPECT_EQ(leaf->GetComponent<Still>()->pauses, 1) << "a quiet component still hears the pause";
}
