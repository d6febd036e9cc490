#pragma once

#include "EditorTestSupport.h"

#include <cmath>
#include <functional>

namespace nolt::mivra::editorTest
{
/** Makes one stereo sample pair at a time. */
using StereoSource = std::function<void (float& left, float& right)>;

/** A fourth-order low-pass or high-pass filter of white noise at 48 kHz. */
struct FilteredNoise
{
    FilteredNoise (int seed, bool lowPass, double cutoffHz) : random (seed)
    {
        const auto c = lowPass ? juce::IIRCoefficients::makeLowPass (48000.0, cutoffHz)
                               : juce::IIRCoefficients::makeHighPass (48000.0, cutoffHz);
        first.setCoefficients (c);
        second.setCoefficients (c);
    }

    float next()
    {
        auto x = random.nextFloat() * 2.0f - 1.0f;
        return second.processSingleSampleRaw (first.processSingleSampleRaw (x));
    }

    juce::Random random;
    juce::IIRFilter first, second;
};

/** A mix whose bass is inverted in the right channel: red bass advice once analysed. */
struct InvertedBassMix
{
    InvertedBassMix() = default;
    explicit InvertedBassMix (int seed) : low (seed, true, 120.0), high (seed + 1, false, 400.0) {}

    StereoSource source()
    {
        return [this] (float& l, float& r)
        {
            const auto b = low.next() * 2.0f, h = high.next();
            l = b + h;
            r = -b + h;
        };
    }

    FilteredNoise low { 1, true, 120.0 };
    FilteredNoise high { 2, false, 400.0 };
};

/** Noise in one channel and digital silence in the other: a hard-panned source. */
struct OneSidedNoise
{
    OneSidedNoise (bool leftSide, float rmsLevel, int seed)
        : left (leftSide), gain (rmsLevel * std::sqrt (3.0f)), random (seed)
    {}

    StereoSource source()
    {
        return [this] (float& l, float& r)
        {
            const auto x = gain * (random.nextFloat() * 2.0f - 1.0f);
            l = left ? x : 0.0f;
            r = left ? 0.0f : x;
        };
    }

    bool left;
    float gain;
    juce::Random random;
};

/** An ordinary stereo mix: a part common to both channels and a part of each channel's own, of
    white or pink noise, whose channels correlate by `correlation` in every band. */
struct CorrelatedMix
{
    CorrelatedMix (float correlation, bool pinkNoise, int seed)
        : common (std::sqrt (correlation)), own (std::sqrt (1.0f - correlation)), pink (pinkNoise), random (seed)
    {}

    StereoSource source()
    {
        return [this] (float& l, float& r)
        {
            const auto c = next (0), a = next (1), b = next (2);
            l = 0.1f * (common * c + own * a);
            r = 0.1f * (common * c + own * b);
        };
    }

    /** The next sample of one of the three noise sources. */
    float next (int which)
    {
        const auto white = (random.nextFloat() * 2.0f - 1.0f) * std::sqrt (3.0f);
        if (! pink)
            return white;

        // A sum of three one-pole filters: within about 0.5 dB of -3 dB per octave over the audio band.
        auto& f = filters[which];
        f[0] = 0.99765f * f[0] + white * 0.0990460f;
        f[1] = 0.96300f * f[1] + white * 0.2965164f;
        f[2] = 0.57000f * f[2] + white * 1.0526913f;
        return (f[0] + f[1] + f[2] + white * 0.1848f) * 0.75f;
    }

    float common, own;
    bool pink;
    juce::Random random;
    float filters[3][3] {};
};

/** A processor and its editor: a source streams through processBlock in blocks of 512 samples
    while the editor's refresh loop ticks 30 times per second of audio. */
struct Session
{
    static constexpr int blockSize = 512;

    explicit Session (double sampleRate = 48000.0)
        : samplesPerTick ((int) std::lround (sampleRate / 30.0)), rig (1.0f, sampleRate)
    {}

    const int samplesPerTick;

    /** Runs for the given ticks; returns whether the analyzer has published a frame. */
    bool run (int ticks, const StereoSource& source)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int t = 0; t < ticks; ++t)
        {
            pending += samplesPerTick;
            while (pending >= blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    float l = 0.0f, r = 0.0f;
                    source (l, r);
                    buffer.setSample (0, i, l);
                    buffer.setSample (1, i, r);
                }
                rig.processor->processBlock (buffer, midi);
                pending -= blockSize;
            }
            rig.tick();
        }
        return rig.processor->analyzer.publishedNumBins > 0;
    }

    /** Runs digital silence for the given ticks. */
    void runSilence (int ticks)
    {
        run (ticks, [] (float& l, float& r) { l = r = 0.0f; });
    }

    bool logHolds (const juce::String& text) const
    {
        for (const auto& entry : parts (*rig.editor).issueLog.entries)
            if (entry.text == text)
                return true;
        return false;
    }

    EditorRig rig;
    int pending = 0;
};
} // namespace nolt::mivra::editorTest
