/*
 * Links a button to one advertisement placement: readiness enables it, a click shows the
 * advertisement, and the result goes to the owner's callback.
 */
#include "services/RewardedAdsButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

void RewardedAdsButton::Start() {
    myButton = GetComponent<engine::Button>();
    if (myButton) {
        // If the placement is not ready yet, the button stays disabled until OnAdReady names it.
        myButton->interactable = engine::Ads::Get().IsReady(mySurfacingId);
        engine::Ref<RewardedAdsButton> self(this);
        myButton->onClick.AddListener([self] {
            if (RewardedAdsButton* me = self.get()) me->ShowRewardedVideo();
        });
    }
    engine::Ads::Get().AddListener(this);
    m_listening = true;
}

void RewardedAdsButton::OnDestroy() {
    if (m_listening) engine::Ads::Get().RemoveListener(this);
    m_listening = false;
}

void RewardedAdsButton::ShowRewardedVideo() { engine::Ads::Get().Show(mySurfacingId); }

void RewardedAdsButton::OnAdReady(const std::string& placementId) {
    if (placementId == mySurfacingId && myButton) myButton->interactable = true;
}

void RewardedAdsButton::OnAdFinished(const std::string&, engine::AdShowResult result) {
    if (result == engine::AdShowResult::Failed) engine::Log::Warn(kNotFinishedWarning);
    if (!OnAdFinishCb) return;
    // The screen usually clears its callback from inside it.
    std::function<void(bool)> cb = OnAdFinishCb;
    // Calling the copy keeps the function alive while it runs, even if the member is cleared
    // meanwhile. Finished passes true; a failure passes false.
    cb(result == engine::AdShowResult::Finished);
}
