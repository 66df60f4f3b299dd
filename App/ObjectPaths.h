// Names objects for scripts and dumps: the names from the scene root down joined by "/",
// where a name that several siblings share gets "#N", its index among its siblings.
#pragma once
#include <functional>
#include <string>

namespace eng {
class GameObject;
}

// Visits every object of the loaded scenes in dump order with its path.
void ForEachObjectWithPath(const std::function<void(eng::GameObject&, const std::string&)>& visit);
// The first active object, in dump order, whose name or path is `nameOrPath`.
eng::GameObject* FindObjectByNameOrPath(const std::string& nameOrPath);
