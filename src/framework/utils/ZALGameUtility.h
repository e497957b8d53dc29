#pragma once
// Game-wide helpers: building lists of UI units, time stamps, the device id and the language to
// country tables.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/utils/SystemLanguage.h"

namespace ZAL::Utils {

class ZALGameUtility {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // count copies of the unit template, each activated and parented under parent (when given)
    // without keeping its world position; their T components in creation order (nullptr for a
    // copy without one). Nothing for a missing template.
    template <class T>
    static std::vector<T*> CreateUIObjs(engine::Transform* parent, const engine::Template& unit, int count) {
        std::vector<T*> out;
        if (!unit) return out;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* copy = unit.Instantiate();
            if (!copy) break;
            copy->SetActive(true);
            if (parent) copy->transform().SetParent(parent, false);
            out.push_back(copy->GetComponent<T>());
        }
        return out;
    }
    template <class T>
    static std::vector<T*> CreateUIObjs(engine::Transform* parent, const std::string& unitPath, int count) {
        return CreateUIObjs<T>(parent, engine::Resources::Load(unitPath), count);
    }

    // UTC date-time of a count of seconds since 1970, and back (rounded down).
    static DateTime ConvertFromUnixTimestamp(double timestamp);
    static double ConvertToUnixTimestamp(DateTime date);

    // The wireless interface's hardware address without ":"; 32 zeros (and a logged error) when
    // it cannot be read.
    static std::string GetDeviceUniqueIdentifier();
    static std::string GetDeviceUniqueIdentifier(const std::string& addressFile);

    // Two-letter code of the language's country; "US" for a language outside the table.
    static std::string GetCountryAbbrName(SystemLanguage language);
    // Country name of a code; "United States" for an unlisted code.
    static std::string GetCountryName(std::string_view countryAbbrName);
    static std::string GetCountryName(SystemLanguage language);
    // The languages of the table, in its order (Hungarian last).
    static std::vector<SystemLanguage> GetAllSystemLanguage();
};

}  // namespace ZAL::Utils
