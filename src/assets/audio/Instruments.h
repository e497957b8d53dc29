#pragma once
// The instruments of the songs and many of the sound effects: each renders one note into a mono
// buffer (attack to the end of its release or ring).
#include <string>
#include <vector>

#include "assets/audio/Synth.h"
#include "framework/utils/EnumHelper.h"

namespace content {

enum class Instrument {
    Pluck,      // plucked string (lute, harp): Karplus–Strong
    Flute,      // breathy sine with vibrato
    Pad,        // detuned saws, slow swell, dark
    Strings,    // brighter, faster swell than the pad
    Bass,       // round triangle bass
    SynthBass,  // filtered saw with a snappy envelope
    Bell,       // FM bell / celesta
    Brass,      // saw with an opening filter
    Lead,       // narrow pulse, chiptune lead
    Kick,
    Snare,
    HiHat,
    OpenHat,
    Tom,
    Timpani,
    Shaker,
    Crash,
};

std::string InstrumentName(Instrument i);

struct NoteParams {
    float hz = 440;       // pitched instruments
    float gate = 0.25f;   // seconds the note is held
    float velocity = 0.8f;
    float brightness = 1; // scales the filter cutoffs of the voice
};

// Renders one note; `noise` supplies the randomness (strings' excitation, drum noise).
std::vector<float> RenderNote(Instrument instrument, const NoteParams& note, int rate, Noise& noise);

}  // namespace content

ZAL_ENUM_NAMES(content::Instrument, {content::Instrument::Pluck, "Pluck"}, {content::Instrument::Flute, "Flute"},
               {content::Instrument::Pad, "Pad"}, {content::Instrument::Strings, "Strings"},
               {content::Instrument::Bass, "Bass"}, {content::Instrument::SynthBass, "SynthBass"},
               {content::Instrument::Bell, "Bell"}, {content::Instrument::Brass, "Brass"},
               {content::Instrument::Lead, "Lead"}, {content::Instrument::Kick, "Kick"},
               {content::Instrument::Snare, "Snare"}, {content::Instrument::HiHat, "HiHat"},
               {content::Instrument::OpenHat, "OpenHat"}, {content::Instrument::Tom, "Tom"},
               {content::Instrument::Timpani, "Timpani"}, {content::Instrument::Shaker, "Shaker"},
               {content::Instrument::Crash, "Crash"});
