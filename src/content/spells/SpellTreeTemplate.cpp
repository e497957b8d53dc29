// The spell book: the tree of every spell of the table in a scroll view, the connecting lines of
// their prerequisites, the four equipped slots, the scroll and coin counters and the back button.
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "content/spells/SpellTemplates.h"
#include "content/spells/SpellUiParts.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "framework/audio/ClickButtonSound.h"
#include "framework/core/Singleton.h"
#include "game/screens/SpellTreeLine.h"
#include "game/screens/SpellTreeSlotUnit.h"
#include "game/screens/SpellTreeUI.h"
#include "game/screens/SpellTreeUnit.h"
#include "game/spells/SpellMgr.h"

namespace content::spells {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace kit = content::ui;

constexpr Vec2 kTreeViewSize{900, 1170};
constexpr Vec2 kNodeSize{190, 228};

SpellTreeUnit* BuildNode(GameObject* parent, const std::string& name, const std::string& key, Vec2 at) {
    GameObject* root = kit::Rect(name, parent, at, kNodeSize);
    // Hung from above its top edge: the lesson points its finger well below the node's pivot,
    // which puts it on the icon's corner (the node's look and taps stay where they were).
    constexpr float kPivotY = 1.18f;
    root->rectTransform()->pivot = {0.5f, kPivotY};
    root->rectTransform()->anchoredPosition = {at.x, at.y + kNodeSize.y * (kPivotY - 0.5f)};
    // The whole node takes the tap that opens the pop-up.
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    auto* tap = root->AddComponent<engine::Button>();
    tap->targetGraphic = hit;
    tap->pressedScale = 0.96f;
    root->AddComponent<ZAL::Audio::ClickButtonSound>();

    auto* unit = root->AddComponent<SpellTreeUnit>();
    unit->m_spellId = key;
    unit->m_basePannel = kit::Img("BasePanel", root, kit::kUI, "SpellPanelActive", {0, 14}, {150, 180});
    unit->m_shinyEffect = unit->m_basePannel->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Shine);
    unit->m_basePannel->shineWidth = 0.3f;
    unit->m_unlockFrame = kit::Img("UnlockFrame", root, kit::kUI, "SpellUnlockFrameActive", {0, 39}, {156, 156});
    unit->m_iconFrame = kit::Img("IconFrame", root, kit::kUI, "SpellIconFrame", {0, 39}, {120, 120});
    unit->m_icon = kit::Img("Icon", root, kit::kUI, "White", {0, 39}, {98, 98});

    // Wider than the node: the longest name fits on one line and stays on its plate.
    engine::Image* plate = kit::Img("NamePlate", root, kit::kUI, "PanelDark", {0, -88}, {236, 54}, true);
    unit->m_textBoxGray = plate->gameObject()->AddComponent<engine::UIEffect>(engine::UIEffectMode::Grayscale);
    kit::TextStyle nameStyle;
    // One size for every name: a long one takes two lines instead of a smaller font.
    nameStyle.size = 21;
    nameStyle.outlineWidth = 2.0f;
    nameStyle.minScale = 1.0f;
    unit->m_spellName = kit::Label("Name", plate->gameObject(), "", {0, 0}, {222, 48}, nameStyle);
    unit->m_spellName->lineSpacing = 0.9f;

    // Locked: a padlock on the panel's foot.
    unit->m_lockedPannelRoot = kit::Rect("LockedPanel", root, {0, 0}, kNodeSize);
    kit::Img("Lock", unit->m_lockedPannelRoot, kit::kUI, "IconLock", {0, -46}, {50, 50});

    // Ready: a badge that says it can be learnt, and what the player is short of.
    unit->m_readyToUnlockPannelRoot = kit::Rect("ReadyPanel", root, {0, 0}, kNodeSize);
    kit::Img("Learnable", unit->m_readyToUnlockPannelRoot, kit::kUI, "IconPlus", {62, 84}, {50, 50});
    unit->m_noScrollIcon = MissingMarker(unit->m_readyToUnlockPannelRoot, "NoScroll", "IconScroll", {-34, -46});
    unit->m_noCoinIcon = MissingMarker(unit->m_readyToUnlockPannelRoot, "NoCoin", "IconCoin", {34, -46});

