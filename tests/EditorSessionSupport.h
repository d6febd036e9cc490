#pragma once

#include "EditorTestSupport.h"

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

/** A processor at 48 kHz and its editor: a source streams through processBlock in blocks of 512
    samples while the editor's refresh loop ticks 30 times per second of audio. */
struct Session
{
    static constexpr int blockSize = 512;
    static constexpr int samplesPerTick = 1600; // 48 kHz / 30 ticks per second

    Session() : rig (1.0f, 48000.0) {}

    /** Runs for the given ticks; returns false when the analyzer published nothing. */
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

#define SKIP_WITHOUT_ANALYSIS(published) \
    if (! (published)) \
    GTEST_SKIP() << "the processor publishes no analysis in this build"
