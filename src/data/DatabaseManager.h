#pragma once
// Owns the six data tables and hands them out by type. Reached through ZAL::Singleton.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/IDatabase.h"
#include "data/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Log.h"

namespace ZAL::Database {

class DatabaseManager : public engine::Component {
public:
    // Throws the old tables away, registers the six tables and loads them.
    void Initialize();
    // Stores the table under its TypeID(); a second table with the same id replaces the first.
    void RegisterDataType(std::shared_ptr<IDatabase> database);
    // Loads every registered table, in registration order.
    void Load();

    // The six tables, empty, in registration order.
    static std::vector<std::shared_ptr<IDatabase>> NewTables();
    // A table read (and checked) before the managers start, with the text it was read from.
    struct ReadTable {
        std::shared_ptr<IDatabase> table;
        std::optional<std::string> text;
    };
    // The next Initialize takes these instead of parsing the same texts again: each one whose
    // text is the one the game reads now. Later Initializes read afresh.
    static void HandOver(std::vector<ReadTable> tables);

    // The table registered under T::TYPE_ID, or nullptr when there is none.
    template <class T>
    T* GetDatabase() const {
        const auto* found = m_databases.Find(T::TYPE_ID);
        if (!found) return nullptr;
        auto* table = dynamic_cast<T*>(found->get());
        if (!table)
            engine::Log::Error("[DatabaseManager] the table registered under type id {0} is not a {1}", T::TYPE_ID,
                               T::DATA_PATH);
        return table;
    }

    // The same, shared: a holder keeps its table alive even when Initialize replaces the tables
    // (it then reads the old rows until it takes the table again).
    template <class T>
    std::shared_ptr<T> GetDatabaseShared() const {
        const auto* found = m_databases.Find(T::TYPE_ID);
        if (!found) return nullptr;
        auto table = std::dynamic_pointer_cast<T>(*found);
        if (!table)
            engine::Log::Error("[DatabaseManager] the table registered under type id {0} is not a {1}", T::TYPE_ID,
                               T::DATA_PATH);
        return table;
    }

    // The registered tables in registration order.
    const OrderedMap<std::shared_ptr<IDatabase>, uint32_t>& Databases() const { return m_databases; }

private:
    OrderedMap<std::shared_ptr<IDatabase>, uint32_t> m_databases;
    static inline std::vector<ReadTable> s_handedOver;
};

}  // namespace ZAL::Database
