#pragma once
// The mage on the battlefield: its two weapons, its skeleton dressed in the worn gear, its health
// bar, and the drop target for gear dragged from the board.
#include <any>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/input/EventHandlers.h"
#include "framework/event/EventListener.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AtkWeapon;
class MageSkeleton;

class PlayerMageUnit : public engine::Component, public engine::IDropHandler {
public:
    PlayerMageUnit();
    ~PlayerMageUnit() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateGear();
    void UpdateHP();
    void OnDrop(engine::PointerEventData& eventData) override;

    std::optional<ZAL::Event::EventResult> OnPlayerHpChange(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnAutoEquipFinish(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnEquipGearAnimFinish(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnSpellChangeStaffGlowEffect(const std::any& arg);
    std::optional<ZAL::Event::EventResult> OnPlayerDied(const std::any& arg);

    AtkWeapon* Staff() const { return m_staff; }
    AtkWeapon* Orb() const { return m_orb; }
    MageSkeleton* Skeleton() const { return m_mageSkeleton; }

    // Set by the template.
    engine::Image* m_hpBar = nullptr;
    engine::Text* m_hpTxt = nullptr;
    AtkWeapon* m_staff = nullptr;
    AtkWeapon* m_orb = nullptr;
    MageSkeleton* m_mageSkeleton = nullptr;

private:
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
};
