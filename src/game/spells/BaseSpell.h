#pragma once
// Base of the nine spell effects. SpellMgr makes a fresh effect per firing (or per function-text
// query), calls Init with the spell's record and then Action; the object is then dropped, so
// everything that lasts goes into SpellMgr's modifiers, the mage's hit points or the monsters.
#include <memory>
#include <string>
#include <string_view>

#include "data/SpellData.h"
#include "engine/Log.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

using SpellDataPtr = std::shared_ptr<ZAL::Database::SpellData>;

class BaseSpell {
public:
    virtual ~BaseSpell() = default;

    // Reads the record's arguments.
    virtual void Init(const SpellDataPtr& data) = 0;
    virtual void Action() = 0;
    // The one-line text of the spell pop-up.
    virtual std::string GetFunctionStr(const SpellDataPtr& data) = 0;

    // Makes "SpellEffect/{effectRes}" and, while the battlefield is open, puts it under its
    // effect root (or its on-mage root), keeping the template's local placement.
    engine::GameObject* PlayCommonEffect(const std::string& effectRes, bool isMageEffectRoot);

    // --- where effects go; all null while the battlefield screen is not open ---
    static engine::Transform* BattlefieldRoot();
    static engine::Transform* SpellEffectRoot();
    static engine::Transform* SpellEffectOnMageRoot();
    // "SpellEffect/{name}" made and, when the parent is given, put under it keeping its local placement.
    static engine::GameObject* CreateSpellEffect(const std::string& effectName, engine::Transform* parent);

    // --- argument reading: lenient, as the tables are ---
    // A number that does not parse is 0.
    static float ParseFloatArg(std::string_view text);
    static int ParseIntArg(std::string_view text);

    // The record's func_text with its placeholders filled; a text whose placeholders do not match
    // is shown as it stands (with a warning) rather than failing the pop-up.
    template <class... Args>
    static std::string FormatFuncText(const ZAL::Database::SpellData& data, const Args&... args) {
        try {
            return fmt::format(fmt::runtime(data.func_text), args...);
        } catch (const fmt::format_error&) {
            engine::Log::Warn("[BaseSpell] the function text of spell {0} does not fit its values: {1}", data.key,
                              data.func_text);
            return data.func_text;
        }
    }
};
