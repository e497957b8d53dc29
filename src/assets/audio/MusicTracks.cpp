/*
 * Writes the songs as text and turns them into Song values for the sequencer. Each song function
 * walks a chord list bar by bar, builds the accompaniment strings with the small text helpers,
 * adds a melody written out by hand and passes the strings to MakeTrack, which parses them. A bar
 * is 16 steps, and the parts of a song have to add up to the same bars or they drift apart. The
 * songs are built together on the first request and kept for good, so lookups hand out pointers
 * into one shared list.
 */
#include "assets/audio/MusicTracks.h"

#include <map>
#include <sstream>

#include "framework/Consts.h"

namespace content {
namespace {

// Pattern text helpers: the songs are written as chords and melodies, the helpers spell out the
// repetitive parts (arpeggios, held chords).

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    // Any run of spaces counts as one separator, and blank text yields an empty list. Callers here
    // index the result directly, so their text needs at least one word.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One bar's worth of an arpeggio: chord notes picked in `order` (indices), each `len` steps,
// repeated until `steps` are filled.
std::string Arp(const std::string& chord, const std::string& order, int len, int steps = 16) {
    auto notes = Words(chord);
    auto idx = Words(order);
    std::string out;
    // A whole note is added before the next test, so `steps` should be a multiple of `len`: 2 into
    // 16 makes 8 picks, while 3 would make 6 picks and overshoot to 18.
    for (int filled = 0, k = 0; filled < steps; filled += len, ++k) {
        const std::string& pick = idx[static_cast<size_t>(k) % idx.size()];
        // Both indices wrap, so a short order repeats. "C3 G3 C4 E4" with order "0 2 1 3", len 2
        // and 8 steps gives "C3:2 C4:2 G3:2 E4:2 "; the trailing space lets bars be appended.
        out += notes[static_cast<size_t>(std::stoi(pick)) % notes.size()] + ":" + std::to_string(len) + " ";
    }
    return out;
}

// A chord held for `len` steps: "C4 E4 G4" → "C4+E4+G4:len".
std::string Hold(const std::string& chord, int len = 16, const std::string& accent = "") {
    auto notes = Words(chord);
    std::string out;
    for (size_t i = 0; i < notes.size(); ++i) out += (i ? "+" : "") + notes[i];
    // The accent has to stand before the colon, because the parser cuts off the length first and
    // then looks for the mark at the end of what is left. "D4 F4 A4" with len 2 and "!" becomes
    // "D4+F4+A4!:2 ".
    return out + accent + ":" + std::to_string(len) + " ";
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s + " ";
    return out;
}

// The texts are parsed here, so a misspelt token throws PatternError while the song is being
// built. Brightness and gate scale keep their defaults; a song that needs others sets them on the
// returned track before push_back stores its copy.
Track MakeTrack(Instrument instrument, float gain, float pan, std::vector<std::string> patterns,
                std::vector<int> order = {0}, float echo = 0.0f) {
    Track t;
    t.instrument = instrument;
    t.gain = gain;
    t.pan = pan;
    t.echo = echo;
    for (auto& p : patterns) t.patterns.push_back(ParsePattern(p));
    t.order = std::move(order);
    return t;
}

// --- "My Kingdom": the home theme. C major, a lute, a flute and a hand drum. ---------------------
Song MyKingdom() {
    // Each voicing starts with the root and then the fifth, and the bass line relies on that
    // order. Every chord looked up needs an entry, because operator[] would add an empty one and
    // its first word would then be read from an empty list.
    std::map<std::string, std::string> v = {
        {"C", "C3 G3 C4 E4"}, {"G", "G2 D3 G3 B3"}, {"Am", "A2 E3 A3 C4"}, {"F", "F2 C3 F3 A3"}};
    std::map<std::string, std::string> pad = {
        {"C", "E4 G4 C5"}, {"G", "D4 G4 B4"}, {"Am", "E4 A4 C5"}, {"F", "F4 A4 C5"}};
    const char* chords[16] = {"C", "G", "Am", "F", "C", "G", "F", "C", "Am", "F", "C", "G", "Am", "F", "G", "G"};
    std::string lute, strings, bass;
    for (int bar = 0; bar < 16; ++bar) {
        std::string c = chords[bar];
        // Bars count from 0, so this is the seventh. Two halves of 8 steps keep all three parts at
        // 16.
        if (bar == 6) {  // F then G in one bar
            lute += Arp(v["F"], "0 2 1 3", 2, 8) + Arp(v["G"], "0 2 1 3", 2, 8);
            strings += Hold(pad["F"], 8) + Hold(pad["G"], 8);
            bass += "F2:8 G2:8 ";
            continue;
        }
        lute += Arp(v[c], "0 2 1 2 3 2 1 2", 2);
        strings += Hold(pad[c]);
        std::string root = Words(v[c])[0];
        bass += root + ":6 " + root + "':2 " + Words(v[c])[1] + ":8 ";
    }
    // The bar lines also keep tokens apart where two string literals join. Sixteen bars of 16
    // steps give 256, the song's length; a bar of the wrong size would shift everything after it.
    std::string melody =
        "E5:4 G5:4 C6:6 B5:2 | D6:4 B5:4 G5:8 | A5:4 C6:4 E6:6 D6:2 | C6:4 A5:4 F5:8 |"
        "E5:4 G5:2 A5:2 G5:4 E5:4 | D5:4 G5:4 B5:8 | A5:4 C6:4 B5:4 D6:4 | C6:12 .:4 |"
        "E5:6 A5:2 C6:4 B5:4 | A5:6 F5:2 C5:8 | G5:6 E5:2 C6:4 G5:4 | B5:6 D6:2 G5:8 |"
        "C6:4 B5:4 A5:4 E5:4 | F5:4 A5:4 C6:8 | B5:4 A5:4 G5:4 F5:4 | D5:8 G5:4 B5:4";
    Song s;
    s.name = Consts::Music::BACKGROUND_SONG_1;
    s.bpm = 104;
    s.bars = 16;
    s.mode = Mode::Major;
    s.seed = 101;
    s.tracks.push_back(MakeTrack(Instrument::Pluck, 0.55f, -0.35f, {lute}, {0}, 0.15f));
    s.tracks.push_back(MakeTrack(Instrument::Strings, 0.16f, 0.3f, {strings}));
    s.tracks.push_back(MakeTrack(Instrument::Bass, 0.45f, 0.0f, {bass}));
    s.tracks.push_back(MakeTrack(Instrument::Flute, 0.42f, 0.15f, {melody}, {0}, 0.25f));
    // Three plain bars, then one whose last hit is split in two; this four-bar order fits four
    // times into the song.
    s.tracks.push_back(MakeTrack(Instrument::Tom, 0.3f, -0.1f, {"x:6 x':2 x:4 x':4", "x:6 x':2 x:4 x':2 x':2"}, {0, 0, 0, 1}));
    s.tracks.push_back(MakeTrack(Instrument::Shaker, 0.22f, 0.4f, {Repeat(". . x' .", 4)}));
    return s;
}

// --- "Whispering Woods": D dorian, a harp rippling in sixteenths under a lone flute. ------------
Song WhisperingWoods() {
    std::map<std::string, std::string> v = {{"Dm", "D3 A3 D4 F4 A4"}, {"C", "C3 G3 C4 E4 G4"},
                                            {"Bb", "Bb2 F3 Bb3 D4 F4"}, {"F", "F2 C3 F3 A3 C4"},
                                            {"G", "G2 D3 G3 B3 D4"}};
    std::map<std::string, std::string> pad = {{"Dm", "D4 F4 A4"}, {"C", "C4 E4 G4"}, {"Bb", "D4 F4 Bb4"},
                                              {"F", "C4 F4 A4"}, {"G", "B3 D4 G4"}};
    const char* chords[12] = {"Dm", "C", "Bb", "C", "Dm", "F", "G", "Dm", "Bb", "C", "Dm", "Dm"};
    std::string harp, pads, bass;
    for (const char* c : chords) {
        // Eight picks of one step cover half a bar, so the figure runs up and down the five chord
        // notes twice per bar.
        harp += Arp(v[c], "0 1 2 3 4 3 2 1", 1);
        pads += Hold(pad[c]);
        bass += Words(v[c])[0] + "':16 ";
    }
    std::string melody =
        "A4:6 D5:2 E5:4 F5:4 | E5:8 D5:4 C5:4 | D5:12 .:4 | C5:4 D5:4 E5:4 G5:4 |"
        "A5:8 G5:4 F5:4 | E5:4 F5:4 A5:8 | B5:6 A5:2 G5:4 D5:4 | F5:12 .:4 |"
        "D5:4 F5:4 Bb5:8 | A5:4 G5:4 E5:8 | F5:4 E5:4 D5:4 A4:4 | D5:12 .:4";
    Song s;
    s.name = "Whispering Woods";
    s.bpm = 84;
    s.bars = 12;
    s.mode = Mode::Minor;
    s.echoBeats = 1.5f;
    s.echoFeedback = 0.4f;
    s.seed = 202;
    Track harpTrack = MakeTrack(Instrument::Pluck, 0.4f, 0.3f, {harp}, {0}, 0.3f);
    harpTrack.brightness = 1.4f;
    s.tracks.push_back(harpTrack);
    s.tracks.push_back(MakeTrack(Instrument::Pad, 0.2f, -0.3f, {pads}));
    s.tracks.push_back(MakeTrack(Instrument::Bass, 0.4f, 0.0f, {bass}));
    s.tracks.push_back(MakeTrack(Instrument::Flute, 0.45f, -0.1f, {melody}, {0}, 0.35f));
    s.tracks.push_back(MakeTrack(Instrument::Shaker, 0.1f, 0.5f, {Repeat(". . x' .", 4)}));
    return s;
}

// --- "Crystal Caverns": A minor, slow; bells dripping through a long echo. -----------------------
Song CrystalCaverns() {
    std::map<std::string, std::string> v = {{"Am", "A4 C5 E5 A5"}, {"F", "F4 A4 C5 F5"}, {"Dm", "D4 F4 A4 D5"},
                                            {"E", "E4 G#4 B4 E5"}, {"G", "G4 B4 D5 G5"}};
    std::map<std::string, std::string> pad = {{"Am", "A3 C4 E4"}, {"F", "F3 A3 C4"}, {"Dm", "D3 F3 A3"},
                                              {"E", "E3 G#3 B3"}, {"G", "G3 B3 D4"}};
    const char* chords[10] = {"Am", "F", "Dm", "E", "Am", "F", "G", "E", "F", "E"};
    std::string bells, pads, bass;
    for (const char* c : chords) {
        bells += Arp(v[c], "0 2 1 3 2 1 3 2", 2);
        pads += Hold(pad[c]);
        // Swaps the octave digit for 2, so "A3" gives "A2:16 ", an octave below the pad. This
        // needs a one-digit octave and a pad chord that starts with its root.
        bass += Words(pad[c])[0].substr(0, Words(pad[c])[0].size() - 1) + "2:16 ";
    }
    std::string melody =
        "E5:16 | C5:16 | D5:8 F5:8 | E5:16 | A5:8 G5:8 | F5:16 | D5:8 G5:8 | G#5:16 | A5:8 C6:8 | B5:16";
    Song s;
    s.name = "Crystal Caverns";
    s.bpm = 76;
    s.bars = 10;
    s.mode = Mode::Minor;
    // Three quarters of a beat is 3 steps while the bells fall on every second step, so the first
    // repeat of a bell sounds between two others.
    s.echoBeats = 0.75f;
    s.echoFeedback = 0.5f;
    s.seed = 303;
    s.tracks.push_back(MakeTrack(Instrument::Bell, 0.32f, 0.25f, {bells}, {0}, 0.5f));
    s.tracks.push_back(MakeTrack(Instrument::Pad, 0.25f, -0.2f, {pads}));
    s.tracks.push_back(MakeTrack(Instrument::Bass, 0.4f, 0.0f, {bass}));
    s.tracks.push_back(MakeTrack(Instrument::Strings, 0.22f, -0.35f, {melody}, {0}, 0.3f));
    return s;
}

// --- "Ember March": G mixolydian, a brass tune over a marching snare and timpani. ----------------
Song EmberMarch() {
    // C is voiced with E3 at the bottom, so the first note of a chord is not always its root; bass
    // and timpani read theirs from the two maps below.
    std::map<std::string, std::string> str = {{"G", "G3 B3 D4"}, {"F", "F3 A3 C4"}, {"C", "E3 G3 C4"},
                                              {"D", "D3 F#3 A3"}, {"Em", "E3 G3 B3"}};
    std::map<std::string, std::string> root = {{"G", "G2"}, {"F", "F2"}, {"C", "C2"}, {"D", "D2"}, {"Em", "E2"}};
    std::map<std::string, std::string> fifth = {{"G", "D2"}, {"F", "C2"}, {"C", "G2"}, {"D", "A2"}, {"Em", "B2"}};
    const char* chords[14] = {"G", "F", "C", "G", "G", "F", "C", "D", "Em", "C", "G", "D", "CD", "G"};
    std::string strings, bass, timp;
    for (std::string c : chords) {
        // "CD" is a bar split between C and D. It is not a key of the maps, so it has to be caught
        // before any lookup.
        if (c == "CD") {
            strings += Hold(str["C"], 8) + Hold(str["D"], 8);
            bass += "C2:4 G2:4 D2:4 A2:4 ";
            timp += "C2:8 D2:8 ";
            continue;
        }
        strings += Hold(str[c]);
        bass += root[c] + ":4 " + root[c] + "':4 " + fifth[c] + ":4 " + root[c] + "':4 ";
        timp += root[c] + ":8 " + fifth[c] + "':8 ";
    }
    std::string melody =
        "G4:4 B4:2 D5:2 G5:6 D5:2 | F5:4 C5:4 A4:8 | E5:4 G5:4 C5:6 E5:2 | D5:12 .:4 |"
        "G4:2 G4:2 B4:2 D5:2 G5:4 A5:4 | F5:4 A5:4 C6:8 | G5:4 E5:4 C5:4 E5:4 | D5:4 F#5:4 A5:8 |"
        "B5:6 A5:2 G5:4 E5:4 | E5:4 G5:4 C6:8 | B5:4 A5:4 G5:4 D5:4 | F#5:4 E5:4 D5:8 |"
        "E5:4 C5:4 F#5:4 A5:4 | G5:12 .:4";
    Song s;
    s.name = "Ember March";
    s.bpm = 108;
    s.bars = 14;
    s.mode = Mode::Major;
    s.seed = 404;
    s.tracks.push_back(MakeTrack(Instrument::Brass, 0.42f, 0.1f, {melody}, {0}, 0.2f));
    s.tracks.push_back(MakeTrack(Instrument::Strings, 0.18f, -0.3f, {strings}));
    s.tracks.push_back(MakeTrack(Instrument::Bass, 0.42f, 0.0f, {bass}));
    s.tracks.push_back(MakeTrack(Instrument::Timpani, 0.4f, -0.15f, {timp}));
    // One order entry per bar: pattern 1 is the fill and closes bars 4, 8, 12 and 14, the last one
    // leading back into the loop.
    s.tracks.push_back(MakeTrack(Instrument::Snare, 0.24f, 0.2f,
                                 {"x! . x' x' x . x' . x! . x' x' x x' x' x'", "x! . x' x' x . x' . x! x' x x' x! x x x"},
                                 {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1}));
    return s;
}

// --- "Frost Hollow": E minor, still and glassy; a celesta over a slow plucked pattern. ----------
Song FrostHollow() {
    std::map<std::string, std::string> v = {{"Em", "E3 B3 E4 G4"}, {"C", "C3 G3 C4 E4"}, {"G", "G2 D3 G3 B3"},
                                            {"D", "D3 A3 D4 F#4"}, {"Am", "A2 E3 A3 C4"}, {"B", "B2 F#3 B3 D#4"}};
    std::map<std::string, std::string> pad = {{"Em", "G4 B4 E5"}, {"C", "G4 C5 E5"}, {"G", "G4 B4 D5"},
                                              {"D", "F#4 A4 D5"}, {"Am", "A4 C5 E5"}, {"B", "F#4 B4 D#5"}};
    const char* chords[10] = {"Em", "C", "G", "D", "Em", "C", "Am", "B", "C", "B"};
    std::string pluck, pads;
    for (const char* c : chords) {
        // The figure touches the lowest chord note once, on the first step of the bar. The song
        // has no bass track, so that note carries the bass.
        pluck += Arp(v[c], "0 1 2 3 2 1 3 1", 2);
        pads += Hold(pad[c]);
    }
    std::string melody =
        "B5:4 G5:4 E5:8 | E5:4 G5:4 C6:8 | B5:4 D6:4 G5:8 | F#5:4 A5:4 D6:8 | G5:4 F#5:4 E5:4 B4:4 |"
        "C5:4 E5:4 G5:8 | A5:4 C6:4 E6:8 | D#6:8 B5:8 | C6:4 B5:4 G5:4 E5:4 | F#5:8 D#5:8";
    Song s;
    s.name = "Frost Hollow";
    s.bpm = 80;
    s.bars = 10;
    s.mode = Mode::Minor;
    s.echoBeats = 1.0f;
    s.echoFeedback = 0.45f;
    s.seed = 505;
    Track p = MakeTrack(Instrument::Pluck, 0.42f, -0.3f, {pluck}, {0}, 0.2f);
    p.brightness = 0.7f;
    s.tracks.push_back(p);
    s.tracks.push_back(MakeTrack(Instrument::Pad, 0.22f, 0.3f, {pads}));
    s.tracks.push_back(MakeTrack(Instrument::Bell, 0.3f, 0.15f, {melody}, {0}, 0.45f));
    return s;
}

// --- "Eternal_Battle_(Loopable)": the boss. D harmonic minor at a gallop, full drum kit. --------
Song EternalBattle() {
    std::map<std::string, std::string> str = {{"Dm", "D4 F4 A4"}, {"Bb", "D4 F4 Bb4"}, {"C", "E4 G4 C5"},
                                              {"A", "C#4 E4 A4"}, {"Gm", "D4 G4 Bb4"}};
    std::map<std::string, std::string> root = {{"Dm", "D2"}, {"Bb", "Bb1"}, {"C", "C2"}, {"A", "A1"}, {"Gm", "G1"}};
    const char* chords[20] = {"Dm", "Bb", "C",  "A",  "Dm", "Bb", "Gm", "A",  "Bb", "C",
                              "Dm", "Dm", "Gm", "A",  "Dm", "A",  "Dm", "Dm", "Bb", "A"};
    std::string bass, strings, stabs;
    for (const char* c : chords) {
        std::string r = root[c];
        // Raises the octave digit by one: "D2" gives "D3", "Bb1" gives "Bb2". It holds for
        // one-digit octaves below 9.
        std::string up = r.substr(0, r.size() - 1) + std::to_string(r.back() - '0' + 1);
        bass += r + ":2 " + r + "':2 " + up + ":2 " + r + "':2 " + r + ":2 " + up + ":2 " + r + "':2 " + up + ":2 ";
        strings += Hold(str[c]);
        // The chords strike on steps 0, 6 and 10, the first one accented: 2 + 4 + 2 + 2 + 2 + 4 =
        // 16.
        stabs += Hold(str[c], 2, "!") + ".:4 " + Hold(str[c], 2) + ".:2 " + Hold(str[c], 2) + ".:4 ";
    }
    // Sixteen written bars and a rest of 64 steps make the 20 bars. Without the rest the tune
    // would start over at bar 17.
    std::string lead =
        "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2 | D5:4 Bb4:4 D5:2 F5:2 Bb5:4 | C6:4 Bb5:2 A5:2 G5:4 E5:4 |"
        "A5:6 C#6:2 E6:8 | D6:2 C6:2 A5:4 F5:2 A5:2 D6:4 | Bb5:2 A5:2 F5:4 D5:2 F5:2 Bb5:4 |"
        "G5:2 A5:2 Bb5:4 A5:2 G5:2 F5:2 E5:2 | C#5:4 E5:4 A5:8 |"
        "F5:4 Bb5:4 D6:6 C6:2 | E6:4 C6:4 G5:8 | F6:4 E6:2 D6:2 A5:8 | D6:2 E6:2 F6:2 E6:2 D6:4 A5:4 |"
        "Bb5:4 D6:4 G6:6 F6:2 | E6:4 C#6:4 A5:8 | F6:2 E6:2 D6:2 C#6:2 D6:4 A5:4 | E6:2 D6:2 C#6:2 B5:2 A5:8 |"
        ".:64";
    Song s;
    s.name = Consts::Music::BOSS;
    s.bpm = 156;
    s.bars = 20;
    s.mode = Mode::Minor;
    s.echoBeats = 0.5f;
    s.echoFeedback = 0.25f;
    s.seed = 666;
    Track b = MakeTrack(Instrument::SynthBass, 0.5f, 0.0f, {bass});
    b.gateScale = 0.8f;
    s.tracks.push_back(b);
    s.tracks.push_back(MakeTrack(Instrument::Lead, 0.4f, 0.15f, {lead}, {0}, 0.2f));
    s.tracks.push_back(MakeTrack(Instrument::Strings, 0.15f, -0.3f, {strings}));
    Track st = MakeTrack(Instrument::Brass, 0.22f, -0.2f, {stabs});
    st.gateScale = 0.7f;
    s.tracks.push_back(st);
    // The drums thin out where the lead rests: bars 17 and 18 have a single kick each, and the
    // full beat returns for 19 and 20. The snare order below switches to its sparse pattern in the
    // same two bars, so change them together.
    s.tracks.push_back(MakeTrack(Instrument::Kick, 0.7f, 0.0f,
                                 {"x! . . . x . . x x! . . . x . x .", "x! .:15"},
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
    s.tracks.push_back(MakeTrack(Instrument::Snare, 0.4f, 0.1f,
                                 {".:4 x! .:7 x! . . x'", ".:4 x! .:7 x! x' x x!", ".:8 x!:8"},
                                 {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 2, 0, 1}));
    s.tracks.push_back(MakeTrack(Instrument::HiHat, 0.22f, 0.35f, {Repeat("x x' x x'", 4)}));
    s.tracks.push_back(MakeTrack(Instrument::OpenHat, 0.14f, -0.35f, {Repeat(".:2 x:2", 4)}));
    // A pattern may span several bars: 1 + 63 steps make four, so the cymbal strikes at bars 1, 5,
    // 9, 13 and 17.
    s.tracks.push_back(MakeTrack(Instrument::Crash, 0.3f, -0.1f, {"X .:63"}));
    return s;
}

}  // namespace

// The first call builds the list, and C++ makes other threads wait until it is done. If a bad
// pattern throws, the list stays unbuilt and the next call tries again. Afterwards the same vector
// is returned each time, so references to its songs stay valid.
const std::vector<Song>& Songs() {
    // Never freed: a track may still be in the making on a worker thread while the program exits.
    static const auto* songs = new std::vector<Song>{MyKingdom(),   WhisperingWoods(), CrystalCaverns(),
                                                     EmberMarch(), FrostHollow(),     EternalBattle()};
    return *songs;
}

// Names must match exactly, case included. The pointer leads into the shared list, so the caller
// must not delete it.
const Song* FindSong(const std::string& name) {
    for (const Song& s : Songs())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace content
