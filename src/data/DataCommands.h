#pragma once
// The designers' tools behind "brimwick data …", and the check the game runs before it starts.
//   data import-csv --in DIR --out DIR   converts <Sheet>.csv into <Sheet>Database.json
//   data check [--dir DIR]               checks a set of tables (default: the shipped ones)
#include <iosfwd>
#include <string>
#include <vector>

// args exclude the leading "data". Prints to the streams and returns the exit code.
int RunDataCommand(const std::vector<std::string>& args);
int RunDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The problems of the tables in dir (each <DATA_PATH>.json), one line each; empty when they are
// sound. An empty dir means the shipped tables.
std::vector<std::string> CheckTables(const std::string& dir);
// The same before a game starts: sound tables are handed to the managers' first start, which
// then parses none of them again.
std::vector<std::string> CheckTablesToPlay(const std::string& dir);

// Where the shipped tables are: the data folder of the resources.
std::string ShippedTablesDir();
