/*
 * Turns CSV text into rows keyed by their first cell, and those rows into JSON. ParseCSVline cuts
 * one record at a time and AddCSVtoken unquotes each field; GetCsvDatas joins the records to the
 * type/name header and stores the result under the sheet's name. CreateJsonFile starts with that
 * parse, because it looks up each column's type in the store. The store is static and shared by
 * all callers, so a later parse under the same name changes what lookups return.
 * FindStrictProblems uses the same record parser but stores nothing.
 */
#include "data/CsvConverter.h"

#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace ZAL::Database {
namespace {

// Scans left to right and never looks again at text it has written, so four quotes in a row become
// two, not one. `from` must not be empty: an empty match would not advance i and the loop would
// never end.
std::string ReplaceAll(const std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, from.size(), from) == 0) {
            out.append(to);
            i += from.size();
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

std::string RemoveAll(std::string s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}

// Cells quoted in messages stay short and printable.
std::string Shorten(std::string_view s) { return CsvConverter::Printable(s); }

}  // namespace

// maxChars counts characters shown, not bytes: a multi-byte character counts once, and so does a
// byte escaped as \xNN. The dots are added only when text is left over, so a string of exactly
// maxChars characters is shown without them.
std::string CsvConverter::Printable(std::string_view s, size_t maxChars) {
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (shown >= maxChars) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // Well-formed UTF-8 stays as it is (names in other scripts); anything else is escaped.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The lead byte gives the length (0xC3 >> 5 is 6, so two bytes), and that many bytes must
        // still be there before the continuation bytes are read. A sequence cut off by the end of
        // the text is escaped byte by byte.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
        if (len == 1 && (c < 0x20 || c == 0x7F)) ok = false;
        if (!ok) {
            out += fmt::format("\\x{:02X}", c);
        } else {
            out.append(s.substr(i, len));
            // The loop's own ++i takes the last step, so only len - 1 is added here.
            i += len - 1;
        }
        ++shown;
    }
    return out;
}

// Works in stages. A lone carriage return or an unclosed quote ends the check at once, because the
// record boundaries after it would mean nothing and would bring a flood of follow-on messages.
// Past those two, the problems of all rows are collected in one go.
std::vector<std::string> CsvConverter::FindStrictProblems(const std::string& fileName, const std::string& text) {
    std::vector<std::string> out;
    auto say = [&](std::string what) { out.push_back(fmt::format("sheet \"{0}\": {1}", fileName, std::move(what))); };
    // Lines count from 1 by the line feeds before pos, including those inside quoted cells, so the
    // number matches what a text editor shows.
    auto lineAt = [&](size_t pos) { return 1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'); };

    // Carriage returns alone end no record here: the whole sheet would read as one row.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            say(fmt::format("line {0} ends with a lone carriage return (old Mac line ends); save the sheet with "
                            "line feeds",
                            lineAt(i)));
            return out;
        }

    // The quote state of the record grammar over the whole text.
    bool inQuotes = false;
    size_t opened = 0;
    // This walk must treat quotes exactly as ParseCSVline does, or the check would accept a sheet
    // that the parser cuts differently. Separators and line feeds can be ignored, since they do
    // not change the quote state.
    for (size_t i = 0; i < text.size();) {
        if (!inQuotes) {
            if (text[i] == '"') {
                inQuotes = true;
                opened = i;
            }
            ++i;
            continue;
        }
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const bool second = i + 1 < text.size() && text[i + 1] == '"';
        const bool third = second && i + 2 < text.size() && text[i + 2] == '"';
        // Three quotes in a row are an escaped quote followed by the closing one: in "a""" the
        // walk jumps from the second quote to the end with the field closed.
        if (third) {
            i += 3;
            inQuotes = false;
        } else if (second) {
            i += 2;
        } else {
            ++i;
            inQuotes = false;
        }
    }
    if (inQuotes) {
        say(fmt::format("the quote opened on line {0} is never closed; every row after it would be read as one cell",
                        lineAt(opened)));
        return out;
    }

    // Records with the line each starts on.
    std::vector<std::vector<std::string>> records;
    std::vector<long> lines;
    // ParseCSVline moves pos to the start of the next record, so the line must be noted before the
    // call.
    for (size_t pos = 0; pos < text.size();) {
        lines.push_back(lineAt(pos));
        records.push_back(ParseCSVline(text, pos, ','));
    }
    if (records.empty()) return out;  // the converter says it: no header
    const auto& header = records.front();
    // Column names serve only the messages here. A header cell without "/" gets an empty name
    // instead of an error, as GetCsvDatas throws for it.
    std::vector<std::string> names;
    for (const auto& cell : header) {
        auto parts = SplitKeepEmpty(cell, '/');
        names.emplace_back(parts.size() >= 2 ? std::string(Trim(parts[1])) : std::string());
    }
    size_t rows = 0;
    std::map<std::string, size_t> seen;
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        const std::string where = fmt::format("row {0} (line {1})", r + 1, lines[r]);
        const bool blank = record.size() <= 1 && (record.empty() || Trim(record[0]).empty());
        if (blank) {
            say(where + " is empty: a row needs a key");
            continue;
        }
        ++rows;
        const std::string key = record.front();
        if (Trim(key).empty()) say(where + ", column 1 \"" + names[0] + "\": the key is empty");
        const bool last = r + 1 == records.size();
        // The grammar drops a last row's empty last cell; the converter puts it back.
        const size_t needed = last ? header.size() - 1 : header.size();
        if (record.size() < needed && record.size() < header.size())
            say(fmt::format("{0} (key \"{1}\") has {2} fields but the header has {3} columns; column {4} \"{5}\" "
                            "is missing",
                            where, Shorten(key), record.size(), header.size(), record.size() + 1,
                            record.size() < names.size() ? names[record.size()] : ""));
        if (!Trim(key).empty()) {
            // emplace leaves an existing entry alone, so every repeat is reported against the
            // first row with that key: a key in rows 2, 5 and 7 gives two messages, both naming
            // row 2.
            auto [it, fresh] = seen.emplace(key, r + 1);
            if (!fresh)
                say(fmt::format("{0}, column 1 \"{1}\": the key \"{2}\" is already the key of row {3}", where,
                                names[0], Shorten(key), it->second));
        }
    }
    if (rows == 0) say("it has a header but no rows");
    return out;
}

