#pragma once
// The screen the game is laid out on: 1080 × 1920 canvas units, origin at the centre, y up.
// Every window shows it whole at one scale.
namespace engine {

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

}  // namespace engine
