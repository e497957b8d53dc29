/*
 * Routes pool requests by name to the matching pool, making that pool on demand. Each pool reports
 * the copies it creates back to the manager, which maps instance id to pool name so that an object
 * can later be returned without naming its pool.
 */
#include "framework/pool/PoolManager.h"

#include "engine/Log.h"

namespace ZAL::Pool {

void PoolManager::Awake() { Root(); }

engine::GameObject* PoolManager::Root() {
    if (!m_root) m_root = engine::GameObject::Create("[PoolManager]", &gameObject()->transform());
    return m_root.get();
}

bool PoolManager::HasPool(const std::string& poolName) const { return m_pools.count(poolName) > 0; }

void PoolManager::InitPool(const std::string& poolName, int initialSize) {
    if (HasPool(poolName)) {
        engine::Log::Warn("[PoolManager] - Pool \"{0}\" already exists. Don't need to register it again.", poolName);
        return;
    }
    // The constructor already calls back into this manager for the root and to register its
    // copies, before the pool is in the map.
    auto pool = std::make_unique<Pool>(poolName, initialSize, this);
    m_pools.emplace(poolName, std::move(pool));
    m_poolOrder.push_back(poolName);
}

Pool* PoolManager::GetPool(const std::string& poolName) {
    auto it = m_pools.find(poolName);
    if (it != m_pools.end()) return it->second.get();
    engine::Log::Warn("[PoolManager] - Pool \"{0}\" doesn't exist. Register a new \"{1}\" pool with initial size 1.",
                      poolName, poolName);
    InitPool(poolName, 1);
    return m_pools.at(poolName).get();
}

// For an unknown name, the pool starts with one parked copy, which this call activates; a second
// request while that one is in use creates another.
engine::GameObject* PoolManager::GetObject(const std::string& poolName) { return GetPool(poolName)->GetObject(); }

void PoolManager::SetObject(const std::string& poolName, engine::GameObject* recovery) {
    GetPool(poolName)->ResetObject(recovery);
}

void PoolManager::RecoverObject(engine::GameObject* recovery) {
    if (recovery) {
        auto it = m_objMapPoolName.find(recovery->GetInstanceID());
        if (it != m_objMapPoolName.end()) {
            GetPool(it->second)->ResetObject(recovery);
            return;
        }
    }
    engine::Log::Error("this recovery obj = {0} doesn't register", recovery ? recovery->name() : std::string("null"));
}

void PoolManager::RecoverAllObjs(const std::string& poolName) { GetPool(poolName)->RecoveryAllObjs(); }

void PoolManager::RecoverAllPools() {
    // Walks a copy of the names, since disable hooks run by parking may ask for a new pool and so
    // append to the order list.
    for (const std::string& name : std::vector(m_poolOrder)) RecoverAllObjs(name);
}

const std::vector<engine::Ref<engine::GameObject>>& PoolManager::GetAllObjs(const std::string& poolName) {
    return GetPool(poolName)->GetObjs();
}

void PoolManager::RegisterObj(const std::string& poolName, engine::GameObject* obj) {
    if (obj) m_objMapPoolName[obj->GetInstanceID()] = poolName;
}

}  // namespace ZAL::Pool
