/*
 * Makes stereo noise test signals. Each signal draws uniform noise from a seeded generator and
 * shapes the two channels with fourth-order filters or a short delay. create picks a signal by
 * name and sizes its filters and delay to the sample rate. fill is then called block after block,
 * and the filter and delay state carries over between calls, so the blocks make one continuous
 * signal.
 */
#include "TestSignal.h"

#include <cmath>
#include <vector>

namespace nolt::mivra
{
namespace
{
// Peak amplitude, so each noise sample lies in [-0.25, 0.25).
constexpr float kLevel = 0.25f;

/** A second-order Butterworth section (bilinear transform), low- or high-pass. */
class Biquad
{
public:
    Biquad (double sampleRate, double cutoffHz, bool highPass)
    {
        // Prewarped bilinear-transform constant: 150 Hz at 48 kHz gives k of about 0.0098.
        const auto k = std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate);
        // Q of 1/√2 makes each section Butterworth, 3 dB down at the cutoff.
        const auto q = 1.0 / std::sqrt (2.0);
        const auto norm = 1.0 / (1.0 + k / q + k * k);
        if (highPass)
        {
            b0 = norm;
            b1 = -2.0 * norm;
        }
        else
        {
            b0 = k * k * norm;
            b1 = 2.0 * b0;
        }
        b2 = b0;
        a1 = 2.0 * (k * k - 1.0) * norm;
        a2 = (1.0 - k / q + k * k) * norm;
    }

    float process (float x)
    {
        // Transposed direct form II: z1 and z2 hold the state between samples, so one instance
        // serves one stream.
        const auto y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return (float) y;
    }

private:
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

/** Two sections in series: a fourth-order filter. */
class Filter4
{
public:
    Filter4 (double sampleRate, double cutoffHz, bool highPass)
        : first (sampleRate, cutoffHz, highPass), second (sampleRate, cutoffHz, highPass)
    {}

    // Two identical Butterworth sections make a fourth-order Linkwitz-Riley filter, 6 dB down at
    // the cutoff, so the low and high outputs at one cutoff add up to flat magnitude.
    float process (float x) { return second.process (first.process (x)); }

private:
    Biquad first, second;
};

class NoiseSignal : public TestSignal
{
public:
    explicit NoiseSignal (juce::int64 seed) : random (seed) {}

protected:
    float noise() { return kLevel * (random.nextFloat() * 2.0f - 1.0f); }

private:
    juce::Random random;
};

class MonoSignal final : public NoiseSignal
{
public:
    using NoiseSignal::NoiseSignal;

    void fill (juce::AudioBuffer<float>& buffer) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = noise();
            buffer.setSample (0, i, x);
            // The same sample on both channels makes the signal purely mono.
            buffer.setSample (1, i, x);
        }
    }
};

class InvertedBassSignal final : public NoiseSignal
{
public:
    InvertedBassSignal (double sampleRate, juce::int64 seed)
        : NoiseSignal (seed), lows (sampleRate, 150.0, false), highs (sampleRate, 150.0, true)
    {}

    void fill (juce::AudioBuffer<float>& buffer) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = noise();
            const auto low = lows.process (x);
            const auto high = highs.process (x);
            // Highs are in phase on both channels, while the band below 150 Hz is added on the
            // left and subtracted on the right, so the bass has opposite polarity between
            // channels.
            buffer.setSample (0, i, low + high);
            buffer.setSample (1, i, high - low);
        }
    }

private:
    Filter4 lows, highs;
};

class WideHighsSignal final : public NoiseSignal
{
public:
    WideHighsSignal (double sampleRate, juce::int64 seed)
        : NoiseSignal (seed), lows (sampleRate, 4000.0, false), leftHighs (sampleRate, 4000.0, true),
          rightHighs (sampleRate, 4000.0, true)
    {}

    void fill (juce::AudioBuffer<float>& buffer) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Three separate noise draws per sample: the lows are shared, and each channel's highs
            // come from their own noise, so above 4 kHz the channels are uncorrelated.
            const auto low = lows.process (noise());
            buffer.setSample (0, i, low + leftHighs.process (noise()));
            buffer.setSample (1, i, low + rightHighs.process (noise()));
        }
    }

private:
    Filter4 lows, leftHighs, rightHighs;
};

class HaasSignal final : public NoiseSignal
{
public:
    HaasSignal (double sampleRate, juce::int64 seed)
        : NoiseSignal (seed), delayLine ((size_t) juce::roundToInt (sampleRate * 0.001), 0.0f)
    {}

    void fill (juce::AudioBuffer<float>& buffer) override
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = noise();
            buffer.setSample (0, i, x);
            if (delayLine.empty())
            {
                buffer.setSample (1, i, x);
                continue;
            }
            // The right channel reads the oldest stored sample before it is overwritten, so it
            // lags by exactly the line's length and starts with that many zeros.
            buffer.setSample (1, i, delayLine[position]);
            delayLine[position] = x;
            position = (position + 1) % delayLine.size();
        }
    }

private:
    std::vector<float> delayLine;
    size_t position = 0;
};
} // namespace

juce::String TestSignal::names()
{
    return "mono, inverted-bass, wide-highs, haas";
}

std::unique_ptr<TestSignal> TestSignal::create (const juce::String& name, double sampleRate, juce::int64 seed)
{
    if (name == "mono")
        return std::make_unique<MonoSignal> (seed);
    if (name == "inverted-bass")
        return std::make_unique<InvertedBassSignal> (sampleRate, seed);
    if (name == "wide-highs")
        return std::make_unique<WideHighsSignal> (sampleRate, seed);
    if (name == "haas")
        return std::make_unique<HaasSignal> (sampleRate, seed);
    // Unknown names give nullptr, which callers have to check.
    return nullptr;
}
} // namespace nolt::mivra
