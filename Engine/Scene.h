// Scenes, built by name from registered builders.
//
// LoadScene replaces the current scene at the end of the frame; LoadSceneAsync does the
// same and hands back a handle whose done flag turns true once the new scene is in.
// Objects moved with DontDestroyOnLoad live in a scene that is never unloaded.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    std::string name;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    void AddRoot(std::shared_ptr<GameObject> obj);
    void RemoveRoot(GameObject* obj);

private:
    friend class GameObject;  // moves its roots among themselves
    std::vector<std::shared_ptr<GameObject>> roots_;
};

struct AsyncSceneLoad {
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    [[nodiscard]] static bool IsRegistered(const std::string& name);

    // Deferred to the end of the frame. An unknown name logs an error and keeps the scene.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    static Scene* activeScene();
    static Scene* persistentScene();
    // Scene that new root objects go to: the one being built, else the active one.
    static Scene* targetScene();
    static void DontDestroyOnLoad(GameObject* obj);
    // The loaded scenes, the persistent one first.
    static std::vector<Scene*> loadedScenes();

    // Called by the frame loop at the end of a frame: swaps in a requested scene.
    static void ProcessPendingLoad();
    static bool hasPendingLoad();
    // Builds the scene now (start-up and tests).
    [[nodiscard]] static bool LoadSceneImmediately(const std::string& name);
    static void Reset();
    static void ResetBuilders();
};

}  // namespace eng
