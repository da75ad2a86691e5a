#pragma once
// The scene: owner of every game object, the clocks, the random generator, the templates, the
// scheduler and the engine systems. It steps one frame at a time.
//
// One frame (Frame()): as many physics steps as scaled time owes (each: physics hooks, the
// systems' physics step with its contacts, routines waiting for the step, the destroy queue),
// then frame hooks, then due delayed calls and routines, then the systems' frame end (tweens),
// then the destroy queue.
//
// Kept answers and the counters that end them. Every cache below keeps its answer while the
// counters it reads are as they were when it was worked out; each counter only grows.
//
//   Kept answer                     Reads                              Kept in
//   world pose of a child           Transform::version(), structure    Transform::world_
//   canvas groups up a UI object    structure                          CanvasGroup::Chain
//   active in the hierarchy         activation                         GameObject
//   FindGameObjectsWithTag          Tag::changesOf(tag)                Scene::tagFinds_
//   nearest body up the tree        structure                          Collider2D::nearestBody_
//   physics caught up at all        structure, change                  PhysicsWorld::InSync
//   walls on static bodies          structure, static pose, destroy    PhysicsWorld::Sync
//   a body's or collider's pose     Transform::version(), structure    Rigidbody2D, Collider2D
//   live hook lists                 activation                         Scene::updaters_ ...
//   GetSystem<T>                    (kept until a system is added)     Scene::foundSystems_
//
//   Counter           Bumped by
//   structure         CreateObject, SetParent, SetSiblingIndex, a component added, an object
//                     or component deleted
//   change            every pose change (Transform::Touch), every Destroy call
//   static pose       a pose change at or above a collider on a static body of its own
//   destroy           every Destroy call (object or component)
//   activation        SetActive, SetParent
//   Transform version_ its own pose changes (Touch); version() sums it up the parent chain
//   Tag changes       (process-wide, per value) taking or giving up the tag, and the scene
//                     stirring it: created, deleted, reparented, reordered, shown or hidden
//
// The summed-counter rule: Transform::version() is the sum of the counters up the parent
// chain, so it grows with any pose change above, but a reparent can leave it as it was (a new
// chain that sums one lower). So every cache that reads version() also reads structure, and
// after a change of structure compares the pose itself. The physics catch-up relies on the
// sum: a body's writes after a step raise the sum of every object under it by exactly their
// number, so a collider under it whose sum rose by exactly that much, with the structure
// unchanged, moved with its body alone and stays caught up. A new cache must follow the rule;
// a new way to change the tree must bump structure.
//
// The hook lists: a behaviour whose Update or FixedUpdate is the default one (Behaviour's) is
// taken out of that hook's loop the first time it runs, since the default marks it hookless.
// An override that calls the base Behaviour::Update() (or FixedUpdate()) marks itself the same
// way and silently drops out of the loop after its first frame: call nothing there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/SceneSystem.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/TemplateRegistry.h"
#include "engine/Time.h"
#include "engine/Trace.h"

namespace eg {

class SettingsTable;

class Scene {
 public:
  explicit Scene(uint32_t seed = 1);
  /// Destroys every object (running their destroy hooks) and the systems.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene being run; one at a time. Static helpers of the game (random draws, logs of
  /// the trace) reach the engine through it.
  [[nodiscard]] static Scene& Current();
  [[nodiscard]] static Scene* CurrentOrNull();

  Time time;
  Random random;
  TemplateRegistry templates;
  Scheduler scheduler;
  Trace trace{time};
  /// The display, in pixels; the app sets it at start and on every resize.
  Screen screen;
  /// This frame's keys, pointer, touches and gamepad; the app fills it before each Frame().
  Input input;
  /// Set by the game to end the run: the app stops after the frame that set it.
  bool quitRequested = false;

  /// The stored settings table, owned by the caller (the app or a test). Its writes are traced.
  void SetSettings(SettingsTable* settings);
  [[nodiscard]] SettingsTable& settings() const;
  [[nodiscard]] bool hasSettings() const { return settings_ != nullptr; }

  // Objects.
  /// A new empty object; its components' creation hooks run as they are added.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// A copy of a template, named "<template>(Clone)", placed at the world pose, under `parent`
  /// when given. All its creation hooks have run when it returns. An unknown template is logged
  /// and gives nullptr.
  GameObject* Instantiate(std::string_view templateName, Vector3 position = {},
                          Rotation rotation = {}, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Vector3 position = {}, Rotation rotation = {},
                          Transform* parent = nullptr) {
    return Instantiate(std::string_view(t.name), position, rotation, parent);
  }
  /// Deletes the object with its children at the end of the current step (frame or physics
  /// step), or `delay` seconds of scaled time later.
  void Destroy(GameObject* object, float delay = 0);
  /// Removes one component at the end of the current step.
  void Destroy(Component* component, float delay = 0);
  /// Marks a root object to survive LoadScene.
  void DontDestroyOnLoad(GameObject& object);

  /// Builds objects with all their creation hooks held back, then runs them: every Awake of
  /// the built objects before any Start.
  void Build(const std::function<void(Scene&)>& build);
  /// At the end of this frame: destroys every object not marked to survive, then Build(build).
  void LoadScene(std::function<void(Scene&)> build);

