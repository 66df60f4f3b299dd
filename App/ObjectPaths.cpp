/*
 * Walks the loaded scenes depth first, each parent before its children, and builds every live
 * object's path on the way. Lookup uses the same walk, so it understands the paths that dumps
 * print.
 */
#include "App/ObjectPaths.h"

#include <map>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Scene.h"

namespace {
void Walk(const std::vector<std::shared_ptr<eng::GameObject>>& siblings, const std::string& prefix,
          const std::function<void(eng::GameObject&, const std::string&)>& visit) {
    std::map<std::string, int> count;
    for (auto& s : siblings)
        if (!s->isDestroyed()) ++count[s->name];
    int index = 0;
    for (auto& s : siblings) {
        if (s->isDestroyed()) continue;
        std::string name = s->name;
        // The number is the position among all live siblings, not among namesakes: A, Cat, Cat
        // gives "A", "Cat#1", "Cat#2".
        if (count[name] > 1) name += "#" + std::to_string(index);
        std::string path = prefix.empty() ? name : prefix + "/" + name;
        visit(*s, path);
        Walk(s->children(), path, visit);
        ++index;
    }
}
}  // namespace

void ForEachObjectWithPath(const std::function<void(eng::GameObject&, const std::string&)>& visit) {
    for (eng::Scene* scene : eng::SceneManager::loadedScenes()) Walk(scene->roots(), "", visit);
}

eng::GameObject* FindObjectByNameOrPath(const std::string& nameOrPath) {
    eng::GameObject* found = nullptr;
    ForEachObjectWithPath([&](eng::GameObject& obj, const std::string& path) {
        // The walk cannot stop early, so later objects are ignored once one matches.
        if (found || !obj.activeInHierarchy()) return;
        if (obj.name == nameOrPath || path == nameOrPath) found = &obj;
    });
    return found;
}
