/*
 * Records the state and shows exactly one of the two objects.
 */
#include "game/hud/SettingToggle.h"

#include "engine/GameObject.h"

void SettingToggle::Init(bool isOn) {
    m_isON = isOn;
    if (m_onObj) m_onObj->SetActive(isOn);
    if (m_offObj) m_offObj->SetActive(!isOn);
}
