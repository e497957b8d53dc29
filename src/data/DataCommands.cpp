/*
 * Runs the data command line: converts sheets into JSON tables and checks sets of tables,
 * returning 0 for success, 1 for failed work and 2 for wrong usage. An import sends each sheet
 * through CsvConverter into a staging folder, completes that folder with the tables not imported,
 * checks the set as a whole and only then renames the new files into the output folder.
 * CheckTablesToPlay uses the same checker, but passes the tables it has read on to DatabaseManager
 * when there are no problems.
 */
#include "data/DataCommands.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "data/CsvConverter.h"
#include "data/DatabaseManager.h"
#include "data/TableChecker.h"
#include "engine/Files.h"
#include "engine/Resources.h"

using namespace ZAL::Database;
namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: brimwick data import-csv --in DIR --out DIR\n"
    "       brimwick data check [--dir DIR]\n";

const char* kHelp =
    "Designer tools over the game's six tables.\n"
    "  import-csv --in DIR --out DIR  convert <Sheet>.csv of DIR into <Sheet>Database.json; every sheet\n"
    "                                 is checked first and nothing is written unless all are sound\n"
    "  check [--dir DIR]              check a set of tables (default: the shipped ones)\n";

// Each name yields both file names, as Gear gives Gear.csv and GearDatabase.json. A new sheet also
// needs a branch in RecordColumns, or its columns are reported as not read by the game.
const std::vector<std::string>& SheetNames() {
    static const std::vector<std::string> names = {"GameSetting", "Gear", "Map", "Monster", "PlayerLevel", "Spell"};
    return names;
}

// Name → type of the record columns of a sheet.
std::map<std::string, std::string> RecordColumns(const std::string& sheet) {
    // The types are spelled as in the sheet headers, so CompareColumns can compare them as plain
    // text. A column type other than String or Int counts as float, and an unknown sheet gives an
    // empty map.
    std::map<std::string, std::string> out;
    auto add = [&](const auto& columns) {
        for (const auto& c : columns)
            out[std::string(c.name)] = c.type() == ColumnType::String ? "string"
                                       : c.type() == ColumnType::Int  ? "int"
                                                                      : "float";
    };
    if (sheet == "GameSetting")
        add(GameSettingData::Columns());
    else if (sheet == "Gear")
        add(GearData::Columns());
    else if (sheet == "Map")
        add(MapData::Columns());
    else if (sheet == "Monster")
        add(MonsterData::Columns());
    else if (sheet == "PlayerLevel")
        add(PlayerLevelData::Columns());
    else if (sheet == "Spell")
        add(SpellData::Columns());
    return out;
}

// Sheets whose columns do not match the record still convert; the designer hears about it. A
// column the game reads under a type the converter does not know is an error: the converter
// would drop it as a comment and every row would keep the default.
int CompareColumns(const std::string& sheet, const std::string& file, std::ostream& err) {
    // at() throws for a sheet that was never parsed, so this may run only after CreateJsonFile has
    // succeeded for it.
    const auto& info = CsvConverter::CsvDatas().at(sheet);
    auto expected = RecordColumns(sheet);
    // Must list the same types that CreateJsonFile writes. A type added there but not here would
    // be treated as a comment column or reported as an error.
    static const std::set<std::string> kept = {"string", "float", "int", "bool"};
    int errors = 0;
    for (const auto& [name, type] : info.HeaderInfo) {
        auto it = expected.find(name);
        if (!kept.count(type)) {
            if (it != expected.end()) {
                err << fmt::format("error: {0}: sheet \"{1}\": column \"{2}\" has the unknown type \"{3}\" "
                                   "(string, float, int or bool; the game reads it as {4})\n",
                                   file, sheet, name, CsvConverter::Printable(type), it->second);
                ++errors;
            }
            continue;  // a comment column
        }
        if (it == expected.end())
            err << fmt::format("warning: {0}: column \"{1}\" is not read by the game\n", file, name);
        else if (it->second != type)
            err << fmt::format("warning: {0}: column \"{1}\" is typed {2} but the game reads it as {3}\n", file, name,
                               type, it->second);
    }
    // The other direction: columns the game reads that the sheet lacks. One with an unknown type
    // is in HeaderInfo and so is not reported a second time.
    for (const auto& [name, type] : expected)
        if (!info.HeaderInfo.count(name))
            err << fmt::format("warning: {0}: no column \"{1}/{2}\"; every row keeps the default\n", file, type, name);
    // Only errors are counted; the warnings above do not stop an import.
    return errors;
}

