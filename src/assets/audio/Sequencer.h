#pragma once
// A small step sequencer: songs are tracks of patterns written as text, rendered into one
// stereo buffer whose end runs straight into its start (every tail and echo wraps around), so the
// music loops without a seam.
//
// Pattern text, one token per step unless a length is given:
//   "C4"  "F#3"  "Bb5"   a note (C4 = middle C)        "C4+E4+G4"  a chord
//   "x"                  a drum hit (drum tracks)        "."         a rest
//   "-"                  holds the previous note a step  "|"         a bar line (ignored)
//   ":n" after a token   makes it last n steps ("C5:4", ".:8")
//   "!" / "'" after a note or hit: accented / soft
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/audio/Instruments.h"
#include "assets/audio/Synth.h"

namespace content {

struct NoteEvent {
    int step = 0;
    int length = 1;
    float midi = 60;  // 0 for an unpitched drum hit
    float velocity = 0.8f;
};

struct Pattern {
    int steps = 0;
    std::vector<NoteEvent> notes;
};

class PatternError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws PatternError naming the bad token.
Pattern ParsePattern(std::string_view text);
// "C4" → 60; throws PatternError for anything else.
float ParseNote(std::string_view token);

struct Track {
    Instrument instrument = Instrument::Pluck;
    float gain = 1.0f;
    float pan = 0.0f;
    float echo = 0.0f;  // share sent to the song's echo
    float brightness = 1.0f;
    float gateScale = 1.0f;  // < 1 plays the notes shorter than written (staccato)
    std::vector<Pattern> patterns;
    // Pattern indices, played in turn and repeated until the song's end.
    std::vector<int> order;
};

enum class Mode { Major, Minor };

struct Song {
    std::string name;
    float bpm = 100;
    int stepsPerBeat = 4;
    int bars = 8;
    int beatsPerBar = 4;
    Mode mode = Mode::Major;
    int sampleRate = 32000;
    float echoBeats = 0.75f;
    float echoFeedback = 0.35f;
    uint32_t seed = 1;
    std::vector<Track> tracks;

    int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    float StepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    float LengthSeconds() const { return StepSeconds() * static_cast<float>(TotalSteps()); }
};

// Throws PatternError for a song without length, a track without patterns, an order naming a
// missing pattern or an empty pattern it plays.
void CheckSong(const Song& song);
// Stereo frames the song renders to.
size_t SongFrames(const Song& song);
// Checks the song (CheckSong) and renders it.
Buffer RenderSong(const Song& song);

}  // namespace content

ZAL_ENUM_NAMES(content::Mode, {content::Mode::Major, "Major"}, {content::Mode::Minor, "Minor"});
