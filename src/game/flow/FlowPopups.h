#pragma once
// The map flow's popup queue, and what holds it back: the result screens after a win or a loss,
// the boss entrance from the last monster's fall until its countdown has played, the level-up
// popup, and any popup window the player has open.
#include "game/flow/PopupQueue.h"

class GameSession;

class FlowPopups : public PopupQueue {
public:
    explicit FlowPopups(const GameSession& game);

    // The last monster fell; the boss entrance starts shortly.
    void HoldForBoss() { m_bossComing = true; }
    // The entrance screen is up (and holds the queue itself while it shows).
    void BossArrived() { m_bossComing = false; }
    bool InTheWay() const;

private:
    const GameSession& m_game;
    bool m_bossComing = false;
};
