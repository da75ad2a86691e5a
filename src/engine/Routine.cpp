/*
 * Puts a suspended coroutine where something will resume it: waits hand its handle and record to
 * the scene's scheduler, while an awaited routine keeps its parent's handle and resumes it on
 * finishing.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace eg {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. Since it is swallowed here, the coroutine still reaches
    // final_suspend, and a parent awaiting it goes on as after a normal end.
    throw;
  } catch (const std::exception& e) {
    Warn(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Warn("Routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  handle_.promise().continuation = parent;
  // The shared record lets the child's own waits find the scene.
  handle_.promise().record = parent.promise().record;
  return handle_;
}

void Wait::await_suspend(Routine::Handle h) const {
  auto& record = h.promise().record;
  Scene& scene = *record->scene;
  scene.scheduler.AddWait(scene.time.time + seconds, record, h);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
  auto& record = h.promise().record;
  record->scene->scheduler.AddNextPhysicsStep(record, h);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& record = h.promise().record;
  record->scene->scheduler.AddNextFrame(record, h);
}

}  // namespace eg
