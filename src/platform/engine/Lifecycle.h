#pragma once
// The engine's side of the component call order: activation cascades, the update list, the
// start pass and the destroy queue. Game code never calls this directly.
class Object;
class GameObject;
class Component;

class Lifecycle {
 public:
  // Recomputes activeInHierarchy below `obj` and runs wake, enable and disable calls.
  static void Refresh(GameObject& obj);
  // Runs wake and enable, or disable, for one component after its own flag changed.
  static void RefreshComponent(Component& c);
  // Wakes a freshly added component of a live object, then enables it. An object destroyed
  // by a wake call (at once or at the frame's end) gets no further call and is never drawn.
  static void Attach(Component& c);

  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();

  static void QueueDestroy(Object* obj, float delaySeconds);
  static void ProcessDestroyQueue();  // end of frame: everything that is due
  static void DestroyNow(Object* obj);
  static void ForgetPendingDestroys();  // tests

  static void Unregister(Component& c);  // from the frame passes it is in

 private:
  static void WakeComponents(GameObject& obj);
  static void Wake(Component& c);
  static void DisableComponent(Component& c);
  static void EnableComponent(Component& c);
  static void DestroyGameObject(GameObject& obj);
  static void DestroyComponent(Component& c);
};
