#pragma once
// Resources by path: text files under the assets folder, and templates (object-tree builders).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded template; empty when the path named nothing.
class Template {
public:
    using Builder = std::function<GameObject*()>;
    Template() = default;
    Template(std::string path, const Builder* builder) : m_path(std::move(path)), m_builder(builder) {}
    explicit operator bool() const { return m_builder != nullptr; }
    const std::string& path() const { return m_path; }
    // A fresh copy of the object tree; its components wake up once the whole tree exists.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::string m_path;
    const Builder* m_builder = nullptr;
};

namespace Resources {
// Folder that text resources are read from (default: the project's assets folder).
void SetRoot(const std::string& dir);
const std::string& Root();
// Text resources found in dir as <path>.json win over the root's (another set of tables); "" ends it.
void SetTextOverrideDir(const std::string& dir);
// "GameSettingDatabase" → <root>/data/GameSettingDatabase.json (also <root>/<path>[.json|.txt]).
// Paths that leave the root are refused.
std::optional<std::string> LoadText(const std::string& path);

// A builder returns the root of a new tree (no parent).
void RegisterTemplate(const std::string& path, Template::Builder builder);
bool HasTemplate(const std::string& path);
// Forgets a template (one a test registered for itself); unknown paths do nothing.
void UnregisterTemplate(const std::string& path);
std::vector<std::string> TemplatePaths();
// Unknown paths are logged and give an empty template.
Template Load(const std::string& path);
// Load + Instantiate; nullptr for an unknown path.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr, bool worldPositionStays = false);
}  // namespace Resources

}  // namespace engine
