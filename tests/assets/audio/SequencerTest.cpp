/*
 * Takes audio from written notes to a file on disk: text is parsed into notes and patterns,
 * patterns are put in order on the tracks of a song, the song is rendered to a stereo buffer, and
 * a clip is written out as a WAV file. The tests build their input in code and share nothing.
 * Broken notation and broken songs are expected to throw PatternError, while a failed file write
 * returns false and logs an error.
 */
#include "assets/audio/Sequencer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assets/audio/AudioContent.h"
#include "assets/audio/Synth.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

using namespace content;

// The number is 12 * (octave + 1) plus the semitone above C, so C4 is 60 and A4 is 60 + 9. The
// octave digit belongs to the letter before the flat is applied: Cb4 is one below C4, which is B3.
// G9 gives 127, the top of the MIDI range, and C10 is refused.
TEST(ParseNoteTest, ScientificPitchNames) {
    struct Case {
        const char* text;
        float midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"Bb1", 34}, {"B3", 59}, {"Cb4", 59}, {"G9", 127}};
    for (const auto& c : cases) EXPECT_EQ(ParseNote(c.text), c.midi) << c.text;
    for (const char* bad : {"", "H4", "C", "C#", "C10", "C4x", "4C"}) EXPECT_THROW(ParseNote(bad), PatternError) << bad;
}

TEST(ParsePatternTest, StepsHoldsChordsLengthsAndAccents) {
    Pattern p = ParsePattern("C4 - . E4+G4:2 | x! x' .:3 A4'");
    // The bar line takes no step. The sum is 11, which is why the last note, one step long, starts
    // at step 10.
    EXPECT_EQ(p.steps, 1 + 1 + 1 + 2 + 1 + 1 + 3 + 1);
    ASSERT_EQ(p.notes.size(), 6u);
    EXPECT_EQ(p.notes[0].step, 0);
    EXPECT_EQ(p.notes[0].length, 2);  // held by "-"
    EXPECT_EQ(p.notes[1].midi, 64);   // the chord: two notes on one step
    EXPECT_EQ(p.notes[2].midi, 67);
    EXPECT_EQ(p.notes[1].step, 3);
    EXPECT_EQ(p.notes[2].length, 2);
    EXPECT_EQ(p.notes[3].midi, 0);  // a drum hit
    // An exclamation mark gives full velocity and an apostrophe gives half, on drum hits and
    // pitched notes alike.
    EXPECT_EQ(p.notes[3].velocity, 1.0f);
    EXPECT_EQ(p.notes[4].velocity, 0.5f);
    EXPECT_EQ(p.notes[5].step, 10);
    EXPECT_EQ(p.notes[5].velocity, 0.5f);
    // Bar lines may touch the notes.
    EXPECT_EQ(ParsePattern("C4:4|D4:4").notes.size(), 2u);
}

TEST(ParsePatternTest, BadTokensNameThemselves) {
    try {
        ParsePattern("C4 Q7 D4");
        FAIL() << "no error";
    } catch (const PatternError& e) {
        // The message has to quote the bad token, or the writer of a long pattern could not tell
        // which one failed.
        EXPECT_NE(std::string(e.what()).find("\"Q7\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(ParsePattern("- C4"), PatternError);  // nothing to hold
    EXPECT_THROW(ParsePattern(". - C4"), PatternError);
    EXPECT_THROW(ParsePattern("C4:0"), PatternError);
    EXPECT_THROW(ParsePattern("C4:x"), PatternError);
}

TEST(AdsrTest, RisesDecaysHoldsAndReleasesToSilence) {
    Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    // The second argument is how long the note is held. Halfway through the 0.1 s attack the level
    // is 0.5; halfway through the decay from 1 to 0.5 it is 0.75; the 0.2 s release starts at 1.0
    // and ends at 1.2.
    EXPECT_FLOAT_EQ(env.Level(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(env.Level(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(env.Level(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(env.Level(0.15f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(env.Level(0.5f, 1.0f), 0.5f);
    EXPECT_GT(env.Level(1.1f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(env.Level(1.2f, 1.0f), 0.0f);
    // Released during the attack, the release starts from where the level stood.
    EXPECT_LT(env.Level(0.06f, 0.05f), 0.5f);
}

TEST(RenderSongTest, ANoteAtTheEndRingsOnIntoTheStartSoTheLoopHasNoSeam) {
    Song s;
    s.name = "seam";
    s.bpm = 120;
    s.bars = 1;
    s.sampleRate = 8000;
    s.echoFeedback = 0;
    Track t;
    t.instrument = Instrument::Bell;  // rings well past one step
    // Fifteen steps of rest put the bell on the sixteenth and last step.
    t.patterns = {ParsePattern(".:15 A4")};
    t.order = {0};
    s.tracks.push_back(t);
    Buffer b = RenderSong(s);
    ASSERT_EQ(b.channels, 2);
    EXPECT_EQ(b.frames(), 16000u);  // 2 s: one bar at 120 bpm
    EXPECT_EQ(SongFrames(s), b.frames());
    EXPECT_NO_THROW(CheckSong(s));
    // The bell struck in the last step is still heard at the start of the buffer.
    float startPeak = 0;
    // Left and right samples alternate, so 2 * i reads the left channel; 800 frames are the first
    // 0.1 s.
    for (size_t i = 0; i < 800; ++i) startPeak = std::max(startPeak, std::fabs(b.data[2 * i]));
    EXPECT_GT(startPeak, 0.05f);
}

TEST(RenderSongTest, BrokenSongsAreRefusedClearly) {
    Song s;
    s.name = "broken";
    Track t;
    t.patterns = {ParsePattern("C4")};
    t.order = {3};
    s.tracks.push_back(t);
    // Checking alone refuses what rendering refuses (a silent stand-in plays where nobody listens).
    auto refused = [&s] {
        EXPECT_THROW(CheckSong(s), PatternError);
        EXPECT_THROW(RenderSong(s), PatternError);
    };
    refused();
    s.tracks[0].order = {};
    refused();
    s.tracks[0].order = {0, 1};
    s.tracks[0].patterns.push_back(Pattern{});  // played second, and it holds no step
    refused();
    s.tracks.clear();
    s.bars = 0;
    refused();
}

TEST(WriteWavTest, WritesAPlayableHeaderAndTheSamples) {
    auto clip = engine::AudioClip::Create("w", 2, 22050, {1, -1, 300, -300, 32767, -32768});
    auto path = (std::filesystem::temp_directory_path() / "brim_audio_test.wav").string();
    ASSERT_TRUE(WriteWav(*clip, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // WAV numbers are little-endian. Putting them together byte by byte keeps the check
    // independent of the machine's own byte order.
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 44 + 12 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 2);      // channels
    EXPECT_EQ(u32(24), 22050u); // rate
    // Bytes per second: the rate times 2 channels of 2 bytes.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 12u);
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 8)), 32767);
    EXPECT_EQ(static_cast<int16_t>(u16(44 + 10)), -32768);

    engine::LogCapture log;
    EXPECT_FALSE(WriteWav(*clip, "/nonexistent-dir/x.wav"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[WriteWav] cannot write \"/nonexistent-dir/x.wav\""));
}
