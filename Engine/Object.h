// Scene objects and components.
//
// A GameObject has a name, an active flag, a parent and children, a transform and
// components. Components get their steps from the frame loop in creation order:
// Awake (the object first becomes active), OnEnable/OnDisable (active-in-hierarchy
// changes), Start (once, before the first Update), Update, LateUpdate,
// OnApplicationPause, OnApplicationQuit, OnDestroy.
//
// Destroy() is deferred to the end of the frame, but the object and its components stop
// receiving steps at once and every Ref<> to them reads as none from then on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Routine.h"

namespace eng {

class GameObject;
class Scene;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    std::weak_ptr<Component> weakSelf() const { return self_; }
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Timed routines and delayed calls on the game clock (or the unscaled one); both die
    // with this component. A routine is not started while the object is inactive.
    RoutineHandle StartCoroutine(Routine r) { return Scheduler::Start(this, std::move(r)); }
    void StopCoroutine(RoutineHandle r) { Scheduler::Stop(r); }
    void StopAllCoroutines() { Scheduler::StopRoutines(this); }
    void Invoke(const std::string& name, float delay, std::function<void()> fn) {
        Scheduler::Invoke(this, name, delay, std::move(fn));
    }
    void InvokeRealtime(const std::string& name, float delay, std::function<void()> fn) {
        Scheduler::Invoke(this, name, delay, std::move(fn), TimeKind::Unscaled);
    }
    void CancelInvoke(const std::string& name) { Scheduler::CancelInvoke(this, name); }
    bool IsInvoking(const std::string& name) const { return Scheduler::IsInvoking(this, name); }

protected:
    friend class GameObject;
    friend class World;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    GameObject* owner_ = nullptr;
    std::weak_ptr<Component> self_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
};

// Local transform; world values are computed through the parents (2D: rotation about z).
struct Transform {
    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees
    Vec3 localScale{1, 1, 1};
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object under `parent`, or as a root of the scene being built / the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);

    std::string name;
    int layer = 0;
    Transform transform;
    float opacity = 1;  // multiplies the alpha of everything drawn by this object and its children

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const { return children_.at(i).get(); }
    int siblingIndex() const;
    // Moves this object among its siblings (or its scene's roots); later siblings draw over
    // earlier ones. An index past the end puts it last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Re-parents; with worldPositionStays the world position is kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Scene* scene() const;

    // World transform.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float worldRotationZ() const;
    Vec2 lossyScale() const;
    float worldOpacity() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    GameObject* Find(const std::string& childName) const;  // direct child by name
    GameObject* FindDeep(const std::string& childName) const;

    static void Destroy(GameObject* obj);

private:
    friend class World;
    friend class Scene;
    void AttachComponent(std::shared_ptr<Component> c);
    void PropagateActive(bool wasActive);
    void MarkDestroyed();

    bool activeSelf_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

bool IsAlive(const Component* c);
bool IsAlive(const GameObject* o);

// A reference that reads as none once its target is destroyed. Use it for anything that
// may outlive its target: class-wide instances, handlers, cross-scene links.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        if constexpr (std::is_base_of_v<GameObject, T>)
            life_ = p ? std::weak_ptr<const void>(p->weak_from_this()) : std::weak_ptr<const void>{};
        else
            life_ = p ? std::weak_ptr<const void>(p->weakSelf()) : std::weak_ptr<const void>{};
    }
    T* get() const {
        if (!ptr_ || life_.expired() || !IsAlive(ptr_)) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// A template: builds a fresh object tree. Instantiate() runs its creation steps.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 worldPosition, GameObject* parent = nullptr);

// Keeps the live components in creation order and runs their steps.
class World {
public:
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    static void FlushDestroyed();  // end of frame
    static void Reset();

    // Creation steps are held back while a tree is being built, then run together.
    static void BeginConstruction();
    static void EndConstruction();
    static bool constructing();

    template <class T>
    static void FindAll(std::vector<T*>& out);  // active, in creation order

    static void Register(Component* c);
    static void AwakeAndEnable(Component* c);
    static void DisableComponent(Component* c);
    static void DestroyComponentSteps(Component* c);
    static const std::vector<std::weak_ptr<Component>>& all();

    // Counts changes of the object tree's shape (re-parenting, sibling moves, roots added or
    // removed, objects taken out at the end of a frame), so lists kept in tree order know
    // when to sort again.
    static std::uint64_t hierarchyVersion();
    static void HierarchyChanged();
};

// ---- templates ----

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
void World::FindAll(std::vector<T*>& out) {
    for (auto& w : all()) {
        auto c = w.lock();
        if (!c || !IsAlive(c.get()) || !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

}  // namespace eng
