#pragma once
// Sheets as CSV text: the record grammar, the header of type/name cells, rows keyed by their first
// cell, and the JSON text of a sheet in the tables' resource format.
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/CsvDataInfo.h"
#include "data/TextParse.h"

namespace ZAL::Database {

// A sheet that cannot be converted: a header cell without "/", a row with more fields than the
// header, or no header at all.
class CsvFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CsvConverter {
public:
    CsvConverter() = delete;

    // Parses a sheet and records it under its file (sheet) name, replacing an earlier parse.
    // Throws CsvFormatError for a sheet that cannot be converted.
    static CsvRows GetCsvDatas(const std::string& fileName, const std::string& csvTxt);
    // The column's type, or "" (with an error logged) when the sheet or the column is unknown.
    static std::string GetCSVHeaderInfo(const std::string& fileName, const std::string& headerName);

    static std::vector<std::vector<std::string>> ReadCSV(const std::string& Text, char Separator);
    // One record from iStart, which is left at the start of the next record.
    static std::vector<std::string> ParseCSVline(const std::string& Line, size_t& iStart, char Separator);
    // Appends the field Line[iWordStart, iEnd) and moves iWordStart past the separator.
    static void AddCSVtoken(std::vector<std::string>& list, const std::string& Line, size_t iEnd, size_t& iWordStart);

    // The JSON text of a sheet: rows in sheet order, each cell typed by its column; comment
    // columns are left out. Unreadable numbers are written as 0 and flags as false; when `notes`
    // is given, each such cell is described there. Throws CsvFormatError.
    static std::string CreateJsonFile(const std::string& fileName, const std::string& content,
                                      std::vector<std::string>* notes = nullptr);

    // The pieces of value between ";" (empty ones dropped), each converted to T; a piece that is
    // not a number gives 0 for numeric T.
    template <class T>
    static std::vector<T> ConvertToArray(const std::string& value) {
        std::vector<T> out;
        for (auto& piece : SplitKeepEmpty(value, ';')) {
            if (piece.empty()) continue;
            if constexpr (std::is_same_v<T, std::string>)
                out.push_back(piece);
            else if constexpr (std::is_same_v<T, bool>)
                out.push_back(TryParseBool(piece).value_or(false));
            else if constexpr (std::is_integral_v<T>)
                out.push_back(static_cast<T>(ParseIntOrZero(piece)));
            else
                out.push_back(static_cast<T>(ParseFloatOrZero(piece)));
        }
        return out;
    }
    // Simple splitters that know nothing of quotes.
    static std::vector<std::string> SerializeCSVParameter(const std::string& text);
    static std::vector<std::vector<std::string>> SerializeCSVData(const std::string& text);

    // What a careful import refuses although the grammar reads it: a quote never closed, line
    // ends of a lone carriage return, a header without rows, a row shorter than the header
    // (beyond the last row's dropped empty cell), an empty or a repeated key. One message per
    // problem, naming the sheet, the row (and its line) and the column; bytes that are not
    // printable are escaped.
    static std::vector<std::string> FindStrictProblems(const std::string& fileName, const std::string& csvTxt);
    // Text fit for a message: short, control and non-ASCII bytes written as \xNN.
    static std::string Printable(std::string_view s, size_t maxChars = 40);

    static const std::map<std::string, CsvDataInfo>& CsvDatas() { return m_csvDatas; }

private:
    static inline std::map<std::string, CsvDataInfo> m_csvDatas;
};

}  // namespace ZAL::Database
