#pragma once
// A map of maps: first key → (second key → value).
#include <map>

namespace ZAL::Utils {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
public:
    // The inner map of key1; a missing key1 gets an empty inner map, stored and returned.
    std::map<T2, T3>& operator[](const T1& key1) { return std::map<T1, std::map<T2, T3>>::operator[](key1); }

    // Creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.count(key2) > 0;
    }
};

}  // namespace ZAL::Utils
