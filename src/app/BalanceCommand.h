#pragma once
// "brimwick balance": many headless runs of the bot, one process per seed and pace, in
// parallel, then a summary and plots of what they did.
//   balance --seeds N --paces bot,casual,idle --minutes M --out DIR [--jobs J] [--tables DIR]
//           [--compare DIR2] [--time-limit S]
//   balance --list-jobs --seeds N --paces … --minutes M --out DIR [--tables DIR]
//   balance --collect DIR [--compare DIR2]
#include <iosfwd>
#include <string>
#include <vector>

// args exclude the leading "balance". Answers the exit code: 0 when every run went well, 2 when
// some failed (the summary names them), 1 on bad input (nothing has run then).
int RunBalanceCommand(const std::vector<std::string>& args);
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