std::vector<std::vector<std::string>> CsvConverter::ReadCSV(const std::string& Text, char Separator) {
    std::vector<std::vector<std::string>> records;
    size_t iStart = 0;
    while (iStart < Text.size()) records.push_back(ParseCSVline(Text, iStart, Separator));
    return records;
}

// Separators and line feeds split only outside quotes. iStart must lie inside the text; each call
// then moves it forward, to just past the line feed or to the end of the text, which is what ends
// the callers' loops.
std::vector<std::string> CsvConverter::ParseCSVline(const std::string& Line, size_t& iStart, char Separator) {
    std::vector<std::string> list;
    const size_t len = Line.size();
    size_t iWordStart = iStart;
    bool inQuotes = false;
    size_t i = iStart;
    while (i < len) {
        const char c = Line[i];
        if (!inQuotes) {
            if (c == Separator) {
                AddCSVtoken(list, Line, i, iWordStart);
                ++i;
            } else if (c == '\n') {
                AddCSVtoken(list, Line, i, iWordStart);
                iStart = i + 1;
                return list;
            } else {
                if (c == '"') inQuotes = true;
                ++i;
            }
            continue;
        }
        if (c != '"') {
            ++i;
            continue;
        }
        // The order of the cases matters: three quotes must be tried before two, or the closing
        // quote in "a""" would be left over and read on its own.
        const bool second = i + 1 < len && Line[i + 1] == '"';
        const bool third = second && i + 2 < len && Line[i + 2] == '"';
        if (third) {
            // An escaped quote that also closes the field.
            i += 3;
            inQuotes = false;
        } else if (second) {
            i += 2;  // an escaped quote inside the field
        } else {
            i += 1;
            inQuotes = false;
        }
    }
    // The text ended inside this record: an empty open field is not taken.
    if (iWordStart < len) AddCSVtoken(list, Line, len, iWordStart);
    iStart = len;
    return list;
}

