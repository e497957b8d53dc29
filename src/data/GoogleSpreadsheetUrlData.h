#pragma once
// One sheet to download: its name (the JSON is stored under name + "Database") and its CSV address.
#include <string>

namespace ZAL::Database {

class GoogleSpreadsheetUrlData {
public:
    std::string SheetName;
    std::string SheetUrl;
};

}  // namespace ZAL::Database
