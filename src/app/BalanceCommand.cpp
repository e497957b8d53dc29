/*
 * Plays the bot in many child processes, one for each pace and seed, and sums up what they left on
 * disk. The options pass through Validate, which also fills the list of paces, and MakeJobs turns
 * them into command lines that are either printed or handed to RunAll. RunAll polls the children
 * and leaves a status file in each run's folder. Collect then reads those folders back, so the
 * same step serves fresh runs and a folder given with --collect. Old runs must be cleared before
 * RunAll and all children must have ended before Collect.
 */
#include "app/BalanceCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/BalancePlots.h"
#include "app/BalanceSummary.h"
#include "app/BotPace.h"
#include "data/DataCommands.h"
#include "engine/platform/ChildProcess.h"

namespace fs = std::filesystem;
using balance::Json;

namespace {

// One run to be made. Its folder takes all that the run leaves: save, report, timeline, log and
// status. argv starts with the program itself.
struct Job {
    std::string pace;
    long long seed = 0;
    fs::path folder;
    std::vector<std::string> argv;
};

// The options with their defaults. A 0 in jobs or timeLimit means not given: jobs then follows the
// number of cores, and the limit follows the minutes, 60 of them giving 120 + 60 * 30 = 1920 wall
// seconds. paceList is filled by Validate and stays empty with --collect.
struct Settings {
    long long seeds = 8;
    std::string paces = "bot,casual,idle";
    double minutes = 60;
    long long jobs = 0;
    std::string out, tables, compare, collect;
    double timeLimit = 0;
    bool listJobs = false;
    std::vector<std::string> paceList;
};

// Empty parts are dropped, so "bot,,idle" gives bot and idle, and "," gives an empty list that
// Validate reports. Spaces are kept: "bot, idle" yields " idle" with its space.
std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string SelfPath() {
    std::string p = engine::ChildProcess::ProgramPath();
    return p.empty() ? std::string("brimwick") : p;
}

// Words made only of harmless characters stay as they are. Others go into single quotes, where an
// inner quote has to close the string, stand escaped and open it again: it's becomes 'it'\''s'. An
// empty word becomes '' so that it still counts as an argument.
std::string ShellQuote(const std::string& s) {
    if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:,+") ==
                          std::string::npos)
        return s;
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Checked before anything runs; answers the problem, or "".
std::string Validate(Settings& s) {
    // Nothing is run with --collect, so the options for running are checked only in the other
    // branch.
    if (!s.collect.empty()) {
        if (!fs::is_directory(fs::path(s.collect) / "runs"))
            return fmt::format("--collect {}: no runs folder there (expected {}/runs/<pace>-seed<N>/)", s.collect,
                               s.collect);
    } else {
        if (s.seeds <= 0) return fmt::format("--seeds must be a positive whole number, not {}", s.seeds);
        // Written as a negation so that NaN, which compares false with everything, is refused too.
        if (!(s.minutes > 0)) return fmt::format("--minutes must be more than 0, not {}", s.minutes);
        s.paceList = SplitList(s.paces);
        if (s.paceList.empty()) return "--paces names no pace; known: " + BotPace::NameList();
        for (const std::string& p : s.paceList) {
            if (!BotPace::ByName(p))
                return fmt::format("unknown pace \"{}\" in --paces; known: {}", p, BotPace::NameList());
            // A pace named twice would give two jobs with the same folder, each clearing and
            // writing over the other's files.
            if (std::count(s.paceList.begin(), s.paceList.end(), p) > 1)
                return fmt::format("pace \"{}\" named twice in --paces", p);
        }
        if (s.out.empty()) return "--out DIR is needed: the folder for the runs, the summary and the plots";
        // A 0 passes here because it is also the default; an explicit 0 has been refused by the
        // caller, which can tell the two apart.
        if (s.timeLimit < 0) return fmt::format("--time-limit must be more than 0 seconds, not {}", s.timeLimit);
        if (!s.tables.empty()) {
            if (!fs::is_directory(s.tables)) return fmt::format("--tables {}: not a folder", s.tables);
            // Tables are checked once up front, so a bad folder is reported with its whole list of
            // problems before any run starts.
            auto problems = CheckTables(s.tables);
            if (!problems.empty()) {
                std::string text =
                    fmt::format("--tables {}: the tables fail the check ({} problem(s)):", s.tables, problems.size());
                for (const auto& p : problems) text += "\n  " + p;
                return text;
            }
            // The path goes into the command lines, and an absolute one lets a printed line work
            // from another directory.
            s.tables = fs::absolute(s.tables).string();
        }
    }
    if (!s.compare.empty() && !fs::is_directory(fs::path(s.compare) / "runs"))
        return fmt::format("--compare {}: no runs folder there (a folder written by brimwick balance)", s.compare);
    const std::string dir = s.collect.empty() ? s.out : s.collect;
    // Listing the jobs must leave the disk alone, so the folder is neither created nor tried then.
    if (!s.listJobs) {
        // Can the summary be written there?
        std::error_code ec;
        // A folder that exists already is no error here, so ec is set only when the folder could
        // not be made.
        fs::create_directories(dir, ec);
        const fs::path probe = fs::path(dir) / ".balance-write-test";
        {
            // The inner block closes the file before it is removed below, since Windows does not
            // normally delete a file that is still open.
            std::ofstream test(probe);
            test << "ok";
            if (ec || !test) return fmt::format("cannot write into the output folder {}", dir);
        }
        fs::remove(probe, ec);
    }
    return "";
}

// Pace by pace, with seeds 1 to N inside each: 3 paces and 8 seeds make 24 jobs. RunAll starts
// them in this order.
std::vector<Job> MakeJobs(const Settings& s) {
    std::vector<Job> jobs;
    const fs::path runs = fs::absolute(s.out) / "runs";
    const std::string self = SelfPath();
    for (const std::string& pace : s.paceList)
        for (long long seed = 1; seed <= s.seeds; ++seed) {
            Job j{pace, seed, runs / balance::RunFolderName(pace, seed), {}};
            // --run-seconds takes game seconds, so 60 minutes become 3600. Each run gets its own
            // save folder, which keeps parallel runs from sharing progress.
            j.argv = {self,
                      "--headless",
                      "--autoplay",
                      "--pace",
                      pace,
                      "--seed",
                      std::to_string(seed),
                      "--run-seconds",
                      fmt::format("{}", s.minutes * 60.0),
                      "--data-dir",
                      (j.folder / "save").string(),
                      "--report",
                      (j.folder / "report.json").string(),
                      "--timeline",
                      (j.folder / "timeline.jsonl").string()};
            if (!s.tables.empty()) {
                j.argv.push_back("--tables");
                j.argv.push_back(s.tables);
            }
            jobs.push_back(std::move(j));
        }
    return jobs;
}

// A child still being watched. job is an index into the job list of RunAll, and start is what the
// time limit is measured from.
struct Running {
    long pid;
    size_t job;
    std::chrono::steady_clock::time_point start;
};

// Empties the run's folder first, because RunAll takes an existing report.json as proof of success
// and one left from earlier would pass for this run's. A negative answer means that the process
// did not start.
long Start(const Job& job) {
    std::error_code ec;
    fs::remove_all(job.folder, ec);
    fs::create_directories(job.folder, ec);
    return engine::ChildProcess::Start(job.argv, (job.folder / "log.txt").string());
}

// Keeps the verdict beside the run's other files, where it outlives this process. The wall time is
// rounded to tenths: 12.34 is stored as 12.3.
void WriteStatus(const Job& job, const std::string& status, const std::string& reason, double wallSeconds) {
    Json j = {{"pace", job.pace},
              {"seed", job.seed},
              {"status", status},
              {"reason", reason},
              {"wall_seconds", std::round(wallSeconds * 10) / 10}};
    std::ofstream(job.folder / "status.json") << j.dump(2) << "\n";
}

// Redraws one line in place through the carriage return; the spaces at its end cover what a longer
// line left behind. With 6 of 24 runs done after 60 s the bar has 30 * 6 / 24 = 7 marks, and the
// estimate is 60 / 6 * 18 = 180 s.
void Progress(std::ostream& err, bool tty, size_t done, size_t total, int failed, double elapsed) {
    if (!tty) return;
    constexpr int kWidth = 30;
    const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar += std::string(static_cast<size_t>(kWidth - filled), '.');
    std::string eta =
        done > 0 && done < total ? fmt::format(", about {:.0f} s to go", elapsed / done * (total - done)) : "";
    err << fmt::format("\r[{}] {}/{} runs{}, {:.0f} s{}   ", bar, done, total,
                       failed ? fmt::format(", {} failed", failed) : "", elapsed, eta)
        << std::flush;
}

// Runs every job, at most jobs at a time; answers the number of failed runs.
int RunAll(const std::vector<Job>& jobs, size_t parallel, double timeLimit, std::ostream& out, std::ostream& err) {
    const bool tty = engine::ChildProcess::ErrorsGoToATerminal();
    const auto begin = std::chrono::steady_clock::now();
    std::vector<Running> running;
    size_t next = 0, done = 0;
    int failed = 0;
    auto seconds = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    while (done < jobs.size()) {
        // Fills every free slot before polling, so a run that has ended is replaced on the next
        // round.
        while (running.size() < parallel && next < jobs.size()) {
            const long pid = Start(jobs[next]);
            if (pid < 0) {
                WriteStatus(jobs[next], "failed", "could not start the process", 0);
                // A run that could not start counts as done at once; otherwise the outer loop
                // would wait for it forever.
                ++failed, ++done, ++next;
                continue;
            }
            running.push_back({pid, next++, std::chrono::steady_clock::now()});
        }
        // The iterator moves on only past a child that is still running. For a finished one erase
        // answers the next element.
        for (auto it = running.begin(); it != running.end();) {
            const Job& job = jobs[it->job];
            const engine::ChildStatus status = engine::ChildProcess::Poll(it->pid);
            const double wall = seconds(it->start);
            std::string verdict, reason;
            // An exit code of 0 is not enough: without a report the summary would have nothing to
            // read, so the run counts as failed.
            if (status.state == engine::ChildStatus::State::Exited && status.exitCode == 0) {
                verdict = fs::exists(job.folder / "report.json") ? "ok" : "failed";
                if (verdict != "ok") reason = "no report written";
            } else if (status.state == engine::ChildStatus::State::Crashed) {
                verdict = "failed";
                reason = fmt::format("crashed ({})", status.signal);
            } else if (status.state == engine::ChildStatus::State::Exited) {
                verdict = "failed";
                reason = fmt::format("exit code {}", status.exitCode);
            } else if (wall > timeLimit) {
                // Reached only for a child that has neither exited nor crashed, so a run that
                // ended just past the limit still counts by its exit code.
                engine::ChildProcess::Kill(it->pid);
                verdict = "failed";
                reason = fmt::format("no end within the time limit of {:.0f} s (killed)", timeLimit);
                // A report of a killed run would be half a run.
                std::error_code ec;
                fs::remove(job.folder / "report.json", ec);
            } else {
                ++it;
                continue;
            }
            WriteStatus(job, verdict, reason, wall);
            ++done;
            if (verdict != "ok") {
                ++failed;
                // On a terminal the cursor still stands on the progress line, so the message
                // starts on a new one.
                err << (tty ? "\n" : "")
                    << fmt::format("run {} seed {} failed: {} (see {})", job.pace, job.seed, reason,
                                   (job.folder / "log.txt").string())
                    << "\n";
            } else if (!tty) {
                out << fmt::format("[{}/{}] {} seed {} done in {:.1f} s", done, jobs.size(), job.pace, job.seed, wall)
                    << "\n";
            }
            it = running.erase(it);
        }
        Progress(err, tty, done, jobs.size(), failed, seconds(begin));
        // Polling sleeps between rounds to leave the cores to the runs. Measured wall times can
        // therefore be some 50 ms too long. The last round does not sleep.
        if (done < jobs.size()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (tty) err << "\n";
    out << fmt::format("{} runs in {:.1f} s ({} at a time), {} failed", jobs.size(), seconds(begin), parallel, failed)
        << "\n";
    return failed;
}

// summary.json, summary.md and the plots from the run folders of dir.
int Collect(const fs::path& dir, const std::string& compare, std::ostream& out, std::ostream& err) {
    // Everything is read from disk and nothing is passed over from RunAll, which is what lets
    // --collect work on its own.
    const auto runs = balance::LoadRuns(dir);
    if (runs.empty()) {
        err << fmt::format("no runs in {}\n", (dir / "runs").string());
        return 1;
    }
    const Json summary = balance::Summarize(runs);
    std::vector<balance::RunResult> compareRuns;
    Json compareSummary;
    const std::string compareName = compare.empty() ? "" : fs::path(compare).lexically_normal().filename().string();
    if (!compare.empty()) {
        compareRuns = balance::LoadRuns(compare);
        compareSummary = balance::Summarize(compareRuns);
    }
    std::ofstream(dir / "summary.json") << summary.dump(2) << "\n";
    std::ofstream md(dir / "summary.md");
    // A null pointer tells the writer that there is nothing to compare with; the empty summary
    // must not be passed in its place.
    md << balance::SummaryMarkdown(summary, compare.empty() ? nullptr : &compareSummary, compareName);
    // The stream also stays failed when the file could not be opened, so this one test covers both
    // cases.
    if (!md) {
        err << fmt::format("cannot write {}\n", (dir / "summary.md").string());
        return 1;
    }
    std::string error;
    const auto plots = balance::WritePlots(dir, runs, compare.empty() ? nullptr : &compareRuns, compareName, error);
    if (!error.empty()) {
        err << error << "\n";
        return 1;
    }
    out << fmt::format("wrote {}/summary.json, summary.md", dir.string());
    for (const auto& p : plots) out << ", " << p;
    out << "\n";
    // Counted from the summary, so failed runs show in the exit code with --collect as well.
    const int failed = static_cast<int>(summary["failed"].size());
    for (const auto& [pace, p] : summary["paces"].items()) {
        // A statistic missing from the summary is printed as 0.
        const Json& won = p["maps_won"];
        out << fmt::format("  {}: {} runs, maps won median {} (min {}, max {}), losses median {}", pace,
                           p["ok"].get<int>(), won.value("median", 0.0), won.value("min", 0.0), won.value("max", 0.0),
                           p["maps_lost"].value("median", 0.0))
            << "\n";
    }
    return failed > 0 ? 2 : 0;
}

}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args) { return RunBalanceCommand(args, std::cout, std::cerr); }

// Checks in steps from cheap to costly: the parser, the options that exclude each other or were
// given as 0, then Validate, which touches the disk. Only after these does it collect, list or
// run.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Many headless runs of the bot, in parallel, summed up for the game's designers", "brimwick balance"};
    Settings s;
    app.add_option("--seeds", s.seeds, "Seeds 1..N per pace (default 8)");
    app.add_option("--paces", s.paces, "Comma-separated paces: " + BotPace::NameList() + " (default bot,casual,idle)");
    app.add_option("--minutes", s.minutes, "Game minutes per run (default 60)");
    app.add_option("--jobs", s.jobs, "Runs at a time (default: one per core)");
    app.add_option("--out", s.out, "Folder for runs/, summary.json, summary.md and the plots (its runs/ is replaced)");
    app.add_option("--tables", s.tables, "Play this folder of tables instead of the shipped ones (checked first)");
    app.add_option("--compare", s.compare, "An earlier balance folder, drawn dashed in the same plots");
    app.add_option("--time-limit", s.timeLimit, "Wall seconds a run may take before it is killed and counted failed");
    app.add_flag("--list-jobs", s.listJobs, "Print one command line per run instead of running them");
    app.add_option("--collect", s.collect, "Build the summary and plots from the run folders in DIR/runs");
    try {
        // CLI11 takes the arguments from the back of the vector, so they are handed over in
        // reverse order.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The request for help arrives as an exception derived from ParseError, so it has to be
        // caught before that one to end with 0.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "brimwick balance: " << e.what() << "\n" << app.help();
        return 1;
    }
    // count tells an explicit --jobs 0, which is an error, from the default 0, which means one run
    // per core.
    if (app.count("--jobs") && s.jobs <= 0) {
        err << fmt::format("brimwick balance: --jobs must be a positive whole number, not {}\n", s.jobs);
        return 1;
    }
    if (app.count("--time-limit") && !(s.timeLimit > 0)) {
        err << fmt::format("brimwick balance: --time-limit must be more than 0 seconds, not {}\n", s.timeLimit);
        return 1;
    }
    if (!s.collect.empty() && s.listJobs) {
        err << "brimwick balance: --collect and --list-jobs do not go together\n";
        return 1;
    }
    if (const std::string problem = Validate(s); !problem.empty()) {
        err << "brimwick balance: " << problem << "\n";
        return 1;
    }
    if (!s.collect.empty()) return Collect(s.collect, s.compare, out, err);

