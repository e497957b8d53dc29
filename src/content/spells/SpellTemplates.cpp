/*
 * Makes the spell UI and effects available as resource templates, and turns a button object into
 * one that fires a spell. Registration only stores small functions that call the builders, so it
 * hands over recipes and builds no objects itself. AttachFireSpellBtn works apart from that, on an
 * object the caller already has.
 */
#include "content/spells/SpellTemplates.h"

#include "assets/art/ArtNames.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "framework/Consts.h"
#include "framework/audio/ClickButtonSound.h"
#include "game/screens/FireSpellBtn.h"

namespace content::spells {

namespace kit = content::ui;

void RegisterSpellTemplates() {
    engine::Resources::RegisterTemplate("UI/" + Consts::UI::SpellTreeUI, [] { return BuildSpellTreeUI(); });
    engine::Resources::RegisterTemplate("UI/" + Consts::UI::SpellPopup, [] { return BuildSpellPopup(); });
    for (auto name : assets::art::kSpellEffects) {
        // Each lambda holds its own copy of the name, which stays valid after the loop has moved
        // on.
        std::string effect(name);
        engine::Resources::RegisterTemplate(fmt::format(fmt::runtime(Consts::Resource::SPELL_EFFECT), effect),
                                            [effect] { return BuildSpellEffect(effect); });
    }
}

namespace {

// The button's own child of that name, or a new image made for it.
engine::Image* ChildImage(engine::GameObject* parent, const std::string& name, float side) {
    // A child that has the name but no Image does not count, and a new one is made. A child that
    // is found keeps its own size; side applies to new images only.
    if (engine::Transform* t = parent->transform().Find(name))
        if (auto* img = t->gameObject()->GetComponent<engine::Image>()) return img;
    return kit::Img(name, parent, kit::kUI, "White", {0, 0}, {side, side});
}

}  // namespace

// Call it once per object, since each call adds another FireSpellBtn and another click listener.
FireSpellBtn* AttachFireSpellBtn(engine::GameObject* buttonObject) {
    if (!buttonObject) return nullptr;
    engine::RectTransform* rt = buttonObject->rectTransform();
    const engine::Vec2 size = rt ? rt->sizeDelta : engine::Vec2{120, 120};
    // The icon takes 80% of the shorter side: without a rect transform the size is 120x120 and the
    // side 96.
    const float side = std::min(size.x, size.y) * 0.8f;
    auto* btn = buttonObject->AddComponent<FireSpellBtn>();
    btn->m_icon = ChildImage(buttonObject, "Icon", side);
    btn->m_shinyEffect = btn->m_icon->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    btn->m_shinyEffect->duration = 0.8f;
    btn->m_shinyEffect->interval = 2.0f;
    // The greyed icon over the bright one, cut back as the cooldown runs out.
    btn->m_maskImg = ChildImage(buttonObject, "CooldownMask", side);
    btn->m_maskImg->type = engine::Image::Type::Filled;
    btn->m_maskImg->fillMethod = engine::Image::FillMethod::Radial360;
    btn->m_maskImg->fillOrigin = engine::Image::Origin360Top;
    btn->m_maskImg->fillClockwise = false;
    btn->m_maskImg->fillAmount = 1.0f;
    // The mask lies over the icon, so it is kept out of raycasts and does not catch taps meant for
    // the button.
    btn->m_maskImg->raycastTarget = false;
    btn->m_maskImg->gameObject()->SetActive(false);
    engine::Button* button = buttonObject->GetComponent<engine::Button>();
    // A button already there is reused as it is; the click sound is added only along with a new
    // one.
    if (!button) {
        button = buttonObject->AddComponent<engine::Button>();
        buttonObject->AddComponent<ZAL::Audio::ClickButtonSound>();
    }
    engine::Ref<FireSpellBtn> self(btn);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    return btn;
}

}  // namespace content::spells
