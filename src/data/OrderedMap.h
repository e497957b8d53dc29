#pragma once
// A map that keeps insertion order (the text order of a table) and looks keys up by hash.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZAL::Database {

// K defaults to the row key type; enumeration keys work too (std::hash covers them).
template <class V, class K = std::string>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Replaces the value of an existing key in place (its position stays), or appends a new key.
    V& InsertOrAssign(const K& key, V value) {
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_entries[it->second].second = std::move(value);
            return m_entries[it->second].second;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return m_entries.back().second;
    }
    // The value of key, created empty (at the end) when missing.
    V& operator[](const K& key) {
        if (auto it = m_index.find(key); it != m_index.end()) return m_entries[it->second].second;
        return InsertOrAssign(key, V{});
    }

    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(const K& key) const { return m_index.count(key) > 0; }
    // Position of the key in text order, or -1.
    long IndexOf(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : static_cast<long>(it->second);
    }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& at(size_t i) const { return m_entries.at(i); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.second);
        return out;
    }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t> m_index;
};

}  // namespace ZAL::Database
