/*
 * Turns the event lists of the runs into line charts and writes them as PNG files. WritePlots
 * wraps the runs, and those to compare with if given, as sets, and each chart goes through all
 * sets: progress over time by way of StepSeriesPerRun, values per map by way of PerMapSeries, and
 * losses in a loop of its own. Colour tells the pace and dashes tell the compared set. Runs that
 * are not ok are left out everywhere, from the lines as well as from the legend. All charts are
 * built in memory before the first file is written.
 */
#include "app/BalancePlots.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/BotPace.h"
#include "app/Plot.h"

namespace fs = std::filesystem;

namespace balance {

namespace {

// Used both as keys into the "worn" object of a won map and as the order of the panels in
// worn_tiers.png.
const char* const kKinds[] = {"Staff", "Hat", "Robe", "Orb"};

// The colour follows the pace's place in BotPace::All(), so a pace looks the same in every chart
// and in both sets. A name not found there takes the place after the last. Places wrap around the
// six colours: place 7 shares the colour of place 1.
plot::Color PaceColor(const std::string& pace, double alpha = 1.0) {
    static const plot::Color palette[] = {{0.35, 0.40, 0.50}, {0.10, 0.60, 0.30}, {0.90, 0.50, 0.05},
                                          {0.55, 0.25, 0.75}, {0.10, 0.45, 0.85}, {0.80, 0.15, 0.20}};
    const auto& all = BotPace::All();
    size_t i = all.size();
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k].name == pace) i = k;
    plot::Color c = palette[i % std::size(palette)];
    c.a = alpha;
    return c;
}

double Minutes(double seconds) { return seconds / 60.0; }

