/*
 * Finds text files and object-tree builders by path, with one Registry holding the folders and the
 * builders. LoadText checks the path, tries the override folder, then several places under the
 * root. Load looks up a registered builder and hands back a Template pointing at it, and
 * Template::Instantiate runs that builder to make a new tree. Builders therefore have to be
 * registered before their path is loaded.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Files.h"
#include "engine/FrameTrace.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#ifndef BRIM_ASSETS_DIR
#define BRIM_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
struct Registry {
    std::string root;
    std::string textOverride;
    // Templates hold pointers to these builders. Adding entries to a std::map leaves the others in
    // place, but erasing one ends the pointers to it.
    std::map<std::string, Template::Builder> templates;
};
Registry& R() {
    static Registry r = [] {
        Registry x;
        const char* env = std::getenv("BRIM_ASSETS");
        // A non-empty BRIM_ASSETS wins over the built-in folder. It is read once, on first use;
        // SetRoot can replace the result later.
        x.root = env && *env ? env : BRIM_ASSETS_DIR;
        return x;
    }();
    return r;
}
bool SafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || path.empty()) return false;
    // Compares whole path parts, so "a..b" passes, while "a/../b" is refused even though it would
    // end up inside the root.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
    if (!m_builder) return nullptr;
    FrameTrace::Scope trace("build", m_path);
    // Lives until the return, so both the builder and the SetParent below run inside the scope.
    World::BuildScope scope;
    GameObject* go = (*m_builder)();
    if (go && parent) go->transform().SetParent(parent, worldPositionStays);
    return go;
}

namespace Resources {
void SetRoot(const std::string& dir) { R().root = dir; }
void SetTextOverrideDir(const std::string& dir) { R().textOverride = dir; }
const std::string& Root() { return R().root; }

std::optional<std::string> LoadText(const std::string& path) {
    if (!SafeRelative(path)) {
        Log::Error("[Resources] refused resource path \"{}\"", path);
        return std::nullopt;
    }
    // A file absent from the override folder falls through to the root, so that folder needs only
    // the tables it changes.
    if (!R().textOverride.empty())
        if (auto text = ReadFile(std::filesystem::path(R().textOverride) / (path + ".json"))) return text;
    std::filesystem::path root(R().root);
    // The first readable candidate wins: "Cards" is tried as data/Cards.json, Cards, Cards.json,
    // then Cards.txt. Finding none gives nullopt without a log line.
    for (const auto& candidate : {root / "data" / (path + ".json"), root / path, root / (path + ".json"),
                                  root / (path + ".txt")})
        if (auto text = ReadFile(candidate)) return text;
    return std::nullopt;
}

// Registering a known path assigns over the builder in place, so Templates already loaded from it
// run the new one.
void RegisterTemplate(const std::string& path, Template::Builder builder) { R().templates[path] = std::move(builder); }
bool HasTemplate(const std::string& path) { return R().templates.count(path) > 0; }
void UnregisterTemplate(const std::string& path) { R().templates.erase(path); }
std::vector<std::string> TemplatePaths() {
    std::vector<std::string> out;
    for (auto& [p, b] : R().templates) out.push_back(p);
    return out;
}

Template Load(const std::string& path) {
    auto it = R().templates.find(path);
    if (it == R().templates.end()) {
        Log::Error("[Resources] no template at \"{}\"", path);
        return {};
    }
    return Template(path, &it->second);
}

GameObject* Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
    return Load(path).Instantiate(parent, worldPositionStays);
}
}  // namespace Resources

}  // namespace engine
