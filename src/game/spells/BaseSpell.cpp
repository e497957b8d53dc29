/*
 * Supplies what the concrete spells share: making effect objects, finding where on the battlefield
 * they belong, and reading numeric arguments. The three root getters go through OpenBattlefield,
 * so they turn null together when the stage is not showing. CreateSpellEffect accepts such a null
 * parent, which lets spells fire without checking the screen first.
 */
#include "game/spells/BaseSpell.h"

#include "data/TextParse.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "game/spells/SpellStage.h"

namespace {

// The battlefield while its screen is open; effects fired elsewhere (a passive spell bought in
// the spell book over a hidden board) are made but not placed.
SpellStage* OpenBattlefield() {
    // Checks that the window is loaded before fetching it, then that its stage is shown; a loaded
    // but hidden board counts as closed.
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return nullptr;
    auto* layout = windows->GetWindowById<SpellStage>(Consts::UI::MergeLayoutUI);
    return layout && layout->StageShown() ? layout : nullptr;
}

}  // namespace

// Can return null when nothing was instantiated, so callers test the result before using its
// transform.
engine::GameObject* BaseSpell::CreateSpellEffect(const std::string& effectName, engine::Transform* parent) {
    engine::GameObject* go = engine::Resources::Instantiate(fmt::format(fmt::runtime(Consts::Resource::SPELL_EFFECT), effectName));
    if (go && parent) go->transform().SetParent(parent, false);
    return go;
}

engine::GameObject* BaseSpell::PlayCommonEffect(const std::string& effectRes, bool isMageEffectRoot) {
    return CreateSpellEffect(effectRes, isMageEffectRoot ? SpellEffectOnMageRoot() : SpellEffectRoot());
}

float BaseSpell::ParseFloatArg(std::string_view text) { return ZAL::Database::ParseFloatOrZero(text); }

int BaseSpell::ParseIntArg(std::string_view text) { return ZAL::Database::ParseIntOrZero(text); }

// The roots are looked up afresh on each call rather than cached, so a closed or reopened
// battlefield is noticed.
engine::Transform* BaseSpell::BattlefieldRoot() {
    SpellStage* layout = OpenBattlefield();
    return layout ? layout->StageRoot() : nullptr;
}

engine::Transform* BaseSpell::SpellEffectRoot() {
    SpellStage* layout = OpenBattlefield();
    return layout ? layout->SpellEffectRoot() : nullptr;
}

engine::Transform* BaseSpell::SpellEffectOnMageRoot() {
    SpellStage* layout = OpenBattlefield();
    return layout ? layout->SpellEffectOnMageRoot() : nullptr;
}
