/*
 * Builds, rearranges and tears down a tree of objects and drives the steps of their components.
 * Parents own children and objects own components, while a shared registry keeps weak links to
 * components in creation order for the step passes to walk. A component is registered when
 * attached, woken at once or when the outermost construction ends, started by RunStarts, and only
 * then updated. Destroying disables and marks a tree immediately; FlushDestroyed later runs the
 * final steps and lets go of it. World values are computed through the parent chain on demand, so
 * none are stored.
 */
#include "Engine/Object.h"

#include <algorithm>
#include <cmath>

#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace eng {

namespace {
// Weak links, so the registry keeps no component alive. Dead entries stay until FlushDestroyed
// sweeps them, so a walk must lock and test each one.
std::vector<std::weak_ptr<Component>>& Registry() {
    static std::vector<std::weak_ptr<Component>> r;
    return r;
}
// Whether a component may have become ready to start since the last start pass (woken, enabled
// or its object activated): most frames nothing has, and the pass over every component is skipped.
bool& StartsPending() {
    static bool pending = true;
    return pending;
}
// Strong references: an object waiting here survives until the flush even if its parent lets go of
// it.
std::vector<std::shared_ptr<GameObject>>& PendingDestroy() {
    static std::vector<std::shared_ptr<GameObject>> p;
    return p;
}
std::uint64_t& HierarchyVersion() {
    static std::uint64_t v = 0;
    return v;
}
// A depth rather than a flag, because a template's build may instantiate another template. Only
// the return to 0 releases the held-back wakes.
int& ConstructionDepth() {
    static int d = 0;
    return d;
}
std::vector<std::weak_ptr<Component>>& PendingAwake() {
    static std::vector<std::weak_ptr<Component>> p;
    return p;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

// Both flags are needed: Destroy marks objects at once, but a component's own flag is set only
// when its final steps run.
bool IsAlive(const Component* c) { return c && !c->isDestroyed() && !c->gameObject().isDestroyed(); }
bool IsAlive(const GameObject* o) { return o && !o->isDestroyed(); }

// ---- Component ----

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (e) StartsPending() = true;
    // Before Awake, or under an inactive object, only the flag is recorded; AwakeAndEnable reads
    // it when the component wakes.
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    // enabledCalled_ changes before the step runs, so a step that calls SetEnabled again sees the
    // new state and OnEnable and OnDisable keep alternating.
    if (e && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

// ---- GameObject ----

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>();
    obj->name = name;
    // Taken before the move empties obj. From then on the parent or the scene owns the object, and
    // callers hold a plain pointer.
    GameObject* raw = obj.get();
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else if (Scene* s = SceneManager::targetScene()) {
        s->AddRoot(std::move(obj));
    } else {
        Log::Error("OBJECT: no scene to hold \"" + name + "\"");
        return nullptr;
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since PropagateActive acts only on a difference. Under an
    // inactive parent both states are false and no step runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Copy: steps may add components or children.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (now && World::constructing())
            PendingAwake().push_back(c);  // the tree is still being built: wake it with the rest
        else if (now)
            World::AwakeAndEnable(c.get());
        else
            World::DisableComponent(c.get());
    }
    auto kids = children_;
    for (auto& ch : kids) {
        // A child that is itself switched off was inactive before and still is. One that is
        // switched on shared this object's old state, so the same wasActive holds for it.
        if (!ch->activeSelf_) continue;
        ch->PropagateActive(wasActive);
    }
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (destroyed_ || (!parent_ && !scene_)) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    // Holds the object between erase and insert, when the list may have been its only owner.
    std::shared_ptr<GameObject> self = *it;
    list.erase(it);
    // The index counts places after the object is taken out: in A, B, C, moving A to 2 leaves B, C
    // and gives B, C, A. Negative or too large means last.
    size_t at = index < 0 || static_cast<size_t>(index) > list.size() ? list.size() : static_cast<size_t>(index);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    World::HierarchyChanged();
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // Meeting this object on the way up from the new parent would close a loop, and walks up the
    // parent chain would never end.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("OBJECT: \"" + name + "\" cannot move under its own child \"" + newParent->name + "\"");
            return;
        }
    // Position and activity both depend on the old parent chain, so they are read before it is
    // cut.
    Vec3 world = position();
    bool was = activeInHierarchy();
    // Leaving the old list may drop the last owner; this reference carries the object across.
    std::shared_ptr<GameObject> self = shared_from_this();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    parent_ = newParent;
    scene_ = nullptr;
    if (newParent)
        newParent->children_.push_back(self);
    else if (Scene* s = SceneManager::targetScene())
        s->AddRoot(self);
    World::HierarchyChanged();
    // Only the position is restored; local rotation and scale stay as they are, so their world
    // values may change. It comes before PropagateActive so that woken components see the final
    // place.
    if (worldPositionStays) SetPosition(world);
    PropagateActive(was);
}

namespace {
// 2D affine of one object's local transform.
struct Affine {
    // (a, b) is where the unit x axis lands and (c, d) the unit y axis; the defaults leave a point
    // unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& parent) const {  // parent * this
        Affine r;
        r.a = parent.a * a + parent.c * b;
        r.b = parent.b * a + parent.d * b;
        r.c = parent.a * c + parent.c * d;
        r.d = parent.b * c + parent.d * d;
        r.tx = parent.a * tx + parent.c * ty + parent.tx;
        r.ty = parent.b * tx + parent.d * ty + parent.ty;
        return r;
    }
};
// Scales, then rotates, then moves. With position (10, 5), rotation 90 and scale 2, the point (3,
// 0) goes to (6, 0), (0, 6) and finally (10, 11).
Affine LocalAffine(const Transform& t) {
    float r = t.localEulerAngles.z * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y, cs * t.localScale.y, t.localPosition.x,
            t.localPosition.y};
}
Affine WorldAffine(const GameObject* o) {
    Affine m = LocalAffine(o->transform);
    // Goes from the object up to the root, because each parent's transform must apply after those
    // below it.
    for (const GameObject* p = o->parent(); p; p = p->parent()) m = m.Then(LocalAffine(p->transform));
    return m;
}
}  // namespace

