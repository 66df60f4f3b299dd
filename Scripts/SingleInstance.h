// The class-wide `instance` rule shared by the game's controllers: the first object becomes
// the instance; one created while an instance lives destroys its own scene object.
#pragma once
#include "Engine/Object.h"
#include "Engine/Scene.h"

enum class SceneChanges { End, Survive };

// True when `self` became the instance; false when it removed itself as a duplicate.
template <class T>
bool ClaimInstance(eng::Ref<T>& instance, T* self, SceneChanges lifetime) {
    if (instance) {
        eng::GameObject::Destroy(&self->gameObject());
        return false;
    }
    instance.Reset(self);
    if (lifetime == SceneChanges::Survive) eng::SceneManager::DontDestroyOnLoad(&self->gameObject());
    return true;
}

template <class T>
void ReleaseInstance(eng::Ref<T>& instance, T* self) {
    if (instance.get() == self) instance.Reset();
}
