/*
 * Follows the advertisement service as a listener: a start shows the cover and loads the
 * countdown, Update runs it down, and a finish hides it. The countdown is display only and does
 * not end the view.
 */
#include "services/AdViewOverlay.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void AdViewOverlay::Awake() {
    engine::Ads::Get().AddListener(this);
    if (m_root) m_root->SetActive(false);
}

void AdViewOverlay::OnDestroy() { engine::Ads::Get().RemoveListener(this); }

bool AdViewOverlay::IsShowing() const { return m_root && m_root->activeSelf(); }

void AdViewOverlay::OnAdStarted(const std::string&) {
    m_viewSeconds = engine::Ads::Get().ViewSeconds();
    m_viewLeft = m_viewSeconds;
    if (m_root) {
        m_root->SetActive(true);
        m_root->transform().SetAsLastSibling();
    }
    Refresh();
}

void AdViewOverlay::OnAdFinished(const std::string&, engine::AdShowResult) {
    if (m_root) m_root->SetActive(false);
}

void AdViewOverlay::OnClickSkip() {
    // Only asks the service to skip; hiding is left to OnAdFinished.
    if (IsShowing()) engine::Ads::Get().Skip();
}

void AdViewOverlay::Update() {
    if (!IsShowing()) return;
    m_viewLeft = std::max(0.0f, m_viewLeft - engine::Time::deltaTime());
    Refresh();
}

void AdViewOverlay::Refresh() {
    // Rounded up, so 0.2 s left still shows 1.
    if (m_countdownTxt)
        m_countdownTxt->text = fmt::format("Reward in {0} s", static_cast<int>(std::ceil(m_viewLeft)));
    // With 7.5 of 30 s left the bar is at 0.75; a view without length shows it full and avoids
    // dividing by zero.
    if (m_progressBar)
        m_progressBar->fillAmount = m_viewSeconds > 0.0f ? 1.0f - m_viewLeft / m_viewSeconds : 1.0f;
}
