/*
 * Tests TestSignal, which generates named stereo signals for analysis. generate builds a whole
 * buffer from many uneven fill calls, and bandCorrelation measures how alike the two channels are
 * within a band of frequencies. The tests check which names exist, exact sample relations for
 * "mono" and "haas", and bounds on the correlation in each band for every signal.
 */
#include "tools/TestSignal.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <complex>

namespace nolt::mivra
{

namespace
{

// Every signal is created and analysed at this one rate, so the bin frequencies and the 48-sample
// Haas delay follow from it.
constexpr double kRate = 48000.0;

juce::AudioBuffer<float> generate (const juce::String& name, int samples)
{
    auto signal = TestSignal::create (name, kRate);
    juce::AudioBuffer<float> all (2, samples);
    // In uneven blocks, so that state carried across blocks is exercised.
    for (int start = 0, block = 1; start < samples; start += block, block = block * 3 % 1000 + 1)
    {
        // Block sizes run 1, 4, 13, 40, 121, 364, 93, 280, … (each is the previous times 3, mod
        // 1000, plus 1). The last block is cut to the samples that remain.
        const auto n = std::min (block, samples - start);
        juce::AudioBuffer<float> part (2, n);
        // Each part is a fresh buffer, so any continuity across blocks must come from state kept
        // inside the signal object.
        signal->fill (part);
        for (int ch = 0; ch < 2; ++ch)
            all.copyFrom (ch, start, part, ch, 0, n);
    }
    return all;
}

/** The correlation of the two channels within a frequency band, from cross- and auto-spectra
    averaged over Hann-windowed frames. */
float bandCorrelation (const juce::AudioBuffer<float>& x, double lowHz, double highHz)
{
    // Frames of 4096 samples overlap by half. At 48 kHz each bin spans 11.72 Hz.
    constexpr int order = 12, size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<std::complex<float>> in (size), left (size), right (size);
    std::vector<std::complex<double>> cross (size);
    std::vector<double> powerLeft (size), powerRight (size);

    // If the buffer is shorter than one frame, every sum stays zero, and the small term in the
    // final division makes the result 0.
    for (int start = 0; start + size <= x.getNumSamples(); start += size / 2)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < size; ++i)
            {
                const auto w =
                    0.5f - 0.5f * std::cos (2.0f * juce::MathConstants<float>::pi * (float) i / (float) size);
                // The Hann window falls to zero at both ends of the frame, which limits leakage
                // between bins.
                in[(size_t) i] = { w * x.getSample (ch, start + i), 0.0f };
            }
            fft.perform (in.data(), ch == 0 ? left.data() : right.data(), false);
        }
        // Only bins below half the FFT size are summed; for a real input the upper half mirrors
        // them.
        for (size_t k = 0; k < (size_t) size / 2; ++k)
        {
            // Each bin adds left times conjugate right. The band's summed real part, divided by
            // the geometric mean of the band's powers, ranges from -1 for inverted channels to +1
            // for identical ones.
            cross[k] += std::complex<double> (left[k]) * std::conj (std::complex<double> (right[k]));
            powerLeft[k] += std::norm (left[k]);
            powerRight[k] += std::norm (right[k]);
        }
    }

    double sumCross = 0, sumLeft = 0, sumRight = 0;
    for (size_t k = 0; k < (size_t) size / 2; ++k)
    {
        // Bin k lies at k times rate over size. For example, the 20–60 Hz band takes bins 2 to 5,
        // which sit at 23.4 to 58.6 Hz.
        const auto hz = (double) k * kRate / size;
        if (hz >= lowHz && hz <= highHz)
        {
            sumCross += cross[k].real();
            sumLeft += powerLeft[k];
            sumRight += powerRight[k];
        }
    }
    return (float) (sumCross / std::sqrt (sumLeft * sumRight + 1e-30));
}
} // namespace

TEST (TestSignal, KnowsItsNamesOnly)
{
    // Names must match exactly, case included. Unknown or empty names give null.
    for (auto name : { "mono", "inverted-bass", "wide-highs", "haas" })
        EXPECT_NE (TestSignal::create (name, kRate), nullptr) << name;
    EXPECT_EQ (TestSignal::create ("Mono", kRate), nullptr);
    EXPECT_EQ (TestSignal::create ("", kRate), nullptr);
}

TEST (TestSignal, MonoHasIdenticalChannels)
{
    const auto x = generate ("mono", 20000);
    // The RMS floor keeps a silent signal from passing the equality check trivially.
    EXPECT_GT (x.getRMSLevel (0, 0, x.getNumSamples()), 0.05f);
    for (int i = 0; i < x.getNumSamples(); ++i)
        ASSERT_EQ (x.getSample (0, i), x.getSample (1, i)) << i;
}

TEST (TestSignal, HaasDelaysTheRightChannelByOneMillisecond)
{
    const auto x = generate ("haas", 20000);
    // One millisecond at 48 kHz is 48 samples. The right channel starts with that many zeros and
    // then repeats the left channel exactly.
    constexpr int delay = 48;
    for (int i = 0; i < x.getNumSamples(); ++i)
        ASSERT_EQ (x.getSample (1, i), i < delay ? 0.0f : x.getSample (0, i - delay)) << i;

    // A 1 ms delay keeps the lows together and cancels around 500 Hz.
    const auto fourSeconds = generate ("haas", 48000 * 4);
    EXPECT_GT (bandCorrelation (fourSeconds, 20.0, 60.0), 0.85f);
    // At 500 Hz a 1 ms delay is half a cycle, so the channels are near opposite. At 60 Hz it is
    // only about 22 degrees, so the lows stay correlated.
    EXPECT_LT (bandCorrelation (fourSeconds, 480.0, 520.0), -0.9f);
}

TEST (TestSignal, CorrelationPerBandOfTheAnalysisSignals)
{
    // Each case bounds the correlation of one named signal within one band.
    struct Case
    {
        const char* name;
        double lowHz, highHz;
        float atLeast, atMost;
    };
    // clang-format off
    const Case cases[] = {
        { "mono", 20.0, 20000.0, 0.999f, 1.0f },
        { "inverted-bass", 30.0, 90.0, -1.0f, -0.8f },
        { "inverted-bass", 1000.0, 15000.0, 0.95f, 1.0f },
        { "wide-highs", 50.0, 2000.0, 0.95f, 1.0f },
        { "wide-highs", 8000.0, 20000.0, -0.2f, 0.2f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Four seconds gives 92 overlapping frames, which is enough averaging for stable bounds.
        const auto x = generate (c.name, 48000 * 4);
        const auto r = bandCorrelation (x, c.lowHz, c.highHz);
        EXPECT_GE (r, c.atLeast) << c.name << " " << c.lowHz << "-" << c.highHz << " Hz";
        EXPECT_LE (r, c.atMost) << c.name << " " << c.lowHz << "-" << c.highHz << " Hz";
    }
}

} // namespace nolt::mivra
