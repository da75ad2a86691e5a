/*
 * Drives a Scene without a display and checks which hooks run, in which order, and what lookups
 * and transforms answer afterwards. Behaviours append hook names to a journal, and tests compare
 * its exact contents, clearing it between phases so that an expectation covers only what came
 * after. Time advances only through Frame or RunFor, so deferred work such as Start, physics steps
 * and removal of destroyed objects shows up after a further frame. The later tests ask a question,
 * change something it depends on and ask again, to catch an answer that was kept too long.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

#include "HookRecorder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/Found.h"

using eg::GameObject;
using eg::Scene;
using testing::ElementsAre;

TEST(Scene, AllCreationHooksRunBeforeAnyFirstActivation) {
  // Declared ahead of the scene so that it is destroyed after it: ending a scene still runs
  // OnDestroy hooks, and a recorder that is alive then may write here.
  std::vector<std::string> journal;
  Scene scene;
  scene.Build([&](Scene& s) {
    s.CreateObject("A").AddComponent<HookRecorder>(journal);
    GameObject& b = s.CreateObject("B");
    b.AddComponent<HookRecorder>(journal);
    s.CreateObject("C", &b.transform()).AddComponent<HookRecorder>(journal);
  });
  // Awake and OnEnable come as a pair for one object before the next object gets its Awake, in
  // creation order with the child C last. Start is absent because it waits for the first frame.
  EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                                   "C.OnEnable"));
  journal.clear();
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_THAT(journal, ElementsAre("A.Start", "B.Start", "C.Start"));
}

// With 1/60 s added per frame and 0.02 s taken per step, the time owed goes 0.0167 (no step),
// 0.0333, 0.0300, 0.0267, 0.0233. Frames two to five thus run one step each, ahead of that frame's
// Update, and 0.0033 s is left over.
TEST(Scene, FrameRunsPhysicsStepsOwedThenFrameHooks) {
  std::vector<std::string> journal;
  Scene scene;
  scene.Build([&](Scene& s) { s.CreateObject("T").AddComponent<HookRecorder>(journal, true); });
  journal.clear();
  // Five frames of 1/60 s owe 0.0833 s: four steps of 0.02 s, none in the first frame.
  for (int i = 0; i < 5; ++i) scene.Frame(Scene::kHeadlessFrame);
  EXPECT_THAT(journal,
              ElementsAre("T.Start", "T.Update", "T.FixedUpdate", "T.Update", "T.FixedUpdate",
                          "T.Update", "T.FixedUpdate", "T.Update", "T.FixedUpdate", "T.Update"));
  // The journal is not cleared here, so the count includes the four steps above: 65 frames make
  // 1.0833 s, which holds 54 whole steps of 0.02 s.
  scene.RunFor(1.0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "T.FixedUpdate"), 54);  // 65 frames
}

TEST(Scene, TemplateCopiesAreNamedCloneAndAwakeBeforeReturning) {
  std::vector<std::string> journal;
  Scene scene;
  // Registering only stores the builder; the journal below holds a single set of hooks, all from
  // the copy made by Instantiate.
  scene.templates.Register("Enemy_1", [&](GameObject& root) {
    root.tag = "Enemy";
    root.AddComponent<HookRecorder>(journal);
    scene.CreateObject("Tank", &root.transform()).AddComponent<HookRecorder>(journal);
  });
  GameObject* copy = scene.Instantiate("Enemy_1", {1, 2});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Enemy_1(Clone)");
  EXPECT_EQ(copy->transform().position(), eg::Vector3(1, 2));
  // The root already carries its "(Clone)" name when Awake runs, while the child keeps its plain
  // name. All four hooks have run by the time Instantiate returns, with no frame in between.
  EXPECT_THAT(journal, ElementsAre("Enemy_1(Clone).Awake", "Enemy_1(Clone).OnEnable", "Tank.Awake",
                                   "Tank.OnEnable"));
  EXPECT_EQ(copy->transform().Find("Tank")->gameObject().name, "Tank");

  eg::LogCapture log;
  // An unknown template gives null and a log line, so callers have to check the result.
  EXPECT_EQ(scene.Instantiate("Enemy_9"), nullptr);
  EXPECT_TRUE(log.Contains("Instantiate: no template named \"Enemy_9\""));
}

TEST(Scene, DestructionWaitsForTheEndOfTheStepAndTakesChildren) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  scene.Build([&](Scene& s) {
    parent = &s.CreateObject("P");
    parent->AddComponent<HookRecorder>(journal);
    child = &s.CreateObject("C", &parent->transform());
  });
  // Handles are taken next to the raw pointers because they can still be asked after the objects
  // are gone, when parent and child themselves must not be touched.
  eg::Ref<GameObject> parentRef = parent, childRef = child;
  scene.Frame(Scene::kHeadlessFrame);
  journal.clear();

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the step ends
  // The mark reaches the child at once, although only the parent was passed to Destroy; the hooks
  // and the removal wait.
  EXPECT_TRUE(childRef->destroying());
  EXPECT_TRUE(journal.empty());
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(childRef.Get(), nullptr);
  // C has no recorder, so only the parent's hooks appear, OnDisable before OnDestroy.
  EXPECT_THAT(journal, ElementsAre("P.OnDisable", "P.OnDestroy"));
  EXPECT_TRUE(scene.roots().empty());
}

TEST(Scene, DestroyInAPhysicsHookLandsAtTheEndOfThatStep) {
  // Records the frame number from the physics hook and -1 from the frame hook, so one list shows
  // which of the two ran and when.
  struct SelfDestroyer : eg::Behaviour {
    std::vector<int>* frames;
    explicit SelfDestroyer(std::vector<int>& f) : frames(&f) {}
    void FixedUpdate() override {
      frames->push_back(scene().time.frameCount);
      scene().Destroy(&gameObject());
    }
    void Update() override { frames->push_back(-1); }  // must never run after the step
  };
  std::vector<int> frames;
  Scene scene;
  scene.Build([&](Scene& s) { s.CreateObject("X").AddComponent<SelfDestroyer>(frames); });
  scene.Frame(Scene::kHeadlessFrame);
  scene.Frame(Scene::kHeadlessFrame);  // the first step is owed here
  // Frame 0 owes no step and runs only Update, giving -1. Frame 1 runs the step, which records 1
  // and destroys the object; removal at the end of that step keeps the same frame's Update from
  // adding a second -1.
  EXPECT_THAT(frames, ElementsAre(-1, 1));
  EXPECT_EQ(scene.Find("X"), nullptr);
}

TEST(Scene, DelayedDestroyCountsScaledTime) {
  Scene scene;
  GameObject* x = nullptr;
  scene.Build([&](Scene& s) { x = &s.CreateObject("X"); });
  eg::Ref<GameObject> ref = x;
  scene.Destroy(x, 0.5f);
  // 0.48 s stays short of the 0.5 s delay; the further 0.04 s below brings the total to 0.52 s and
  // past it.
  scene.RunFor(0.48);
  EXPECT_TRUE(ref);
  scene.RunFor(0.04);
  EXPECT_FALSE(ref);
}

TEST(Scene, FindSeesActiveObjectsOnly) {
  Scene scene;
  GameObject *a = nullptr, *b = nullptr, *child = nullptr;
  scene.Build([&](Scene& s) {
    a = &s.CreateObject("Base");
    a->tag = "Base_Protector";
    b = &s.CreateObject("Base");
    b->tag = "Base_Protector";
    child = &s.CreateObject("Gun", &a->transform());
    child->tag = "Base_Protector";
  });
  // Two objects share this name; the earlier one wins while it is active, and the later one takes
  // over once it is hidden.
  EXPECT_EQ(scene.Find("Base"), a);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Base_Protector").size(), 3u);
  a->SetActive(false);
  EXPECT_EQ(scene.Find("Base"), b);
  EXPECT_EQ(scene.Find("Gun"), nullptr);  // inactive through its parent
  // Hiding a also drops Gun, whose own active flag was never touched, so one of the three tagged
  // objects is left.
  EXPECT_EQ(scene.FindGameObjectsWithTag("Base_Protector"), std::vector<GameObject*>{b});
  b->SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Base_Protector"), nullptr);
  // Children by index and name see inactive ones too.
  EXPECT_EQ(a->transform().GetChild(0), &child->transform());
  // An index past the last child gives null rather than failing.
  EXPECT_EQ(a->transform().GetChild(1), nullptr);
  EXPECT_EQ(a->transform().Find("Gun"), &child->transform());
}

TEST(Scene, ActivationRunsEnableHooksAndLateAwake) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject* go = nullptr;
  scene.Build([&](Scene& s) {
    go = &s.CreateObject("Panel");
    go->SetActive(false);
    go->AddComponent<HookRecorder>(journal);
  });
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_TRUE(journal.empty());  // never active: not even awake
  // The hooks run inside SetActive itself, so the journal is checked without a frame in between.
  go->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("Panel.Awake", "Panel.OnEnable"));
  go->SetActive(false);
  go->SetActive(true);
  scene.Frame(Scene::kHeadlessFrame);
  // Awake happens once, OnEnable on each activation. Start was still owed after the hide and show,
  // and runs once in the next frame.
  EXPECT_THAT(journal, ElementsAre("Panel.Awake", "Panel.OnEnable", "Panel.OnDisable",
                                   "Panel.OnEnable", "Panel.Start"));
}

TEST(Scene, AFrameHookThatShowsOrHidesCountsForTheRestOfItsRound) {
  // Shows or hides a group whose behaviour comes later in the same round of frame hooks.
  struct Switch : eg::Behaviour {
    GameObject* group = nullptr;
    // Empty means leave the group alone. Update resets it after use, so a request acts in one
    // frame only, and the first frames pass without touching the group.
    std::optional<bool> show;
    void Update() override {
      if (show) group->SetActive(*show);
      show.reset();
    }
  };
  std::vector<std::string> journal;
  Scene scene;
  Switch* sw = nullptr;
  GameObject* group = nullptr;
  scene.Build([&](Scene& s) {
    // S is created before P, so its Update comes first in the round and P's Update can still be
    // affected by it.
    sw = &s.CreateObject("S").AddComponent<Switch>();
    group = &s.CreateObject("G");
    s.CreateObject("P", &group->transform()).AddComponent<HookRecorder>(journal, true);
  });
  sw->group = group;
  scene.Frame(Scene::kHeadlessFrame);
  group->SetActive(false);
  scene.Frame(Scene::kHeadlessFrame);  // hidden while its step and frame hooks run
  journal.clear();

  sw->show = true;
  scene.Frame(Scene::kHeadlessFrame);
  // The step owed in this third frame ran while P was hidden, so no FixedUpdate is recorded. The
  // switch then shows the group, and P gets OnEnable and its Update in the same round; Start had
  // already run in the first frame.
  EXPECT_THAT(journal, ElementsAre("P.OnEnable", "P.Update"));
  journal.clear();
  sw->show = false;
  scene.Frame(Scene::kHeadlessFrame);
  // Here the step comes while P is still visible, then the switch hides it, and P's Update later
  // in the round is skipped.
  EXPECT_THAT(journal, ElementsAre("P.FixedUpdate", "P.OnDisable"));
}

TEST(Scene, HandlesToComponentsFollowTheirRemoval) {
  Scene scene;
  std::vector<std::string> journal;
  HookRecorder* rec = nullptr;
  scene.Build([&](Scene& s) { rec = &s.CreateObject("O").AddComponent<HookRecorder>(journal); });
  eg::Ref<HookRecorder> ref = rec;
  scene.Destroy(rec);
  EXPECT_TRUE(ref->destroying());
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_FALSE(ref);
  // Only the component was destroyed; the object that carried it has to remain.
  ASSERT_NE(scene.Find("O"), nullptr);
  EXPECT_EQ(Found(scene.Find("O"), "O").GetComponent<HookRecorder>(), nullptr);
}

// Answers of finding by tag are kept between frames; every change of what they depend on
// shows at once, in hierarchy order.
TEST(Scene, FindingByTagFollowsEveryChange) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  GameObject& b = scene.CreateObject("B");
  a.tag = "Enemy";
  using List = std::vector<GameObject*>;
  // Asking between changes matters: it gives the scene an answer to keep, which the next tag
  // assignment has to outdate.
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), List{&a});
  b.tag = "Enemy";
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&a, &b}));
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&b, &a}));
  GameObject& c = scene.CreateObject("C", &a.transform());
  c.tag = "Enemy";
  // The order is depth first, a parent ahead of its children: b is now the first root, then a,
  // then c beneath it.
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&b, &a, &c}));
  GameObject& d = scene.CreateObject("D");  // untagged: found under its default tag
  EXPECT_EQ(scene.FindGameObjectsWithTag("Untagged"), List{&d});
  a.SetActive(false);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), List{&b});
  a.SetActive(true);
  scene.Destroy(&b);
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&a, &c}));
  c.tag = "Untagged";
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), List{&a});
  // c precedes d because it sits under a, an earlier root, although neither c nor d was moved.
  EXPECT_EQ(scene.FindGameObjectsWithTag("Untagged"), (List{&c, &d}));
  // An untagged ancestor that moves or hides takes what is under it along.
  GameObject& holder = scene.CreateObject("Holder");
  GameObject& e = scene.CreateObject("E", &holder.transform());
  e.tag = "Enemy";
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&a, &e}));
  holder.transform().SetAsFirstSibling();
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&e, &a}));
  holder.transform().SetParent(&d.transform());
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (List{&a, &e}));
  // e is two levels down, under the holder, so hiding d has to reach it through an object that
  // does not carry the tag.
  d.SetActive(false);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), List{&a});
}

// Activity and component lookups are kept between changes; every change shows at once.
TEST(Scene, KeptLookupsFollowEveryChange) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& panel = scene.CreateObject("Panel");
  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetActive(false);
  GameObject& item = scene.CreateObject("Item", &panel.transform());
  EXPECT_TRUE(item.activeInHierarchy());
  item.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  hidden.SetActive(true);
  EXPECT_TRUE(item.activeInHierarchy());
  panel.SetActive(false);
  item.transform().SetParent(&panel.transform());
  EXPECT_FALSE(item.activeInHierarchy());

  // Asked before the component exists, so that a kept "none" would show up as a wrong answer after
  // AddComponent.
  EXPECT_EQ(item.GetComponent<HookRecorder>(), nullptr);
  auto& rec = item.AddComponent<HookRecorder>(journal);
  EXPECT_EQ(item.GetComponent<HookRecorder>(), &rec);
  // A lookup by base type finds the derived component too, and has to forget it again after
  // removal.
  EXPECT_EQ(item.GetComponent<eg::Behaviour>(), &rec);
  scene.Destroy(&rec);
  EXPECT_EQ(item.GetComponent<HookRecorder>(), &rec);  // until the end of the step
  scene.Frame(Scene::kHeadlessFrame);
  EXPECT_EQ(item.GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(item.GetComponent<eg::Behaviour>(), nullptr);
}

namespace {

struct Service : eg::Behaviour {
  static inline Service* instance = nullptr;
  void Awake() override { MakeSingleInstance(instance); }
  void OnDestroy() override {
    // Only the registered copy clears the pointer; otherwise the end of a surplus second copy
    // would wipe out the first one, which is still running.
    if (instance == this) instance = nullptr;
  }
};

// Serves both the first build and the load, so loading creates a second Service while the first is
// still alive.
void BuildWithService(Scene& s) {
  s.CreateObject("Service").AddComponent<Service>();
  s.CreateObject("Level");
}

}  // namespace

TEST(Scene, ServicesSurviveSceneChangesAndRemoveASecondCopy) {
  {
    Scene scene;
    scene.Build(BuildWithService);
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);
    scene.LoadScene(BuildWithService);
    scene.Frame(Scene::kHeadlessFrame);  // the load happens at the end of this frame
    scene.Frame(Scene::kHeadlessFrame);  // and the second copy is gone at the end of the next
    EXPECT_EQ(Service::instance, first);
    // The old Level went with the load and the second Service removed itself, so two of the four
    // objects created remain.
    EXPECT_EQ(scene.FindGameObjectsWithTag("Untagged").size(), 2u);  // Service + new Level
    EXPECT_NE(scene.Find("Level"), nullptr);
  }
  // The scene has ended with the block above, and its teardown ran OnDestroy on the surviving
  // Service, which cleared the pointer.
  EXPECT_EQ(Service::instance, nullptr);
}

TEST(Scene, TransformsComposeThroughParents) {
  Scene scene;
  GameObject& parent = scene.CreateObject("P");
  GameObject& child = scene.CreateObject("C", &parent.transform());
  parent.transform().SetPosition({1, 1});
  parent.transform().SetEulerAngles({0, 0, 90});
  child.transform().SetLocalPosition({1, 0});
  // The parent's quarter turn takes the local offset (1, 0) to (0, 1), and adding its position (1,
  // 1) gives (1, 2).
  eg::Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  child.transform().SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 90);
  EXPECT_EQ(scene.roots().size(), 2u);
}

// The kept world pose is asked for again after a reparent that leaves the summed version as
// it was: onto a parent moved once from one moved twice, the child's own count makes it even.
TEST(Scene, AKeptWorldPoseFollowsAReparentThatSumsTheSame) {
  Scene scene;
  GameObject& twice = scene.CreateObject("Twice");
  GameObject& once = scene.CreateObject("Once");
  twice.transform().SetPosition({5, 0});
  twice.transform().SetEulerAngles({0, 0, 90});
  once.transform().SetPosition({-3, 0});
  GameObject& child = scene.CreateObject("C");
  // Passing false keeps the local values instead of the world pose, so the child's place depends
  // on the new parent.
  child.transform().SetParent(&twice.transform(), false);
  child.transform().SetLocalPosition({1, 0});
  eg::Vector3 p = child.transform().position();  // kept now
  ASSERT_NEAR(p.x, 5, 1e-5);
  ASSERT_NEAR(p.y, 1, 1e-5);
  const unsigned before = child.transform().version();
  child.transform().SetParent(&once.transform(), false);
  // With n as the child's own count before the move, the sum goes from n + 2 to (n + 1) + 1. Were
  // the versions to differ, the pose would be worked out afresh for that reason alone and the
  // checks below would prove nothing.
  ASSERT_EQ(child.transform().version(), before) << "the case this test is for";
  p = child.transform().position();
  // Once stands at (-3, 0) without rotation, so local (1, 0) lands at (-2, 0); a stale pose would
  // still read (5, 1) and 90 degrees.
  EXPECT_NEAR(p.x, -2, 1e-5);
  EXPECT_NEAR(p.y, 0, 1e-5);
  EXPECT_NEAR(child.transform().eulerAngles().z, 0, 1e-4);
}