    // Owned: the level line and, for active spells, the equip toggle.
    unit->m_unlockedPannelRoot = kit::Rect("UnlockedPanel", root, {0, 0}, kNodeSize);
    kit::TextStyle levelStyle;
    levelStyle.size = 19;
    levelStyle.color = kit::kGold;
    levelStyle.outlineWidth = 2.0f;
    // Two lines between the icon's frame and the name plate, on a plate of their own over the
    // frames' lower edges, which would otherwise run through the letters.
    engine::Image* levelPlate =
        kit::Img("LevelPlate", unit->m_unlockedPannelRoot, kit::kUI, "PanelDark", {0, -38}, {112, 44}, true);
    unit->m_levelTxt = kit::Label("Level", levelPlate->gameObject(), "", {0, 0}, {104, 40}, levelStyle);
    unit->m_levelTxt->lineSpacing = 0.82f;
    engine::Button* toggle = kit::Btn("EquipToggle", unit->m_unlockedPannelRoot, kit::kUI, "SpellUnEquip", {62, 82},
                                      {56, 56});
    unit->m_equipImg = toggle->gameObject()->GetComponent<engine::Image>();
    engine::Ref<SpellTreeUnit> self(unit);
    toggle->onClick.AddListener([self] {
        if (self) self->OnClickActive();
    });
    tap->onClick.AddListener([self] {
        if (self) self->OnTap();
    });

    unit->m_activeSpellPannel = UiSprite("SpellPanelActive");
    unit->m_passiveSpellPannel = UiSprite("SpellPanelPassive");
    unit->m_equipSprite = UiSprite("SpellEquip");
    unit->m_unEquipSprite = UiSprite("SpellUnEquip");
    unit->m_activeSpellUnlockFrame = UiSprite("SpellUnlockFrameActive");
    unit->m_passiveSpellUnlockFrame = UiSprite("SpellUnlockFramePassive");
    return unit;
}

SpellTreeLine* BuildLine(GameObject* parent, const std::string& name, Vec2 from, Vec2 to,
                         std::vector<std::string> unlockSpellIds) {
    const Vec2 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::Image* img = kit::Img(name, parent, kit::kUI, "SpellTreeLine", mid, {length, 16}, true);
    img->transform().SetLocalRotation(std::atan2(dy, dx) * 57.29578f);
    auto* line = img->gameObject()->AddComponent<SpellTreeLine>();
    line->m_unlockSpellIds = std::move(unlockSpellIds);
    line->m_normalColor = {0.42f, 0.36f, 0.50f, 1.0f};
    return line;
}

SpellTreeSlotUnit* BuildSlot(GameObject* parent, int index, Vec2 at) {
    engine::Button* back = kit::Btn(fmt::format("Slot{0}", index + 1), parent, kit::kUI, "SpellSlotEmpty", at, {150, 150});
    GameObject* root = back->gameObject();
    auto* slot = root->AddComponent<SpellTreeSlotUnit>();
    slot->m_icon = kit::Img("Icon", root, kit::kUI, "White", {0, 0}, {112, 112});
    engine::Button* toggle = kit::Btn("EquipToggle", root, kit::kUI, "SpellUnEquip", {48, 48}, {52, 52});
    slot->m_isActiveIcon = toggle->gameObject()->GetComponent<engine::Image>();
    slot->m_equipIcon = UiSprite("SpellEquip");
    slot->m_unEquipIcon = UiSprite("SpellUnEquip");
    engine::Ref<SpellTreeSlotUnit> self(slot);
    back->onClick.AddListener([self] {
        if (self) self->OnTap();
    });
    toggle->onClick.AddListener([self] {
        if (self) self->OnClickActive();
    });
    return slot;
}

}  // namespace

std::string SpellUnitName(int index) { return fmt::format("SpellUnit{0}", index); }

