/*
 * Turns pattern text into note events and renders a song of such patterns into a stereo loop.
 * ParsePattern splits the text into tokens, gives each note a start step, length, pitch and
 * velocity, and counts the steps. RenderSong first lets CheckSong reject songs its loops could not
 * handle, then lays the patterns of each track end to end, and mixes every note in at its frame. A
 * mono send gathered on the way feeds the echo, which therefore has to come after all the tracks.
 */
#include "assets/audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <tuple>

namespace content {
namespace {

// The track index stands for instrument, brightness and gate scale; gain and pan are absent
// because they are applied when mixing. Anything new that changes the sound of single notes within
// a track has to join the key.
struct VoiceKey {
    size_t track;
    float midi;
    int length;
    float velocity;
    bool operator<(const VoiceKey& o) const {
        return std::tie(track, midi, length, velocity) < std::tie(o.track, o.midi, o.length, o.velocity);
    }
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Bar lines separate tokens like spaces do.
bool IsGap(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }

std::vector<std::string_view> SplitWs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsGap(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !IsGap(text[j])) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

float ParseNote(std::string_view token) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2) throw PatternError("not a note: " + Quote(token));
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') throw PatternError("not a note: " + Quote(token));
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (token[i] == '#') {
        ++semitone;
        ++i;
    } else if (token[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    auto [p, ec] = std::from_chars(token.data() + i, token.data() + token.size(), octave);
    if (ec != std::errc() || p != token.data() + token.size() || octave < 0 || octave > 9)
        throw PatternError("not a note: " + Quote(token));
    // C4 gives (4 + 1) * 12 + 0 = 60. Accidentals may cross the octave, so Cb4 is 59. The lowest
    // result is 11, for Cb0, so no pitched note collides with the 0 that marks a drum hit.
    return static_cast<float>((octave + 1) * 12 + semitone);
}

// Each token moves the pattern on by its length, rests and holds included. "C4:2 - E4+G4" becomes
// C4 at step 0 with length 3, then E4 and G4 both at step 3, with 4 steps in all.
Pattern ParsePattern(std::string_view text) {
    Pattern pat;
    std::vector<size_t> lastNotes;  // the events a "-" extends
    for (std::string_view tok : SplitWs(text)) {
        std::string_view body = tok;
        int length = 1;
        // The length comes off before the accent, so "C4!:2" parses while "C4:2!" is refused as a
        // bad length.
        if (auto colon = body.find(':'); colon != std::string_view::npos) {
            std::string_view num = body.substr(colon + 1);
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), length);
            if (ec != std::errc() || p != num.data() + num.size() || length < 1 || length > 1024)
                throw PatternError("bad length in " + Quote(tok));
            body = body.substr(0, colon);
        }
        float velocity = 0.8f;
        if (!body.empty() && (body.back() == '!' || body.back() == '\'')) {
            velocity = body.back() == '!' ? 1.0f : 0.5f;
            body.remove_suffix(1);
        }
        if (body == ".") {
            lastNotes.clear();
        } else if (body == "-") {
            // Rests and drum hits leave the list empty, so a hold after either, or at the very
            // start, is an error.
            if (lastNotes.empty()) throw PatternError("\"-\" holds nothing at step " + std::to_string(pat.steps));
            for (size_t e : lastNotes) pat.notes[e].length += length;
        } else if (body == "x" || body == "X") {
            lastNotes.clear();
            if (body == "X") velocity = 1.0f;
            pat.notes.push_back({pat.steps, length, 0.0f, velocity});
        } else {
            lastNotes.clear();
            size_t start = 0;
            // The test includes the end of the body so that a trailing plus, as in "C4+", yields
            // an empty note and ParseNote throws.
            while (start <= body.size()) {
                size_t plus = body.find('+', start);
                std::string_view one = body.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
                lastNotes.push_back(pat.notes.size());
                pat.notes.push_back({pat.steps, length, ParseNote(one), velocity});
                if (plus == std::string_view::npos) break;
                start = plus + 1;
            }
        }
        pat.steps += length;
    }
    return pat;
}

size_t SongFrames(const Song& song) {
    return static_cast<size_t>(std::lround(song.LengthSeconds() * static_cast<float>(song.sampleRate)));
}

void CheckSong(const Song& song) {
    const int total = song.TotalSteps();
    if (total <= 0 || SongFrames(song) == 0) throw PatternError("song " + Quote(song.name) + " has no length");
    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& tr = song.tracks[ti];
        if (tr.patterns.empty() || tr.order.empty())
            throw PatternError("track " + std::to_string(ti) + " of " + Quote(song.name) + " has nothing to play");
        for (int idx : tr.order)
            if (idx < 0 || idx >= static_cast<int>(tr.patterns.size()))
                throw PatternError("track " + std::to_string(ti) + " of " + Quote(song.name) + " plays a missing pattern");
        // The patterns in the order they are played, as far as the song goes.
        int step = 0;
        // A pattern without steps would never move `step` on, and the matching loop in RenderSong
        // would not end. Patterns the song stops short of are not tested.
        for (size_t o = 0; step < total; o = (o + 1) % tr.order.size()) {
            const Pattern& pat = tr.patterns[static_cast<size_t>(tr.order[o])];
            if (pat.steps <= 0) throw PatternError("an empty pattern in " + Quote(song.name));
            step += pat.steps;
        }
    }
}