Vec3 GameObject::position() const {
    Vec2 p = parent_ ? parent_->TransformPoint(transform.localPosition.xy()) : transform.localPosition.xy();
    // Depth ignores rotation and scale: the z values along the chain just add up, and SetPosition
    // subtracts the same sum.
    float z = transform.localPosition.z;
    for (const GameObject* q = parent_; q; q = q->parent_) z += q->transform.localPosition.z;
    return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
    float parentZ = 0;
    for (const GameObject* q = parent_; q; q = q->parent_) parentZ += q->transform.localPosition.z;
    Vec2 local = parent_ ? parent_->InverseTransformPoint(world.xy()) : world.xy();
    transform.localPosition = {local.x, local.y, world.z - parentZ};
}

// A plain sum that is not wrapped: 20 degrees under a parent at 350 gives 370.
float GameObject::worldRotationZ() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->transform.localEulerAngles.z;
    return r;
}

// Multiplies axis by axis without regard to rotation, so a child turned 90 degrees under a parent
// scaled (2, 1) still reports (2, 1).
Vec2 GameObject::lossyScale() const {
    Vec2 s{1, 1};
    for (const GameObject* o = this; o; o = o->parent_) {
        s.x *= o->transform.localScale.x;
        s.y *= o->transform.localScale.y;
    }
    return s;
}

float GameObject::worldOpacity() const {
    float a = 1;
    for (const GameObject* o = this; o; o = o->parent_) a *= o->opacity;
    return a;
}

