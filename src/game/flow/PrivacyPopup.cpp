/*
 * Plays the opening animation, opens the two pages on request and announces the acceptance once:
 * the first accept tap sets m_isClick, and nothing here resets it.
 */
#include "game/flow/PrivacyPopup.h"

#include "engine/platform/UrlOpener.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/PopupAnim.h"

void PrivacyPopup::Init() { ZAL::UI::PlayPopupAnim(m_winRoot); }

void PrivacyPopup::OnClickPrivacyLink() { engine::OpenUrl(m_privacyUrl); }

void PrivacyPopup::OnClickTerms() { engine::OpenUrl(m_termsUrl); }

void PrivacyPopup::OnClickAccept() {
    if (m_isClick) return;
    m_isClick = true;
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_CLICK_PRIVACY_ACCEPT);
}
