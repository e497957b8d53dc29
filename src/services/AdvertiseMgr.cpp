/*
 * Passes start-up and the readiness question to the engine's advertisement service.
 */
#include "services/AdvertiseMgr.h"

#include "engine/platform/Ads.h"

void AdvertiseMgr::Init() { engine::Ads::Get().Initialize(gameId, true); }

bool AdvertiseMgr::IsReady() const { return engine::Ads::Get().IsReady(); }
