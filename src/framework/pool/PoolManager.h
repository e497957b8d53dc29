#pragma once
// One Pool per template resource path (the pool's name). Reached through
// ZAL::Singleton<PoolManager>; its object survives scene loads, and with it every parked object.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/pool/Pool.h"

namespace ZAL::Pool {

class PoolManager : public engine::Component {
public:
    void Awake() override;

    // Made on first need as well: a first access inside a scene or template build runs the
    // creation hook only when that build ends.
    engine::GameObject* Root();

    bool HasPool(const std::string& poolName) const;
    // Warns and keeps the existing pool when there is one.
    void InitPool(const std::string& poolName, int initialSize);
    // Created with size 1 (and a warning) when missing.
    Pool* GetPool(const std::string& poolName);
    engine::GameObject* GetObject(const std::string& poolName);
    // Parks the object in the named pool, whichever pool created it.
    void SetObject(const std::string& poolName, engine::GameObject* recovery);
    // Parks the object in the pool that created it; logs an error for an unknown object.
    void RecoverObject(engine::GameObject* recovery);
    void RecoverAllObjs(const std::string& poolName);
    void RecoverAllPools();
    const std::vector<engine::Ref<engine::GameObject>>& GetAllObjs(const std::string& poolName);
    void RegisterObj(const std::string& poolName, engine::GameObject* obj);

private:
    engine::Ref<engine::GameObject> m_root;
    std::unordered_map<std::string, std::unique_ptr<Pool>> m_pools;
    std::vector<std::string> m_poolOrder;  // pools in the order they were made
    std::unordered_map<int, std::string> m_objMapPoolName;
};

}  // namespace ZAL::Pool
