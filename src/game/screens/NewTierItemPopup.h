#pragma once
// Celebrates the first time the mage wears a gear item: its picture, name and bonus. Closes on OK
// or by itself after 2.25 s, releases its pause and sends the item flying to the mage.
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "framework/ui/UIPopupWindow.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace ZAL::Timer {
class BaseTimer;
}

class NewTierItemPopup : public ZAL::UI::UIPopupWindow {
public:
    static constexpr float kAutoCloseTime = 2.25f;
    static constexpr float kEffectSpeed = -20.0f;

    // Set on the template; the glow may be absent.
    engine::Image* m_itemImg = nullptr;
    engine::Text* m_itemName = nullptr;
    engine::Image* m_effectImg = nullptr;
    // The flying gear (an EquipGearAnim).
    engine::Template m_equipGearImg;
    engine::Text* m_addValueTxt = nullptr;

    void Init(const std::string& key);
    void OnClickOK();
    void PlayAutoEquipAnim(const std::string& key);
    void Update() override;
    void OnDestroy() override;

    const std::string& ItemKey() const { return m_itemKey; }

private:
    void CancelTimer();
    std::string m_itemKey;
    std::shared_ptr<ZAL::Timer::BaseTimer> m_closeTimer;
    bool m_isOpen = false;
};
