/*
 * Polls the store's status each frame and turns it into a banner. The two told flags keep a
 * lasting problem from being announced again at every frame.
 */
#include "game/hud/StoreNotice.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

void StoreNotice::Update() {
    const auto status = engine::PlayerPrefs::GetStatus();
    if (status.readOnly && !m_toldReadOnly) {
        m_toldReadOnly = true;
        Show(kReadOnlyMsg);
    }
    if (status.failedCommits == 0) {
        // Saving works again: the warning is out of date.
        if (m_toldFailing && IsShowing() && m_shown != kReadOnlyMsg) Dismiss();
        // Rearms the warning, so the next run of failures is told anew; counts of 1 and 2 leave
        // everything as it is.
        m_toldFailing = false;
    } else if (status.failedCommits >= kFailuresBeforeNotice && !m_toldFailing) {
        m_toldFailing = true;
        Show(status.diskFull ? kDiskFullMsg : kCannotSaveMsg);
    }
    // Unscaled time lets the banner run out even while game time stands still.
    if (IsShowing() && engine::Time::unscaledTime() >= m_hideAt) Dismiss();
}

void StoreNotice::Show(const char* text) {
    m_shown = text;
    if (m_msg) m_msg->text = text;
    if (m_root) m_root->SetActive(true);
    m_hideAt = engine::Time::unscaledTime() + kShowSeconds;
}

void StoreNotice::Dismiss() {
    if (m_root) m_root->SetActive(false);
}

bool StoreNotice::IsShowing() const { return m_root && m_root->activeSelf(); }
