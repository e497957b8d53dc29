#pragma once
// Plays one clip at a time on its own OpenAL source. The play state (playing, paused, the play
// position) is kept here and advanced by the frames, so it reads the same with or without a
// device; the OpenAL source follows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);  // clamped to 0..4 (the merge streak reaches 4); speeds the clip up
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // From the start of the clip; does nothing without a clip.
    void Play();
    void Stop();
    void Pause();
    // Resumes a paused source where it stood.
    void UnPause();
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    // Play position in seconds of the clip.
    float time() const { return m_time; }

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class State { Stopped, Playing, Paused };
    bool EnsureSource();
    void ReleaseSource();
    void PushParams();
    // Streamed clips play from a few short buffers queued on the source, refilled as they are heard.
    static constexpr int kStreamBuffers = 4;
    static constexpr float kStreamBufferSeconds = 0.5f;
    bool streaming() const { return m_clip && m_clip->streamed(); }
    void StartStream();
    void FeedStream();
    bool FillStreamBuffer(unsigned buffer);

    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    std::shared_ptr<AudioClip> m_clip;
    State m_state = State::Stopped;
    float m_time = 0.0f;
    long long m_playFrame = -1;
    unsigned m_source = 0;
    unsigned m_sourceGeneration = 0;
    bool m_appPaused = false;
    unsigned m_streamBuffers[kStreamBuffers] = {};
    size_t m_streamNext = 0;  // the next frame to queue
    std::vector<int16_t> m_streamChunk;
};

// Records every clip started while it lives, for tests and the run report; works without a
// device. Captures nest; each sees every start.
class AudioCapture {
public:
    struct Entry {
        std::string clip;
        std::string object;
        float pitch;
        float volume;
        bool loop;
    };
    AudioCapture();
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    int Count(const std::string& clip) const;
    bool Has(const std::string& clip) const { return Count(clip) > 0; }
    void Clear() { m_entries.clear(); }

private:
    friend class AudioSource;
    std::vector<Entry> m_entries;
};

}  // namespace engine
