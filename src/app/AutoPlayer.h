#pragma once
// A bot that plays like a person with a few actions per second: it looks at the screen's
// objects and the board model, and acts only through pointer events on the real input path.
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/BotPace.h"
#include "app/ShopPlan.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BuyMergeItemPopup;
class SpellTreeUI;

class AutoPlayer {
public:
    explicit AutoPlayer(const BotPace& pace = *BotPace::ByName("bot"), uint64_t seed = 0) : m_pace(pace, seed) {}
    const PaceClock& Pace() const { return m_pace; }

    // Called once per frame before the world steps.
    void Tick(float dt);
    // A pace that closes the game: the seconds it stays away when it has just closed it, else 0
    // (asked once per frame; the caller closes the game and opens it again).
    double TakeTimeAway();
    // The run ends `seconds` into the time away just taken.
    void EndAwayAt(double seconds) { m_pace.EndAwayAt(seconds); }

private:
    struct Step {
        enum Kind { Down, Move, Up, Scroll } kind;
        engine::Vec2 position;
        int waitFrames;  // frames to wait before this step
        engine::Vec2 wheel{};
    };
    // The first active, interactable button below root whose object has one of the names.
    static engine::Button* FindButton(engine::GameObject* root, std::initializer_list<const char*> names);
    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 12);
    bool TapObject(const engine::GameObject* go);
    bool Decide();
    bool HandleStartUp();
    // Follows the tutorial's hints (AutoPlayerTutorial.cpp): true while a lesson has the bot's
    // attention, acting or waiting for the lesson to go on.
    bool HandleTutorial();
    bool HandlePopups();
    bool HandleSpells();
    bool HandleShop(BuyMergeItemPopup* shop);
    // The shopping of a pace that shops for upgrades (AutoPlayerShop.cpp): the plan from the board
    // and the purse, and the taps on the shop's tabs, list and buy button that carry it out.
    std::optional<ShopOffer> PlanPurchase() const;
    bool BuyPlanned(BuyMergeItemPopup* shop);
    bool DoubleOfflineReward(engine::GameObject* popup);
    bool HandleSpellTree(SpellTreeUI* tree);
    bool HandleBoard();
    // A session ends between maps (or once the map drags on too long), never inside a lesson.
    bool ReadyToLeave() const;

    PaceClock m_pace;
    std::deque<Step> m_steps;
    float m_cooldown = 1.0f;
    int m_waited = 0;
    float m_shopWait = 10.0f;
    bool m_boughtThisVisit = false;
    double m_leftFor = 0.0;
};
