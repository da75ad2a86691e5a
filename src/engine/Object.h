#pragma once
// Base of everything the scene owns, and the handles that refer to it without owning it.

#include <memory>

namespace eg {

class Object;

/// Shared between an object and its handles; cleared when the object is deleted.
struct LifeToken {
  Object* object = nullptr;
};

/// Anything a handle can point at: game objects and components.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

/// A handle to an object owned by the scene. It never dangles: once the object is deleted
/// (at the end of the step in which it was destroyed) Get() returns nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : life_(object ? object->lifeToken() : nullptr) {}  // NOLINT: implicit on purpose
  Ref(T& object) : life_(object.lifeToken()) {}                      // NOLINT

  template <class U>
  Ref(const Ref<U>& other) : life_(other.life_) {  // NOLINT: upcast
    static_assert(std::is_base_of_v<T, U>);
  }

  /// The object, or nullptr when it no longer exists (or the handle is empty).
  [[nodiscard]] T* Get() const {
    return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr;
  }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  /// Empties the handle.
  void Reset() { life_.reset(); }

  bool operator==(const Ref& o) const { return life_ == o.life_; }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace eg
