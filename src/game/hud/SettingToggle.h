#pragma once
// An on/off switch of the settings: one object shows "on", the other "off".
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SettingToggle : public engine::Component {
public:
    // Set on the template.
    engine::GameObject* m_onObj = nullptr;
    engine::GameObject* m_offObj = nullptr;

    void Init(bool isOn);
    bool IsOn() const { return m_isON; }

private:
    bool m_isON = false;
};
