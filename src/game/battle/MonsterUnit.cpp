/*
 * Drives one monster's body on the field, from the lane walk through the attacks to death. Init
 * binds the shared monster record and its model, StartAttack stores the target and starts the
 * walk, and arrival sets m_nextAtkTime, which lets Update begin hitting the player. Hits come in
 * as events; the handler expects HP to be lowered already and only chooses between the death and
 * the shake with a floating number. Death continues through a timer and a coroutine that park and
 * hide the unit. Init has to come before StartAttack, because StartMove does nothing without a
 * living monster.
 */
#include "game/battle/MonsterUnit.h"

#include <algorithm>
#include <string>

#include "data/MonsterMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/battle/OnMonsterGerHurt.h"
#include "game/core/GameSession.h"
#include "game/core/GameState.h"
#include "game/core/SpellModifiers.h"
#include "game/player/PlayerDataMgr.h"

using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

namespace {

// The floating damage number is a fresh text made like the template one.
engine::Text* CopyText(const engine::Text& source) {
    engine::GameObject* src = source.gameObject();
    engine::GameObject* go = engine::GameObject::CreateUI(src->name(), src->transform().parent());
    go->SetLayer(src->layer());
    if (auto* from = src->rectTransform()) {
        auto* to = go->rectTransform();
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->sizeDelta = from->sizeDelta;
        to->anchoredPosition = from->anchoredPosition;
    }
    go->transform().SetLocalScale(src->transform().localScale());
    go->transform().SetLocalPosition(src->transform().localPosition());
    auto* text = go->AddComponent<engine::Text>();
    text->text = source.text;
    text->fontSize = source.fontSize;
    text->fontStyle = source.fontStyle;
    text->alignment = source.alignment;
    text->horizontalOverflow = source.horizontalOverflow;
    text->lineSpacing = source.lineSpacing;
    text->supportRichText = source.supportRichText;
    text->color = source.color;
    // The number is decoration and must not take touches meant for what lies under it.
    text->raycastTarget = false;
    for (auto* shadow : src->GetComponents<engine::Shadow>()) {
        // An outline is also a shadow, so this list holds both kinds; the cast keeps an outline
        // from being copied as a plain shadow.
        engine::Shadow* copy = dynamic_cast<engine::Outline*>(shadow) ? go->AddComponent<engine::Outline>()
                                                                      : go->AddComponent<engine::Shadow>();
        copy->effectColor = shadow->effectColor;
        copy->effectDistance = shadow->effectDistance;
        copy->useGraphicAlpha = shadow->useGraphicAlpha;
    }
    return text;
}

// Also false when there is no session, so a unit outside a running map does not attack.
bool InPlay() {
    GameSession* game = GameSession::Instance();
    return game && game->State() == GameState::Play;
}

// Seconds from a killing hit to the unit leaving the field.
constexpr float kDeathAnimSeconds = 1.5f;
// The HP display of a fallen monster: shown, then faded out before the unit leaves.
constexpr float kHpFadeDelay = 0.4f;
// With the delay the display is gone 0.4 + 0.5 = 0.9 s after the kill, well before the unit leaves
// at 1.5 s.
constexpr float kHpFadeSeconds = 0.5f;
constexpr engine::Vec3 kParkedPosition{5000, 5000, 0};

constexpr float kNumberRiseSeconds = 0.6f;
// A number fades over the end of its rise, so that a trail of them thins out upward.
constexpr float kNumberFadeSeconds = 0.25f;
// Quick hits start their numbers on top of each other: the ones a newer number covers fade fast.
constexpr float kCoveredNumberFadeSeconds = 0.15f;

// A copy of the template number rising from restY; near the top of the field it rises less, so
// that it stays under what is drawn there (ceiling, a world y).
engine::Text* FloatDamage(const engine::Text& number, float restY, float ceiling, float changeHp) {
    engine::Text* copy = CopyText(number);
    copy->text = std::to_string(static_cast<int>(changeHp));
    engine::GameObject* go = copy->gameObject();
    go->SetActive(true);
    engine::Vec3 p = go->transform().localPosition();
    float highest = 1e9f;
    if (const auto* rt = go->rectTransform(); rt && go->transform().parent()) {
        const engine::Transform& parent = *go->transform().parent();
        const float scale = parent.lossyScale().y > 0 ? parent.lossyScale().y : 1.0f;
        // Turns the world ceiling into the parent's local space and takes off the part of the text
        // above its pivot. With ceiling 900, parent y 500, scale 2, height 60 and pivot 0.5 this
        // is 400 / 2 - 30 = 170.
        highest = (ceiling - parent.position().y) / scale - rt->sizeDelta.y * (1.0f - rt->pivot.y);
    }
    const float x = engine::Random::Range(-10.0f, 10.0f);
    const float from = std::min(restY, highest);
    // The end is never below the start. With highest 170, a rest of 100 rises to 170 at most,
    // while a rest of 200 starts at 170 and stays there.
    const float to = std::max(from, std::min(restY + engine::Random::Range(80.0f, 180.0f), highest));
    go->transform().SetLocalPosition({x, from, p.z});
    engine::Ref<engine::GameObject> handle(go);
    // The number destroys itself when the rise ends; the handle covers the case that it went
    // earlier, for example with its parent.
    engine::Tweens::LocalMoveY(go->transform(), to, kNumberRiseSeconds).OnComplete([handle] {
        if (handle) engine::Destroy(handle.get());
    });
    // The fade starts at 0.6 - 0.25 = 0.35 s, so it ends together with the rise.
    engine::FadeGraphic(*copy, 0.0f, kNumberFadeSeconds).SetDelay(kNumberRiseSeconds - kNumberFadeSeconds);
    return copy;
}

// The coins of a kill pop up where the unit stands (the table's value, before any coin spell).
void PopCoins(const Monster& monster, const engine::Transform& unit) {
    if (!monster.Data()) return;
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::COIN_ANIM_UNIT);
    if (!go) return;
    // The coins hang beside the unit, not under it, so they do not jump away when the unit is
    // parked.
    go->transform().SetParent(unit.parent(), false);
    go->SetActive(true);
    if (auto* coin = go->GetComponent<GetCoinAnimUnit>()) {
        coin->Play(monster.Data()->get_coin, unit.position(), true, nullptr);
    } else {
        engine::Log::Error("the coin pop-up template has no coin animation");
        engine::Destroy(go);
    }
}

