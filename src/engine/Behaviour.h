#pragma once
// A component with an enabled flag, hooks, delayed calls by method name and waiting routines.
// A behaviour overrides only the hooks it uses.
//
// Hook order: Awake when the object is first active (all of a new copy's components at once,
// and at start-up every object's before any Start), then OnEnable; Start before the
// behaviour's first frame or physics step; FixedUpdate each physics step; Update each frame;
// OnDisable / OnDestroy when it is disabled, deactivated or destroyed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace eg {

class Collision2D;
class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() : Component(BehaviourKind{}) {}
  ~Behaviour() override;

  [[nodiscard]] bool enabled() const { return enabled_; }
  /// Runs OnEnable / OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
  }

  // Hooks.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // The defaults mark the behaviour as having no such hook, so the scene stops calling it: an
  // override that calls Behaviour::Update() or FixedUpdate() drops itself from the loop too.
  virtual void Update() { hasUpdate_ = false; }
  virtual void FixedUpdate() { hasFixedUpdate_ = false; }
  virtual void OnDestroy() {}
  /// A solid contact began; the collision names the other collider, the points and a normal
  /// that points from the other collider's surface toward this object.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  /// A trigger overlap began with `other`.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  /// Delayed call of a registered method after `delay` seconds of scaled time. Calls go on
  /// while the behaviour is disabled and end with its object. An unknown name is logged.
  void Invoke(std::string_view method, float delay);
  /// The same, then again every `interval` seconds.
  void InvokeRepeating(std::string_view method, float delay, float interval);
  /// Cancels every pending call of `method` on this behaviour.
  void CancelInvoke(std::string_view method);
  /// Cancels every pending call on this behaviour.
  void CancelInvoke();
  [[nodiscard]] bool IsInvoking(std::string_view method) const;

  /// Runs the routine until its first wait. Refused with a log line when the object is
  /// inactive.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  [[nodiscard]] int runningRoutines() const;

 protected:
  /// Makes a method callable by name through Invoke.
  void RegisterMethod(std::string name, std::function<void()> method);

  /// For services that survive scene changes: the first copy becomes `instance` and survives;
  /// a later copy destroys its own object. Returns whether this copy is the instance.
  template <class T>
  bool MakeSingleInstance(T*& instance) {
    if (instance && instance != this) {
      DestroyOwnObject();
      return false;
    }
    instance = static_cast<T*>(this);
    SurviveSceneChanges();
    return true;
  }

 private:
  friend class Scene;
  friend class Scheduler;
  void DestroyOwnObject();
  void SurviveSceneChanges();
  void RunMethod(const std::string& name);
  void StopRoutines();

  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  size_t sceneIndex_ = 0;
  std::map<std::string, std::function<void()>, std::less<>> methods_;
  std::vector<std::shared_ptr<RoutineRecord>> routines_;
};

/// The component as a behaviour, or null.
inline Behaviour* AsBehaviour(Component* component) {
  return component->isBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

}  // namespace eg
