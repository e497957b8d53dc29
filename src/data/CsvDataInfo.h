#pragma once
// One parsed sheet: the header's column types and the rows keyed by their first cell.
#include <map>
#include <string>

#include "data/OrderedMap.h"

namespace ZAL::Database {

using CsvRow = OrderedMap<std::string>;  // column name → cell text (trimmed), in header order
using CsvRows = OrderedMap<CsvRow>;      // row key → row, in sheet order

class CsvDataInfo {
public:
    std::map<std::string, std::string> HeaderInfo;  // column name → column type
    CsvRows Datas;
};

}  // namespace ZAL::Database
