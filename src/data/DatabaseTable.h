#pragma once
// The shared body of the six tables: an ordered map from row key to a record shared by reference.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/IDatabase.h"
#include "data/OrderedMap.h"
#include "data/TableText.h"
#include "engine/Log.h"

namespace ZAL::Database {

template <class TRecord>
class DatabaseTable : public IDatabase {
public:
    using Record = TRecord;
    using DataMap = OrderedMap<std::shared_ptr<TRecord>>;

    explicit DatabaseTable(std::string dataPath)
        : m_datas(std::make_unique<DataMap>()), m_dataPath(std::move(dataPath)) {}

    void Load() override {
        TableTextSource found = FindTableText(m_dataPath);
        LoadText(found.text, found.source);
    }

    const std::string& DataPath() const override { return m_dataPath; }

    void LoadText(const std::optional<std::string>& text, const std::string& source) override {
        m_problems.clear();
        m_missing.clear();
        std::vector<ColumnInfo> columns;
        for (const auto& c : TRecord::Columns()) columns.push_back({c.name, c.type()});
        auto rows = ParseTableText(m_dataPath, text, source, columns, m_problems, &m_missing);
        for (const auto& p : m_problems) engine::Log::Error(p);
        if (!rows) {
            m_datas.reset();
            return;
        }
        auto map = std::make_unique<DataMap>();
        for (auto& row : *rows) {
            auto record = std::make_shared<TRecord>();
            size_t i = 0;
            for (const auto& c : TRecord::Columns()) Assign(*record, c, row.cells[i++]);
            map->InsertOrAssign(row.key, std::move(record));
        }
        m_datas = std::move(map);
    }

    const std::vector<std::string>& LoadProblems() const override { return m_problems; }
    const std::vector<std::string>& MissingColumns() const override { return m_missing; }

    // The row, or null when the table has no such row or holds no rows at all.
    std::shared_ptr<TRecord> GetData(const std::string& key) const {
        if (!m_datas) return nullptr;
        const auto* found = m_datas->Find(key);
        return found ? *found : nullptr;
    }
    // The live map of all rows in text order; null when the table holds no rows at all.
    DataMap* GetAllData() const { return m_datas.get(); }

private:
    static void Assign(TRecord& r, const Column<TRecord>& c, const CellValue& v) {
        if (std::holds_alternative<std::monostate>(v)) return;
        switch (c.member.index()) {
            case 0:
                r.*std::get<0>(c.member) = std::get<std::string>(v);
                break;
            case 1:
                r.*std::get<1>(c.member) = std::get<int>(v);
                break;
            default:
                r.*std::get<2>(c.member) = std::get<float>(v);
                break;
        }
    }

    std::unique_ptr<DataMap> m_datas;
    std::string m_dataPath;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_missing;
};

}  // namespace ZAL::Database
