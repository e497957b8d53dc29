/*
 * Reads the folders of finished bot runs back from disk and boils them down to statistics per
 * pace, first as JSON and then as Markdown tables. LoadRuns turns each folder into a RunResult
 * through LoadRun, Summarize groups those by pace and sends each list of numbers through Spread,
 * and SummaryMarkdown only formats the JSON that Summarize built, so the two must agree on the key
 * names. Failed runs stay in the counts and in the list of failures, but their numbers stay out of
 * the spreads. A spread without values holds nothing but n = 0, and the code that prints one
 * checks n, or gives a default, before it uses the other keys.
 */
#include "app/BalanceSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/BotPace.h"

namespace fs = std::filesystem;

namespace balance {

namespace {

// These are the keys looked up in the "worn" object of a win event and reused under "tiers".
// SummaryMarkdown spells the same four again as its column headings and lookups, so a new kind has
// to be added in both places.
const char* const kKinds[] = {"Staff", "Hat", "Robe", "Orb"};

// A missing file and malformed JSON both give nullopt. Valid JSON of another type still comes
// through, which is why LoadRun also asks is_object.
std::optional<Json> ReadJson(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return std::nullopt;
    try {
        return Json::parse(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The rank is the position in BotPace::All(). An unknown pace gets the size of that list and so
// sorts behind the known ones.
int PaceRank(const std::string& pace) {
    const auto& all = BotPace::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == pace) return static_cast<int>(i);
    return static_cast<int>(all.size());
}

// Interpolates linearly between the two nearest values; the input must already be sorted. For {10,
// 20, 40, 80} and q = 0.25, pos is 0.75, so the result is 10 + (20 - 10) * 0.75 = 17.5.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(pos));
    // Without the cap, q = 1 or a list of one value would read past the end.
    const size_t hi = std::min(sorted.size() - 1, lo + 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - static_cast<double>(lo));
}

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// Summarize writes time_to_map under these keys and Headline reads them back, so both go through
// this function.
std::string MilestoneKey(int m) { return m == 0 ? "last" : std::to_string(m); }

// Game seconds as h:mm:ss or m:ss.
std::string Clock(double seconds) {
    // Rounding comes before the split into units, so 59.6 becomes 1:00 and not 0:60. 3725.4
    // seconds give 1:02:05.
    const long long s = std::llround(seconds);
    if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

// Whole numbers lose their decimals, others keep one: 12.0 prints as 12 and 12.5 as 12.5. The
// small tolerance absorbs floating-point noise around a whole number.
std::string Number(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{:.1f}", v);
}

}  // namespace

// Relies on each first-win event carrying a numeric "t".
std::optional<double> RunResult::FirstWin(int index) const {
    if (const Json* e = FirstWinEvent(index)) return (*e)["t"].get<double>();
    return std::nullopt;
}

// Events are searched in timeline order, and the "first" flag tells the first win from later wins
// of the same map. The pointer leads into events, so it is good only while that vector stays alive
// and unchanged.
const Json* RunResult::FirstWinEvent(int index) const {
    for (const Json& e : events)
        if (e.value("event", "") == "map_won" && e.value("first", false) && e.value("index", 0) == index) return &e;
    return nullptr;
}

// LoadRun takes this name apart again, so the "-seed" separator must stay the same in both.
std::string RunFolderName(const std::string& pace, long long seed) { return fmt::format("{}-seed{}", pace, seed); }

RunResult LoadRun(const fs::path& folder) {
    RunResult run;
    run.folder = folder.filename().string();
    // The folder's name says whose run it was, also when the run left nothing else.
    const auto dash = run.folder.rfind("-seed");
    // For "casual-seed3" the separator is found at 6, which gives the pace "casual" and, from
    // position 11 on, the seed 3. A seed that can't be parsed stays 0, and a name without the
    // separator leaves both fields at their defaults.
    if (dash != std::string::npos) {
        run.pace = run.folder.substr(0, dash);
        try {
            run.seed = std::stoll(run.folder.substr(dash + 5));
        } catch (const std::exception&) {
        }
    }
    auto status = ReadJson(folder / "status.json");
    auto report = ReadJson(folder / "report.json");
    if (report && report->is_object()) {
        run.report = *report;
        // The report's own pace and seed win; the values from the folder name are the fallback
        // when it lacks them.
        run.pace = report->value("pace", run.pace);
        run.seed = report->value("seed", run.seed);
        run.ok = true;
    } else {
        run.failure = "no report";
    }
    // Comes after the report so that it can overrule it: a run that wrote a report but whose
    // status is not "ok" still counts as failed. A missing status file, or one without a status,
    // changes nothing.
    if (status && status->is_object() && status->value("status", "ok") != "ok") {
        run.ok = false;
        run.failure = status->value("reason", status->value("status", "failed"));
    }
    std::ifstream in(folder / "timeline.jsonl");
    std::string line;
    // Each line is parsed on its own, so a broken one is dropped and the events around it are
    // kept. The timeline is read for failed runs too.
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            run.events.push_back(Json::parse(line));
        } catch (const std::exception&) {
            // A run cut short may leave half a line.
        }
    }
    return run;
}

std::vector<RunResult> LoadRuns(const fs::path& dir) {
    std::vector<RunResult> runs;
    std::error_code ec;
    // With the error code, a missing runs folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(dir / "runs", ec))
        if (entry.is_directory()) runs.push_back(LoadRun(entry.path()));
    // Directory order is unspecified, so the sort is what makes the summary repeatable. The name
    // comparison separates unknown paces, which all share one rank.
    std::sort(runs.begin(), runs.end(), [](const RunResult& a, const RunResult& b) {
        const int ra = PaceRank(a.pace), rb = PaceRank(b.pace);
        if (ra != rb) return ra < rb;
        if (a.pace != b.pace) return a.pace < b.pace;
        return a.seed < b.seed;
    });
    return runs;
}

// Takes its argument by value because it sorts it.
Json Spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Only n is written here, so a reader must check it, or supply a default, before asking for
    // the median or the other keys.
    if (values.empty()) return {{"n", 0}};
    return {{"n", values.size()},
            {"median", Round2(Quantile(values, 0.5))},
            {"p25", Round2(Quantile(values, 0.25))},
            {"p75", Round2(Quantile(values, 0.75))},
            {"min", Round2(values.front())},
            {"max", Round2(values.back())}};
}

