// The map flow of MainGameMgr: the map start, the win and the loss, the boss entrance and the
// popups the flow raises.
#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "engine/GameObject.h"
#include "engine/gfx/ArtReader.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/pool/PoolManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/SafeMath.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/LobbyHUD.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/PlayerLevelPopup.h"
#include "game/merge/MergeItemMgr.h"
#include "game/merge/RandomChestMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/OnPlayerGetExpData.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/NewTierItemPopup.h"
#include "game/screens/RandomItemDropUI.h"
#include "game/spells/SpellMgr.h"
#include "services/AnalysisMgr.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;
using ZAL::UI::UIWindowManager;

namespace {

PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
MapDataMgr* Maps() { return Singleton<MapDataMgr>::Instance(); }
// The window manager can be missing, so the callers here test this result before they use it.
UIWindowManager* Windows() { return UIWindowManager::Instance(); }

// Null without a window manager or without a board window, so each caller tests it and skips its
// board step.
MergeLayoutUI* Board() {
    UIWindowManager* w = Windows();
    return w ? w->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI) : nullptr;
}

// "MapBackgrounds/{0}": the backgrounds are sprites of their own atlas.
const engine::Sprite* LoadMapBackground(const std::string& name) {
    auto atlas = engine::Atlases::Get("MapBackgroundAtlas");
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// The window of that id when it is loaded and shows (no warning for one not loaded yet).
template <class T>
T* ShownWindow(const std::string& id) {
    UIWindowManager* w = Windows();
    if (!w || !w->IsWindowLoaded(id)) return nullptr;
    T* window = w->GetWindowById<T>(id);
    return window && window->Actived() ? window : nullptr;
}

// Whatever is passed as data comes back as the argument of cb when the timer fires; Failed() hands
// the lost coins to ShowFailedUI() this way.
void AddTimer(float seconds, std::function<void(const std::any&)> cb, std::any data = {}) {
    Singleton<ZAL::Timer::TimerManager>::Instance()->Add(seconds, std::move(cb), std::move(data));
}

}  // namespace

// Sets up the saved current map and enters Play itself, unless the offline reward screen holds the
// game. The order matters: monsters, merge board and health are ready before the board window
// shows them, and the spells and ON_MAIN_GAME_INIT come last.
void MainGameMgr::Init() {
    engine::PlayerPrefs::Transaction action;  // one action, one commit
    engine::ArtAhead::PlaceChanged();  // the last map's art may go once this one's is in
    PlayerDataMgr* player = Player();
    auto* monsters = Singleton<MonsterCreateMgr>::Instance();
    monsters->Reset();
    monsters->StartCreate(player->MapCtrl().CurentMap());

    auto* board = Singleton<MergeItemMgr>::Instance();
    board->Reset();
    board->EnableChestDownTime(true);

    // Heals by exactly what is missing: with a maximum of 100 and 30 left this is ChangeHp(70),
    // and a player at full health gets 0.
    player->ChangeHp(player->GetMaxHP() - player->HP());

    const std::string map = player->MapCtrl().CurentMap();
    // A map without music of its own plays the default track. The name finally chosen is also what
    // the next map's track is compared with, so a track that simply goes on is not prepared a
    // second time.
    std::string music = Maps()->GetMusic(map);
    if (music.empty()) music = Consts::Music::BACKGROUND_SONG_1;
    Singleton<ZAL::Audio::AudioManager>::Instance()->PlayBGM(music, true);
    // The next map's track is made while this one plays.
    if (const std::string nextMap = Maps()->NextMap(map); !nextMap.empty())
        if (const std::string next = Maps()->GetMusic(nextMap); !next.empty() && next != music)
            Singleton<ZAL::Audio::AudioManager>::Instance()->PrepareBGM(next);

    UIWindowManager* windows = Windows();
    if (windows) {
        // The board screen is built here, where the map it shows has just been set up.
        windows->PreloadWindow(Consts::UI::MergeLayoutUI);
        windows->ShowWindow(Consts::UIGroup::MergeMainGroup, Consts::UI::MergeLayoutUI);
    }
    // Comes after ShowWindow because Board() looks the window up by its id. No name, no sprite or
    // no board leaves the background as it is.
    const std::string background = Maps()->GetMapBackgrounImg(map);
    if (!background.empty())
        if (const engine::Sprite* sprite = LoadMapBackground(background))
            if (MergeLayoutUI* layout = Board()) layout->SetMapBackgroundImg(sprite);
    if (windows)
        if (auto* hud = windows->GetHUD<LobbyHUD>()) hud->Init();

    // A repaired map record belongs to a player with progress: no first-map wipe.
    if (map != Maps()->GetFirstMap() || player->MapCtrl().WasRepaired()) {
        // While the reward screen is open the game stays paused under its id, and entering Play
        // here would run the map beneath it. With no reward, or one that has to wait its turn, the
        // answer is false and play starts now.
        if (!CheckShowOfflineReward()) ChangeState(GameState::Play);
        if (MergeLayoutUI* layout = Board()) layout->ShowMapStartUI(map);
    } else {
        // A player still on the first map starts from scratch.
        engine::PlayerPrefs::DeleteAll();
        // The wipe above removed this key too; it is put back so that the privacy popup's flag
        // outlives the fresh start.
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        engine::PlayerPrefs::Save();
        // Both run after the wipe, so neither can pick up the records just deleted.
        player->Init();
        board->Init();
        Singleton<IdleMgr>::Instance()->SetIsInTutorial();
        ChangeState(GameState::Play);
    }

    // Placed after both branches, because the first-map branch runs player->Init() again and could
    // undo spells set up earlier.
    auto* spells = Singleton<SpellMgr>::Instance();
    spells->FirePassiveSpell();
    spells->RegisterPlayerTimerSpell();
    // Sent once board, player and spells are set up, so listeners can read all three.
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_MAIN_GAME_INIT);
    // The map is asked for again instead of reusing the local copy, since the wipe branch may have
    // re-initialised the player since it was read.
    Singleton<AnalysisMgr>::Instance()->OnLevelStart(Player()->MapCtrl().CurentMap(),
                                                     Player()->GearCtrl().ToJson());
}

