#pragma once
// Delayed calls by method name, delayed destruction and the waits of routines, in scaled time.
// Owned by the scene; due entries run in the frame's routine stage, ordered by due time and
// then by the order in which they were requested.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eg {

class Behaviour;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// `interval` < 0: call once.
  void AddInvoke(Behaviour& owner, std::string method, double due, double interval);
  void CancelInvokes(const Behaviour& owner, std::string_view method);  // "" cancels all
  [[nodiscard]] bool IsInvoking(const Behaviour& owner, std::string_view method) const;
  void AddDelayedAction(double due, Ref<Object> guard, std::function<void()> action);

  void AddWait(double due, std::shared_ptr<RoutineRecord> record, std::coroutine_handle<> h);
  void AddNextFrame(std::shared_ptr<RoutineRecord> record, std::coroutine_handle<> h);
  void AddNextPhysicsStep(std::shared_ptr<RoutineRecord> record, std::coroutine_handle<> h);

  /// The routine stage of a frame: next-frame waits, then everything due at `now`. Entries
  /// added while it runs wait for the next frame.
  void RunFrameStage(double now);
  /// Resumes the routines waiting for the physics step that just ended.
  void RunPhysicsStage();

  /// Resumes one routine and cleans up after it when it has finished or was stopped.
  static void Resume(const std::shared_ptr<RoutineRecord>& record, std::coroutine_handle<> h);
  /// Stops a routine; a routine stopped while it runs is freed when it next suspends.
  static void Stop(RoutineRecord& record);

  [[nodiscard]] size_t pendingCount() const { return timed_.size(); }

 private:
  struct Entry {
    Ref<Behaviour> owner;
    std::string method;
    double interval = -1;
    std::shared_ptr<RoutineRecord> routine;
    std::coroutine_handle<> handle;
    Ref<Object> guard;
    std::function<void()> action;
  };
  struct Waiter {
    std::shared_ptr<RoutineRecord> record;
    std::coroutine_handle<> handle;
  };
  using Key = std::pair<double, uint64_t>;

  void RunEntry(Entry& e, double due);
  // Resumes everything in `waiters`, which is left holding only what waits anew.
  void Resume(std::vector<Waiter>& waiters);

  std::map<Key, Entry> timed_;
  std::vector<Waiter> nextFrame_;
  std::vector<Waiter> nextPhysics_;
  std::vector<Waiter> spare_;  // room for the list being resumed
  uint64_t nextSeq_ = 0;
};

}  // namespace eg