Json Summarize(const std::vector<RunResult>& runs) {
    // Paces keep the order in which they first appear in runs, and the ordered JSON carries that
    // order into the report.
    std::vector<std::string> paces;
    for (const RunResult& r : runs)
        if (std::find(paces.begin(), paces.end(), r.pace) == paces.end()) paces.push_back(r.pace);

    Json out = {{"paces", Json::object()}, {"failed", Json::array()}};
    for (const RunResult& r : runs)
        if (!r.ok)
            out["failed"].push_back({{"pace", r.pace}, {"seed", r.seed}, {"folder", r.folder}, {"reason", r.failure}});

    for (const std::string& pace : paces) {
        std::vector<const RunResult*> ok;
        int all = 0;
        for (const RunResult& r : runs)
            if (r.pace == pace) {
                ++all;
                if (r.ok) ok.push_back(&r);
            }
        // Collects one number of the report over the sound runs. A run where it is absent or not a
        // number is skipped, so n can be smaller than the count of sound runs.
        auto field = [&](const char* name) {
            std::vector<double> v;
            for (const RunResult* r : ok)
                if (r->report.contains(name) && r->report[name].is_number()) v.push_back(r->report[name].get<double>());
            return Spread(v);
        };
        int mapsTotal = 0;
        // The largest table size among the sound runs; it sets how far the per-map loop goes and
        // which map the "last" milestone means.
        for (const RunResult* r : ok) mapsTotal = std::max(mapsTotal, r->report.value("maps_total", 0));

        Json p;
        p["runs"] = all;
        p["ok"] = static_cast<int>(ok.size());
        p["failed"] = all - static_cast<int>(ok.size());
        p["game_seconds"] = field("game_seconds");
        p["away_seconds"] = field("away_seconds");
        p["maps_won"] = field("maps_won");
        p["map_wins"] = field("map_wins");
        p["maps_lost"] = field("maps_lost");
        p["highest_map"] = field("highest_map");
        p["maps_total"] = mapsTotal;

        Json toMap = Json::object();
        for (int m : kMilestones) {
            // With 30 maps, milestone 0 becomes map 30 while milestone 20 stays map 20. A
            // milestone beyond the last map simply ends up with n = 0.
            const int index = m == 0 ? mapsTotal : m;
            std::vector<double> v;
            for (const RunResult* r : ok)
                if (auto t = r->FirstWin(index)) v.push_back(*t);
            Json s = Spread(v);
            // Kept beside the statistics so that Headline can name the last map's number.
            s["map"] = index;
            toMap[MilestoneKey(m)] = s;
        }
        p["time_to_map"] = toMap;

        // Per map, over the runs: losses, the seconds from the first start to the first win,
        // the level and the worn tiers at the first win.
        Json perMap = Json::array();
        for (int index = 1; index <= mapsTotal; ++index) {
            std::vector<double> losses, seconds, level;
            std::map<std::string, std::vector<double>> tiers;
            int reached = 0;
            for (const RunResult* r : ok) {
                int lost = 0;
                std::optional<double> start;
                for (const Json& e : r->events) {
                    if (e.value("index", 0) != index) continue;
                    const std::string ev = e.value("event", "");
                    // Only the first start counts, so the time on a map includes lost attempts and
                    // whatever lay between them. Started at 100, lost at 160, started again at 170
                    // and won at 250 gives 150 seconds and one loss.
                    if (ev == "map_started" && !start) start = e["t"].get<double>();
                    if (ev == "map_lost") ++lost;
                }
                if (start) {
                    ++reached;
                    // A run that started the map without losing adds a 0, and one that never
                    // started it adds nothing, so the spread covers just the runs that got there.
                    losses.push_back(lost);
                }
                if (const Json* won = r->FirstWinEvent(index)) {
                    if (start) seconds.push_back((*won)["t"].get<double>() - *start);
                    level.push_back(won->value("level", 0));
                    if (won->contains("worn"))
                        for (const char* kind : kKinds)
                            if ((*won)["worn"].contains(kind))
                                tiers[kind].push_back((*won)["worn"][kind].get<double>());
                }
            }
            Json m = {{"map", index}, {"reached", reached}};
            m["losses"] = Spread(losses);
            double total = 0;
            for (double l : losses) total += l;
            m["losses_total"] = static_cast<int>(total);
            m["seconds"] = Spread(seconds);
            m["level"] = Spread(level);
            Json t = Json::object();
            for (const char* kind : kKinds)
                if (!tiers[kind].empty()) t[kind] = Spread(tiers[kind])["median"];
            m["tiers"] = t;
            perMap.push_back(m);
        }
        p["maps"] = perMap;
        p["longest_loss_streak"] = field("longest_loss_streak");
        p["longest_seconds_without_reward"] = field("longest_seconds_without_reward");
        p["board_full_seconds"] = field("board_full_seconds");
        p["stuck_board_seconds"] = field("stuck_board_seconds");
        p["dead_board_seconds"] = field("dead_board_seconds");
        p["dead_boards"] = field("dead_boards");
        int deadRuns = 0;
        // Counts runs with at least one dead board, whereas dead_boards above is the spread of how
        // many each run had.
        for (const RunResult* r : ok) deadRuns += r->report.value("dead_boards", 0) > 0 ? 1 : 0;
        p["runs_with_dead_boards"] = deadRuns;
        p["content_finished_seconds"] = field("content_finished_seconds");
        p["level"] = field("level");
        out["paces"][pace] = p;
    }
    return out;
}

