#pragma once
// Waiting routines: C++20 coroutines owned by the behaviour that starts them.
//
//   eg::Routine WaitForInitPlayer() {
//     co_await eg::Wait(1.0f);        // seconds of scaled time
//     co_await eg::NextPhysicsStep();
//     co_await eg::NextFrame();
//     co_await OtherRoutine();        // runs another routine to its end
//   }
//   StartCoroutine(WaitForInitPlayer());
//
// Disabling the behaviour does not stop its routines; deactivating or destroying its object
// does, and so do StopCoroutine and StopAllCoroutines.

#include <coroutine>
#include <cstdint>
#include <memory>

namespace eg {

class Behaviour;
class Scene;
class Routine;

/// What a started routine shares with its waits; stays valid while anything refers to it.
struct RoutineRecord {
  Scene* scene = nullptr;
  Behaviour* owner = nullptr;
  std::coroutine_handle<> top;
  uint64_t id = 0;
  bool alive = true;
  bool running = false;
};

/// The return type of a waiting routine. Owns its coroutine until it is started.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineRecord> record;
    std::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct ResumeCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto next = h.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ResumeCaller{};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from another one runs it inside the same record.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  /// Gives up ownership (the scheduler's record takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

/// Identifies a started routine for StopCoroutine.
struct RoutineId {
  uint64_t value = 0;
  bool operator==(const RoutineId&) const = default;
};

/// Resumes after `seconds` of scaled time, in the frame's routine stage.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes right after the next physics step's contacts are delivered.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the routine stage of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace eg