  // Finding: active objects only.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType() const {
    for (Transform* root : roots_)
      if (T* t = root->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<Transform*>& roots() const { return roots_; }
  [[nodiscard]] size_t objectCount() const { return objects_.size(); }
  /// Grows whenever an object is created, reparented, reordered among its siblings or
  /// deleted, or a component added or removed: lookups up the tree may be kept until it
  /// changes.
  [[nodiscard]] unsigned structureVersion() const { return structureVersion_; }
  /// Grows with every SetActive and reparenting: what is active in the hierarchy may be kept
  /// until it changes.
  [[nodiscard]] unsigned activationVersion() const { return activationVersion_; }
  /// Tells scenes apart over the program's life, one made where another was too: a cache
  /// kept by counters above must not read another scene's.
  [[nodiscard]] uint64_t serial() const { return serial_; }
  /// Grows whenever any object's pose changes or Destroy is called: the physics world skips
  /// catching up with the scene when neither this nor the structure changed since it last did.
  [[nodiscard]] unsigned changeVersion() const { return changeVersion_; }
  /// Grows whenever the pose of an object with a collider on a static body of its own at or
  /// under it changes.
  [[nodiscard]] unsigned staticPoseVersion() const { return staticPoseVersion_; }
  /// Grows whenever Destroy is called.
  [[nodiscard]] unsigned destroyVersion() const { return destroyVersion_; }

  // Systems.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& s = *owned;
    systems_.push_back(std::move(owned));
    foundSystems_.clear();
    return s;
  }
  /// The first system that is a T, or nullptr.
  template <class T>
  [[nodiscard]] T* GetSystem() const {
    // Behaviours ask every frame, and a type test per system costs far more than the lookup:
    // each answer is kept per type until a system is added.
    static const size_t slot = NewSystemSlot();
    if (slot < foundSystems_.size() && foundSystems_[slot].known)
      return static_cast<T*>(foundSystems_[slot].system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    if (slot >= foundSystems_.size()) foundSystems_.resize(slot + 1);
    foundSystems_[slot] = {found, true};
    return found;
  }

  // Running.
  /// One frame of `realDelta` seconds of real time (headless runs pass exactly 1/60).
  void Frame(double realDelta);
  /// Frames of exactly 1/60 s for `seconds` of real time.
  void RunFor(double seconds);
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  // Called by GameObject and Behaviour.
  void ComponentAdded(Component& component);
  void ActivationChanged(GameObject& object, bool wasActive);
  void EnabledChanged(Behaviour& behaviour);

 private:
  friend class GameObject;
  friend class Transform;
  void AwakeTree(GameObject& object);
  void DisableTree(GameObject& object);
  void AwakeBuilt();
  void RunPendingStarts();
  void PhysicsStep();
  void FlushDestroyQueue();
  void DeleteObject(GameObject& object);
  void DeleteComponent(Component& component);
  void RunDestroyHooks(Behaviour& b);
  void RunDestroyHooksTree(GameObject& object);
  void CompactBehaviours();
  // Takes out of the hook lists the behaviours whose default hooks showed or that are going.
  void DropHooks();
  struct HookList;
  // One round of a hook over the started, active and enabled behaviours of `hooks`.
  template <class Call>
  void RunHooks(HookList& hooks, const Call& call);
  void DestroyAll(bool keepSurvivors);
  /// Marks the tags of the object and its descendants as changed: they moved in the tree or
  /// were shown or hidden.
  static void StirTags(GameObject& object);
  /// Records "time.scale" when the scale differs from the last one seen.
  void TraceTimeScale();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; null where removed
  // Those of behaviours_ with a hook of one kind of their own (as far as known), in the same
  // order: new ones join at the end, and those that go or whose default hook shows itself are
  // taken out. `live` keeps those of them active in the hierarchy as of `liveActivation`, and
  // the new ones: most behaviours sit on hidden screens, and showing or hiding happens far
  // less often than the hooks run.
  struct HookList {
    std::vector<Behaviour*> all;
    std::vector<Behaviour*> live;
    unsigned liveActivation = 0;
    bool liveKept = false;
  };
  HookList updaters_, fixedUpdaters_;
  bool hooksDropped_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  struct FoundSystem {
    void* system = nullptr;  // as the T the slot stands for
    bool known = false;
  };
  // GetSystem's answers, by the slot of the asked type.
  mutable std::vector<FoundSystem> foundSystems_;
  // A slot for one more asked type, the same for every scene.
  static size_t NewSystemSlot();
  std::function<void(Scene&)> pendingLoad_;
  SettingsTable* settings_ = nullptr;
  int buildDepth_ = 0;
  uint64_t serial_ = 0;
  unsigned structureVersion_ = 0;
  unsigned changeVersion_ = 0;
  unsigned staticPoseVersion_ = 0;
  unsigned destroyVersion_ = 0;
  unsigned activationVersion_ = 0;  // grows with every SetActive and reparenting
  std::vector<Ref<GameObject>> builtObjects_;
  // FindGameObjectsWithTag answers, kept while nothing with their tag changes.
  struct TagFind {
    std::string tag;
    std::vector<GameObject*> found;
    bool valid = false;
    unsigned changes = 0;  // Tag::changesOf(tag) when found
  };
  mutable std::vector<TagFind> tagFinds_;
  double frameClock_ = 0;
  double fixedClock_ = 0;
  double fixedOwed_ = 0;
  float tracedTimeScale_ = 1;
  bool hasNulls_ = false;
  int logSink_ = 0;
  Scene* previous_ = nullptr;
};

}  // namespace eg
