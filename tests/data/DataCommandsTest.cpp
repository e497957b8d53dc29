/*
 * Runs the check and import-csv data commands inside the test process and compares their exit
 * codes and messages with exact expectations. An exit code of 0 stands for success, 1 for bad data
 * and 2 for a wrong command line. The check tests copy the shipped tables into a scratch
 * directory, damage the copy and point the check at it. The import tests write CSV sheets into one
 * scratch directory and look at what appears, or does not appear, in a second one. Many cases edit
 * real rows of the shipped tables by key, so renaming those rows breaks the cases.
 */
#include "data/DataCommands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SheetCsv.h"
#include "data/TableChecker.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using namespace ZAL::Database;
using sheetcsv::ColumnTypes;
using sheetcsv::ToCsv;

namespace {

// These names serve as file stems and, with the ending "Database" cut off, as sheet names in the
// round trip test. An entry therefore has to end in "Database" and have a JSON file of the same
// name among the shipped tables.
const char* kTables[] = {"GameSettingDatabase", "GearDatabase",        "MapDatabase",
                         "MonsterDatabase",     "PlayerLevelDatabase", "SpellDatabase"};

// Owns a uniquely named directory for the length of one scope. The constructor creates it and the
// destructor removes it with its contents, also when a failed ASSERT leaves the test early.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp needs a pattern that ends in six X characters and overwrites them in place, so
        // the path is held in a writable string and read back after the call.
        std::string pattern = (fs::temp_directory_path() / "brim-data-XXXXXX").string();
        // A null result means no directory was made. Throwing here fails the test at once, before
        // anything is written under a path that does not exist.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchDir() {
        // The error_code form reports a failed removal through ec instead of throwing. An
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::string Shipped() { return (fs::path(BRIM_ASSETS_DIR) / "data").string(); }

// The ordered JSON type keeps rows in text order, which matters because some checks depend on it,
// such as the tiers of a gear kind running 1, 2, 3. A file that cannot be opened reads as empty
// input, and parse then throws.
Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}
// Binary mode keeps the bytes as given. The sheets below contain lone carriage returns and a byte
// order mark that must reach the importer unchanged.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// What one command run leaves behind: its return code and the text it sent to each of its two
// streams.
struct Outcome {
    int code;
    std::string out, err;
};
// Calls the command function directly with string streams in place of the console. The arguments
// start at the subcommand, without a program name, so {"check"} is a complete command line.
Outcome Data(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunDataCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// A copy of the shipped tables with one edit applied to one of them.
void CopyShipped(const fs::path& to) {
    // copy_file reports an error when the target exists, so the target directory has to be fresh.
    for (const char* t : kTables)
        fs::copy_file(fs::path(Shipped()) / (std::string(t) + ".json"), to / (std::string(t) + ".json"));
}
// Parses one table, lets the callback change it in place and writes it back over the same file.
// The callback receives the whole document by reference, so it can alter a cell, erase a row or
// replace the entire table.
void Edit(const fs::path& dir, const std::string& table, const std::function<void(Json&)>& change) {
    const fs::path p = dir / (table + ".json");
    Json doc = ReadJson(p);
    change(doc);
    WriteText(p, doc.dump(2));
}

}  // namespace

