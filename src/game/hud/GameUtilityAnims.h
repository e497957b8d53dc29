#pragma once
// The payout animations of the reward screens: coins that fly to the coin counter and pay on
// arrival, and the heal effect over the board.
#include "engine/Math.h"

namespace GameUtilityAnims {

// Most coins one payout releases.
inline constexpr int kMaxFlyingCoins = 8;

// Up to eight coins from initPos (world) to the HUD's coin counter; together they pay exactly
// getCoin. Nothing without a HUD or for getCoin <= 0.
void PlayCoinAnim(engine::Vec3 initPos, int getCoin);
// The heal effect under the board screen; it plays and removes itself.
void PlayHealthAnim();

}  // namespace GameUtilityAnims
