#pragma once
// Runs the tweens of one scene at each frame's end (after the routine stage), on the scaled
// clock. Owned by the scene; Tween's factories add it on first use. Per frame it costs one
// liveness check, one curve evaluation and one write per running tween.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/Tween.h"

namespace eg {

class Scene;

class TweenSystem : public SceneSystem {
 public:
  /// What a tween drives; the target pointer's type follows from it.
  enum class Kind : uint8_t {
    WorldPosition,     // Transform*
    LocalPosition,     // Transform*
    AnchoredPosition,  // RectTransform*
    LocalScale,        // Transform*
    Alpha,             // float*
    Color,             // eg::Color*
  };

  /// One tween as the factories describe it.
  struct Plan {
    Kind kind = Kind::LocalPosition;
    /// Bit i set: channel i (x, y, z or r, g, b, a) is driven; the others are left alone.
    uint8_t channels = 0;
    /// The object whose life bounds the tween (the game object of a Transform, else the
    /// component that holds the value).
    Ref<Object> life;
    void* target = nullptr;
    std::array<float, 4> to{};
    float duration = 0;
  };

  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The scene's tween system, added when it has none.
  static TweenSystem& Of(Scene& scene);

  /// Starts a tween; its clock starts now. A negative duration counts as 0 (it jumps to the
  /// target at the next frame end).
  Tween Start(const Plan& plan);
  /// Tweens waiting or running.
  [[nodiscard]] size_t activeCount() const;

  void FrameEnd(float dt) override;

 private:
  friend class Tween;
  struct Record {
    uint64_t id = 0;
    Plan plan;
    std::array<float, 4> from{};
    double startClock = 0;
    float delay = 0;
    bool started = false;
    bool done = false;  // completed or killed; removed after the frame's pass
    Tween::EaseFunction ease;
    std::function<void()> onComplete;
  };

  [[nodiscard]] Record* Find(uint64_t id);
  /// Advances one tween to `now`; returns its completion callback when it just finished.
  std::function<void()> Advance(Record& r, double now);
  static void Capture(Record& r);
  static void Apply(const Record& r, float eased);
  std::function<void()> Finish(Record& r);

  Scene& scene_;
  std::shared_ptr<TweenSystem*> self_;
  std::vector<Record> records_;
  std::vector<Record> added_;  // started while records_ is being advanced
  bool advancing_ = false;
  uint64_t nextId_ = 1;
};

}  // namespace eg
