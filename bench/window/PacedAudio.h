#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace nolt::mivra::windowCpu
{
/** An audio thread as a host's: feeds a processor stereo noise in fixed blocks, each when its
    time comes in real time, until stopped. */
class PacedAudio
{
public:
    /** Starts feeding `processor`, which must be prepared for the rate and block size. */
    PacedAudio (juce::AudioProcessor& processor, double sampleRate, int blockSize);
    /** Stops the thread and waits for it. */
    ~PacedAudio();

    /** CPU time the audio thread has used so far, in seconds, as of its last block. */
    double cpuSeconds() const noexcept { return (double) cpuNanoseconds.load() * 1.0e-9; }

private:
    void run();

    juce::AudioProcessor& processor;
    const double sampleRate;
    const int blockSize;
    std::atomic<bool> running { true };
    std::atomic<long long> cpuNanoseconds { 0 };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (PacedAudio)
};
} // namespace nolt::mivra::windowCpu
