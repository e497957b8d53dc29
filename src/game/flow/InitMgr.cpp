/*
 * Runs the start-up as a chain of callbacks ending in a per-frame check. Awake passes through the
 * SDK to the privacy gate; the gate, or the later accept event, calls StartDownloadData, which
 * leads to FinishInitDownload with or without a download. That sets up the managers and raises
 * m_readyToLoad, and Update then loads the main scene once an advertisement is ready or the wait
 * is over. The counters behind the loading bar are shared by the download callbacks and Update.
 */
#include "game/flow/InitMgr.h"

#include "data/DatabaseManager.h"
#include "data/GameSettingMgr.h"
#include "data/GoogleSpreadsheetDownloadHelper.h"
#include "data/MapDataMgr.h"
#include "data/MonsterMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/platform/SocialSdk.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/pool/PoolManager.h"
#include "framework/vibration/VibrationService.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/flow/PrivacyPopup.h"
#include "game/merge/ItemMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/spells/SpellMgr.h"
#include "services/AdvertiseMgr.h"
#include "services/AnalysisMgr.h"
#include "services/LocalNotificationMgr.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventResult;

InitMgr::InitMgr() : eventListener(std::make_unique<ZAL::Event::EventListener>()) {}
InitMgr::~InitMgr() = default;

void InitMgr::Awake() {
    if (m_reporterObj) m_reporterObj->SetActive(false);
    // With the download disabled, StartDownloadData takes its short path unless something enables
    // it again before then.
    if (auto* download = ZAL::Database::GoogleSpreadsheetDownloadHelper::Instance())
        download->SetEnableDownload(false);
    // The SDK may answer after this component is gone, so the gate holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<InitMgr> self(this);
    auto gate = [self] {
        if (InitMgr* me = self.get())
            if (!me->OpenPrivacyPopup()) me->StartDownloadData();
    };
    auto& sdk = engine::SocialSdk::Get();
    if (!sdk.IsInitialized())
        sdk.Init(gate);
    else
        gate();
    // Acceptance resumes the chain where the gate stopped: OpenPrivacyPopup returned true, so
    // StartDownloadData has not run yet.
    eventListener->ListenForEvent(EGameEventTypes::ON_CLICK_PRIVACY_ACCEPT,
                                  [this](const std::any&) -> std::optional<EventResult> {
                                      if (m_privacyPopup) m_privacyPopup->gameObject()->SetActive(false);
                                      StartDownloadData();
                                      return std::nullopt;
                                  });
}

// The callbacks registered on the listener capture this, so they must not outlive the component.
void InitMgr::OnDestroy() { eventListener->Destroy(); }

// True means that start-up now waits for the player. A stored acceptance, or a scene without the
// popup, gives false and the caller goes straight on.
bool InitMgr::OpenPrivacyPopup() {
    if (engine::PlayerPrefs::GetInt(Consts::Common::PRIVACY_POPUP_KEY, 0) != 0) return false;
    if (!m_privacyPopup) return false;
    m_privacyPopup->gameObject()->SetActive(true);
    m_privacyPopup->Init();
    return true;
}

void InitMgr::StartDownloadData() {
    // Starts the advertisement clock; the initial -1 means not running, and Update adds time only
    // from 0 up.
    m_currentAdReadyTime = 0;
    Singleton<AdvertiseMgr>::Instance()->Init();
    auto* download = ZAL::Database::GoogleSpreadsheetDownloadHelper::Instance();
    if (download && download->EnableDownload()) {
        // Each downloaded table raises the count that the bar eases towards, out of DownloadCount.
        eventListener->ListenForEvent(EGameEventTypes::ON_CSV_DOWNLOADED,
                                      [this](const std::any&) -> std::optional<EventResult> {
                                          ++m_currentLoadingCount;
                                          return std::nullopt;
                                      });
        m_currentLoadingCount = 0;
        m_maxLoaingCount = download->DownloadCount();
        UpdateLoadingBar();
        download->StartDownloading([this](bool ok) { FinishInitDownload(ok); });
        return;
    }
    // With nothing to download, one step of one counts as done. The false passed below is not
    // treated as a failure, because FinishInitDownload looks at it only while downloads are
    // enabled.
    m_maxLoaingCount = 1;
    m_currentLoadingCount = 1;
    UpdateLoadingBar();
    FinishInitDownload(false);
}