namespace {

// The clock flag picks the format for the whole cell: times through Clock, plain counts through
// Number.
std::string SpreadCell(const Json& s, bool clock) {
    if (s.value("n", 0) == 0) return "–";
    auto f = [&](const char* k) { return clock ? Clock(s[k].get<double>()) : Number(s[k].get<double>()); };
    return fmt::format("{} ({}–{})", f("median"), f("p25"), f("p75"));
}

std::string RangeCell(const Json& s, bool clock) {
    if (s.value("n", 0) == 0) return "–";
    auto f = [&](const char* k) { return clock ? Clock(s[k].get<double>()) : Number(s[k].get<double>()); };
    return fmt::format("{}–{}", f("min"), f("max"));
}

// The headline rows of a pace: label, the spread, whether it is a time.
std::vector<std::tuple<std::string, Json, bool>> Headline(const Json& p) {
    // Each call gives the same number of rows in the same order, which lets SummaryMarkdown pair
    // two sets by position. It expects the full set of keys that Summarize writes for a pace.
    std::vector<std::tuple<std::string, Json, bool>> rows;
    for (int m : kMilestones) {
        const Json& s = p["time_to_map"][MilestoneKey(m)];
        const std::string label = m == 0 ? fmt::format("time to win the last map ({})", s.value("map", 0))
                                         : fmt::format("time to win map {}", m);
        rows.emplace_back(label, s, true);
    }
    rows.emplace_back("maps won", p["maps_won"], false);
    rows.emplace_back("losses", p["maps_lost"], false);
    rows.emplace_back("longest loss streak", p["longest_loss_streak"], false);
    rows.emplace_back("longest wait for a reward", p["longest_seconds_without_reward"], true);
    rows.emplace_back("board full", p["board_full_seconds"], true);
    rows.emplace_back("board full, only selling helps", p["stuck_board_seconds"], true);
    rows.emplace_back("dead boards (> 60 s)", p["dead_boards"], false);
    rows.emplace_back("level at the end", p["level"], false);
    return rows;
}

}  // namespace