// The "0" is read for a moment; then the bar goes with the falling body instead of hanging in
// the air until the unit leaves. The display is the bar's parent.
void FadeOutHpDisplay(engine::Image* bar) {
    if (!bar || !bar->transform().parent()) return;
    if (auto* group = bar->transform().parent()->gameObject()->GetComponent<engine::CanvasGroup>())
        engine::FadeGroup(*group, 0.0f, kHpFadeSeconds).SetDelay(kHpFadeDelay);
}

// Off the field, idle, then hidden; never destroyed during the map.
engine::Coroutine Park(engine::Ref<MonsterUnit> unit) {
    if (!unit) co_return;
    unit->transform().SetLocalPosition(kParkedPosition);
    if (BaseMonsterModel* model = unit->MonsterModel()) model->Idle();
    // The unit can be destroyed during this wait, which is why the handle is tested again
    // afterwards.
    co_await engine::WaitForSeconds{0.2f};
    if (unit) unit->gameObject()->SetActive(false);
}

}  // namespace

void MonsterUnit::Awake() {
    m_eventListener->ListenForEvent(EGameEventTypes::ON_MONSTER_GET_HURT,
                                    [this](const std::any& arg) { return OnMonsterGetHurt(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::ON_GAME_STATE_CHANGE,
                                    [this](const std::any& arg) { return OnGameStateChange(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::MONSTER_MOVE_ENABLE,
                                    [this](const std::any& arg) { return OnMonsterMoveEnable(arg); });
    m_eventListener->ListenForEvent(EGameEventTypes::MONSTER_MOVE_DISABLE,
                                    [this](const std::any& arg) { return OnMonsterMoveDisable(arg); });
    // The rest height is read once from the template number; the copies start from it and the
    // template itself is not moved.
    if (m_subHpTxt) m_initHpY = m_subHpTxt->transform().localPosition().y;
    m_walk.OnArrive([this] {
        if (BaseMonsterModel* model = MonsterModel()) model->Idle();
        // Setting the attack time to now makes the first hit fall in the next Update that runs in
        // Play, without waiting a full interval.
        m_nextAtkTime = engine::Time::time();
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_MONSTER_REACH_PLAYER_POS);
    });
}

void MonsterUnit::OnDestroy() {
    // The handlers hold a bare this, so they must be gone before the unit is.
    m_eventListener->Destroy();
    engine::Tweens::Kill(&transform());
}

BaseMonsterModel* MonsterUnit::MonsterModel() const { return m_monsterModel.get(); }

// Binds the unit to the monster registered under uuid, which must already be known to the manager.
// Until then m_uuid is -1, which matches no id, as ids count up from 0. A missing record or model
// is tolerated: the unit then shows no body, but its HP display is still filled.
void MonsterUnit::Init(int idx, int uuid, bool isBoss) {
    m_uuid = uuid;
    m_monster = ZAL::Singleton<MonsterCreateMgr>::Instance()->GetMonster(uuid);
    m_monsterModel.reset();
    if (m_monster && m_monster->Data()) {
        engine::GameObject* obj = ZAL::Singleton<MonsterMgr>::Instance()->GetMonsterObj(m_monster->Data()->key, isBoss);
        if (obj) {
            m_monsterModel = obj->GetComponent<BaseMonsterModel>();
            obj->transform().SetParent(&transform(), false);
            if (!m_monsterModel)
                engine::Log::Error("the monster template of \"{0}\" has no monster model", m_monster->Data()->key);
        }
    }
    if (BaseMonsterModel* model = m_monsterModel.get()) {
        // Leaves ten sorting orders for each unit: idx 0 gets 100 and idx 3 gets 130, so later
        // units draw over earlier ones.
        model->ChangeCanvasSortingLayer(idx * 10 + 100);
        PlaceHpDisplay();
        model->Run();
    }
    UpdateHp();
}

void MonsterUnit::PlaceHpDisplay() {
    BaseMonsterModel* model = m_monsterModel.get();
    if (!model || !m_hpBar || !m_hpBar->transform().parent()) return;
    engine::Transform* hpRoot = m_hpBar->transform().parent();
    engine::Transform* anchor = model->GetHpPos();
    if (!anchor) {
        engine::Log::Error("no set hp pos!!");
        // A model without an anchor gets the display at its own origin, so the bar is still on the
        // unit.
        anchor = &model->transform();
    }
    hpRoot->SetPosition(anchor->position());
    // The model came in after the display: its ears and caps would cover the number.
    hpRoot->SetAsLastSibling();
}

float MonsterUnit::HeadRoom() const {
    if (!m_hpBar || !m_hpBar->transform().parent()) return 0.0f;
    const auto* rt = m_hpBar->transform().parent()->gameObject()->rectTransform();
    if (!rt) return 0.0f;
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 1 is the top left one, so this is the top edge of the display measured from the
    // unit's origin. Both are world values, so the result depends on the current scale.
    return corners[1].y - transform().position().y;
}

void MonsterUnit::StartAttack(engine::Vec3 initPos, engine::Vec3 targetPos) {
    transform().SetPosition(initPos);
    // Kept because the walk can be stopped and started again later by StartMove, which takes no
    // target of its own.
    m_moveTargetPos = targetPos;
    StartMove();
}

void MonsterUnit::StartMove() {
    // A dead monster stays where it fell (a parked unit must not walk back in).
    if (!m_monster || !m_monster->IsAlive()) return;
    float speedScale = SpellModifiers::Instance()->MonsterSpeedScale();
    // The table's speed is used as a length of time: 10 with a scale of 1.5 gives a duration of
    // 15. Without table data it is 0.
    float duration = (m_monster->Data() ? m_monster->Data()->speed : 0.0f) * speedScale;
    m_walk.Start(transform(), m_moveTargetPos, duration);
}

void MonsterUnit::MoveToTarget() {
    m_walk.Finish(transform(), m_moveTargetPos);
    // The handle is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda at the end of the statement.
    StartCoroutine([](engine::Ref<MonsterUnit> self) -> engine::Coroutine {
        co_await engine::WaitForSeconds{0.1f};
        if (!self) co_return;
        if (BaseMonsterModel* model = self->MonsterModel()) model->Idle();
        self->m_nextAtkTime = engine::Time::time();
    }(engine::Ref<MonsterUnit>(this)));
}

void MonsterUnit::EnableMove(bool isEnable) {
    if (isEnable) StartMove();
    else m_walk.Stop();
}

void MonsterUnit::Update() {
    // -1 means the monster has not reached the player yet; the exact comparison works because the
    // value is only ever assigned, not computed.
    if (!InPlay() || m_nextAtkTime == -1.0f || !m_monster || !m_monster->IsAlive()) return;
    float now = engine::Time::time();
    if (now < m_nextAtkTime) return;
    // Counted from now, not from the missed deadline, so a pause does not cause a burst of hits.
    // With an interval of 2, a hit due at 10 but held until 15 is followed by one at 17.
    m_nextAtkTime = now + (m_monster->Data() ? m_monster->Data()->atk_time : 0.0f);
    AttackPlayer();
    if (BaseMonsterModel* model = MonsterModel()) model->Attack();
    m_atkCount += 1;
    PlayAttackSound();
}

void MonsterUnit::AttackPlayer() {
    if (!m_monster) return;
    ZAL::Singleton<PlayerDataMgr>::Instance()->Attack(m_monster->GetAtk());
}

void MonsterUnit::PlayAttackSound() {
    if (!m_monster || !m_monster->Data()) return;
    // The count was raised before this call, so the first attack is number 1 and takes the second
    // sound; after that the two alternate.
    const std::string& soundKey =
        m_atkCount % 2 == 0 ? Consts::Sound::MONSTER_ATK_SWIPE_1 : Consts::Sound::MONSTER_ATK_SWIPE_2;
    std::string sound = ZAL::Singleton<MonsterMgr>::Instance()->GetMonsterSound(m_monster->Data()->key, soundKey);
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(sound, 1.0f);
}

std::optional<EventResult> MonsterUnit::OnMonsterGetHurt(const std::any& arg) {
    const auto* hurt = std::any_cast<OnMonsterGerHurt>(&arg);
    // The event reaches every listening unit, so each one picks out its own id here.
    if (!hurt || hurt->UUid != m_uuid || !m_monster) return std::nullopt;
    BaseMonsterModel* model = MonsterModel();
    // HP is only read here; AtkValue serves the floating number alone. A killing hit therefore
    // shows no number, just the fall, the coins and the emptied bar.
    if (m_monster->HP() <= 0) {
        m_walk.Stop();
        if (model) model->Died();
        engine::Ref<MonsterUnit> self(this);
        // The timer belongs to the manager and may fire after the unit is destroyed, so it holds a
        // handle and not this.
        ZAL::Singleton<ZAL::Timer::TimerManager>::Instance()->Add(kDeathAnimSeconds, [self](const std::any&) {
            if (self) self->MonsterDiedAnimFinish();
        });
        PopCoins(*m_monster, transform());
        FadeOutHpDisplay(m_hpBar);
    } else {
        if (model) {
            // Finishes a shake that is still running, so that the next one starts from the resting
            // place and quick hits do not push the model off its spot.
            engine::Tweens::Complete(&model->transform());
            engine::Tweens::ShakePosition(model->transform(), 0.4f, {50, 50, 0}, 40, 90, true);
        }
        // The sign is turned so the number reads as a loss: 12.7 damage shows "-12", the fraction
        // being cut.
        PlayHpAnim(-hurt->AtkValue);
    }
    UpdateHp();
    return std::nullopt;
}

std::optional<EventResult> MonsterUnit::OnGameStateChange(const std::any& arg) {
    // Only a lost map stops the walk here; attacks need no handling because Update checks for Play
    // itself.
    if (const auto* state = std::any_cast<GameState>(&arg); state && *state == GameState::Failed) m_walk.Stop();
    return std::nullopt;
}

std::optional<EventResult> MonsterUnit::OnMonsterMoveEnable(const std::any&) {
    StartMove();
    return std::nullopt;
}

std::optional<EventResult> MonsterUnit::OnMonsterMoveDisable(const std::any&) {
    m_walk.Stop();
    return std::nullopt;
}

void MonsterUnit::PlayHpAnim(float changeHp) {
    if (!m_subHpTxt) return;
    // Numbers that ended their rise have destroyed themselves and left empty handles, which must
    // go before the loop dereferences the rest.
    std::erase_if(m_floatingNumbers, [](const engine::Ref<engine::Text>& n) { return !n; });
    for (auto& older : m_floatingNumbers) {
        // Aimed at the text, to replace its delayed fade with a quick one; the rise was started on
        // the transform and still removes the number at its end.
        engine::Tweens::Kill(older.get());
        engine::FadeGraphic(*older, 0.0f, kCoveredNumberFadeSeconds);
    }
    m_floatingNumbers.emplace_back(FloatDamage(*m_subHpTxt, m_initHpY, m_numberCeiling, changeHp));
}

void MonsterUnit::UpdateHp() {
    float hp = m_monster ? m_monster->HP() : 0.0f;
    float maxHp = m_monster ? m_monster->MaxHP() : 0.0f;
    if (m_hpBar) m_hpBar->fillAmount = maxHp > 0 ? hp / maxHp : 0.0f;
    // A living monster never reads "0": 0.4 left shows as 1, 37.9 as 37. The bar keeps the exact
    // share, such as 30 of 120 as 0.25.
    if (m_hpTxt) m_hpTxt->text = hp <= 0 ? "0" : std::to_string(std::max(1, static_cast<int>(hp)));
}

void MonsterUnit::MonsterDiedAnimFinish() { StartCoroutine(Park(engine::Ref<MonsterUnit>(this))); }
