#pragma once
// Receives the events of a monster model's animations. The models' clips name moments (a step,
// the hit of an attack) that no game rule listens to yet, so both hooks only take them in.
#include <string>

#include "engine/Component.h"

class MonsterAnimation : public engine::Component {
public:
    // Hears the events of the animator on the same object.
    void Awake() override;
    void OnDestroy() override;

    void Event(const std::string& eventName) {}
    void SetHead(int index) {}

private:
    int m_listenerId = 0;
};
