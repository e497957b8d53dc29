/*
 * Points the process-wide data folder and preference store at a fresh temporary folder for the
 * object's lifetime; nested instances must end in reverse order, because each puts back the
 * override it found.
 */
#include "engine/store/TempDataDir.h"

#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

TempDataDir::TempDataDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "brimwick-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary data folder");
    m_path = templ;
    m_previous = DataDir::GetOverride();
    PlayerPrefs::Close();
    DataDir::Set(m_path);
    PlayerPrefs::Open(m_path);
}

TempDataDir::~TempDataDir() {
    PlayerPrefs::Close();
    DataDir::Set(m_previous);
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace engine
