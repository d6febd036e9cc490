/*
 * Tests how the analyzer sets itself up for a sample rate: the FFT order chosen, the sizes prepare
 * derives from it, the periodic Hann window, and the band table of centres and bin edges. A helper
 * builds that table from the static functions alone, so band numbers can be checked without a
 * prepared analyzer, and one test checks that prepare publishes the same table. The last test
 * checks that every rate isUsableSampleRate rejects leaves the analyzer set up as at 44.1 kHz,
 * while the limits of the usable range are kept as given.
 */
#include "processor/MivraAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nolt::mivra
{

namespace
{
// Band table for one rate; each band's end bin equals the next band's start bin, and the last end
// equals the bin count.
struct Bands
{
    std::array<float, MivraAnalyzer::numBands> centre {};
    std::array<int, MivraAnalyzer::numBands> start {}, end {};
};

// Builds the band table without an analyzer; centres come first because computeBandEdges reads
// them. The FFT size is 1 << order, so 48 kHz (order 11) gives 2048.
Bands bandsFor (double sr)
{
    Bands b;
    const int size = 1 << MivraAnalyzer::fftOrderForSampleRate (sr);
    MivraAnalyzer::computeBandCentres (sr, b.centre.data());
    MivraAnalyzer::computeBandEdges (sr, size, b.centre.data(), b.start.data(), b.end.data());
    return b;
}
} // namespace

// The cases put the order steps just above 48 kHz and 96 kHz: those two rates still take the lower
// order, while 48000.0005 already moves up to 12.
TEST (AnalyzerSetup, FftOrderFollowsTheSampleRate)
{
    struct Case
    {
        double sr;
        int order;
    };
    // clang-format off
    const Case cases[] = {
        { 22050.0, 11 },
        { 44100.0, 11 },
        { 48000.0, 11 },
        { 48000.0005, 12 },
        { 48000.5, 12 },
        { 88200.0, 12 },
        { 96000.0, 12 },
        { 96500.0, 13 },
        { 176400.0, 13 },
        { 192000.0, 13 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (MivraAnalyzer::fftOrderForSampleRate (c.sr), c.order) << c.sr;
}

TEST (AnalyzerSetup, PrepareSizesEverything)
{
    struct Case
    {
        double sr;
        int size, bins, hop;
    };
    // Bins are size / 2 + 1 and the hop is a quarter of the size, e.g. 4096 gives 2049 bins and
    // hop 1024.
    const Case cases[] = { { 44100.0, 2048, 1025, 512 },
                           { 96000.0, 4096, 2049, 1024 },
                           { 192000.0, 8192, 4097, 2048 } };
    for (const auto& c : cases)
    {
        auto a = std::make_unique<MivraAnalyzer>();
        a->prepare (c.sr);
        EXPECT_EQ ((int) a->fftSize, c.size);
        EXPECT_EQ (a->numBins, c.bins);
        EXPECT_EQ (a->hopSize, c.hop);
        EXPECT_DOUBLE_EQ (a->sampleRate, c.sr);
        ASSERT_NE (a->fft, nullptr);
        EXPECT_EQ (a->fft->getSize(), c.size);
    }
}

// Periodic Hann of length 2048: zero only at index 0, peak 1 at index 1024, 0.5 at a quarter,
// rising strictly up to the centre.
TEST (AnalyzerSetup, PeriodicHannWindow)
{
    std::array<float, 2048> w {};
    MivraAnalyzer::fillHannWindow (w.data(), 2048);
    EXPECT_FLOAT_EQ (w[0], 0.0f);
    EXPECT_FLOAT_EQ (w[1024], 1.0f);
    EXPECT_GT (w[2047], 0.0f); // periodic: the last entry is not zero
    EXPECT_NEAR (w[512], 0.5f, 1.0e-6f);
    EXPECT_NEAR (w[1], w[2047], 1.0e-6f); // symmetric about the centre
    for (int i = 1; i < 1024; ++i)
        ASSERT_LT (w[(size_t) i - 1], w[(size_t) i]);
}

// Worked values: at 44.1 kHz band 0 sits at 20 Hz and holds only bin 0, and band 39 sits at
// Nyquist and ends at bin 1025, the bin count.
TEST (AnalyzerSetup, WorkedBandNumbers)
{
    struct Case
    {
        double sr;
        int band;
        float centreHz;
        float tolerance;
        int start, end;
    };
    // clang-format off
    const Case cases[] = {
        { 44100.0, 0, 20.0f, 0.01f, 0, 1 },
        { 44100.0, 1, 50.4f, 0.1f, 1, 3 },
        { 44100.0, 14, 1020.3f, 0.1f, 44, 50 },
        { 44100.0, 39, 22050.0f, 1.0f, 967, 1025 },
        { 48000.0, 1, 51.0f, 0.1f, 1, 2 },
        { 48000.0, 38, 21316.0f, 1.0f, 858, 966 },
        { 48000.0, 39, 24000.0f, 1.0f, 966, 1025 },
        { 192000.0, 39, 96000.0f, 5.0f, 3805, 4097 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto b = bandsFor (c.sr);
        const auto i = (size_t) c.band;
        EXPECT_NEAR (b.centre[i], c.centreHz, c.tolerance) << c.sr << " band " << c.band;
        EXPECT_EQ (b.start[i], c.start) << c.sr << " band " << c.band;
        EXPECT_EQ (b.end[i], c.end) << c.sr << " band " << c.band;
    }
}

// At 22.05 kHz band 0 starts at bin 1, so the DC bin is counted in no band.
TEST (AnalyzerSetup, DcBinBelongsToNoBandAtLowRates)
{
    const auto b = bandsFor (22050.0);
    EXPECT_EQ (b.start[0], 1);
}

// At each rate: band 0 centred at 20 Hz, band 39 at Nyquist, no empty band, no gap or overlap
// between neighbours, centres strictly rising.
TEST (AnalyzerSetup, BandInvariantsAtEveryCommonRate)
{
    for (const double sr : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 })
    {
        const auto b = bandsFor (sr);
        // Same bin count prepare would derive: 48 kHz gives 2048 / 2 + 1 = 1025.
        const int numBins = (1 << MivraAnalyzer::fftOrderForSampleRate (sr)) / 2 + 1;
        EXPECT_NEAR (b.centre[0], 20.0f, 0.01f) << sr;
        EXPECT_NEAR (b.centre[39], (float) sr * 0.5f, (float) sr * 1.0e-5f) << sr;
        EXPECT_EQ (b.end[39], numBins) << sr;
        for (int i = 0; i < MivraAnalyzer::numBands; ++i)
        {
            const auto k = (size_t) i;
            EXPECT_GE (b.end[k] - b.start[k], 1) << sr << " band " << i;
            if (i > 0)
            {
                EXPECT_EQ (b.start[k], b.end[k - 1]) << sr << " band " << i;
                EXPECT_GT (b.centre[k], b.centre[k - 1]) << sr << " band " << i;
            }
        }
    }
}

TEST (AnalyzerSetup, CentresAreEquallySpacedOnTheErbRateScale)
{
    const auto b = bandsFor (48000.0);
    // ERB-rate scale: 21.4 * log10(1 + 0.00437 * f); equal spacing means every neighbouring pair
    // differs by the first pair's step, within 1e-4.
    const auto erb = [] (float f) { return 21.4 * std::log10 (1.0 + 0.00437 * f); };
    const double step = erb (b.centre[1]) - erb (b.centre[0]);
    for (int i = 1; i < MivraAnalyzer::numBands; ++i)
        EXPECT_NEAR (erb (b.centre[(size_t) i]) - erb (b.centre[(size_t) i - 1]), step, 1.0e-4) << i;
}

// prepare must store exactly the table the static functions give for the same rate.
TEST (AnalyzerSetup, PreparePublishesBandCentres)
{
    auto a = std::make_unique<MivraAnalyzer>();
    a->prepare (48000.0);
    const auto b = bandsFor (48000.0);
    for (int i = 0; i < MivraAnalyzer::numBands; ++i)
    {
        EXPECT_FLOAT_EQ (a->bandCentreHz[(size_t) i], b.centre[(size_t) i]);
        EXPECT_EQ (a->bandStartBin[(size_t) i], b.start[(size_t) i]);
        EXPECT_EQ (a->bandEndBin[(size_t) i], b.end[(size_t) i]);
    }
}

TEST (AnalyzerSetup, UnusableRatesSetUpAsTheFallbackRate)
{
    // Zero, negative, not finite, or so far from audio that the band table or the set-up's
    // arithmetic breaks: the analyzer is set up exactly as for 44.1 kHz. The edges of the usable
    // range are taken as they are.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto fallback = std::make_unique<MivraAnalyzer>();
    fallback->prepare (44100.0);

    // Each value here is rejected and must leave the same sample rate, FFT size, hold frames,
    // smoothing and band edges as a 44.1 kHz set-up.
    for (double sr : { 0.0, -0.0, -48000.0, nan, -nan, inf, -inf, std::numeric_limits<double>::denorm_min(), 1.0, 999.9,
                       1.0e7 * 1.0000001, 1.0e300, std::numeric_limits<double>::max() })
    {
        EXPECT_FALSE (MivraAnalyzer::isUsableSampleRate (sr)) << sr;
        auto a = std::make_unique<MivraAnalyzer>();
        a->prepare (sr);
        EXPECT_EQ (a->sampleRate, 44100.0) << sr;
        EXPECT_EQ ((int) a->fftSize, 2048) << sr;
        EXPECT_EQ (a->holdFrames, fallback->holdFrames) << sr;
        EXPECT_EQ (a->smoothingCoeff, fallback->smoothingCoeff) << sr;
        EXPECT_EQ (a->bandStartBin, fallback->bandStartBin) << sr;
        EXPECT_EQ (a->bandEndBin, fallback->bandEndBin) << sr;
        ASSERT_NE (a->fft, nullptr);
    }

    // The range limits themselves are accepted as given; the last band must still end at the bin
    // count, and the hold lasts at least one frame.
    for (double sr : { MivraAnalyzer::minUsableSampleRate, 8000.0, 384000.0, MivraAnalyzer::maxUsableSampleRate })
    {
        EXPECT_TRUE (MivraAnalyzer::isUsableSampleRate (sr)) << sr;
        auto a = std::make_unique<MivraAnalyzer>();
        a->prepare (sr);
        EXPECT_EQ (a->sampleRate, sr);
        EXPECT_EQ (a->bandEndBin[MivraAnalyzer::numBands - 1], a->numBins) << sr;
        EXPECT_GE (a->holdFrames, 1) << sr;
    }
}

} // namespace nolt::mivra
