#pragma once

// Payload of ON_PLAYER_GET_EXP.
struct OnPlayerGetExpData {
    int BeforeLevel = 0;
    int CurrentLevel = 0;
    // Experience inside the current level after the gain.
    int Exp = 0;
    // New board size; 0 when unchanged.
    int NewLayoutCount = 0;
    // Level rewards; 0 when none.
    int GetCoin = 0;
    int GetScroll = 0;
};