// Moves the player on to the next map at once and delays only the result screen, so the progress
// does not depend on the timer ever firing.
void MainGameMgr::Finish() {
    engine::PlayerPrefs::Transaction action;  // one action, one commit
    PlayerDataMgr* player = Player();
    // Copied before SetCurentMap() moves on. When A is won and B follows, the current map becomes
    // B while the result screen and the analytics still get A.
    const std::string finished = player->MapCtrl().CurentMap();
    const std::string next = Maps()->NextMap(finished);
    // The last map has no successor; it then stays the current map.
    if (!next.empty()) player->MapCtrl().SetCurentMap(next);
    // Covers the two seconds until the result screen; the timer below takes the block away again.
    if (UIWindowManager* windows = Windows()) windows->VisibleBlockImg(true);
    // The timer can fire after this object is gone with its scene. A bare this would dangle then,
    // while the Ref tests false and the callback returns.
    engine::Ref<MainGameMgr> self(this);
    AddTimer(2.0f, [self, finished](const std::any&) {
        if (!self) return;
        UIWindowManager* windows = Windows();
        if (!windows) return;
        if (auto* result = windows->ShowWindow<GameResultUI>(Consts::UIGroup::GameResultUI, Consts::UI::GameResultUI))
            result->Init(finished);
        // Outside the test on the result window, so the block is lifted even when that window
        // could not be shown.
        windows->VisibleBlockImg(false);
    });
    Singleton<AnalysisMgr>::Instance()->OnLevelEnd(true, finished, player->GearCtrl().ToJson());
}

// Takes the coin penalty immediately and shows the failed screen a second later, with the amount
// carried along by the timer.
void MainGameMgr::Failed() {
    engine::PlayerPrefs::Transaction action;  // one action, one commit
    PlayerDataMgr* player = Player();
    // 64-bit and clamped: a huge purse must not overflow the product.
    const std::int64_t lost = ZAL::Utils::TruncToInt64(static_cast<float>(player->Coin()) *
                                                       Singleton<GameSettingMgr>::Instance()->GetLoseCoinPercent());
    // The setting is used as a plain factor, not divided by 100: with 10 coins and 0.25 the
    // product 2.5 is truncated to 2, and 8 coins stay.
    player->SetCoin(player->Coin() - lost);
    Singleton<AnalysisMgr>::Instance()->OnLevelEnd(false, player->MapCtrl().CurentMap(), player->GearCtrl().ToJson());
    // Sent after the penalty, so a listener that reads the purse sees the reduced balance.
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAYER_DIED);
    engine::Ref<MainGameMgr> self(this);
    // The amount must travel as an int, because that is the type ShowFailedUI() asks the std::any
    // for. Beyond the int range the screen therefore gets the clamped number, while the purse lost
    // the full one.
    AddTimer(
        1.0f,
        [self](const std::any& data) {
            if (MainGameMgr* me = self.get()) me->ShowFailedUI(data);
        },
        ZAL::Utils::ClampToInt(lost));
}