std::string SummaryMarkdown(const Json& summary, const Json* compare, const std::string& compareName) {
    std::ostringstream md;
    md << "# Balance summary\n\n";
    md << "Game time as m:ss (h:mm:ss); each cell is the median over the seeds, with the middle half "
          "(25th–75th percentile) in brackets. A run that has not got there by its end is left out of "
          "that cell; `n` says how many got there. A pace that closes the game between its sessions "
          "counts the time away too.\n\n";
    for (const auto& [pace, p] : summary["paces"].items()) {
        // The default of 0 covers a pace whose runs all failed, as its spread has no median; the
        // heading then leaves the time away out.
        const double away = p.contains("away_seconds") ? p["away_seconds"].value("median", 0.0) : 0.0;
        md << fmt::format("## {} ({} runs, {} failed, {} game minutes{})\n\n", pace, p["runs"].get<int>(),
                          p["failed"].get<int>(), Number(p["game_seconds"].value("median", 0.0) / 60.0),
                          away > 0 ? fmt::format(" and {} minutes away", Number(away / 60.0)) : "");
        // A pace missing from the second set gets the table without the extra column.
        const Json* other = compare && (*compare)["paces"].contains(pace) ? &(*compare)["paces"][pace] : nullptr;
        if (other)
            md << fmt::format("| | median (middle half) | min–max | n | {} |\n|---|---|---|---|---|\n", compareName);
        else
            md << "| | median (middle half) | min–max | n |\n|---|---|---|---|\n";
        auto rows = Headline(p);
        std::vector<std::tuple<std::string, Json, bool>> otherRows;
        if (other) otherRows = Headline(*other);
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [label, s, clock] = rows[i];
            md << fmt::format("| {} | {} | {} | {}", label, SpreadCell(s, clock), RangeCell(s, clock), s.value("n", 0));
            // Rows are matched by index, not by label, since the label of the last map holds a
            // number that can differ between the sets.
            if (other) md << " | " << SpreadCell(std::get<1>(otherRows[i]), clock);
            md << " |\n";
        }
        md << "\nPer map (median over the runs that won it):\n\n"
              "| map | reached | time on the map | losses (all runs) | level | Staff | Hat | Robe | Orb |\n"
              "|---|---|---|---|---|---|---|---|---|\n";
        for (const Json& m : p["maps"]) {
            // Maps that no sound run started get no row.
            if (m.value("reached", 0) == 0) continue;
            // A kind appears under "tiers" only if some winning run recorded it, hence the dash
            // for the rest.
            auto tier = [&](const char* k) {
                return m["tiers"].contains(k) ? Number(m["tiers"][k].get<double>()) : "–";
            };
            md << fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {} |\n", m["map"].get<int>(),
                              m["reached"].get<int>(),
                              m["seconds"].value("n", 0) ? Clock(m["seconds"]["median"].get<double>()) : "–",
                              m["losses_total"].get<int>(),
                              m["level"].value("n", 0) ? Number(m["level"]["median"].get<double>()) : "–",
                              tier("Staff"), tier("Hat"), tier("Robe"), tier("Orb"));
        }
        md << "\n";
    }
    if (!summary["failed"].empty()) {
        md << "## Failed runs\n\n| pace | seed | why |\n|---|---|---|\n";
        for (const Json& f : summary["failed"])
            md << fmt::format("| {} | {} | {} |\n", f["pace"].get<std::string>(), f["seed"].get<long long>(),
                              f["reason"].get<std::string>());
        md << "\n";
    }
    return md.str();
}

}  // namespace balance
