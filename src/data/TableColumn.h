#pragma once
// The columns of a record: JSON member name, type and the field it fills.
#include <string>
#include <string_view>
#include <variant>

namespace ZAL::Database {

enum class ColumnType { String, Int, Float };

template <class R>
struct Column {
    std::string_view name;
    std::variant<std::string R::*, int R::*, float R::*> member;

    ColumnType type() const {
        switch (member.index()) {
            case 0:
                return ColumnType::String;
            case 1:
                return ColumnType::Int;
            default:
                return ColumnType::Float;
        }
    }
};

}  // namespace ZAL::Database