// A folder beside the target for the converted tables; removed with everything in it.
class Staging {
public:
    explicit Staging(const fs::path& outDir) {
        // The folder lies inside the output folder so that the later renames stay on one file
        // system, where a file can be moved into place without being copied.
        std::string pattern = (outDir / ".import-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so pattern holds the real folder name
        // afterwards.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~Staging() {
        // The error_code form keeps remove_all from throwing on a file system error, which in a
        // destructor would end the program.
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    bool ok() const { return !m_path.empty(); }
    const fs::path& path() const { return m_path; }

private:
    // Empty when the folder could not be made; ok() and the destructor both rely on that.
    fs::path m_path;
};

int ImportCsv(const std::string& inDir, const std::string& outDir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(inDir, ec)) {
        err << fmt::format("error: the input folder {0} does not exist\n", inDir);
        return 1;
    }
    fs::create_directories(outDir, ec);
    // The folder itself is tested, not the error code above, so an output folder that already
    // exists is as good as a new one.
    if (!fs::is_directory(outDir, ec)) {
        err << fmt::format("error: the output folder {0} cannot be created\n", outDir);
        return 1;
    }
    // Every sheet goes into a staging folder first; the tables move into place only when all of
    // them converted and together pass the table check. Nothing is written otherwise.
    Staging staging(outDir);
    if (!staging.ok()) {
        err << fmt::format("error: cannot write in the output folder {0}: {1}\n", outDir, std::strerror(errno));
        return 1;
    }
    // Counts sheets, not problems: each failing path below adds one and moves on, so a single run
    // reports on every sheet.
    int failed = 0;
    std::vector<std::pair<fs::path, size_t>> converted;  // staged file, rows
    for (const auto& sheet : SheetNames()) {
        const fs::path file = fs::path(inDir) / (sheet + ".csv");
        auto text = engine::ReadFile(file);
        // A missing sheet is a note and no failure, which allows importing a single sheet. Its
        // table is filled in from elsewhere before the check.
        if (!text) {
            err << fmt::format("note: {0} not found, skipped\n", file.string());
            continue;
        }
        // Spreadsheet programs like to start their exports with a byte-order mark.
        if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
        std::vector<std::string> notes;
        std::string json;
        // Strict problems do not stop the sheet here. The conversion still runs so that its
        // unreadable cells and column mismatches show up in the same run; the sheet is rejected
        // afterwards.
        auto strict = CsvConverter::FindStrictProblems(sheet, *text);
        for (const auto& p : strict) err << fmt::format("error: {0}: {1}\n", file.string(), p);
        try {
            json = CsvConverter::CreateJsonFile(sheet, *text, &notes);
        } catch (const CsvFormatError& e) {
            err << fmt::format("error: {0}: {1}\n", file.string(), e.what());
            ++failed;
            continue;
        }
        for (const auto& n : notes) err << "warning: " << n << "\n";
        // Needs the header that the conversion above has just stored under the sheet's name.
        const int columnErrors = CompareColumns(sheet, file.string(), err);
        if (!strict.empty() || columnErrors) {
            ++failed;
            continue;
        }
        // The compact text is parsed again to write it indented and to count the rows. The ordered
        // type keeps the rows in sheet order.
        auto doc = nlohmann::ordered_json::parse(json);
        const fs::path staged = staging.path() / (sheet + "Database.json");
        std::string error;
        if (!engine::WriteFileAtomically(
                staged, doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", error)) {
            err << fmt::format("error: {0}\n", error);
            ++failed;
            continue;
        }
        converted.emplace_back(staged, doc.size());
    }
    // With failures the next test reports instead, so this message appears only when no sheet was
    // found at all.
    if (converted.empty() && failed == 0) {
        err << fmt::format(
            "error: {0} holds none of GameSetting.csv, Gear.csv, Map.csv, Monster.csv, PlayerLevel.csv, Spell.csv\n",
            inDir);
        return 1;
    }
    if (failed) {
        err << fmt::format("error: {0} sheet(s) could not be converted; nothing was written to {1}\n", failed, outDir);
        return 1;
    }
    // The tables not imported are the ones already in the output folder, else the shipped ones:
    // the set the game would read must be sound as a whole.
    for (const auto& sheet : SheetNames()) {
        const std::string name = sheet + "Database.json";
        // A table converted in this run takes precedence and must not be overwritten by the older
        // copy.
        if (fs::exists(staging.path() / name)) continue;
        fs::path from = fs::path(outDir) / name;
        if (!fs::exists(from, ec)) from = fs::path(ShippedTablesDir()) / name;
        fs::copy_file(from, staging.path() / name, ec);
    }
    auto problems = CheckTables(staging.path().string());
    if (!problems.empty()) {
        for (const auto& p : problems) err << "error: " << p << "\n";
        err << fmt::format("error: the converted tables have {0} problem(s); nothing was written to {1}\n",
                           problems.size(), outDir);
        return 1;
    }
    // Only converted tables are moved; the copies added for the check vanish with the staging
    // folder. A rename replaces the old table in one step, but the tables go one by one, so a
    // failure stops here with the earlier ones already in place.
    for (const auto& [staged, rows] : converted) {
        const fs::path target = fs::path(outDir) / staged.filename();
        fs::rename(staged, target, ec);
        if (ec) {
            err << fmt::format("error: cannot replace {0}: {1}\n", target.string(), ec.message());
            return 1;
        }
        out << fmt::format("wrote {0} ({1} rows)\n", target.string(), rows);
    }
    return 0;
}

// The problems are the command's result and go to out, while the count goes to err. The default
// folder is resolved here as well, so that the messages can name it.
int Check(const std::string& dir, std::ostream& out, std::ostream& err) {
    const std::string where = dir.empty() ? ShippedTablesDir() : dir;
    auto problems = CheckTables(where);
    for (const auto& p : problems) out << p << "\n";
    if (!problems.empty()) {
        err << fmt::format("{0} problem(s) in the tables of {1}\n", problems.size(), where);
        return 1;
    }
    out << fmt::format("the tables of {0} are sound\n", where);
    return 0;
}

// "--name value" pairs; anything else is an error.
std::optional<std::map<std::string, std::string>> Options(const std::vector<std::string>& args, size_t from,
                                                          const std::set<std::string>& allowed, std::ostream& err) {
    std::map<std::string, std::string> out;
    // Each round takes a name and, through the ++i below, its value. For import-csv --in a --out
    // b, from is 1, so i stops at 1 and 3. The value is taken whatever it looks like, and a
    // repeated option keeps its last value.
    for (size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!allowed.count(a)) {
            err << fmt::format("error: unknown option \"{0}\"\n", a);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            err << fmt::format("error: {0} needs a folder\n", a);
            return std::nullopt;
        }
        out[a] = args[++i];
    }
    return out;
}

}  // namespace

