#pragma once

#include "processor/PluginProcessor.h"

#include <vector>

/** Helpers the processor tests share: a prepared processor, parameter writes, noise and
    block-wise processing. */
namespace nolt::mivra::processorTest
{
/** Sets a parameter to a raw (denormalised) value the way the host does. */
inline void setRaw (MivraProcessor& p, const char* id, float rawValue)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (rawValue));
}

/** Tells the processor its rate and block size, then prepares it, as a host does. */
inline void prepare (MivraProcessor& p, double sr, int blockSize = 512)
{
    p.setRateAndBufferSizeDetails (sr, blockSize);
    p.prepareToPlay (sr, blockSize);
}

/** Uniform noise in [-0.5, 0.5) from a fixed seed. */
inline std::vector<float> noise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> v ((size_t) numSamples);
    for (auto& x : v)
        x = random.nextFloat() - 0.5f;
    return v;
}

/** Two channels of a test signal. */
struct StereoSignal
{
    std::vector<float> left, right;
};

/** Noise from a fixed seed whose right channel is the left delayed by the given number of samples. */
inline StereoSignal delayedNoise (int numSamples, int delay, juce::int64 seed)
{
    const auto source = noise (numSamples + delay, seed);
    return { std::vector<float> (source.begin() + delay, source.end()),
             std::vector<float> (source.begin(), source.end() - delay) };
}

/** Runs two channels through processBlock in blocks of the given size (the last may be shorter). */
inline void processInBlocks (MivraProcessor& p, const std::vector<float>& left, const std::vector<float>& right,
                             int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const int total = (int) left.size();

    for (int start = 0; start < total; start += blockSize)
    {
        const int n = juce::jmin (blockSize, total - start);
        buffer.setSize (2, n, false, false, true);
        buffer.copyFrom (0, 0, left.data() + start, n);
        buffer.copyFrom (1, 0, right.data() + start, n);
        p.processBlock (buffer, midi);
    }
}

/** The published band correlations. */
inline std::vector<float> bandValues (const MivraProcessor& p)
{
    std::vector<float> v;
    for (const auto& b : p.analyzer.bandCorrelation)
        v.push_back (b);
    return v;
}

/** The published held minima. */
inline std::vector<float> heldValues (const MivraProcessor& p)
{
    std::vector<float> v;
    for (const auto& b : p.analyzer.heldBandCorrelation)
        v.push_back (b);
    return v;
}
} // namespace nolt::mivra::processorTest
