#pragma once
// A sound in memory: 16-bit PCM, mono or stereo (interleaved), at its own sample rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null (and an error logged) for channels other than 1 or 2, a rate outside 1..384000 Hz, or
    // a sample count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    size_t frames() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / m_sampleRate); }
    const std::vector<int16_t>& samples() const { return m_samples; }

    // The OpenAL buffer holding the samples, made on first use; 0 while there is no device.
    unsigned BufferId() const;

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    std::string m_name;
    int m_channels;
    int m_sampleRate;
    std::vector<int16_t> m_samples;
    mutable unsigned m_buffer = 0;
    mutable unsigned m_bufferGeneration = 0;
};

}  // namespace engine