// Doubled quotes are collapsed before the outer pair is cut off. The raw field "a""b" first
// becomes "a"b" and then a"b. Quotes that do not enclose the whole field stay in the text.
void CsvConverter::AddCSVtoken(std::vector<std::string>& list, const std::string& Line, size_t iEnd,
                               size_t& iWordStart) {
    std::string field = iEnd > iWordStart ? Line.substr(iWordStart, iEnd - iWordStart) : std::string();
    field = ReplaceAll(field, "\"\"", "\"");
    if (field.size() > 1 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    list.push_back(std::move(field));
    iWordStart = iEnd + 1;
}

// The store is touched only at the end, so a sheet that throws leaves an earlier parse under the
// same name as it was.
CsvRows CsvConverter::GetCsvDatas(const std::string& fileName, const std::string& csvTxt) {
    auto records = ReadCSV(csvTxt, ',');
    if (records.empty()) throw CsvFormatError(fmt::format("sheet \"{0}\" is empty: it has no header row", fileName));

    CsvDataInfo info;
    const auto& header = records.front();
    std::vector<std::string> names;
    std::vector<std::string> types;
    for (size_t i = 0; i < header.size(); ++i) {
        const std::string& cell = header[i];
        auto parts = SplitKeepEmpty(cell, '/');
        if (parts.size() < 2)
            throw CsvFormatError(
                fmt::format("sheet \"{0}\": header cell {1} (\"{2}\") is not of the form type/name, e.g. \"int/tier\"",
                            fileName, i + 1, Shorten(cell)));
        types.emplace_back(Trim(parts[0]));
        names.emplace_back(Trim(parts[1]));
    }
    for (size_t i = 0; i < names.size(); ++i) info.HeaderInfo[names[i]] = types[i];

    // A sheet whose last row ends in a trailing empty cell loses that cell in the record grammar.
    auto& last = records.back();
    if (last.size() < header.size()) last.emplace_back(types.back().find("string") != std::string::npos ? "" : "0");

    for (size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        if (record.empty()) continue;
        // Extra fields have no column name, and names[i] below would run past its end. A shorter
        // row is let through and simply lacks its later columns.
        if (record.size() > header.size())
            throw CsvFormatError(
                fmt::format("sheet \"{0}\": row {1} (key \"{2}\") has {3} fields but the header has only {4} columns",
                            fileName, r + 1, Shorten(record.front()), record.size(), header.size()));
        CsvRow& row = info.Datas[record.front()];
        for (size_t i = 0; i < record.size(); ++i) row.InsertOrAssign(names[i], std::string(Trim(record[i])));
    }

    // Copied before info is moved into the store, because the move gives its contents away. The
    // caller's rows are therefore independent of later parses.
    CsvRows rows = info.Datas;
    m_csvDatas[fileName] = std::move(info);
    return rows;
}

// Answers only for sheets that GetCsvDatas has parsed before, since nothing else in this class
// fills the store.
std::string CsvConverter::GetCSVHeaderInfo(const std::string& fileName, const std::string& headerName) {
    auto file = m_csvDatas.find(fileName);
    if (file == m_csvDatas.end()) {
        engine::Log::Error("no this file name = {0} can get info", fileName);
        return "";
    }
    auto column = file->second.HeaderInfo.find(headerName);
    if (column == file->second.HeaderInfo.end()) {
        engine::Log::Error("no this headerName = {0} can get info", headerName);
        return "";
    }
    return column->second;
}

std::string CsvConverter::CreateJsonFile(const std::string& fileName, const std::string& content,
                                         std::vector<std::string>* notes) {
    using Json = nlohmann::ordered_json;
    // Must come first: it records the column types that GetCSVHeaderInfo looks up for each cell
    // below.
    CsvRows rows = GetCsvDatas(fileName, content);
    auto note = [&](const std::string& rowKey, const std::string& column, const std::string& cell,
                    std::string_view written) {
        // An empty cell is taken as a deliberate default and gets no note, although it is written
        // as 0 or false like an unreadable one.
        if (notes && !cell.empty())
            notes->push_back(
                fmt::format("sheet \"{0}\": row \"{1}\", column \"{2}\": \"{3}\" is not readable, written as {4}",
                            fileName, Shorten(rowKey), column, Shorten(cell), written));
    };
    Json doc = Json::object();
    for (const auto& [rowKey, row] : rows) {
        Json obj = Json::object();
        for (const auto& [column, cell] : row) {
            // The type must match one of the four names exactly. Any other type falls through all
            // branches, so its column never reaches the JSON object.
            const std::string type = GetCSVHeaderInfo(fileName, column);
            if (type == "string") {
                obj[column] = cell;
            } else if (type == "float") {
                // Written from the double so that 0.1 stays 0.1 in the text; the record reads a float.
                if (TryParseFloat(cell)) {
                    obj[column] = *TryParseDouble(cell);
                } else {
                    note(rowKey, column, cell, "0");
                    obj[column] = 0;
                }
            } else if (type == "int") {
                auto v = TryParseInt(cell);
                if (!v) note(rowKey, column, cell, "0");
                obj[column] = v.value_or(0);
            } else if (type == "bool") {
                auto v = TryParseBool(cell);
                if (!v) note(rowKey, column, cell, "false");
                obj[column] = v.value_or(false);
            }
        }
        doc[rowKey] = std::move(obj);
    }
    // Sheets may hold bytes that are not UTF-8; they become U+FFFD rather than a failed write.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keeps the text before the first carriage return, which is the header line when lines end in a
// carriage return and a line feed.
std::vector<std::string> CsvConverter::SerializeCSVParameter(const std::string& text) {
    std::string t = RemoveAll(text, '\n');
    if (auto cr = t.find('\r'); cr != std::string::npos) t = t.substr(0, cr);
    return SplitKeepEmpty(t, ',');
}

// Records are told apart by carriage returns, since the line feeds are removed first. "a,b\r\n1,2"
// gives the single record 1, 2: the loop starts at 1 to skip the header. Text with line feeds
// alone would be one line and give no records.
std::vector<std::vector<std::string>> CsvConverter::SerializeCSVData(const std::string& text) {
    auto lines = SplitKeepEmpty(RemoveAll(text, '\n'), '\r');
    std::vector<std::vector<std::string>> out;
    for (size_t i = 1; i < lines.size(); ++i) out.push_back(SplitKeepEmpty(lines[i], ','));
    return out;
}

}  // namespace ZAL::Database