std::string ShippedTablesDir() { return (fs::path(engine::Resources::Root()) / "data").string(); }

std::vector<std::string> CheckTables(const std::string& dir) {
    TableSet tables;
    tables.LoadDirectory(dir.empty() ? ShippedTablesDir() : dir);
    return TableChecker::Check(tables);
}

// Each file is read once and its text stays with the table parsed from it, so the tables handed
// over are the very ones that were checked, even if the files change meanwhile.
std::vector<std::string> CheckTablesToPlay(const std::string& dir) {
    using namespace ZAL::Database;
    const fs::path from = dir.empty() ? ShippedTablesDir() : dir;
    std::vector<DatabaseManager::ReadTable> read;
    for (std::shared_ptr<IDatabase>& table : DatabaseManager::NewTables()) {
        const fs::path path = from / (table->DataPath() + ".json");
        auto text = engine::ReadFile(path);
        // The text is used here before it is moved into the list on the next line. A file that
        // cannot be read is passed on as an empty optional.
        table->LoadText(text, path.string());
        read.push_back({std::move(table), std::move(text)});
    }
    auto at = [&](size_t i) { return read[i].table.get(); };
    // The positions must follow the order of DatabaseManager::NewTables. A table at the wrong
    // place fails its dynamic_cast and reaches the checker as a null pointer.
    auto problems = TableChecker::Check(dynamic_cast<GameSettingDatabase*>(at(0)), dynamic_cast<GearDatabase*>(at(1)),
                                        dynamic_cast<MapDatabase*>(at(2)), dynamic_cast<MonsterDatabase*>(at(3)),
                                        dynamic_cast<PlayerLevelDatabase*>(at(4)), dynamic_cast<SpellDatabase*>(at(5)));
    // Comes after the check because it gives the tables away, and the raw pointers taken from them
    // are no longer needed by then.
    if (problems.empty()) DatabaseManager::HandOver(std::move(read));
    return problems;
}

int RunDataCommand(const std::vector<std::string>& args) { return RunDataCommand(args, std::cout, std::cerr); }

int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsage << "\n" << kHelp;
        return 0;
    }
    if (args[0] == "import-csv") {
        auto options = Options(args, 1, {"--in", "--out"}, err);
        if (!options || !options->count("--in") || !options->count("--out")) {
            // Without options the parser has already written its own error, so this one is only
            // for a missing --in or --out.
            if (options) err << "error: import-csv needs --in DIR and --out DIR\n";
            err << kUsage;
            return 2;
        }
        return ImportCsv(options->at("--in"), options->at("--out"), out, err);
    }
    if (args[0] == "check") {
        auto options = Options(args, 1, {"--dir"}, err);
        if (!options) {
            err << kUsage;
            return 2;
        }
        // No --dir becomes an empty string, which Check takes as the shipped tables.
        return Check(options->count("--dir") ? options->at("--dir") : "", out, err);
    }
    err << fmt::format("error: unknown data command \"{0}\"\n", args[0]) << kUsage;
    return 2;
}