void InitMgr::FinishInitDownload(bool downloaded) {
    // Downloaded tables are outside text: a failed download or a set that fails the table check
    // would leave the game without playable tables, so the shipped ones are used instead.
    auto* download = ZAL::Database::GoogleSpreadsheetDownloadHelper::Instance();
    if (download && download->EnableDownload()) {
        std::vector<std::string> problems;
        if (downloaded) problems = download->CheckConvertedTables();
        for (const auto& p : problems) engine::Log::Error(p);
        if (!downloaded || !problems.empty()) {
            engine::Log::Error("The downloaded tables cannot be used ({0}); the shipped tables are used instead",
                               downloaded ? fmt::format("{0} problem(s)", problems.size()) : "the download failed");
            // Must be settled before InitializeManagers below, which starts with the database.
            download->SetEnableDownload(false);
        }
    }
    InitializeManagers();
    // Raised last, because Update may leave for the main scene as soon as it sees this.
    m_readyToLoad = true;
}

// The order matters: the database comes first because the managers after it work from its tables,
// and the tutorial hook, skipped when unset, follows the game settings.
void InitMgr::InitializeManagers() {
    Singleton<ZAL::Database::DatabaseManager>::Instance()->Initialize();
    Singleton<ZAL::Audio::AudioManager>::Instance()->Init();
    Singleton<SpellMgr>::Instance()->Init();
    Singleton<MergeItemMgr>::Instance()->Init();
    Singleton<MonsterMgr>::Instance()->Init();
    Singleton<MonsterCreateMgr>::Instance()->Init();
    Singleton<MapDataMgr>::Instance()->Init();
    Singleton<PlayerDataMgr>::Instance()->Init();
    Singleton<GameSettingMgr>::Instance()->Init();
    if (InitTutorial) InitTutorial();
    Singleton<AnalysisMgr>::Instance()->Init();
    Singleton<IdleMgr>::Instance()->Init();
    Singleton<LocalNotificationMgr>::Instance()->Init();
    Singleton<ItemMgr>::Instance();
    // Ready for haptics, although no screen asks for them yet.
    Singleton<ZAL::VibrationService>::Instance();
    auto* pools = Singleton<ZAL::Pool::PoolManager>::Instance();
    for (const std::string* path : {&Consts::Resource::STAFF_WEAPON_EFFECT, &Consts::Resource::ORB_WEAPON_EFFECT,
                                    &Consts::Resource::STAFF_HIT_EFFECT, &Consts::Resource::ORB_HIT_EFFECT})
        pools->InitPool(*path, 3);
}

// The eased count as a share of the total, so 2.5 of 10 gives 0.25. A total of 0 gives 0 instead
// of a division by zero; UpdateLoadingBar does the clamping.
float InitMgr::LoadingFill() const {
    return m_maxLoaingCount > 0 ? m_currentLoadingNum / static_cast<float>(m_maxLoaingCount) : 0.0f;
}

void InitMgr::UpdateLoadingBar() {
    if (m_loadingBar) m_loadingBar->fillAmount = engine::Clamp01(LoadingFill());
}

void InitMgr::Update() {
    float dt = engine::Time::deltaTime();
    // Closes a dt-sized share of the remaining gap: at 0.02 s a frame, 0 towards 1 goes to 0.02,
    // then 0.0396. It only creeps up on the target, which is why the bar is set to full before the
    // scene loads.
    m_currentLoadingNum = engine::Lerp(m_currentLoadingNum, static_cast<float>(m_currentLoadingCount), dt);
    UpdateLoadingBar();
    if (m_currentAdReadyTime >= 0) m_currentAdReadyTime += dt;
    // The clock has run since StartDownloadData, so download time counts towards the wait: after a
    // 3 s download the default 2 s are already over.
    if (m_readyToLoad && (m_currentAdReadyTime >= m_adReadyTimeout || Singleton<AdvertiseMgr>::Instance()->IsReady())) {
        m_currentLoadingNum = static_cast<float>(m_maxLoaingCount);
        UpdateLoadingBar();
        // Cleared so that later frames do not ask for the scene again.
        m_readyToLoad = false;
        Singleton<LoadSceneMgr>::Instance()->Load(Consts::Scene::MainGame);
    }
}