    const std::vector<Job> jobs = MakeJobs(s);
    if (s.listJobs) {
        for (const Job& j : jobs) {
            // The printed line makes the run's folder itself, since Start, which does so for real
            // runs, is not involved.
            out << "mkdir -p " << ShellQuote(j.folder.string()) << " &&";
            for (const std::string& a : j.argv) out << " " << ShellQuote(a);
            out << "\n";
        }
        return 0;
    }
    // hardware_concurrency may answer 0 when it cannot tell; at least one slot is needed or RunAll
    // would never start a run.
    const size_t parallel =
        static_cast<size_t>(s.jobs > 0 ? s.jobs : std::max(1u, std::thread::hardware_concurrency()));
    // A headless run goes some sixty times faster than the clock; one at half the clock's speed has hung.
    const double limit = s.timeLimit > 0 ? s.timeLimit : 120.0 + s.minutes * 30.0;
    std::error_code ec;
    // Clears runs of an earlier call. After 16 seeds, a call with 8 would otherwise leave seeds 9
    // to 16 for Collect to count.
    fs::remove_all(fs::path(s.out) / "runs", ec);
    fs::create_directories(fs::path(s.out) / "runs", ec);
    // There is no use for more slots than jobs, and the closing line then names the number that
    // could really run at a time.
    const int failed = RunAll(jobs, std::min(parallel, jobs.size()), limit, out, err);
    const int rc = Collect(s.out, s.compare, out, err);
    // Failing to write the summary outranks failed runs. Otherwise a failure seen by either RunAll
    // or Collect gives 2.
    if (rc == 1) return 1;
    return failed > 0 ? 2 : rc;
}
