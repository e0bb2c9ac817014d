#pragma once
// A piece of behaviour and data on a game object. The engine calls, in order:
//   Awake      once, when the object is first active in a loaded scene (at creation if it is)
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy
//   Start      once, before the component's first Update
//   Update     every frame; then the tweens run; then
//   LateUpdate every frame
//   OnDisable  when it leaves the active hierarchy or is disabled
//   OnDestroy  when it is destroyed (at the end of the frame, or after a delay)
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"

class FieldVisitor;  // platform/engine/Reflection.h, for the files that list or read fields

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
struct Routine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // The class name used in scene files and dumps (set by GLASSFUL_COMPONENT).
  virtual const char* TypeName() const = 0;
  // The authored fields, for scene files, copies and dumps.
  virtual void Fields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnApplicationFocus(bool) {}

  // The per-frame calls this component's class gives a body of its own: the frame passes
  // walk only the components that have something to run in them. A class marked with
  // GLASSFUL_COMPONENT works it out from its declarations; any other runs every call.
  enum FrameCall : unsigned { kStartCall = 1, kUpdateCall = 2, kLateUpdateCall = 4, kEveryFrameCall = 7 };
  virtual unsigned OwnFrameCalls() const { return kEveryFrameCall; }

  // Runs `action` once, at this component's next disable or its destruction, whichever
  // comes first. Subscriptions bound to the component use it. `stillWanted`, when given,
  // tells whether the action still has anything to do: one that has not (its subscription
  // ended by itself) is dropped, so a component that lives long and is never disabled does
  // not gather them.
  void RunOnDisable(std::function<void()> action, std::function<bool()> stillWanted = nullptr);
  // How many disable actions wait (tests).
  std::size_t PendingDisableActions() const { return disableActions_.size(); }

  template <class T>
  T* GetComponent() const;

  // Timed routines belong to this component's object: they stop when it is deactivated or
  // destroyed. A named routine can be stopped by name.
  void StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(const std::string& name);
  void StopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend struct ComponentAccess;
  friend class ObjectTree;
  void RunDisableActions();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool quietEnd_ = false;  // its object was destroyed from its Awake: no OnDestroy follows
  bool enabledInHierarchy_ = false;  // OnEnable ran and OnDisable has not
  int passSlots_[3] = {-1, -1, -1};  // places in the start, update and late-update passes
  struct DisableAction {
    std::function<void()> run;
    std::function<bool()> stillWanted;
  };
  std::vector<DisableAction> disableActions_;
};

namespace detail {

// A call still declared by Component itself is one the class never overrode.
template <class Start, class Update, class LateUpdate>
constexpr unsigned OwnFrameCalls() {
  using Inherited = void (Component::*)();
  return (std::is_same_v<Start, Inherited> ? 0u : unsigned{Component::kStartCall}) |
         (std::is_same_v<Update, Inherited> ? 0u : unsigned{Component::kUpdateCall}) |
         (std::is_same_v<LateUpdate, Inherited> ? 0u : unsigned{Component::kLateUpdateCall});
}

}  // namespace detail

// Marks a component class with its scene-file name. Put it first in the class body.
// A class derived from it without the mark is not what the answer was worked out for, so it
// runs every per-frame call.
#define GLASSFUL_COMPONENT(Class)                                                                     \
 public:                                                                                              \
  static constexpr const char* StaticTypeName() { return #Class; }                                    \
  const char* TypeName() const override { return #Class; }                                            \
  unsigned OwnFrameCalls() const override {                                                           \
    if (typeid(*this) != typeid(Class)) return kEveryFrameCall;                                       \
    return detail::OwnFrameCalls<decltype(&Class::Start), decltype(&Class::Update),         \
                                           decltype(&Class::LateUpdate)>();                           \
  }                                                                                                   \
                                                                                                      \
 private:
