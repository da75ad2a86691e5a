/*
 * Keeps a behaviour's named methods and its routines, and leaves the timing of delayed calls to
 * the scene's scheduler. A delayed call is handed over by name, and RunMethod looks the function
 * up only when it runs, so registering a name again also changes calls still pending. Routines are
 * tracked in routines_ through shared records, and the destructor stops those still listed.
 */
#include "engine/Behaviour.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace eg {
namespace {

uint64_t NextRoutineId() {
  static uint64_t id = 0;
  return ++id;
}

}  // namespace

Behaviour::~Behaviour() {
  StopRoutines();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().EnabledChanged(*this);
}

void Behaviour::RegisterMethod(std::string name, std::function<void()> method) {
  methods_[std::move(name)] = std::move(method);
}

void Behaviour::Invoke(std::string_view method, float delay) {
  // The negative interval stands for a call that does not repeat.
  InvokeRepeating(method, delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float interval) {
  if (methods_.find(method) == methods_.end()) {
    Warn("Trying to Invoke method: " + gameObject().name + "." + std::string(method) +
         " couldn't be called.");
    return;
  }
  Scene& s = scene();
  s.scheduler.AddInvoke(*this, std::string(method), s.time.time + delay, interval);
}

void Behaviour::CancelInvoke(std::string_view method) {
  // The overload without arguments passes an empty name to cancel every call, so an empty name
  // must not get through here.
  if (method.empty()) return;
  scene().scheduler.CancelInvokes(*this, method);
}

void Behaviour::CancelInvoke() {
  scene().scheduler.CancelInvokes(*this, "");
}

bool Behaviour::IsInvoking(std::string_view method) const {
  return scene().scheduler.IsInvoking(*this, method);
}

void Behaviour::RunMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it != methods_.end()) it->second();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject().activeInHierarchy()) {
    Warn("Coroutine couldn't be started because the game object '" + gameObject().name +
         "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto record = std::make_shared<RoutineRecord>();
  record->scene = &scene();
  record->owner = this;
  record->top = h;
  record->id = NextRoutineId();
  h.promise().record = record;
  // Listed before the first Resume, because the routine runs at once up to its first wait and code
  // in it may already look for it in routines_.
  routines_.push_back(record);
  Scheduler::Resume(record, h);
  return {record->id};
}

void Behaviour::StopCoroutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id.value) {
      // r refers into routines_, so this copy keeps the record alive through Stop and gives erase
      // a value outside the list it changes.
      auto keep = r;
      Scheduler::Stop(*keep);
      std::erase(routines_, keep);
      return;
    }
}

void Behaviour::StopAllCoroutines() {
  StopRoutines();
}

int Behaviour::runningRoutines() const {
  return static_cast<int>(routines_.size());
}

void Behaviour::StopRoutines() {
  // The list is emptied first, so anything that stopping a routine sets off finds no routines
  // here.
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& r : all) {
    r->owner = nullptr;
    Scheduler::Stop(*r);
  }
}

void Behaviour::DestroyOwnObject() {
  scene().Destroy(&gameObject());
}

void Behaviour::SurviveSceneChanges() {
  scene().DontDestroyOnLoad(gameObject());
}

}  // namespace eg
