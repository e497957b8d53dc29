/*
 * Builds the start-up screen in code: the fade overlay, a canvas with splash, logo and loading
 * bar, the hidden privacy popup and the download helper. InitMgr is made last and is handed the
 * bar's fill and the popup, so both must exist before it. The popup's buttons hold no logic of
 * their own and pass their taps to PrivacyPopup. The overlay is the one part that a second build
 * of the scene leaves as it is.
 */
#include "content/scenes/Scenes.h"
#include "content/ui/UiKit.h"
#include "data/GoogleSpreadsheetDownloadHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingTransitionMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/PrivacyPopup.h"

namespace content {

namespace {

using engine::GameObject;
using namespace content::ui;

// The pages the privacy popup links to.
constexpr const char* kPrivacyUrl = "https://brimwick.game/privacy";
constexpr const char* kTermsUrl = "https://brimwick.game/terms";

// Builds the popup across the whole canvas and returns it switched off, so it stays out of sight
// until something activates it. The returned pointer is what the scene passes to InitMgr.
PrivacyPopup* BuildPrivacyPopup(GameObject* canvas) {
    GameObject* root = Rect("PrivacyPopup", canvas, {0, 0}, {0, 0});
    Stretch(root);
    auto* popup = root->AddComponent<PrivacyPopup>();
    popup->m_privacyUrl = kPrivacyUrl;
    popup->m_termsUrl = kTermsUrl;
    Dimmer(root);
    GameObject* panel = Img("Panel", root, kUI, "PrivacyPanel", {0, 0}, {900, 1000}, true)->gameObject();
    // The group sits on the panel, not on the root, so what is done to m_winRoot covers the panel
    // with its texts and buttons and leaves the root around it alone.
    popup->m_winRoot = panel->AddComponent<engine::CanvasGroup>();
    Img("Icon", panel, kUI, "IconPrivacy", {0, 360}, {150, 150});
    Label("Title", panel, "Your privacy", {0, 230}, {780, 90}, Style(60, kInk, engine::Color::Clear()));
    TextStyle body = Style(38, kBrown, engine::Color::Clear());
    body.bold = false;
    Label("Body", panel,
          "Brimwick keeps your progress on this device and counts anonymous play statistics to make "
          "the game better. Please read and accept our privacy policy and terms of service to play.",
          {0, 40}, {760, 300}, body);
    // The three handlers hold this reference and test it before calling, so a tap that finds no
    // popup behind it does nothing.
    engine::Ref<PrivacyPopup> p(popup);
    engine::Button* privacy = Btn("PrivacyBtn", panel, kUI, "ButtonBlue", {-200, -200}, {340, 110}, true, [p] {
        if (p) p->OnClickPrivacyLink();
    });
    Label("Txt", privacy->gameObject(), "Privacy Policy", {0, 4}, {320, 80}, Style(30));
    engine::Button* terms = Btn("TermsBtn", panel, kUI, "ButtonBlue", {200, -200}, {340, 110}, true, [p] {
        if (p) p->OnClickTerms();
    });
    Label("Txt", terms->gameObject(), "Terms of Service", {0, 4}, {320, 80}, Style(30));
    engine::Button* accept = Btn("AcceptBtn", panel, kUI, "ButtonGreen", {0, -360}, {480, 140}, true, [p] {
        if (p) p->OnClickAccept();
    });
    Label("Txt", accept->gameObject(), "Accept", {0, 4}, {440, 110}, Style(56));
    root->SetActive(false);
    return popup;
}

void BuildTransition() {
    // Kept across scene loads: built by the first start-up scene only.
    if (LoadingTransitionMgr::Instance()) return;
    GameObject* root = GameObject::CreateUI("LoadingTransition");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Far above the start-up canvas, which keeps its default order, so that the fade covers it.
    canvas->sortingOrder = 1000;
    GameObject* overlay = Rect("Overlay", root, {0, 0}, {0, 0});
    Stretch(overlay);
    auto* bg = overlay->AddComponent<engine::Image>();
    bg->color = engine::Color::Clear();
    auto* mgr = root->AddComponent<LoadingTransitionMgr>();
    mgr->m_bg = bg;
    mgr->m_uiRoot = overlay;
    // Just the overlay is switched off. The manager sits on the root, which stays active, and can
    // switch the overlay on through m_uiRoot.
    overlay->SetActive(false);
}

}  // namespace

void BuildInitScene() {
    BuildTransition();
    GameObject* canvas = GameObject::CreateUI("InitCanvas");
    canvas->AddComponent<engine::Canvas>();
    Stretch(Img("Splash", canvas, kUI, "SplashBg", {0, 0}, {1080, 1920})->gameObject());
    Img("Logo", canvas, kUI, "Logo", {0, 420}, {860, 300});
    Img("BarBg", canvas, kUI, "LoadingBarBg", {0, -640}, {760, 80}, true);
    engine::Image* fill = Img("BarFill", canvas, kUI, "LoadingBarFill", {0, -640}, {728, 52});
    // The bar grows by uncovering the picture from the left, not by resizing it: a fillAmount of
    // 0.5 shows the left 364 of its 728 units. The fill is 32 units narrower and 28 lower than its
    // background, which leaves an even rim around it.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginLeft;
    fill->fillAmount = 0;
    Label("Loading", canvas, "Loading…", {0, -560}, {600, 70}, Style(42));

    GameObject* download = GameObject::Create("GoogleSpreadsheetDownloadHelper");
    download->AddComponent<ZAL::Database::GoogleSpreadsheetDownloadHelper>();
    PrivacyPopup* privacy = BuildPrivacyPopup(canvas);

    auto* init = GameObject::Create("InitMgr")->AddComponent<InitMgr>();
    init->m_loadingBar = fill;
    init->m_privacyPopup = privacy;
}

}  // namespace content
