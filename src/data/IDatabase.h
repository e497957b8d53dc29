#pragma once
// A data table as DatabaseManager holds it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZAL::Database {

class IDatabase {
public:
    virtual ~IDatabase() = default;
    // The table's fixed id.
    virtual uint32_t TypeID() const = 0;
    // (Re)reads the table's text from its source and replaces its rows.
    virtual void Load() = 0;

    // Resource path and download key; also the table's name in messages.
    virtual const std::string& DataPath() const = 0;
    // Replaces the rows from a given text; nullopt means the text could not be found at `source`.
    virtual void LoadText(const std::optional<std::string>& text, const std::string& source) = 0;
    // What the last load found wrong (missing or invalid text, cells of the wrong type), one line each.
    virtual const std::vector<std::string>& LoadProblems() const = 0;
    // The cells of columns the game reads that the text did not have (read as their defaults);
    // the table check reports them.
    virtual const std::vector<std::string>& MissingColumns() const = 0;
};

}  // namespace ZAL::Database
