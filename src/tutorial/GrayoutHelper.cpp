/*
 * Switches an area between its own look and a grey one. Init collects the images' effects and the
 * texts' original colours once, and SetGray then works from those records, so objects added later
 * are not affected.
 */
#include "tutorial/GrayoutHelper.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"

namespace {

// A shadow component that is exactly a shadow, not an outline (an Outline is a Shadow too).
engine::Shadow* PlainShadow(engine::GameObject* go) {
    for (engine::Shadow* s : go->GetComponents<engine::Shadow>())
        if (!dynamic_cast<engine::Outline*>(s)) return s;
    return nullptr;
}

}  // namespace

void GrayoutHelper::Init() {
    // A second scan while the area is grey would save the grey colours as the originals.
    if (m_isInit) return;
    m_isInit = true;
    for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>()) {
        engine::UIEffect* effect = img->gameObject()->GetComponent<engine::UIEffect>();
        if (!effect) {
            effect = img->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Grayscale);
        }
        effect->SetEnabled(false);
        m_allEffects.push_back(effect);
    }
    for (engine::Text* txt : gameObject()->GetComponentsInChildren<engine::Text>()) {
        const int id = txt->gameObject()->GetInstanceID();
        // Keyed by object, so each text object has one record holding its first saved colours.
        if (m_txtInfos.count(id)) continue;
        GrayoutTxtData data;
        data.UiTxt = txt;
        data.SourceTxtColor = txt->color;
        if (auto* outline = txt->gameObject()->GetComponent<engine::Outline>()) {
            data.UiOutline = outline;
            data.SourceOutlineColor = outline->effectColor;
        }
        if (auto* shadow = PlainShadow(txt->gameObject())) {
            data.UiShadow = shadow;
            data.SourceShadowColor = shadow->effectColor;
        }
        m_txtInfos.emplace(id, data);
    }
}

void GrayoutHelper::SetGray(bool enable) {
    // An effect the image already had may be of another mode; those are passed over here.
    for (const auto& effect : m_allEffects)
        if (effect && effect->mode == engine::UIEffectMode::Grayscale) effect->SetEnabled(enable);
    for (auto& [id, data] : m_txtInfos) {
        if (!data.UiTxt) continue;
        // Text turns white while its outline and shadow turn to half grey; switching off writes
        // the saved colours back.
        data.UiTxt->color = enable ? engine::Color::White() : data.SourceTxtColor;
        if (data.UiOutline) data.UiOutline->effectColor = enable ? kGrayColor : data.SourceOutlineColor;
        if (data.UiShadow) data.UiShadow->effectColor = enable ? kGrayColor : data.SourceShadowColor;
    }
}