// Takes the later of the report's game time and the last event's time, so a line never ends before
// its last event. With 3600 in the report and a last event at 3620 it answers 3620. The events are
// expected in order of time.
double EndSeconds(const RunResult& r) {
    double end = r.report.value("game_seconds", 0.0);
    if (!r.events.empty()) end = std::max(end, r.events.back().value("t", 0.0));
    return end;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 1, 2, 3, 10
// give 2.5; an empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A group of runs drawn in one style. It only points at the runs, which must outlive it; suffix is
// added to the pace names in the legend.
struct Set {
    const std::vector<RunResult>* runs;
    bool dashed;
    std::string suffix;
};

// Each pace once, in the order in which its first ok run appears.
std::vector<std::string> Paces(const std::vector<Set>& sets) {
    std::vector<std::string> paces;
    for (const Set& s : sets)
        for (const RunResult& r : *s.runs)
            if (r.ok && std::find(paces.begin(), paces.end(), r.pace) == paces.end()) paces.push_back(r.pace);
    return paces;
}

// Asks for the paces of each set separately, so a pace found in both gets two entries, one plain
// and one dashed with the suffix.
std::vector<plot::LegendEntry> Legend(const std::vector<Set>& sets) {
    std::vector<plot::LegendEntry> legend;
    for (const Set& s : sets)
        for (const std::string& pace : Paces({s})) legend.push_back({pace + s.suffix, PaceColor(pace), s.dashed});
    return legend;
}

// One step line per run through its events: `visit` adds the points (and marks) an event gives,
// and the line is held at its last value to the run's end.
template <typename F>
void StepSeriesPerRun(plot::Chart& c, const std::vector<Set>& sets, F visit) {
    for (const Set& set : sets)
        for (const RunResult& r : *set.runs) {
            if (!r.ok) continue;
            plot::Series s;
            s.color = PaceColor(r.pace, 0.75);
            s.dashed = set.dashed;
            s.step = true;
            for (const auto& e : r.events) visit(s, e.value("event", ""), Minutes(e.value("t", 0.0)), e);
            // A run whose events gave no point has no last value to hold, and back() must not be
            // called on an empty list.
            if (s.points.empty()) continue;
            s.points.emplace_back(Minutes(EndSeconds(r)), s.points.back().second);
            c.series.push_back(std::move(s));
        }
    c.legend = Legend(sets);
}

plot::Chart MapsWon(const std::vector<Set>& sets) {
    plot::Chart c;
    c.title = "Maps won against game time (x: a lost map)";
    c.xLabel = "game minutes (and time away)";
    c.yLabel = "distinct maps won";
    c.integerY = true;
    StepSeriesPerRun(c, sets, [](plot::Series& s, const std::string& ev, double t, const auto& e) {
        // The first event of whatever kind puts the line at the origin, so back() below has a
        // point to read.
        if (s.points.empty()) s.points.emplace_back(0, 0);
        const double won = s.points.back().second;
        // Only a map's first win raises the line; winning it again changes nothing. A loss is
        // marked at the current height: after 3 maps won, one at minute 12 is marked at (12, 3).
        if (ev == "map_won" && e.value("first", false)) s.points.emplace_back(t, won + 1);
        if (ev == "map_lost") s.marks.emplace_back(t, won);
    });
    return c;
}

plot::Chart Level(const std::vector<Set>& sets) {
    plot::Chart c;
    c.title = "Player level against game time";
    c.xLabel = "game minutes (and time away)";
    c.yLabel = "level";
    c.integerY = true;
    StepSeriesPerRun(c, sets, [](plot::Series& s, const std::string& ev, double t, const auto& e) {
        // The first map start gives the level the run began with; later starts are ignored because
        // level_up events carry each change.
        if (ev == "map_started" && s.points.empty()) s.points.emplace_back(t, e.value("level", 1));
        if (ev == "level_up") s.points.emplace_back(t, e.value("level", 1));
    });
    return c;
}

// Per run and map index: a value taken at the map's first win; thin lines per run, a thick median per pace.
template <typename F>
void PerMapSeries(plot::Chart& c, const std::vector<Set>& sets, F value) {
    // The value function gets the winning event and the time of the map's first start. When it
    // answers nothing, the map is left out of both the run's line and the median.
    for (const Set& set : sets) {
        std::map<std::string, std::map<int, std::vector<double>>> byPace;
        for (const RunResult& r : *set.runs) {
            if (!r.ok) continue;
            plot::Series s;
            s.color = PaceColor(r.pace, 0.25);
            s.width = 1.0;
            s.dashed = set.dashed;
            std::map<int, double> firstStart;
            for (const auto& e : r.events) {
                const std::string ev = e.value("event", "");
                const int index = e.value("index", 0);
                // Only the earliest start is kept, so time spent on lost attempts counts towards
                // the win.
                if (ev == "map_started" && !firstStart.count(index)) firstStart[index] = e.value("t", 0.0);
                // An event without an index reads as 0 and is skipped here.
                if (ev == "map_won" && e.value("first", false) && index > 0) {
                    // A win without a recorded start falls back to its own time, which makes its
                    // duration 0.
                    const double start = firstStart.count(index) ? firstStart[index] : e.value("t", 0.0);
                    if (auto v = value(e, start)) {
                        s.points.emplace_back(index, *v);
                        byPace[r.pace][index].push_back(*v);
                    }
                }
            }
            c.series.push_back(std::move(s));
        }
        // Medians are taken over the runs that won the map, which may be fewer on later maps: 40,
        // 55 and 90 give 55. The map keeps the indices ascending, so the line runs from left to
        // right.
        for (const auto& [pace, maps] : byPace) {
            plot::Series m;
            m.color = PaceColor(pace);
            m.width = 3.0;
            m.dashed = set.dashed;
            for (const auto& [index, values] : maps) m.points.emplace_back(index, Median(values));
            c.series.push_back(std::move(m));
        }
    }
    c.legend = Legend(sets);
}

// A map first started at 300 s, lost once and then won at 420 s shows 120 s.
plot::Chart SecondsPerMap(const std::vector<Set>& sets) {
    plot::Chart c;
    c.title = "Game time from a map's first start to its first win (thick: median)";
    c.xLabel = "map";
    c.yLabel = "seconds";
    PerMapSeries(c, sets, [](const nlohmann::ordered_json& won, double start) -> std::optional<double> {
        return won.value("t", 0.0) - start;
    });
    return c;
}

plot::Chart WornTier(const std::vector<Set>& sets, const char* kind) {
    plot::Chart c;
    c.title = fmt::format("Worn {} tier at a map's first win (thick: median)", kind);
    c.xLabel = "map";
    c.yLabel = "tier";
    c.integerY = true;
    PerMapSeries(c, sets, [kind](const nlohmann::ordered_json& won, double) -> std::optional<double> {
        // A win that does not record this kind gives no point, rather than a tier of 0.
        if (!won.contains("worn") || !won["worn"].contains(kind)) return std::nullopt;
        return won["worn"][kind].get<double>();
    });
    return c;
}

// Divides by all ok runs of the pace, including those that never reached the map: 3 losses over 8
// runs give 0.375. Maps without a loss are drawn at 0 but get no mark.
plot::Chart LossesPerMap(const std::vector<Set>& sets) {
    plot::Chart c;
    c.title = "Losses per map, mean over the runs (x: each map with a loss)";
    c.xLabel = "map";
    c.yLabel = "losses per run";
    for (const Set& set : sets) {
        std::map<std::string, std::map<int, int>> losses;
        std::map<std::string, int> runs;
        std::map<std::string, int> highest;
        for (const RunResult& r : *set.runs) {
            if (!r.ok) continue;
            ++runs[r.pace];
            for (const auto& e : r.events) {
                const std::string ev = e.value("event", "");
                if (ev == "map_lost") ++losses[r.pace][e.value("index", 0)];
                if (ev == "map_started") highest[r.pace] = std::max(highest[r.pace], e.value("index", 0));
            }
        }
        for (const auto& [pace, n] : runs) {
            plot::Series s;
            s.color = PaceColor(pace);
            s.width = 2.5;
            s.dashed = set.dashed;
            // Runs up to the highest map started by any run of the pace. A pace that started none
            // reads as 0 here, so its line stays empty.
            for (int index = 1; index <= highest[pace]; ++index) {
                const double mean = static_cast<double>(losses[pace][index]) / n;
                s.points.emplace_back(index, mean);
                if (mean > 0) s.marks.emplace_back(index, mean);
            }
            c.series.push_back(std::move(s));
        }
    }
    c.legend = Legend(sets);
    return c;
}

}  // namespace

