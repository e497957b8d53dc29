#pragma once
// The per-class accessor of managers placed in a scene: the first access finds the component in
// the loaded scenes and caches it; once that scene is gone the cache reads empty and the next
// access searches again.
//   class MainGameMgr : public engine::Component, public ZAL::SceneInstance<MainGameMgr> { ... };
//   if (auto* mgr = MainGameMgr::Instance()) ...
#include "engine/Object.h"
#include "engine/World.h"

namespace ZAL {

template <class T>
class SceneInstance {
public:
    // The first active T of the loaded scenes, or nullptr when there is none.
    static T* Instance() {
        engine::Ref<T>& cached = Cache();
        if (!cached) cached = engine::World::Get().FindObjectOfType<T>();
        return cached.get();
    }

protected:
    // For a manager that registers itself when it is created.
    static void SetInstance(T* instance) { Cache() = instance; }

private:
    // Never freed, so a late question at program exit finds an empty handle, not a destroyed one.
    static engine::Ref<T>& Cache() {
        static auto* cached = new engine::Ref<T>();
        return *cached;
    }
};

}  // namespace ZAL
