/*
 * Keeps every copy of one template in a single list and tells parked from lent only by the active
 * flag. A request reuses the first inactive copy or grows the list by one, and parking only
 * deactivates a copy and moves it back under the root.
 */
#include "framework/pool/Pool.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Resources.h"
#include "framework/core/Singleton.h"
#include "framework/pool/PoolManager.h"

namespace ZAL::Pool {

Pool::Pool(std::string path, int initialSize, PoolManager* manager)
    : m_manager(manager ? manager : Singleton<PoolManager>::Instance()), m_path(std::move(path)) {
    engine::GameObject* root = engine::GameObject::Create(fmt::format("[Pool] {0}", m_path));
    if (engine::GameObject* managerRoot = m_manager->Root()) root->transform().SetParent(&managerRoot->transform(), true);
    m_root = root;
    for (int i = 0; i < initialSize; ++i) {
        engine::GameObject* copy = CreateCopy();
        if (!copy) break;  // missing template: logged once by the resources
        ResetObject(copy);
        m_pools.emplace_back(copy);
        m_manager->RegisterObj(m_path, copy);
    }
}

engine::GameObject* Pool::CreateCopy() {
    engine::Template tpl = engine::Resources::Load(m_path);
    if (!tpl) return nullptr;
    return tpl.Instantiate();
}

// Pruning first makes the dereference below valid. A user who deactivates a lent object has in
// effect returned it, because the next request may pick it.
engine::GameObject* Pool::GetPoolObject() {
    Prune();
    for (auto& obj : m_pools)
        if (!obj->activeSelf()) return obj.get();
    return nullptr;
}

engine::GameObject* Pool::GetObject() {
    if (engine::GameObject* obj = GetPoolObject()) {
        obj->SetActive(true);
        return obj;
    }
    engine::GameObject* copy = CreateCopy();
    if (!copy) return nullptr;
    ResetObject(copy);
    copy->SetActive(true);
    m_pools.emplace_back(copy);
    m_manager->RegisterObj(m_path, copy);
    return copy;
}

// The list is not touched here. An object parked here but created by another pool is still handed
// out only by its creator, whose list holds it.
void Pool::ResetObject(engine::GameObject* resetObject) {
    if (!resetObject) return;
    engine::GameObject* root = m_root.get();
    resetObject->transform().SetParent(root ? &root->transform() : nullptr, false);
    resetObject->transform().SetLocalPosition({0, 0, 0});
    resetObject->SetActive(false);
}

void Pool::RecoveryAllObjs() {
    Prune();
    // A copy: parking runs the objects' disable hooks, which may ask the pool for more.
    auto objs = m_pools;
    for (auto& obj : objs) ResetObject(obj.get());
}

const std::vector<engine::Ref<engine::GameObject>>& Pool::GetObjs() {
    Prune();
    return m_pools;
}

void Pool::Prune() {
    // An object queued for destruction still exists, so it is tested separately; otherwise it
    // could be handed out just before it goes.
    std::erase_if(m_pools, [](const engine::Ref<engine::GameObject>& o) { return !o || o->IsDestroyQueued(); });
}

}  // namespace ZAL::Pool
