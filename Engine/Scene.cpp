/*
 * Holds at most one active scene beside a persistent one whose objects outlive scene changes.
 * LoadScene and LoadSceneAsync only record a name; ProcessPendingLoad later carries out the switch
 * through LoadSceneImmediately, which unloads the old scene, releases pictures, runs the
 * registered builder and lets the World finish construction. All of it works on one shared State,
 * so a later request replaces an earlier one that has not been processed yet.
 */
#include "Engine/Scene.h"

#include <algorithm>
#include <map>

#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"

namespace eng {

void Scene::AddRoot(std::shared_ptr<GameObject> obj) {
    obj->scene_ = this;
    roots_.push_back(std::move(obj));
    World::HierarchyChanged();
}

// The list may hold the last reference, and `obj` is still written to after the erase, so the
// caller must hold its own.
void Scene::RemoveRoot(GameObject* obj) {
    std::erase_if(roots_, [&](const std::shared_ptr<GameObject>& r) { return r.get() == obj; });
    obj->scene_ = nullptr;
    World::HierarchyChanged();
}


namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::unique_ptr<Scene> active;
    // Points into `active` while its builder runs and is null otherwise; it owns nothing.
    Scene* building = nullptr;
    std::string pending;
    std::vector<std::shared_ptr<AsyncSceneLoad>> pendingHandles;
};
State& S() {
    static State s;
    return s;
}

void Unload(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // A copy, so that destroying objects cannot disturb the list being walked. It also keeps the
    // roots' memory until this function returns.
    auto roots = scene->roots();
    for (auto& r : roots) GameObject::Destroy(r.get());
    World::FlushDestroyed();
    scene.reset();
}
}  // namespace

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("SCENE: cannot load \"" + name + "\": no scene of that name");
        return;
    }
    // The current scene stays in place for now, so its own code can ask for the switch and still
    // run to its end.
    S().pending = name;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto handle = std::make_shared<AsyncSceneLoad>();
    if (!IsRegistered(name)) {
        Log::Error("SCENE: cannot load \"" + name + "\": no scene of that name");
        handle->isDone = true;  // nothing will come; waiters must not hang
        return handle;
    }
    S().pending = name;
    // Handles gather here across requests, and the next processed load completes them all, even if
    // a later request changed the name.
    S().pendingHandles.push_back(handle);
    return handle;
}

Scene* SceneManager::activeScene() { return S().active.get(); }
Scene* SceneManager::persistentScene() { return S().persistent.get(); }
Scene* SceneManager::targetScene() {
    if (S().building) return S().building;
    if (S().active) return S().active.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();
    Scene* from = obj->scene();
    if (from == S().persistent.get()) return;
    // RemoveRoot drops the old scene's reference, so this one keeps the object alive until the
    // persistent scene takes it.
    auto keep = obj->shared_from_this();
    if (from) from->RemoveRoot(obj);
    S().persistent->AddRoot(std::move(keep));
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out{S().persistent.get()};
    if (S().active) out.push_back(S().active.get());
    return out;
}

bool SceneManager::hasPendingLoad() { return !S().pending.empty(); }

bool SceneManager::LoadSceneImmediately(const std::string& name) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scene
    // untouched.
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("SCENE: cannot load \"" + name + "\": no scene of that name");
        return false;
    }
    // Must come before ReleaseUnused: pictures the old scene's objects still share would count as
    // used.
    Unload(S().active);
    // The old scene's pictures go before the new scene decodes its own.
    Resources::ReleaseUnused();
    S().active = std::make_unique<Scene>(name);
    S().building = S().active.get();
    World::BeginConstruction();
    it->second(*S().active);
    S().building = nullptr;
    // Every creation step of the scene runs here, before any start step.
    World::EndConstruction();
    // Pictures fetched ahead for a scene that did not come (the player went elsewhere) go; those
    // held for this scene are now held by it, or by nothing.
    Resources::SceneBuilt();
    return true;
}

void SceneManager::ProcessPendingLoad() {
    if (S().pending.empty()) return;
    // Name and handles are taken out before loading, so a load requested by the builder stays
    // pending for the next call and its handle is not marked done early.
    std::string name = std::move(S().pending);
    S().pending.clear();
    auto handles = std::move(S().pendingHandles);
    S().pendingHandles.clear();
    // The name was checked when the load was asked for; a builder that fails has logged why.
    (void)LoadSceneImmediately(name);
    for (auto& h : handles) h->isDone = true;
}

void SceneManager::Reset() {
    Unload(S().active);
    auto roots = S().persistent->roots();
    for (auto& r : roots) GameObject::Destroy(r.get());
    World::FlushDestroyed();
    // Replaced at once, never left null, since other methods use the persistent scene without a
    // check. The builders stay registered.
    S().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    S().pending.clear();
    S().pendingHandles.clear();
    S().building = nullptr;
}

void SceneManager::ResetBuilders() { S().builders.clear(); }

}  // namespace eng
