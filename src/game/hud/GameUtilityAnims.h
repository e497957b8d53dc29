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
// The same coins for an amount already added to the balance (stored at once, so a closed game
// loses nothing): the counter holds it back and counts it in as the coins land. Answers the
// seconds until the last one lands (0 when none fly).
float PlayPaidCoinAnim(engine::Vec3 initPos, int paidCoin);
// Longest flight of a coin: burst, longest delay, flight.
inline constexpr float kLongestCoinFlight = 0.4f + 0.4f + 0.8f;
// The heal effect under the board screen; it plays and removes itself.
void PlayHealthAnim();

}  // namespace GameUtilityAnims