void MainGameMgr::ShowFailedUI(const std::any& arg) {
    UIWindowManager* windows = Windows();
    if (!windows) return;
    // The pointer form of any_cast gives null, without throwing, unless the held type is exactly
    // int; the screen then gets 0.
    const int* lost = std::any_cast<int>(&arg);
    if (auto* failed = windows->ShowWindow<GameFailedUI>(Consts::UIGroup::GameFailedUI, Consts::UI::GameFailedUI))
        failed->Init(lost ? *lost : 0);
}

// Starts only the entrance: flag, popup and music. The boss itself is spawned by
// OnBossDebutUIFinish() or OnClickBossBtn().
void MainGameMgr::CreateBoss(const std::any&) {
    m_isBossState = true;
    // Follows the HoldForBoss() call made when the timer was started. The boss flag is set before
    // it, so IsInBossState() is already true for whatever this triggers.
    m_popups.BossArrived();
    if (MergeLayoutUI* layout = Board()) layout->VisibleBossDebutPopup(true);
    Singleton<ZAL::Audio::AudioManager>::Instance()->PlayBGM(Consts::Music::BOSS, true);
}

bool MainGameMgr::CheckShowOfflineReward() {
    auto* idle = Singleton<IdleMgr>::Instance();
    // A reward that was already checked, or one of 0, raises no screen, and Init() goes straight
    // to Play.
    if (idle->HasCheckOfflinReward() || idle->GetOfflineReward() == 0) return false;
    m_popups.Show({Consts::UI::OfflineRewardUI,
                   [this] {
                       ChangeToPauseState(Consts::UI::OfflineRewardUI);
                       auto* ui = Windows() ? Windows()->ShowWindow<OfflineRewardUI>(Consts::UIGroup::OfflineRewardUI,
                                                                                   Consts::UI::OfflineRewardUI)
                                            : nullptr;
                       if (!ui) {
                           // The pause was taken before the window was asked for. Without a window
                           // nothing would ever close and release it, so it is given back here and
                           // the popup is reported as not opened.
                           RecoverPauseState(Consts::UI::OfflineRewardUI);
                           return false;
                       }
                       ui->Init();
                       return true;
                   },
                   [] { return ShownWindow<OfflineRewardUI>(Consts::UI::OfflineRewardUI) != nullptr; }});
    // Show() reports nothing back, so the pause serves as the answer: the opener leaves it in
    // place only when the screen really opened. A queued screen has not run its opener yet and
    // gives false.
    return IsPausedBy(Consts::UI::OfflineRewardUI);
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnPlayetGetExp(const std::any& data) {
    const auto* exp = std::any_cast<OnPlayerGetExpData>(&data);
    // Only a gain that crosses a level goes on: level 4 to 5 does, 4 to 4 stops here.
    if (!exp || exp->BeforeLevel >= exp->CurrentLevel) return std::nullopt;
    Singleton<AnalysisMgr>::Instance()->OnPlayerLevelUP(exp->CurrentLevel);
    // Copied because exp points into the event's data, while the popup may open long after this
    // callback has returned. The analytics call above does not wait for it.
    const OnPlayerGetExpData levelUp = *exp;
    m_popups.Show({Consts::UI::PlayerLevelPopup,
                   [this, levelUp] {
                       MergeLayoutUI* layout = Board();
                       // Tested before the pause is taken, so this way out has no pause to give
                       // back.
                       if (!layout) return false;
                       ChangeToPauseState(Consts::UI::PlayerLevelPopup);
                       layout->ShowPlayerLevelUpUI(levelUp);
                       Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::PLAYER_LEVEL_UP, 1.0f);
                       return true;
                   },
                   [] {
                       // The level-up popup is part of the board window and has no window of its
                       // own to look up, so its component is asked instead.
                       MergeLayoutUI* layout = Board();
                       return layout && layout->m_playerLevelUpPopup &&
                              layout->m_playerLevelUpPopup->isActiveAndEnabled();
                   }});
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnPlayerUnlockNewMergeItem(const std::any& data) {
    const auto* key = std::any_cast<std::string>(&data);
    if (!key || key->empty()) return std::nullopt;
    // Kept by value for the opener, which can run after the event's string is gone.
    const std::string gear = *key;
    m_popups.Show({Consts::UI::NewItemPopup,
                   [this, gear] {
                       ChangeToPauseState(Consts::UI::NewItemPopup);
                       auto* popup = Windows() ? Windows()->ShowWindow<NewTierItemPopup>(Consts::UIGroup::NewItemPopup,
                                                                                       Consts::UI::NewItemPopup)
                                               : nullptr;
                       if (!popup) {
                           RecoverPauseState(Consts::UI::NewItemPopup);
                           return false;
                       }
                       popup->Init(gear);
                       return true;
                   },
                   [] { return ShownWindow<NewTierItemPopup>(Consts::UI::NewItemPopup) != nullptr; }});
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnPlayerHpChange(const std::any&) {
    // Counts only during Play, so a health change while the map is being set up, paused, won or
    // already lost cannot cause a loss.
    if (State() == GameState::Play && Player()->HP() <= 0) ChangeState(GameState::Failed);
    return std::nullopt;
}

// Decides whether a death ends the map: a boss's death wins it, the last ordinary death either
// wins it or brings on the boss, and other deaths change nothing.
std::optional<ZAL::Event::EventResult> MainGameMgr::OnMonsterGetDied(const std::any& data) {
    // Once the map is won, deaths that still come in must not finish it a second time.
    if (State() != GameState::Play) return std::nullopt;
    const auto* monster = std::any_cast<MonsterPtr>(&data);
    // Checked before the count of the living, so killing the boss wins even while other monsters
    // remain.
    if (monster && *monster && (*monster)->Type() == MonsterType::Boss) {
        ChangeState(GameState::Finish);
        return std::nullopt;
    }
    if (!Singleton<MonsterCreateMgr>::Instance()->IsAllMonsterDied()) return std::nullopt;
    if (!Maps()->GetBoss(Player()->MapCtrl().CurentMap()).empty()) {
        // Called before the 1.5 second wait and not in CreateBoss(), so the popups know of the
        // coming boss during the gap.
        m_popups.HoldForBoss();
        engine::Ref<MainGameMgr> self(this);
        AddTimer(1.5f, [self](const std::any& arg) {
            // The scene may have changed meanwhile.
            if (MainGameMgr* me = self.get()) me->CreateBoss(arg);
        });
    } else {
        ChangeState(GameState::Finish);
    }
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnClickBossBtn(const std::any&) {
    Singleton<MonsterCreateMgr>::Instance()->SpawnBoss();
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnBossDebutUIFinish(const std::any&) {
    Singleton<MonsterCreateMgr>::Instance()->SpawnBoss();
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnLoadScene(const std::any& data) {
    const auto* name = std::any_cast<std::string>(&data);
    // Other scenes leave the pools alone, as does a payload that is not a string.
    if (name && (*name == Consts::Scene::MainGame || *name == Consts::Scene::Init))
        Singleton<ZAL::Pool::PoolManager>::Instance()->RecoverAllPools();
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnClickRanomChest(const std::any& data) {
    const auto* item = std::any_cast<MergeItemPtr>(&data);
    // Two separate cases: the payload is not a MergeItemPtr at all, or it is one that points to
    // nothing.
    if (!item || !*item) return std::nullopt;
    if (m_popups.InTheWay()) {
        // Not over the boss countdown: the chest stays closed for a later tap.
        (*item)->IsChestVisible = true;
        // Stored and redrawn right away, so that the saved board and the visible one both have the
        // chest back.
        Singleton<MergeItemMgr>::Instance()->Save();
        if (MergeLayoutUI* layout = Board()) layout->UpdateUI();
        return std::nullopt;
    }
    // This screen does not go through the queue: it answers a tap, so it opens now or, by the test
    // above, not at all.
    ChangeToPauseState(Consts::UI::RandomItemDropUI);
    if (UIWindowManager* windows = Windows())
        if (auto* ui = windows->ShowWindow<RandomItemDropUI>(Consts::UIGroup::RandomItemDropUI, Consts::UI::RandomItemDropUI))
            ui->Init(*item, Singleton<RandomChestMgr>::Instance()->Get(), false);
    return std::nullopt;
}

std::optional<ZAL::Event::EventResult> MainGameMgr::OnTimeSpellFire(const std::any& data) {
    // The payload is the id of the spell to fire; one of another type is ignored.
    if (const auto* id = std::any_cast<std::string>(&data)) Singleton<SpellMgr>::Instance()->FireSpell(*id);
    return std::nullopt;
}