Buffer RenderSong(const Song& song) {
    CheckSong(song);
    const int rate = song.sampleRate;
    const float stepSec = song.StepSeconds();
    const int total = song.TotalSteps();
    Buffer mix(rate, 2, SongFrames(song));
    Buffer send(rate, 1, mix.frames());
    Noise noise(song.seed);
    std::map<VoiceKey, std::vector<float>> voices;
    // Counted from the song's start so that rounding does not add up: at 104 bpm and 32000 Hz a
    // step is 4615.38 frames, and step 2 lands on 9231, not 2 * 4615.
    auto frameOf = [&](int step) {
        return static_cast<size_t>(std::llround(static_cast<double>(step) * stepSec * rate));
    };

    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& tr = song.tracks[ti];
        int step = 0;
        for (size_t o = 0; step < total; o = (o + 1) % tr.order.size()) {
            const Pattern& pat = tr.patterns[static_cast<size_t>(tr.order[o])];
            for (const NoteEvent& ev : pat.notes) {
                int at = step + ev.step;
                // Only the start is tested: a note begun in time may ring past the end and wraps
                // round to the beginning.
                if (at >= total) continue;
                // A note played again the same way sounds the same: render it once.
                VoiceKey key{ti, ev.midi, ev.length, ev.velocity};
                auto found = voices.find(key);
                if (found == voices.end()) {
                    NoteParams params;
                    params.hz = ev.midi > 0 ? MidiToHz(ev.midi) : 0.0f;
                    params.gate = std::max(0.02f, static_cast<float>(ev.length) * stepSec * tr.gateScale);
                    params.velocity = ev.velocity;
                    params.brightness = tr.brightness;
                    found = voices.emplace(key, RenderNote(tr.instrument, params, rate, noise)).first;
                }
                const std::vector<float>& voice = found->second;
                size_t f = frameOf(at);
                MixInto(mix, voice, f, tr.gain, tr.pan, true);
                if (tr.echo > 0) MixInto(send, voice, f, tr.gain * tr.echo, 0.0f, true);
            }
            step += pat.steps;
        }
    }

    // Ping-pong echo over the send, run round the loop twice so the start already hears the
    // echoes of the end.
    if (song.echoBeats > 0 && song.echoFeedback > 0) {
        size_t n = mix.frames();
        // At least one frame, as the lines below are indexed from 0. One beat at 80 bpm and 32000
        // Hz gives 24000.
        size_t delay = std::max<size_t>(1, static_cast<size_t>(song.echoBeats * 60.0f / song.bpm * static_cast<float>(rate)));
        std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
        OnePole damp;
        damp.Set(3500.0f, rate);
        size_t w = 0;
        // The first pass is silent and only fills the lines; their contents, the position and the
        // filter state carry over into the second.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                float outL = lineL[w], outR = lineR[w];
                float in = send.data[i];
                // Left feeds right and right feeds left: the repeats bounce across the field.
                lineL[w] = damp.Low(in + outR * song.echoFeedback);
                // A sound comes out on the left after one delay, on the right after two and on the
                // left again after three, scaled by 1, f and f * f before damping, so the feedback
                // f has to stay below 1 to die away.
                lineR[w] = outL * song.echoFeedback;
                if (pass == 1) {
                    mix.data[2 * i] += outL * 0.6f;
                    mix.data[2 * i + 1] += outR * 0.6f;
                }
                if (++w == delay) w = 0;
            }
        }
    }
    return mix;
}

}  // namespace content
