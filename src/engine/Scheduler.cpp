#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"

namespace eg {
namespace {

// Clocks add up 1/60 s steps in double precision; a wait of exactly 1 s must be due on the
// 60th frame, not the 61st.
constexpr double kDueSlack = 1e-6;

}  // namespace

void Scheduler::AddInvoke(Behaviour& owner, std::string method, double due, double interval) {
  Entry e;
  e.owner = &owner;
  e.method = std::move(method);
  e.interval = interval;
  timed_.emplace(Key{due, nextSeq_++}, std::move(e));
}

void Scheduler::CancelInvokes(const Behaviour& owner, std::string_view method) {
  std::erase_if(timed_, [&](const auto& kv) {
    const Entry& e = kv.second;
    return !e.routine && !e.action && e.owner.Get() == &owner &&
           (method.empty() || e.method == method);
  });
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const {
  return std::any_of(timed_.begin(), timed_.end(), [&](const auto& kv) {
    const Entry& e = kv.second;
    return !e.routine && !e.action && e.owner.Get() == &owner &&
           (method.empty() || e.method == method);
  });
}

void Scheduler::AddDelayedAction(double due, Ref<Object> guard, std::function<void()> action) {
  Entry e;
  e.guard = std::move(guard);
  e.action = std::move(action);
  timed_.emplace(Key{due, nextSeq_++}, std::move(e));
}

void Scheduler::AddWait(double due, std::shared_ptr<RoutineRecord> record,
                        std::coroutine_handle<> h) {
  Entry e;
  e.routine = std::move(record);
  e.handle = h;
  timed_.emplace(Key{due, nextSeq_++}, std::move(e));
}

void Scheduler::AddNextFrame(std::shared_ptr<RoutineRecord> record, std::coroutine_handle<> h) {
  nextFrame_.push_back({std::move(record), h});
}

void Scheduler::AddNextPhysicsStep(std::shared_ptr<RoutineRecord> record,
                                   std::coroutine_handle<> h) {
  nextPhysics_.push_back({std::move(record), h});
}

void Scheduler::RunFrameStage(double now) {
  Resume(nextFrame_);

  const uint64_t limit = nextSeq_;
  for (;;) {
    auto it = timed_.begin();
    while (it != timed_.end() && it->first.first <= now + kDueSlack && it->first.second >= limit)
      ++it;
    if (it == timed_.end() || it->first.first > now + kDueSlack) break;
    double due = it->first.first;
    Entry e = std::move(it->second);
    timed_.erase(it);
    RunEntry(e, due);
  }
  // Entries of stopped routines and deleted owners are dropped as they come due.
}

void Scheduler::RunPhysicsStage() {
  Resume(nextPhysics_);
}

void Scheduler::Resume(std::vector<Waiter>& waiters) {
  // Those that wait again while these run go to the next stage; both lists keep their room.
  std::vector<Waiter> waiting = std::move(spare_);
  waiting.swap(waiters);
  for (auto& w : waiting) Resume(w.record, w.handle);
  waiting.clear();
  spare_ = std::move(waiting);
}

void Scheduler::RunEntry(Entry& e, double due) {
  if (e.routine) {
    Resume(e.routine, e.handle);
    return;
  }
  if (e.action) {
    if (e.guard) e.action();
    return;
  }
  Behaviour* owner = e.owner.Get();
  if (!owner) return;
  // Re-arm before the call, so that the method may cancel its own repetition.
  if (e.interval >= 0) AddInvoke(*owner, e.method, due + e.interval, e.interval);
  owner->RunMethod(e.method);
}

void Scheduler::Resume(const std::shared_ptr<RoutineRecord>& record, std::coroutine_handle<> h) {
  if (!record->alive) return;
  record->running = true;
  h.resume();
  record->running = false;
  if (record->alive && !record->top.done()) return;
  Behaviour* owner = record->owner;
  Stop(*record);
  if (owner) std::erase(owner->routines_, record);
}

void Scheduler::Stop(RoutineRecord& record) {
  record.alive = false;
  if (!record.running && record.top) {
    record.top.destroy();
    record.top = {};
  }
}

}  // namespace eg
