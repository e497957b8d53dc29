#pragma once
// Casts of components without dynamic_cast on hot paths: each concrete component class gets a
// small id when it is first added, and how that class converts to a wanted type (not at all, or
// by a fixed pointer offset) is learned once with dynamic_cast and kept in a table per type.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/ComponentClass.h"

namespace engine {

namespace detail {
int NextComponentTypeId();
}  // namespace detail

// The id of a concrete component class (1, 2, …; 0 stands for "not known").
template <class T>
int ComponentTypeId() {
    static const int id = detail::NextComponentTypeId();
    return id;
}

// dynamic_cast<T*>(c), answered from the table after the first component of each class.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const int id = c->typeId();
        if (id <= 0) return dynamic_cast<T*>(c);
        constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
        constexpr std::ptrdiff_t kNone = kUnknown + 1;
        // The layout of a complete object is fixed by its class, so one offset serves them all.
        static std::vector<std::ptrdiff_t> offsets;
        const auto slot = static_cast<size_t>(id);
        if (slot >= offsets.size()) offsets.resize(slot + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[slot];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
            return t;
        }
        if (offset == kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