Vec2 GameObject::TransformPoint(Vec2 local) const { return WorldAffine(this).Apply(local); }

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Affine m = WorldAffine(this);
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return {0, 0};  // a zero scale collapses everything to the origin
    Vec2 p{world.x - m.tx, world.y - m.ty};
    // Undoes the move, then applies the inverse 2x2 matrix. For the transform with a=0, b=2, c=-2,
    // d=0 at (10, 5), the point (10, 11) gives p = (0, 6) and det = 4, so the result is (3, 0).
    return {(m.d * p.x - m.c * p.y) / det, (-m.b * p.x + m.a * p.y) / det};
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    // Both links must be set before Register, which stores the component's weakSelf().
    c->owner_ = this;
    c->self_ = c;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Register(raw);
    if (destroyed_) return;
    // Outside construction, Awake and OnEnable run here, before AddComponent returns to its
    // caller.
    if (World::constructing())
        PendingAwake().push_back(raw->weakSelf());
    else if (activeInHierarchy())
        World::AwakeAndEnable(raw);
}

GameObject* GameObject::Find(const std::string& childName) const {
    for (auto& ch : children_)
        if (ch->name == childName && !ch->destroyed_) return ch.get();
    return nullptr;
}

// Direct children are checked before any deeper level; after that each child's whole subtree is
// searched in turn.
GameObject* GameObject::FindDeep(const std::string& childName) const {
    if (auto* f = Find(childName)) return f;
    for (auto& ch : children_)
        if (auto* f = ch->FindDeep(childName)) return f;
    return nullptr;
}

// Descendants need their own mark because IsAlive looks at an object's flag without checking its
// parents.
void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& ch : children_) ch->MarkDestroyed();
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    bool wasActive = obj->activeInHierarchy();
    // OnDisable runs now for active components so nothing of them runs again; OnDestroy at the end of the frame.
    if (wasActive) {
        // Must happen before MarkDestroyed: once marked, the tree counts as inactive and this
        // search would find nothing.
        std::vector<Component*> comps;
        obj->GetComponentsInChildren<Component>(comps, false);
        for (auto* c : comps) World::DisableComponent(c);
    }
    obj->MarkDestroyed();
    PendingDestroy().push_back(obj->shared_from_this());
}

// ---- Instantiate ----

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab.build) {
        Log::Error("OBJECT: instantiate of an empty template");
        return nullptr;
    }
    World::BeginConstruction();
    GameObject* root = GameObject::Create(prefab.name.empty() ? "Object" : prefab.name, parent);
    if (root) prefab.build(*root);
    // Also runs when no root was created, to balance BeginConstruction.
    World::EndConstruction();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vec3 worldPosition, GameObject* parent) {
    if (!prefab.build) {
        Log::Error("OBJECT: instantiate of an empty template");
        return nullptr;
    }
    World::BeginConstruction();
    GameObject* root = GameObject::Create(prefab.name.empty() ? "Object" : prefab.name, parent);
    if (root) {
        prefab.build(*root);
        // Placed after build, replacing any position it set, and before the wakes are released, so
        // in an outermost call Awake already sees the final position.
        root->SetPosition(worldPosition);
    }
    World::EndConstruction();
    return root;
}

// ---- World ----

void World::Register(Component* c) { Registry().push_back(c->weakSelf()); }

const std::vector<std::weak_ptr<Component>>& World::all() { return Registry(); }

