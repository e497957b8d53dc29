#pragma once
// Answers monster records, their attack sounds, images and pooled models. Reached through
// ZAL::Singleton.
#include <memory>
#include <string>

#include "data/MonsterDatabase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/gfx/Sprite.h"

class MonsterMgr : public engine::Component {
public:
    // Takes the table and fills SoundMap of every monster.
    void Init();

    std::shared_ptr<ZAL::Database::MonsterData> GetData(const std::string& key) const;
    // A row drawn uniformly at random; null for an empty table.
    std::shared_ptr<ZAL::Database::MonsterData> GetRandom() const;
    // The monster's sprite in the scene's MonsterAtlas, or null.
    const engine::Sprite* GetImg(const std::string& key) const;
    // An active model from the pool "Monster/{image}" (or "Boss/{image}"), or null.
    engine::GameObject* GetMonsterObj(const std::string& key, bool isBoss) const;
    // The sound name for the sound key ("atkSwipe1", "atkSwipe2"), or "".
    std::string GetMonsterSound(const std::string& key, const std::string& soundKey) const;
    int GetCoin(const std::string& key) const;

private:
    std::shared_ptr<ZAL::Database::MonsterDatabase> m_dataBase;
};
