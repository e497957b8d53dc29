#pragma once
// Schedules, once per installation, the local notification that invites the player back after a
// day. Its only state is the identifier kept in the preference store.
#include <string>

#include "engine/Component.h"

class LocalNotificationMgr : public engine::Component {
public:
    static inline const std::string DAY_1_NOTIFICATION_KEY = "DAY_1_NOTIFICATION_KEY";
    static inline const std::string kChannel = "BrimwickNotification";
    static inline const std::string kDay1Text = "There's new monsters! Let's go!";
    static inline const std::string kLargeIcon = "appicon_large";
    static constexpr int kDay1Minutes = 1440;

    // Schedules the day-one notification unless one was scheduled already. Once per launch.
    void Init();
    void SendDay1Notification();
};