void World::AwakeAndEnable(Component* c) {
    StartsPending() = true;
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call so that a nested activation cannot run Awake twice.
        c->awoken_ = true;
        c->Awake();
        if (!IsAlive(c)) return;  // Awake may destroy its own object (a second singleton)
    }
    // Tested again because Awake may have deactivated the object, or enabled the component and so
    // run OnEnable already.
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::DisableComponent(Component* c) {
    // Routines stop even if OnEnable has not run. enabled_ is left alone, so reactivating the
    // object enables the component again.
    Scheduler::StopRoutines(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::DestroyComponentSteps(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    Scheduler::StopAll(c);
    // A component that was never woken gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
}

std::uint64_t World::hierarchyVersion() { return HierarchyVersion(); }
void World::HierarchyChanged() { ++HierarchyVersion(); }

void World::BeginConstruction() { ++ConstructionDepth(); }

void World::EndConstruction() {
    if (--ConstructionDepth() > 0) return;
    // Creation steps of the whole tree, in creation order, after it is complete.
    auto pending = std::move(PendingAwake());
    PendingAwake().clear();
    for (auto& w : pending)
        if (auto c = w.lock()) AwakeAndEnable(c.get());
}

bool World::constructing() { return ConstructionDepth() > 0; }

void World::RunStarts() {
    if (!StartsPending()) return;
    // Cleared before the loop, so a wake caused by a Start sets it again and an entry already
    // passed is picked up by the next pass.
    StartsPending() = false;
    auto& reg = Registry();
    // Index loop: Start may create components, which start in this same pass.
    for (size_t i = 0; i < reg.size(); ++i) {
        auto c = reg[i].lock();
        if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled() || !IsAlive(c.get())) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    auto& reg = Registry();
    // Components registered during the pass are left out; they have not been started yet anyway.
    // The registry must not shrink while a pass runs, since the count is fixed.
    const size_t n = reg.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = reg[i].lock();
        if (!c || !c->started_ || !c->isActiveAndEnabled() || !IsAlive(c.get())) continue;
        c->Update();
    }
}

void World::RunLateUpdates() {
    auto& reg = Registry();
    const size_t n = reg.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = reg[i].lock();
        if (!c || !c->started_ || !c->isActiveAndEnabled() || !IsAlive(c.get())) continue;
        c->LateUpdate();
    }
}

void World::BroadcastPause(bool paused) {
    auto& reg = Registry();
    const size_t n = reg.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = reg[i].lock();
        // Needs only Awake, not Start, so a component woken this frame hears of the pause too.
        if (!c || !c->awoken_ || !c->isActiveAndEnabled() || !IsAlive(c.get())) continue;
        c->OnApplicationPause(paused);
    }
}

void World::BroadcastQuit() {
    auto& reg = Registry();
    const size_t n = reg.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = reg[i].lock();
        // Disabled components and those on inactive objects are told as well, provided they were
        // once woken.
        if (!c || !c->awoken_ || !IsAlive(c.get())) continue;
        c->OnApplicationQuit();
    }
}

void World::FlushDestroyed() {
    // Destroying may destroy more (OnDestroy of a parent hides children); loop until settled.
    while (!PendingDestroy().empty()) {
        // Moved out so that objects destroyed by these steps collect in a new list for the next
        // round. The batch keeps its objects alive meanwhile.
        auto batch = std::move(PendingDestroy());
        PendingDestroy().clear();
        for (auto& obj : batch) {
            std::vector<Component*> comps;
            // Inactive ones are included, since the marked tree counts as inactive. Components
            // already finished are skipped, so a child destroyed along with its parent gets its
            // steps once.
            obj->GetComponentsInChildren<Component>(comps, true);
            for (auto* c : comps) {
                World::DisableComponent(c);
                World::DestroyComponentSteps(c);
            }
            if (obj->parent_) {
                auto& sib = obj->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
                obj->parent_ = nullptr;
                World::HierarchyChanged();
            } else if (obj->scene_) {
                obj->scene_->RemoveRoot(obj.get());
            }
        }
    }
    auto& reg = Registry();
    // Runs after the batches have released their objects, so the components freed with them have
    // expired by now.
    std::erase_if(reg, [](const std::weak_ptr<Component>& w) { return w.expired(); });
}

// Forgets pending work without running OnDisable or OnDestroy. The hierarchy version is not set
// back, so it never returns to an earlier count.
void World::Reset() {
    StartsPending() = true;
    Registry().clear();
    PendingDestroy().clear();
    PendingAwake().clear();
    ConstructionDepth() = 0;
}

}  // namespace eng
