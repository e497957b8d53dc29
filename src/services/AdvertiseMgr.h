#pragma once
// Starts the rewarded-video advertisement service and tells whether an advertisement is ready.
#include <string>

#include "engine/Component.h"

#ifndef BRIM_AD_GAME_ID
#define BRIM_AD_GAME_ID "4718203"
#endif

class AdvertiseMgr : public engine::Component {
public:
    // The advertisement service's identifier of this game, a setting of the build.
    static inline const std::string gameId = BRIM_AD_GAME_ID;

    // Starts the service with gameId, in test mode.
    void Init();
    // Whether the default placement has an advertisement ready.
    bool IsReady() const;
};
