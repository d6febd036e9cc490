/*
 * A worker thread, started in the constructor and joined in the destructor, fills a stereo block
 * with noise, runs the processor, publishes its own CPU time and sleeps until the next block's
 * deadline, as long as running holds.
 */
#include "PacedAudio.h"

#include "ThreadCpu.h"

#include <chrono>

namespace nolt::mivra::windowCpu
{

// thread is the last member, so every other member is set before run starts.
PacedAudio::PacedAudio (juce::AudioProcessor& p, double rate, int block)
    : processor (p), sampleRate (rate), blockSize (block), thread ([this] { run(); })
{}

PacedAudio::~PacedAudio()
{
    running = false;
    thread.join();
}

void PacedAudio::run()
{
    using Clock = std::chrono::steady_clock;
    // 512 samples at 48 kHz give a block of about 10.67 ms.
    const auto blockDuration =
        std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> ((double) blockSize / sampleRate));

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (22);
    auto due = Clock::now();

    while (running)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);
            for (int i = 0; i < blockSize; ++i)
                samples[i] = (random.nextFloat() * 2.0f - 1.0f) * 0.5f;
        }

        processor.processBlock (buffer, midi);
        cpuNanoseconds = (long long) (threadCpuSeconds() * 1.0e9);

        // A thread that fell behind by more than a block starts afresh rather than racing to catch up.
        due += blockDuration;
        const auto now = Clock::now();
        if (due < now - blockDuration)
            due = now;
        std::this_thread::sleep_until (due);
    }
}

} // namespace nolt::mivra::windowCpu
