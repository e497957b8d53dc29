#pragma once
// The accessor of the managers that need no scene: the first access creates the manager on an
// engine object of its own, kept across scene loads for the rest of the run.
//   ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(...)
#include <mutex>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/core/TypeName.h"

namespace ZAL {

template <class T>
class Singleton {
public:
    Singleton() = delete;

    // The one instance, created on demand. The creation hook of T has run when this returns,
    // except when the first access comes from inside a scene or template build: the engine wakes
    // the components of a build together when it ends.
    static T* Instance() {
        Storage& s = Get();
        std::lock_guard<std::recursive_mutex> lock(s.m_lock);
        if (!s.m_instance) {
            std::string name = SimpleTypeName<T>();
            // The creation hook must have run when this returns, also inside a scene or template build.
            engine::World::ImmediateWakeScope wakeNow;
            engine::GameObject* go = engine::GameObject::Create(fmt::format("[Singleton] - {0}", name));
            engine::DontDestroyOnLoad(go);
            s.m_instance = go->AddComponent<T>();
            engine::Log::Info("[Singleton] - \"{0}\" has set up.", name);
        }
        return s.m_instance.get();
    }

    // Whether an instance exists and has not been destroyed.
    static bool Has() { return static_cast<bool>(Get().m_instance); }

    // The instance if there is one; never creates. For code that must not bring a manager to
    // life as a side effect (teardown, destructors).
    static T* Existing() { return Get().m_instance.get(); }

    // Destroys the instance's engine object; the next access creates a new instance.
    static void Remove() {
        Storage& s = Get();
        std::lock_guard<std::recursive_mutex> lock(s.m_lock);
        if (T* t = s.m_instance.get()) engine::Destroy(t->gameObject());
        s.m_instance.reset();
    }

private:
    struct Storage {
        std::recursive_mutex m_lock;
        engine::Ref<T> m_instance;
    };
    // Never freed: objects torn down at program exit may still ask whether a manager exists.
    static Storage& Get() {
        static Storage* s = new Storage();
        return *s;
    }
};

}  // namespace ZAL
