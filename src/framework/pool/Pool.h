#pragma once
// Copies of one template, handed out active and taken back parked (inactive, under the pool's
// root, at local position zero) instead of being created and destroyed. Never shrinks.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ZAL::Pool {

class PoolManager;

class Pool {
public:
    // Pre-warms initialSize copies of the template at path. Without a manager the Singleton
    // PoolManager is used.
    Pool(std::string path, int initialSize, PoolManager* manager = nullptr);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The first inactive object of the pool, or nullptr.
    engine::GameObject* GetPoolObject();
    // An active object: a parked one, or a new copy (nullptr only when the template is missing).
    engine::GameObject* GetObject();
    void ResetObject(engine::GameObject* resetObject);
    void RecoveryObject(engine::GameObject* recovery) { ResetObject(recovery); }
    // Parks every object of the pool, in use or not.
    void RecoveryAllObjs();
    // Every object the pool created that still exists, in creation order.
    const std::vector<engine::Ref<engine::GameObject>>& GetObjs();

    const std::string& Path() const { return m_path; }
    engine::GameObject* Root() const { return m_root.get(); }

private:
    engine::GameObject* CreateCopy();
    // Objects destroyed by their users are dropped from the list.
    void Prune();

    PoolManager* m_manager;
    engine::Ref<engine::GameObject> m_root;
    std::string m_path;
    std::vector<engine::Ref<engine::GameObject>> m_pools;
};

}  // namespace ZAL::Pool