// Answers the names of the files written. At the first file that fails it sets error and stops,
// leaving the earlier ones in place; on success error is not touched, so the caller must pass it
// in empty.
std::vector<std::string> WritePlots(const fs::path& dir, const std::vector<RunResult>& runs,
                                    const std::vector<RunResult>* compare, const std::string& compareName,
                                    std::string& error) {
    std::vector<Set> sets = {{&runs, false, ""}};
    if (compare) sets.push_back({compare, true, " " + compareName});
    std::vector<std::pair<std::string, std::vector<plot::Chart>>> files = {
        {"maps_won.png", {MapsWon(sets)}},
        {"level.png", {Level(sets)}},
        {"seconds_per_map.png", {SecondsPerMap(sets)}},
        {"worn_tiers.png",
         {WornTier(sets, kKinds[0]), WornTier(sets, kKinds[1]), WornTier(sets, kKinds[2]), WornTier(sets, kKinds[3])}},
        {"losses_per_map.png", {LossesPerMap(sets)}},
    };
    std::vector<std::string> written;
    for (const auto& [name, panels] : files) {
        // Only worn_tiers.png has several panels, four in two columns; the others fill a single
        // one.
        const int columns = panels.size() > 1 ? 2 : 1;
        if (!plot::WritePng(dir / name, panels, columns, columns > 1 ? 900 : 1200, columns > 1 ? 600 : 750)) {
            error = fmt::format("cannot write {}", (dir / name).string());
            return written;
        }
        written.push_back(name);
    }
    return written;
}

}  // namespace balance