GameObject* BuildSpellTreeUI() {
    GameObject* root = kit::Rect("SpellTreeUI", static_cast<engine::Transform*>(nullptr), {0, 0}, {1080, 1920});
    kit::Dimmer(root);
    auto* window = root->AddComponent<SpellTreeUI>();

    GameObject* panel = kit::Rect("WinBg", root, {0, 0}, {1040, 1840});
    window->m_mainWinGroup = panel->AddComponent<engine::CanvasGroup>();
    kit::Img("Frame", panel, kit::kUI, "PanelWindow", {0, 0}, {1040, 1840}, true);
    kit::Img("Header", panel, kit::kUI, "PanelHeader", {0, 866}, {560, 140});
    kit::TextStyle title;
    title.size = 62;
    title.color = kit::kCream;
    title.outline = kit::kBrown;
    title.outlineWidth = 4.0f;
    kit::Label("Title", panel, "Spell Book", {0, 872}, {520, 100}, title);

    // Counters.
    window->m_scrollNumTxt = CounterPill(panel, "ScrollCounter", "IconScroll", {-230, 744});
    window->m_coinNumTxt = CounterPill(panel, "CoinCounter", "IconCoin", {230, 744});

    // The tree.
    engine::Image* view = kit::Img("TreeView", panel, kit::kUI, "PanelDark", {0, 105}, kTreeViewSize, true, true);
    view->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = kit::Rect("Content", view->gameObject(), {0, 0}, {kTreeViewSize.x, kTreeViewSize.y});
    kit::Anchor(content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0});
    scroll->content = content;
    scroll->viewport = view->gameObject();
    GameObject* lineLayer = kit::Rect("Lines", content, {0, 0}, {0, 0});
    kit::Stretch(lineLayer);
    GameObject* nodeLayer = kit::Rect("Nodes", content, {0, 0}, {0, 0});
    kit::Stretch(nodeLayer);

    std::vector<std::pair<std::string, std::vector<std::string>>> spells;
    for (const auto& data : ZAL::Singleton<SpellMgr>::Instance()->GetAllData())
        spells.emplace_back(data->key, data->UnlockSpells);
    const auto layout = LayoutSpellTree(spells);
    std::map<std::string, Vec2> where;
    float bottom = kTreeViewSize.y;
    // The content's own frame: x from its centre, y down from its top edge.
    auto local = [&](Vec2 p) { return Vec2{p.x, kTreeViewSize.y * 0.5f - p.y}; };
    for (const auto& slot : layout) {
        where[slot.key] = local(slot.position);
        bottom = std::max(bottom, slot.position.y + kNodeSize.y * 0.5f + 20.0f);
    }
    content->rectTransform()->sizeDelta = {kTreeViewSize.x, bottom};
    // Node and line positions were taken against the view's height; a taller content grows downwards.
    const float shift = (bottom - kTreeViewSize.y) * 0.5f;
    for (auto& [key, p] : where) p.y += shift;

    int lineIndex = 0;
    for (const auto& [key, prerequisites] : spells)
        for (const auto& pre : prerequisites)
            if (where.count(pre))
                window->m_lines.push_back(
                    BuildLine(lineLayer, fmt::format("Line{0}", lineIndex++), where[pre], where[key], {key}));
    for (size_t i = 0; i < layout.size(); ++i)
        window->m_nodeUnits.push_back(
            BuildNode(nodeLayer, SpellUnitName(static_cast<int>(i)), layout[i].key, where[layout[i].key]));

    // The equipped spells.
    kit::TextStyle caption;
    caption.size = 40;
    caption.color = kit::kBrown;
    caption.outline = engine::Color::Clear();
    // Clear of the bar below, which would hide its descenders.
    kit::Label("SlotsCaption", panel, "Equipped Spells", {0, -527}, {700, 52}, caption);
    engine::Image* slotsBar = kit::Img("SlotsBar", panel, kit::kUI, "PanelInner", {0, -650}, {820, 190}, true);
    auto* slotRow = slotsBar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    slotRow->spacing = 50;
    slotRow->childAlignment = engine::TextAnchor::MiddleCenter;
    for (int i = 0; i < 4; ++i)
        window->m_slots.push_back(BuildSlot(slotsBar->gameObject(), i, {0, 0}));

    engine::Button* back = kit::Btn(kBackBtn, panel, kit::kUI, "ButtonOrange", {0, -815}, {340, 116}, true);
    kit::TextStyle label;
    label.size = 48;
    kit::Label("Label", back->gameObject(), "Back", {0, 4}, {300, 100}, label);
    engine::Ref<SpellTreeUI> self(window);
    back->onClick.AddListener([self] {
        if (self) self->CloseUI();
    });
    return root;
}

}  // namespace content::spells
