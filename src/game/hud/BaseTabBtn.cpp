/*
 * Passes a button's click on to the callback given to Init(), with the tab itself as argument;
 * selecting a tab makes its button non-interactable.
 */
#include "game/hud/BaseTabBtn.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void BaseTabBtn::Init(const std::string& txt, TapCallback tabCb) {
    m_tapCb = std::move(tabCb);
    if (m_btnTxt) {
        m_btnTxt->text = txt;
        m_btnTxt->gameObject()->SetActive(true);
    }
    if (m_btn) {
        // Without this a repeated Init() would report each tap twice.
        m_btn->onClick.RemoveAllListeners();
        engine::Ref<BaseTabBtn> self(this);
        m_btn->onClick.AddListener([self] {
            if (BaseTabBtn* me = self.get()) me->OnTap();
        });
    }
}

void BaseTabBtn::SetSelect(bool isSelect) {
    if (m_btn) m_btn->interactable = !isSelect;
}

void BaseTabBtn::OnTap() {
    if (m_tapCb) m_tapCb(this);
}
