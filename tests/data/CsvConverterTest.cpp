/*
 * Checks the path from sheet text to typed JSON in stages: splitting text into records, turning a
 * sheet with type/name header cells into keyed rows, and writing those rows as JSON. The converter
 * also remembers the column types of each sheet it has parsed, under the sheet's name, so a header
 * lookup works only after that sheet was converted. Sheets that cannot be converted throw
 * CsvFormatError, failed lookups log an error and answer with an empty string, and unreadable JSON
 * cells fall back to a default and leave a note.
 */
#include "data/CsvConverter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

using ZAL::Database::CsvConverter;
using ZAL::Database::CsvFormatError;
using Records = std::vector<std::vector<std::string>>;

TEST(CsvRecordGrammar, QuotesSeparatorsAndLineFeeds) {
    struct Case {
        const char* name;
        std::string text;
        Records expected;
    };
    // The reader hands over raw fields: blanks and carriage returns survive, and trimming is left
    // to the sheet stage. An empty field after a final separator is lost only where the text ends,
    // which is why the sheet stage pads its last row.
    const Case cases[] = {
        {"plain fields and records", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"quoted separator and line feed stay one field", "k,\"x, y\nz\",w\n", {{"k", "x, y\nz", "w"}}},
        {"doubled quotes inside a quoted field", "\"say \"\"hi\"\"\",b", {{"say \"hi\"", "b"}}},
        {"three quotes, a, three quotes", "\"\"\"a\"\"\",b\n", {{"\"a\"", "b"}}},
        {"a quote mid-field opens quoted mode and stays in the text", "ab\"c,d\"\n", {{"ab\"c,d\""}}},
        {"empty line gives a record of one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"empty fields between separators", ",,x\n", {{"", "", "x"}}},
        {"last record without a line feed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a last record ending in a separator loses its empty field", "a,b\nc,", {{"a", "b"}, {"c"}}},
        {"fields are not trimmed here", " a , b \r\n", {{" a ", " b \r"}}},
        {"a quote left open runs to the end of the text", "a,\"b,c\nd", {{"a", "\"b,c\nd"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvConverter::ReadCSV(c.text, ','), c.expected) << c.name;
}

TEST(CsvRecordGrammar, ParseCsvLineAdvancesToTheNextRecord) {
    // The first record ends at index 7, the line feed after the closing quote, because the one at
    // index 4 is inside quotes. The position then rests on the d at 8, ready for the next call.
    const std::string text = "a,\"b\nc\"\nd";
    size_t at = 0;
    EXPECT_EQ(CsvConverter::ParseCSVline(text, at, ','), (std::vector<std::string>{"a", "b\nc"}));
    EXPECT_EQ(at, 8u);
    EXPECT_EQ(CsvConverter::ParseCSVline(text, at, ','), (std::vector<std::string>{"d"}));
    EXPECT_EQ(at, text.size());
}

TEST(CsvSheet, HeaderRowsKeysAndTrimming) {
    // Blanks are placed around types, names, keys and values, one of them inside quotes, to show
    // which of them get trimmed.
    const std::string sheet =
        "string/key, int / exp ,note/comment,float/rate\n"
        "1,100,ignored, 0.5 \n"
        " 2 ,\" 150\",x,1\r\n";
    auto rows = CsvConverter::GetCsvDatas("PlayerLevel", sheet);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at(0).first, "1");
    EXPECT_EQ(rows.at(1).first, " 2 ") << "the row key is taken unchanged";
    const auto& second = rows.at(1).second;
    EXPECT_EQ(*second.Find("key"), "2") << "the key column itself is trimmed";
    EXPECT_EQ(*second.Find("exp"), "150");
    EXPECT_EQ(*second.Find("rate"), "1") << "the carriage return is trimmed away";
    // This lookup relies on the GetCsvDatas call above, which stored the column types under the
    // sheet name.
    EXPECT_EQ(CsvConverter::GetCSVHeaderInfo("PlayerLevel", "exp"), "int");
    EXPECT_EQ(CsvConverter::GetCSVHeaderInfo("PlayerLevel", "comment"), "note");
}

TEST(CsvSheet, LastRowIsPaddedWithOneFieldOfItsColumnType) {
    // The reader returns only k and 1 for the last row, so one field is added for column b: "0"
    // for an int column, an empty string for a string column.
    auto intLast = CsvConverter::GetCsvDatas("A", "string/key,int/a,int/b\nk,1,");
    EXPECT_EQ(*intLast.at(0).second.Find("b"), "0");
    auto stringLast = CsvConverter::GetCsvDatas("B", "string/key,string/a,string/b\nk,x,");
    EXPECT_EQ(*stringLast.at(0).second.Find("b"), "");
    // Only one field is added: the row stays one short.
    auto twoShort = CsvConverter::GetCsvDatas("C", "string/key,int/a,int/b,int/c\nk,1,");
    // Here k and 1 plus the single added field make three cells for four columns, so c is absent,
    // not empty. Code that looks it up must handle the null pointer.
    EXPECT_EQ(twoShort.at(0).second.size(), 3u);
    EXPECT_EQ(twoShort.at(0).second.Find("c"), nullptr);
}

TEST(CsvSheet, RowsWithTheSameKeyMergeAndEmptyLinesGiveAnEmptyKey) {
    // The second k row ends in a separator followed by a line feed, so its empty last field is
    // kept and replaces the 2 from the first row. The merged row keeps the place of the first k.
    auto rows = CsvConverter::GetCsvDatas("M", "string/key,int/a,int/b\nk,1,2\n\nk,3,\nz,9,9\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0).first, "k");
    EXPECT_EQ(*rows.at(0).second.Find("a"), "3");
    EXPECT_EQ(*rows.at(0).second.Find("b"), "") << "later cells overwrite earlier ones";
    EXPECT_EQ(rows.at(1).first, "");
    EXPECT_EQ(rows.at(2).first, "z");
}

TEST(CsvSheet, UnconvertibleSheetsFailWithAClearMessage) {
    EXPECT_THROW(CsvConverter::GetCsvDatas("S", ""), CsvFormatError);
    try {
        CsvConverter::GetCsvDatas("Gear", "string/key,tier\nstaff_1,1\n");
        FAIL() << "a header cell without / must fail";
    } catch (const CsvFormatError& e) {
        // Header cells are counted from 1 in the message, so tier is cell 2.
        EXPECT_NE(std::string(e.what()).find("header cell 2 (\"tier\")"), std::string::npos) << e.what();
    }
    try {
        CsvConverter::GetCsvDatas("Gear", "string/key,int/tier\nstaff_1,1,oops\n");
        FAIL() << "a row longer than the header must fail";
    } catch (const CsvFormatError& e) {
        // Rows are counted with the header as row 1, so the first data row is reported as row 2,
        // matching what a spreadsheet shows.
        EXPECT_NE(std::string(e.what()).find("row 2 (key \"staff_1\") has 3 fields"), std::string::npos) << e.what();
    }
}

TEST(CsvSheet, HeaderInfoOfUnknownSheetOrColumnLogsAndAnswersEmpty) {
    // Two failures are told apart: a sheet name that was never parsed, and a parsed sheet without
    // that column. The first needs a name that no other test here converts, because the stored
    // headers may outlive a test.
    engine::LogCapture log;
    EXPECT_EQ(CsvConverter::GetCSVHeaderInfo("NeverParsed", "x"), "");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no this file name = NeverParsed can get info"));
    CsvConverter::GetCsvDatas("Known", "string/key\nk\n");
    EXPECT_EQ(CsvConverter::GetCSVHeaderInfo("Known", "missing"), "");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no this headerName = missing can get info"));
}

TEST(CsvJson, CellsAreTypedByTheirColumnAndCommentsLeftOut) {
    // The second row holds one unreadable cell for each of int, float and bool. Its empty remark
    // must cause no note, since note columns are not written at all.
    const std::string sheet =
        "string/key,int/tier,float/attak,bool/flag,note/remark,string/name\n"
        "staff_1,1,10.5,TRUE,why not,Twig\n"
        "staff_2,two,x,maybe,,\"Oak, old\"\n";
    std::vector<std::string> notes;
    auto json = nlohmann::ordered_json::parse(CsvConverter::CreateJsonFile("Gear", sheet, &notes));
    const auto expected = nlohmann::ordered_json::parse(R"({
        "staff_1": {"key": "staff_1", "tier": 1, "attak": 10.5, "flag": true, "name": "Twig"},
        "staff_2": {"key": "staff_2", "tier": 0, "attak": 0, "flag": false, "name": "Oak, old"}})");
    EXPECT_EQ(json, expected);
    // The JSON library treats 1 and 1.0 as equal, so the comparison above would not notice a tier
    // written as a float.
    EXPECT_TRUE(json["staff_1"]["tier"].is_number_integer());
    std::vector<std::string> names;
    for (auto it = json["staff_1"].begin(); it != json["staff_1"].end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"key", "tier", "attak", "flag", "name"})) << "header order is kept";
    EXPECT_EQ(notes.size(), 3u) << "the unreadable tier, attak and flag of staff_2 are described";
}

TEST(CsvJson, RowOrderFollowsTheSheetNotTheKeys) {
    // The order 9, 10, 1 is sorted neither as text nor as numbers, so any sorting container on the
    // way to the JSON would fail here.
    auto json = nlohmann::ordered_json::parse(
        CsvConverter::CreateJsonFile("PlayerLevel", "string/key,int/exp\n9,90\n10,100\n1,10\n"));
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "10", "1"}));
}

TEST(CsvHelpers, ArraysAndTheSimpleSplitters) {
    // Empty pieces are skipped for all three types, but the unreadable x in the float list keeps
    // its place as 0.
    EXPECT_EQ(CsvConverter::ConvertToArray<int>("50;30;;20"), (std::vector<int>{50, 30, 20}));
    EXPECT_EQ(CsvConverter::ConvertToArray<float>("0.5;x"), (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(CsvConverter::ConvertToArray<std::string>(";a;b;"), (std::vector<std::string>{"a", "b"}));
    // The line feed after b is dropped and reading goes on to c, whereas nothing behind the
    // carriage return comes through.
    EXPECT_EQ(CsvConverter::SerializeCSVParameter("a,b\n,c\rd,e"), (std::vector<std::string>{"a", "b", "c"}));
    // The header line is left out, and the last row counts even without a line end.
    EXPECT_EQ(CsvConverter::SerializeCSVData("h1,h2\r\n1,2\r\n3,4"),
              (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
}
