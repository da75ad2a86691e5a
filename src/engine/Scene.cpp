/*
 * Runs the life of the scene's objects and behaviours, from creation to deletion, one frame at a
 * time. Creating or showing an object leads to Awake and OnEnable, at once or, while buildDepth_
 * is above 0, when the outermost build ends; Start waits in pendingStarts_ until just before a
 * round of hooks. Destroy only marks and queues, and FlushDestroyQueue later runs the destroy
 * hooks and frees the memory, outside the hook loops that walk the behaviour lists. The version
 * counters bumped on the way tell kept answers elsewhere that they are out of date.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Log.h"
#include "engine/SettingsTable.h"

namespace eg {
namespace {

Scene* gCurrent = nullptr;

// Owed scaled time is summed in double precision from 1/60 s frames; a step is due when the
// sum reaches the step up to rounding.
constexpr double kFixedStep = 0.02;
constexpr double kStepSlack = 1e-9;

// Makes `scene` the current one for the length of a call.
class CurrentScope {
 public:
  explicit CurrentScope(Scene* scene) : previous_(gCurrent) { gCurrent = scene; }
  ~CurrentScope() { gCurrent = previous_; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  Scene* previous_;
};

// The object and all its descendants, parents first.
template <class Visit>
void ForTree(GameObject& go, const Visit& visit) {
  visit(go);
  // Walks the live child lists, so `visit` must not add, remove or reorder children.
  for (Transform* child : go.transform().children()) ForTree(child->gameObject(), visit);
}

// Depth first in hierarchy order, skipping inactive subtrees; the first object `match` takes.
template <class Match>
GameObject* FindInTree(const std::vector<Transform*>& level, const Match& match) {
  for (Transform* t : level) {
    GameObject& go = t->gameObject();
    if (!go.activeSelf()) continue;
    if (match(go)) return &go;
    if (GameObject* found = FindInTree(t->children(), match)) return found;
  }
  return nullptr;
}

}  // namespace

Scene::Scene(uint32_t seed) : random(seed), previous_(gCurrent) {
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
  gCurrent = this;
  logSink_ = LogSinks::Add([this](std::string_view text) {
    if (trace.active()) trace.Record("log", {{"text", text}});
  });
}

Scene::~Scene() {
  {
    // Destroy hooks may ask for Scene::Current(), which must be this scene even if another one was
    // made later. The inner block ends the scope before gCurrent is compared below.
    CurrentScope scope(this);
    DestroyAll(false);
    objects_.clear();  // before the systems, which colliders may still refer to
    roots_.clear();
  }
  if (settings_) settings_->SetWriteListener(nullptr);
  LogSinks::Remove(logSink_);
  if (gCurrent == this) gCurrent = previous_;
}

Scene& Scene::Current() {
  return *gCurrent;
}

Scene* Scene::CurrentOrNull() {
  return gCurrent;
}

void Scene::SetSettings(SettingsTable* settings) {
  // The listener captures this scene, so a table that is being let go must not keep it.
  if (settings_) settings_->SetWriteListener(nullptr);
  settings_ = settings;
  if (!settings_) return;
  settings_->SetWriteListener([this](std::string_view key, const SettingValue& value) {
    trace.Record("settings.write", {{"key", key}, {"value", Trace::ValueJson(value)}});
  });
}

SettingsTable& Scene::settings() const {
  return *settings_;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  ++structureVersion_;
  Tag::Stir("Untagged");  // the new object's
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  if (parent) {
    go.transform_.parent_ = parent;
    parent->children_.push_back(&go.transform_);
  } else {
    roots_.push_back(&go.transform_);
  }
  // Remembered so that AwakeBuilt can run the hooks held back during the build.
  if (buildDepth_ > 0) builtObjects_.push_back(&go);
  return go;
}

GameObject* Scene::Instantiate(std::string_view templateName, Vector3 position, Rotation rotation,
                               Transform* parent) {
  const TemplateRegistry::Builder* builder = templates.Find(templateName);
  if (!builder) {
    Warn("Instantiate: no template named \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  TemplateRegistry::Builder build = *builder;  // a builder may register templates itself
  // Builds nest: a builder that calls Instantiate raises the count to 2, and its inner call brings
  // it back to 1 without waking anything. Only the outermost call reaches 0 and runs the hooks of
  // all that was built.
  ++buildDepth_;
  GameObject& root = CreateObject(std::string(templateName) + "(Clone)", parent);
  build(root);
  // Placed after the builder, which may have set a pose of its own, and before AwakeBuilt, so that
  // Awake and OnEnable already see the requested pose.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  if (--buildDepth_ == 0) AwakeBuilt();
  return &root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
  CurrentScope scope(this);
  ++buildDepth_;
  build(*this);
  if (--buildDepth_ == 0) AwakeBuilt();
}

void Scene::LoadScene(std::function<void(Scene&)> build) {
  // Only stored here, since the caller may be a hook of an object that is about to go. A second
  // call before the end of the frame replaces the first.
  pendingLoad_ = std::move(build);
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // A Ref rather than a pointer: the object may be gone before the delay is over, and then Get()
    // gives null and the delayed Destroy does nothing.
    Ref<GameObject> ref = object;
    scheduler.AddDelayedAction(time.time + delay, ref, [this, ref] { Destroy(ref.Get()); });
    return;
  }
  if (object->destroying_) return;
  ++changeVersion_;
  ++destroyVersion_;
  // Marks the descendants too, so a later Destroy of a child is ignored: it goes with this object.
  ForTree(*object, [](GameObject& go) { go.destroying_ = true; });
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component, float delay) {
  if (!component) return;
  if (delay > 0) {
    Ref<Component> ref = component;
    scheduler.AddDelayedAction(time.time + delay, ref, [this, ref] { Destroy(ref.Get()); });
    return;
  }
  if (component->destroyRequested_) return;
  component->destroyRequested_ = true;
  ++changeVersion_;
  ++destroyVersion_;
  destroyQueue_.emplace_back(component);
}

void Scene::StirTags(GameObject& object) {
  ForTree(object, [](GameObject& go) { Tag::Stir(go.tag.str()); });
}

void Scene::DontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().surviveLoad_ = true;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void Scene::ComponentAdded(Component& component) {
  ++structureVersion_;
  auto* b = AsBehaviour(&component);
  if (!b) return;
  // The behaviour's own slot, so deletion can null it without a search. CompactBehaviours
  // renumbers the slots after removing nulls.
  b->sceneIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  // Until its default hooks show themselves, it is taken to have both.
  for (HookList* hooks : {&updaters_, &fixedUpdaters_}) {
    hooks->all.push_back(b);
    hooks->live.push_back(b);
  }
  pendingStarts_.emplace_back(b);
  GameObject& go = component.gameObject();
  if (buildDepth_ > 0) {
    // The same object may be listed several times, once for its creation and once per behaviour.
    // That does no harm, as awake_ and enableNotified_ keep AwakeTree from repeating a hook.
    builtObjects_.push_back(&go);
  } else if (go.activeInHierarchy()) {
    AwakeTree(go);
  }
}

void Scene::AwakeTree(GameObject& go) {
  if (!go.activeInHierarchy()) return;
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    auto* b = AsBehaviour(go.components_[i].get());
    if (!b) continue;
    // The flag is set before the call, so a hook that leads back here, say by adding a component,
    // does not run Awake twice.
    if (!b->awake_) {
      b->awake_ = true;
      b->Awake();
    }
    // Asked again because Awake may have disabled the behaviour or hidden its object.
    // enableNotified_ pairs the hooks: OnDisable runs only after an OnEnable.
    if (b->enabled_ && !b->enableNotified_ && go.activeInHierarchy()) {
      b->enableNotified_ = true;
      if (!b->started_) pendingStarts_.emplace_back(b);
      b->OnEnable();
    }
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i)
    AwakeTree(go.transform_.children_[i]->gameObject());
}

void Scene::AwakeBuilt() {
  // Taken out first: a hook that instantiates something runs a build of its own, which fills and
  // empties builtObjects_ while this loop is still going.
  auto built = std::move(builtObjects_);
  builtObjects_.clear();
  for (auto& ref : built)
    if (GameObject* go = ref.Get()) AwakeTree(*go);
}

void Scene::DisableTree(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    auto* b = AsBehaviour(go.components_[i].get());
    if (!b) continue;
    if (b->enableNotified_) {
      b->enableNotified_ = false;
      b->OnDisable();
    }
    // Done for disabled behaviours as well. EnabledChanged has no such call, which is why routines
    // outlive disabling but not deactivation.
    b->StopRoutines();
  }
  for (size_t i = 0; i < go.transform_.children_.size(); ++i)
    DisableTree(go.transform_.children_[i]->gameObject());
}

void Scene::ActivationChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  // Switching an object under a hidden parent changes nothing in the hierarchy, so no hooks run.
  if (now == wasActive) return;
  if (!now) {
    DisableTree(object);
  } else if (buildDepth_ > 0) {
    builtObjects_.push_back(&object);
  } else {
    AwakeTree(object);
  }
}

void Scene::EnabledChanged(Behaviour& b) {
  // Before Awake or under a hidden object the change is not announced; AwakeTree reads enabled_
  // when the time comes.
  if (!b.awake_ || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_ && !b.enableNotified_) {
    b.enableNotified_ = true;
    if (!b.started_) pendingStarts_.emplace_back(&b);
    b.OnEnable();
  } else if (!b.enabled_ && b.enableNotified_) {
    b.enableNotified_ = false;
    b.OnDisable();
  }
}

void Scene::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  // A Start may create behaviours, which queue themselves in the emptied list and wait for the
  // next call instead of growing the list being walked.
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (auto& ref : pending) {
    Behaviour* b = ref.Get();
    // A behaviour can be queued more than once, on being added and on each enabling before its
    // Start; started_ lets only the first ready entry through.
    if (!b || b->started_) continue;
    // One waiting to be active and enabled is queued again when it becomes so, rather than
    // looked at on every step (a scene keeps many hidden screens).
    if (!b->awake_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::RunDestroyHooks(Behaviour& b) {
  if (b.enableNotified_) {
    b.enableNotified_ = false;
    b.OnDisable();
  }
  b.StopRoutines();
  // OnDestroy is owed only to a behaviour that had its Awake. Clearing the flag keeps it from
  // running twice and makes EnabledChanged ignore the behaviour from here on.
  if (b.awake_) {
    b.awake_ = false;
    b.OnDestroy();
  }
}

void Scene::RunDestroyHooksTree(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i)
    if (auto* b = AsBehaviour(go.components_[i].get())) RunDestroyHooks(*b);
  for (size_t i = 0; i < go.transform_.children_.size(); ++i)
    RunDestroyHooksTree(go.transform_.children_[i]->gameObject());
}

void Scene::DeleteObject(GameObject& object) {
  ++structureVersion_;
  // Hooks run first, while the whole tree is still linked and alive; then the systems are told,
  // and only then is the object unlinked and freed.
  RunDestroyHooksTree(object);
  for (auto& s : systems_) s->ObjectDeleting(object);
  auto& siblings = object.transform_.Siblings();
  std::erase(siblings, &object.transform_);

  std::vector<const GameObject*> doomed;
  // Gathered after the hooks, so children they added under the object go too.
  ForTree(object, [&](GameObject& go) {
    doomed.push_back(&go);
    Tag::Stir(go.tag.str());
    for (auto& c : go.components_)
      if (auto* b = AsBehaviour(c.get())) {
        // Nulled, not erased, so the sceneIndex_ of the others stays right until
        // CompactBehaviours.
        behaviours_[b->sceneIndex_] = nullptr;
        hasNulls_ = true;
        // Makes DropHooks take it out of the hook lists, which would otherwise keep a dangling
        // pointer.
        b->hasUpdate_ = b->hasFixedUpdate_ = false;
      }
  });
  DropHooks();
  // std::less orders unrelated pointers consistently, which the binary search needs and a plain <
  // does not promise.
  const std::less<const GameObject*> before;
  std::sort(doomed.begin(), doomed.end(), before);
  auto isDoomed = [&](const auto& o) {
    return std::binary_search(doomed.begin(), doomed.end(), o.get(), before);
  };
  // Those that go are mostly young (shots, explosions): the first of them is looked for from
  // the end, and everything before it stays where it is.
  auto first = objects_.end();
  // With objects A B C D E and C and E doomed, the walk passes E, D and C and stops with `first`
  // at C. Only C to E are then compacted, keeping D, and A and B are not touched.
  for (size_t left = doomed.size(); left > 0 && first != objects_.begin();)
    if (isDoomed(*--first)) --left;
  objects_.erase(std::remove_if(first, objects_.end(), isDoomed), objects_.end());
}

void Scene::DeleteComponent(Component& component) {
  ++structureVersion_;
  GameObject& go = component.gameObject();
  if (auto* b = AsBehaviour(&component)) {
    RunDestroyHooks(*b);
    behaviours_[b->sceneIndex_] = nullptr;
    hasNulls_ = true;
    b->hasUpdate_ = b->hasFixedUpdate_ = false;
    DropHooks();
  }
  std::erase_if(go.components_, [&](const auto& c) { return c.get() == &component; });
  go.lookups_.clear();
}

void Scene::FlushDestroyQueue() {
  // Destroy hooks may call Destroy again. Those requests land in the emptied queue and are served
  // in another pass, before this returns.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      Object* o = ref.Get();
      if (!o) continue;  // went with a parent
      if (auto* go = dynamic_cast<GameObject*>(o))
        DeleteObject(*go);
      else
        DeleteComponent(*static_cast<Component*>(o));
    }
  }
  CompactBehaviours();
}

void Scene::CompactBehaviours() {
  if (!hasNulls_) return;
  hasNulls_ = false;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->sceneIndex_ = i;
}

void Scene::DestroyAll(bool keepSurvivors) {
  FlushDestroyQueue();
  // Destroy hooks may create objects; give them a few rounds, then stop.
  for (int round = 0; round < 4 && !roots_.empty(); ++round) {
    // A copy, because deleting a root takes it out of roots_.
    auto roots = roots_;
    bool any = false;
    for (Transform* root : roots) {
      GameObject& go = root->gameObject();
      if (keepSurvivors && go.surviveLoad_) continue;
      go.destroying_ = false;  // let Destroy queue it even if it was already marked
      Destroy(&go);
      any = true;
    }
    FlushDestroyQueue();
    // Survivors keep roots_ from emptying, so a round that found nothing to destroy ends the loop.
    if (!any) break;
  }
}

// ---------------------------------------------------------------------------------------------
// Finding

GameObject* Scene::Find(std::string_view name) const {
  return FindInTree(roots_, [name](const GameObject& go) { return go.name == name; });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  return FindInTree(roots_, [tag](const GameObject& go) { return go.tag == tag; });
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  // The bot asks every frame; what it looks for seldom changes between two frames.
  auto find = std::find_if(tagFinds_.begin(), tagFinds_.end(),
                           [&](const TagFind& f) { return f.tag == tag; });
  if (find == tagFinds_.end()) {
    // Adding an entry may move the vector, so the iterator is taken anew.
    find = tagFinds_.emplace(tagFinds_.end());
    find->tag = tag;
  }
  const unsigned changes = Tag::changesOf(tag);
  if (!find->valid || find->changes != changes) {
    find->found.clear();
    FindInTree(roots_, [&](const GameObject& go) {
      if (go.tag == tag) find->found.push_back(const_cast<GameObject*>(&go));
      // Never accepts a match, so the search goes through all active objects and collects them in
      // hierarchy order.
      return false;
    });
    find->valid = true;
    find->changes = changes;
  }
  return find->found;
}

// ---------------------------------------------------------------------------------------------
// Running

void Scene::PhysicsStep() {
  time.inFixedStep = true;
  // Hooks of the step see its own clock. fixedClock_ plus fixedOwed_ equals frameClock_ up to
  // rounding, so this time trails the frame's by what is still owed; Frame() sets the frame's
  // times again after the last step.
  time.time = fixedClock_;
  time.deltaTime = Time::fixedDeltaTime;
  RunPendingStarts();
  if (hooksDropped_) DropHooks();
  RunHooks(fixedUpdaters_, [this](Behaviour& b) {
    b.FixedUpdate();
    // Only noted here, since the lists are being walked; DropHooks does the removal before a later
    // round.
    if (!b.hasFixedUpdate_) hooksDropped_ = true;
  });
  for (auto& s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
  scheduler.RunPhysicsStage();
  FlushDestroyQueue();
  time.inFixedStep = false;
}

void Scene::DropHooks() {
  // Never while a hook loop runs: only between steps and from the destroy queue.
  hooksDropped_ = false;
  auto noUpdate = [](const Behaviour* b) { return !b->hasUpdate_; };
  auto noFixedUpdate = [](const Behaviour* b) { return !b->hasFixedUpdate_; };
  std::erase_if(updaters_.all, noUpdate);
  std::erase_if(updaters_.live, noUpdate);
  std::erase_if(fixedUpdaters_.all, noFixedUpdate);
  std::erase_if(fixedUpdaters_.live, noFixedUpdate);
}

template <class Call>
void Scene::RunHooks(HookList& hooks, const Call& call) {
  // Between changes of activation the list is reused. Behaviours added since then sit at its end
  // even if hidden, which the check in the loop sorts out.
  if (!hooks.liveKept || hooks.liveActivation != activationVersion_) {
    hooks.live.clear();
    for (Behaviour* b : hooks.all)
      if (b->gameObject().activeInHierarchy()) hooks.live.push_back(b);
    hooks.liveActivation = activationVersion_;
    hooks.liveKept = true;
  }
  // Behaviours added by these hooks wait for the next round; none is deleted before its end.
  const size_t count = hooks.all.size();
  const size_t n = hooks.live.size();
  for (size_t k = 0; k < n; ++k) {
    Behaviour* b = hooks.live[k];
    if (!b->started_ || !b->isActiveAndEnabled()) continue;
    call(*b);
    if (activationVersion_ == hooks.liveActivation) continue;
    // A hook showed or hid something: the rest of the round asks every behaviour after it.
    // Indices: a hook may add behaviours, which moves the list.
    size_t i = std::find(hooks.all.begin(), hooks.all.begin() + count, b) - hooks.all.begin();
    // With all = A B C D and live = A D, suppose A shows B. The rest of the round asks B, C and D
    // from `all`, so B runs now if it had already started, and D runs once. The stale live list is
    // rebuilt next round.
    while (++i < count) {
      Behaviour* next = hooks.all[i];
      if (next->started_ && next->isActiveAndEnabled()) call(*next);
    }
    return;
  }
}

void Scene::TraceTimeScale() {
  if (time.timeScale == tracedTimeScale_) return;
  tracedTimeScale_ = time.timeScale;
  trace.Record("time.scale", {{"value", Trace::ValueJson(time.timeScale)}});
}

void Scene::Frame(double realDelta) {
  CurrentScope scope(this);
  TraceTimeScale();  // a change made between frames
  time.unscaledDeltaTime = static_cast<float>(realDelta);
  time.unscaledTime += realDelta;
  time.realtimeSinceStartup += realDelta;
  // Read once, so a hook that changes timeScale affects the next frame. At 0 the delta is 0 and no
  // new physics steps fall due, but the frame hooks still run.
  const double scaled = realDelta * static_cast<double>(time.timeScale);
  // Both clocks move at the start of the frame, so a record made in any hook of it carries
  // the frame's times.
  frameClock_ += scaled;
  time.time = frameClock_;
  time.deltaTime = static_cast<float>(scaled);

  RunPendingStarts();
  fixedOwed_ += scaled;
  // At 1/60 s a frame, the first leaves 0.0167 owed and no step; the second reaches 0.0333, runs
  // one and leaves 0.0133. The sixth reaches 0.02 only up to rounding, which the slack forgives:
  // five steps in six frames.
  while (fixedOwed_ + kStepSlack >= kFixedStep) {
    fixedOwed_ -= kFixedStep;
    fixedClock_ += kFixedStep;
    PhysicsStep();
  }

  // The physics steps left their own time and delta here.
  time.time = frameClock_;
  time.deltaTime = static_cast<float>(scaled);
  // Behaviours that appeared during the physics steps get their Start before their first Update.
  RunPendingStarts();
  if (hooksDropped_) DropHooks();
  RunHooks(updaters_, [this](Behaviour& b) {
    b.Update();
    if (!b.hasUpdate_) hooksDropped_ = true;
  });
  scheduler.RunFrameStage(frameClock_);
  for (auto& s : systems_) s->FrameEnd(time.deltaTime);
  // Settings writes that waited for another program's lock go in once it is free.
  if (settings_) settings_->Retry();
  FlushDestroyQueue();

  if (pendingLoad_) {
    // Moved out and cleared before running, so a LoadScene called by a destroy hook or by the new
    // scene's build is kept for the end of the next frame.
    auto build = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    DestroyAll(true);
    Build(build);
  }
  TraceTimeScale();
  ++time.frameCount;
}

size_t Scene::NewSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void Scene::RunFor(double seconds) {
  // Rounds to the nearest whole frame: 0.1 s gives 6 even if the division falls just short, and
  // 0.005 s, 0.3 of a frame, gives none.
  const long frames = std::lround(seconds / kHeadlessFrame);
  for (long i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

}  // namespace eg
