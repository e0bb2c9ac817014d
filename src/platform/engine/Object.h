#pragma once
// The root of everything that lives in a scene: game objects and their components.
//
// Every object owns a small anchor that handles point at. When the object is destroyed the
// anchor is cleared, so a handle (`Ref<T>`) to it reads as empty from then on instead of
// dangling. Raw pointers into the scene are for the duration of one call only.
#include <cstdint>
#include <memory>
#include <type_traits>

class Object;

namespace detail {
struct ObjectAnchor {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t Id() const { return id_; }
  const std::shared_ptr<detail::ObjectAnchor>& Anchor() const { return anchor_; }

  // Destruction happens at the end of the current frame, or `delaySeconds` of game time
  // later. Destroying a game object takes its children and components with it.
  static void Destroy(Object* obj, float delaySeconds = 0);
  // Destroys at once, running the disable and destroy calls. For loaders and tests.
  static void DestroyNow(Object* obj);
  // True once Destroy was asked for (the object still exists until the end of the frame).
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  Object();

 private:
  friend class Lifecycle;
  std::shared_ptr<detail::ObjectAnchor> anchor_;
  std::uint64_t id_;
  bool destroyPending_ = false;
};

// A handle to an object or component that reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) {        // NOLINT: reads like a pointer
    if (target) {
      anchor_ = static_cast<const Object*>(target)->Anchor();
      ptr_ = target;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return (anchor_ && anchor_->target) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<detail::ObjectAnchor> anchor_;
  T* ptr_ = nullptr;
};