TEST(DataCheck, TheShippedTablesAreSound) {
    // No --dir is given in this test, so the root set here is what tells the checks where the
    // tables are.
    engine::Resources::SetRoot(BRIM_ASSETS_DIR);
    // Comparing with an empty vector, instead of asking for empty(), makes a failure print the
    // problems that were found.
    EXPECT_EQ(CheckTables(""), std::vector<std::string>{});
    Outcome r = Data({"check"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("are sound"), std::string::npos);
}

// The shipped tables pass the check, so a problem found in an edited copy stems from the edit. The
// expected text is the full message, which makes a change of wording in the checker a change here
// too.
TEST(DataCheck, BrokenCopiesNameTheTableRowAndColumn) {
    struct Case {
        const char* table;
        std::function<void(Json&)> change;
        std::string problem;
    };
    // Some edits are reported at a different place than they were made. Erasing level "5" leaves
    // the keys 1, 2, 3, 4, 6, so the fifth row is the one named, as keyed "6". The spell loop
    // needs a single edit because the rest of the chain, from LuckyChest back to LightningStorm,
    // is already in the shipped table. In the placeholder case two values fill {0} and {1}, so {2}
    // is one too far.
    const Case cases[] = {
        {"MapDatabase", [](Json& d) { d["map_3"]["monsters"] = "2|slime;bat"; },
         "MapDatabase: row \"map_3\", column \"monsters\": piece \"bat\" has no \"|\"; the form is count|monster key"},
        {"MapDatabase", [](Json& d) { d["map_4"]["boss"] = "ghost_king"; },
         "MapDatabase: row \"map_4\", column \"boss\": names the monster \"ghost_king\", which MonsterDatabase does "
         "not hold"},
        {"MapDatabase", [](Json& d) { d["map_5"]["monsters"] = "0|wolf"; },
         "MapDatabase: row \"map_5\", column \"monsters\": gives no monster; the map could never be finished"},
        {"GearDatabase", [](Json& d) { d["hat_5"]["type"] = "Helmet"; },
         "GearDatabase: row \"hat_5\", column \"type\": unknown gear kind \"Helmet\"; expected Staff, Hat, Robe or "
         "Orb"},
        {"GearDatabase", [](Json& d) { d["staff_3"]["tier"] = 4; },
         "GearDatabase: row \"staff_3\", column \"tier\": is 4 but this is row 3 of kind Staff; the tiers of a kind "
         "must "
         "run 1, 2, 3 … in text order"},
        {"GearDatabase", [](Json& d) { d["orb_2"]["atk_time"] = 0; },
         "GearDatabase: row \"orb_2\", column \"atk_time\": 0 must be greater than 0"},
        {"GearDatabase",
         [](Json& d) {
             // The purchase price is written along with the sale price so that the 2160 in the
             // expected message does not depend on the shipped value.
             d["robe_4"]["buy_money"] = 2160;
             d["robe_4"]["sell_money"] = 100000;
         },
         "GearDatabase: row \"robe_4\", column \"sell_money\": 100000 is more than the shop price 2160; buying and "
         "selling would make coins"},
        {"GearDatabase", [](Json& d) { d.erase("robe_1"); },
         "GearDatabase: the row \"robe_1\" is missing; a new player starts wearing it"},
        {"MonsterDatabase", [](Json& d) { d["bat"]["sound"] = "atkSwipe1:BiteSnap1"; },
         "MonsterDatabase: row \"bat\", column \"sound\": has no \"atkSwipe2\" entry (form "
         "\"atkSwipe1:Name|atkSwipe2:Name\")"},
        {"MonsterDatabase", [](Json& d) { d["wolf"]["speed"] = -1; },
         "MonsterDatabase: row \"wolf\", column \"speed\": -1 must be greater than 0"},
        {"SpellDatabase", [](Json& d) { d["Haste"]["action"] = "Fireball"; },
         "SpellDatabase: row \"Haste\", column \"action\": \"Fireball\" names no spell effect; expected one of Attack, "
         "ChangeGearProperty, ChangeMonsterSpeed, ChangeProperty, Coin, Health, PickSchool, RandomChest, Shield"},
        {"SpellDatabase", [](Json& d) { d["AcidSpray"]["spell_cost"] = "Gold:5;Scroll:8"; },
         "SpellDatabase: row \"AcidSpray\", column \"spell_cost\": unknown currency \"Gold\"; expected SoftCurrency, "
         "HardCurrency or Scroll"},
        {"SpellDatabase", [](Json& d) { d["StoneSkin"]["unlock_spells"] = "ScholarPath"; },
         "SpellDatabase: row \"StoneSkin\", column \"unlock_spells\": names the spell \"ScholarPath\", which "
         "SpellDatabase does not hold"},
        {"SpellDatabase", [](Json& d) { d["LightningStorm"]["unlock_spells"] = "LuckyChest"; },
         "SpellDatabase: row \"LightningStorm\", column \"unlock_spells\": the prerequisites run in a loop "
         "(LightningStorm → LuckyChest → GoldenTouch → Haste → Munite Caster → LightningStorm), so none of "
         "them can be bought"},
        {"SpellDatabase", [](Json& d) { d["ArcaneShield"]["arg1"] = "half"; },
         "SpellDatabase: row \"ArcaneShield\", column \"arg1\": \"half\" is not a number"},
        {"SpellDatabase", [](Json& d) { d["Munite Caster"]["func_text"] = "Raises {0} by {2}%"; },
         "SpellDatabase: row \"Munite Caster\", column \"func_text\": has the placeholder {2} but the effect fills "
         "2 value(s)"},
        {"SpellDatabase", [](Json& d) { d["HealingLight"]["func_text"] = "Heals {0}"; },
         "SpellDatabase: row \"HealingLight\", column \"func_text\": has braces but the Health effect fills no value "
         "into it"},
        {"SpellDatabase", [](Json& d) { d["Haste"]["func_text"] = "Faster by {0"; },
         "SpellDatabase: row \"Haste\", column \"func_text\": has a \"{\" that is never closed"},
        {"GameSettingDatabase", [](Json& d) { d["gameSetting"]["RandomItemDrop"] = 1.5; },
         "GameSettingDatabase: row \"gameSetting\", column \"RandomItemDrop\": 1.5 must be a fraction from 0 to 1"},
        {"GameSettingDatabase",
         [](Json& d) {
             // The right side is built in full before the assignment, so the row is copied out of
             // d before d is replaced. The cells stay intact under another key, which leaves the
             // missing row name as the thing to report.
             d = Json::object({{"settings", d["gameSetting"]}});
         },
         "GameSettingDatabase: the row \"gameSetting\" is missing; the game reads its settings from it"},
        {"PlayerLevelDatabase", [](Json& d) { d.erase("5"); },
         "PlayerLevelDatabase: row 5 is keyed \"6\"; the levels must be keyed \"1\", \"2\", … in order with no gaps"},
        {"PlayerLevelDatabase", [](Json& d) { d["3"]["minItemLevel"] = 0; },
         "PlayerLevelDatabase: row \"3\", column \"minItemLevel\": 0; the chest drops tier 1 or higher"},
        {"PlayerLevelDatabase", [](Json& d) { d["2"]["unlockLayout"] = 36; },
         "PlayerLevelDatabase: row \"2\", column \"unlockLayout\": 36 cells; the board shows 0 (no change) to 30"},
        {"PlayerLevelDatabase", [](Json& d) { d["7"]["exp"] = "lots"; },
         "PlayerLevelDatabase: row \"7\", column \"exp\": expected a whole number, found \"lots\""},
        // Upper bounds: what a long game adds up must not overflow.
        {"PlayerLevelDatabase", [](Json& d) { d["4"]["getCoin"] = 2000000000; },
         "PlayerLevelDatabase: row \"4\", column \"getCoin\": 2000000000 is more than 1000000000; a long game would "
         "overflow it"},
        {"PlayerLevelDatabase", [](Json& d) { d["6"]["minItemLevel"] = 13; },
         "PlayerLevelDatabase: row \"6\", column \"minItemLevel\": 13 is above the top gear tier 12"},
        {"GearDatabase", [](Json& d) { d["orb_7"]["get_exp"] = 1500000000; },
         "GearDatabase: row \"orb_7\", column \"get_exp\": 1500000000 is more than 1000000000; a long game would "
         "overflow it"},
        {"MapDatabase", [](Json& d) { d["map_2"]["level_complete_soft_curency"] = 2100000000; },
         "MapDatabase: row \"map_2\", column \"level_complete_soft_curency\": 2100000000 is more than 1000000000; a "
         "long game would overflow it"},
        {"MonsterDatabase", [](Json& d) { d["wolf"]["hp"] = 5e8; },
         "MonsterDatabase: row \"wolf\", column \"hp\": 500000000 is more than 10000000; a long game would overflow "
         "it"},
        {"SpellDatabase", [](Json& d) { d = Json::object(); },
         "SpellDatabase: there is no spell; the spell tree would be empty"},
        // A missing column is said, not read as 0.
        {"GearDatabase", [](Json& d) { d["staff_2"].erase("buy_money"); },
         "GearDatabase: row \"staff_2\", column \"buy_money\": the column is missing"},
    };
    // The scratch directory lives inside the loop, so each case starts from unedited tables and
    // edits do not add up.
    for (const auto& c : cases) {
        ScratchDir dir;
        CopyShipped(dir.path());
        Edit(dir.path(), c.table, c.change);
        Outcome r = Data({"check", "--dir", dir.path().string()});
        EXPECT_EQ(r.code, 1) << c.problem;
        // The added line break pins the end of the message, so a longer text with the same
        // beginning does not pass. Searching instead of comparing allows an edit to cause further
        // problems beside the expected one.
        EXPECT_NE(r.out.find(c.problem + "\n"), std::string::npos) << "expected: " << c.problem << "\nfound:\n"
                                                                   << r.out;
        // The problems themselves go to the output stream, while the summary line goes to the
        // error stream.
        EXPECT_NE(r.err.find("problem(s) in the tables of"), std::string::npos);
    }
}

// Three kinds of damage sit in one directory: a removed file, a text cut off in the middle and an
// empty file. Finding all three messages shows that the check goes on after the first table it
// cannot read.
TEST(DataCheck, MissingAndInvalidFilesAreReportedWithoutACrash) {
    ScratchDir dir;
    CopyShipped(dir.path());
    fs::remove(dir.path() / "SpellDatabase.json");
    WriteText(dir.path() / "MonsterDatabase.json", "{\"slime\": {\"hp\": 24,");
    WriteText(dir.path() / "GearDatabase.json", "");
    auto problems = CheckTables(dir.path().string());
    // Tells whether a problem starts with the prefix; rfind with position 0 tries only the very
    // beginning. A prefix is enough because the end of the invalid JSON message comes from the
    // parser.
    auto has = [&](const std::string& prefix) {
        for (const auto& p : problems)
            if (p.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("SpellDatabase: no table text (" + (dir.path() / "SpellDatabase.json").string() + " not found)"));
    EXPECT_TRUE(has("MonsterDatabase: the table text is not valid JSON: "));
    EXPECT_TRUE(has("GearDatabase: the table text is empty"));
}

// Takes the tables around the full circle, from shipped JSON to CSV sheets and back through the
// importer, and expects the same tables again.
TEST(DataImportCsv, SheetsConvertToTheResourceFormat) {
    ScratchDir in, out;
    for (const char* t : kTables) {
        // Cuts the ending off the table name: "GearDatabase" has 12 characters and "Database" has
        // 8, so the first 4 remain and the sheet is Gear.csv.
        std::string sheet = std::string(t).substr(0, std::string(t).size() - std::string("Database").size());
        std::string csv = ToCsv(ReadJson(fs::path(Shipped()) / (std::string(t) + ".json")), ColumnTypes(t));
        // These three bytes are the UTF-8 byte order mark. An importer that did not skip them
        // would take them as part of the first header cell. The other sheets go without it, so
        // both forms are covered.
        if (sheet == "Gear") csv = "\xEF\xBB\xBF" + csv;  // as some spreadsheet programs export
        WriteText(in.path() / (sheet + ".csv"), csv);
    }
    Outcome r = Data({"import-csv", "--in", in.path().string(), "--out", out.path().string()});
    // Without written files the reads below would throw, so the test stops here and shows the
    // command's own reason.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("GearDatabase.json (48 rows)"), std::string::npos) << r.out;
    for (const char* t : kTables) {
        const std::string file = std::string(t) + ".json";
        // Ordered objects compare member by member in sequence, so the order of rows and columns
        // has to survive as well. EXPECT_TRUE keeps a failure down to the file name instead of
        // printing two whole tables.
        EXPECT_TRUE(ReadJson(out.path() / file) == ReadJson(fs::path(Shipped()) / file)) << file;
    }
    EXPECT_EQ(Data({"check", "--dir", out.path().string()}).code, 0);
}

// Two sheets have faults that stop the conversion, and the third has a cell that only earns a
// warning. All three messages must appear in one run, so the importer may not stop at the first
// bad sheet.
TEST(DataImportCsv, ASheetThatCannotBeConvertedFailsWithItsReason) {
    ScratchDir in, out;
    // Header cells have the form type/name. The second cell is plain "tier", and the message
    // counts cells from 1.
    WriteText(in.path() / "Gear.csv", "string/key,tier\nstaff_1,1\n");
    WriteText(in.path() / "Map.csv", "string/key,string/name\nmap_1,Start,extra\n");
    // The text "ten" cannot be read as an int, so the importer warns and takes 0 in its place.
    WriteText(in.path() / "PlayerLevel.csv", "string/key,int/exp\n1,ten\n");
    Outcome r = Data({"import-csv", "--in", in.path().string(), "--out", out.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Gear.csv: sheet \"Gear\": header cell 2 (\"tier\") is not of the form type/name"),
              std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find("Map.csv: sheet \"Map\": row 2 (key \"map_1\") has 3 fields but the header has only 2 columns"),
        std::string::npos)
        << r.err;
    EXPECT_NE(
        r.err.find("warning: sheet \"PlayerLevel\": row \"1\", column \"exp\": \"ten\" is not readable, written as 0"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(out.path() / "GearDatabase.json"));
    // All or nothing: the readable sheet is not written either.
    EXPECT_FALSE(fs::exists(out.path() / "PlayerLevelDatabase.json"));
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
}

// Sheets the grammar reads but a careful import refuses: each case names the sheet, the row and
// the column, exits 1 and writes nothing, also when the other sheets are sound.
TEST(DataImportCsv, BadSheetsAreErrorsWithTheirPlaceAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string csv;   // the Gear sheet
        std::string said;  // part of the message
    };
    const std::string head = "string/key,int/tier,string/type,string/name\n";
    const Case cases[] = {
        {"an unterminated quote", head + "staff_1,1,Staff,\"Old stick\nstaff_2,2,Staff,Rod\n",
         "the quote opened on line 2 is never closed"},
        {"a duplicate key", head + "staff_1,1,Staff,A\nstaff_1,2,Staff,B\n",
         "row 3 (line 3), column 1 \"key\": the key \"staff_1\" is already the key of row 2"},
        {"a header cell of an unknown type", "string/key,innt/tier,string/type\nstaff_1,1,Staff\n",
         "column \"tier\" has the unknown type \"innt\""},
        {"a header with no rows", head, "it has a header but no rows"},
        {"a row shorter than its header", head + "staff_1,1\nstaff_2,2,Staff,Rod\n",
         "row 2 (line 2) (key \"staff_1\") has 2 fields but the header has 4 columns; column 3 \"type\" is missing"},
        {"an empty key", head + ",1,Staff,A\n", "row 2 (line 2), column 1 \"key\": the key is empty"},
        {"an empty line", head + "staff_1,1,Staff,A\n\nstaff_2,2,Staff,B\n", "row 3 (line 3) is empty"},
        {"carriage returns alone", "string/key,int/tier\rstaff_1,1\r", "line 1 ends with a lone carriage return"},
        {"binary bytes in a message", head + "st\x01\xff,1\n", "(key \"st\\x01\\xFF\")"},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure in this round of the loop, since the expectations are
        // shared by all cases.
        SCOPED_TRACE(c.name);
        ScratchDir in, out;
        WriteText(in.path() / "Gear.csv", c.csv);
        // A second sheet that parses, so that an empty output directory shows one bad sheet
        // holding back the others too.
        WriteText(in.path() / "PlayerLevel.csv", "string/key,int/exp,int/minItemLevel\n1,100,1\n2,200,1\n");
        Outcome r = Data({"import-csv", "--in", in.path().string(), "--out", out.path().string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("Gear.csv: sheet \"Gear\": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(out.path())) << "nothing written, no staging left behind";
    }
}

// To the sheet reader 99 is a proper whole number, so the conversion has no objection. The refusal
// has to come from the table check, which must therefore run before anything reaches the output
// directory.
TEST(DataImportCsv, SheetsThatConvertButFailTheTableCheckWriteNothing) {
    ScratchDir in, out;
    // A level table whose drop tier names a gear tier that does not exist.
    WriteText(in.path() / "PlayerLevel.csv", "string/key,int/exp,int/unlockLayout,int/getCoin,int/get_scroll,"
                                             "int/minItemLevel\n1,100,0,0,0,1\n2,200,0,0,0,99\n");
    Outcome r = Data({"import-csv", "--in", in.path().string(), "--out", out.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("problem(s); nothing was written"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(out.path()));
}

// Code 2 keeps a wrong command line apart from bad data, which gives 1. The cases are no
// subcommand, a missing --out, a --dir without its value and an unknown subcommand.
TEST(DataCommandLine, UsageErrorsExitWithTwo) {
    EXPECT_EQ(Data({}).code, 2);
    EXPECT_EQ(Data({"import-csv", "--in", "x"}).code, 2);
    EXPECT_EQ(Data({"check", "--dir"}).code, 2);
    Outcome r = Data({"export"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("unknown data command \"export\""), std::string::npos);
    // For an input directory that does not exist, the message is pinned but the exit code is not.
    EXPECT_NE(Data({"import-csv", "--in", "/nonexistent/brim", "--out", "/tmp"}).err.find("does not exist"),
              std::string::npos);
}
