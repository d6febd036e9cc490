#include "processor/MivraAnalyzer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr float powerGuard = 1e-10f;

/** Running sums of the left power, right power and cross spectrum over a range of bins. */
struct SpectrumSums
{
    float left = 0.0f, right = 0.0f, cross = 0.0f;
};

// The per-bin loops take plain pointers: so the compiler sees that nothing overlaps and turns
// them into vector code.

/** The n samples of a ring starting at its oldest one, times the window. */
void windowFromRing (const float* __restrict ring, const float* __restrict window, float* __restrict out,
                     int n, int oldest) noexcept
{
    const int firstPart = n - oldest;
    for (int k = 0; k < firstPart; ++k)
        out[k] = ring[oldest + k] * window[k];
    for (int k = firstPart; k < n; ++k)
        out[k] = ring[k - firstPart] * window[k];
}

/** The first frame after a reset: powers and cross spectrum of the bins taken as they are. */
void seedSpectra (const float* __restrict binsL, const float* __restrict binsR, float* __restrict pl,
                  float* __restrict pr, float* __restrict px, float* __restrict mag, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float p = binsL[2 * k], q = binsL[2 * k + 1];
        const float u = binsR[2 * k], v = binsR[2 * k + 1];
        const float powerL = p * p + q * q;
        pl[k] = powerL;
        pr[k] = u * u + v * v;
        px[k] = p * u + q * v;
        mag[k] = std::sqrt (powerL + powerGuard);
    }
}

/** One-pole smoothing of the powers and cross spectrum towards this frame's bins; the magnitude
    is that of the smoothed left power. */
void smoothSpectra (const float* __restrict binsL, const float* __restrict binsR, float* __restrict pl,
                    float* __restrict pr, float* __restrict px, float* __restrict mag, int bins,
                    float alpha) noexcept
{
    const float keep = 1.0f - alpha;

    for (int k = 0; k < bins; ++k)
    {
        const float p = binsL[2 * k], q = binsL[2 * k + 1];
        const float u = binsR[2 * k], v = binsR[2 * k + 1];
        const float powerL = p * p + q * q;
        const float powerR = u * u + v * v;
        const float cross = p * u + q * v;
        const float smoothedL = powerL * alpha + pl[k] * keep;
        pl[k] = smoothedL;
        pr[k] = powerR * alpha + pr[k] * keep;
        px[k] = cross * alpha + px[k] * keep;
        mag[k] = std::sqrt (smoothedL + powerGuard);
    }
}

/** Adds bins [start, end) to the sums in increasing bin order. */
inline void accumulate (SpectrumSums& s, const float* pl, const float* pr, const float* px,
                        int start, int end) noexcept
{
    for (int k = start; k < end; ++k)
    {
        s.left += pl[k];
        s.right += pr[k];
        s.cross += px[k];
    }
}
} // namespace

int MivraAnalyzer::holdFramesFor (float holdSeconds, double sr, int hop) noexcept
{
    if (holdSeconds >= 29.95f)
        return INT_MAX;

    const float frames = (float) sr / (float) hop * holdSeconds;

    // Guards the conversion for rates or values no host sends (it would be undefined).
    if (! (frames < 2147483520.0f))
        return INT_MAX;

    return std::max (1, (int) frames);
}

float MivraAnalyzer::correlationFrom (float crossSum, float rightSum, float leftSum) noexcept
{
    float r = crossSum / std::sqrt (rightSum * leftSum + powerGuard);
    r = r < 1.0f ? r : 1.0f; // also turns a NaN into 1
    return std::max (r, -1.0f);
}

void MivraAnalyzer::updateHeldMinimum (float current, float& held, int& counter, int frames) noexcept
{
    if (held > current)
    {
        held = current;
        counter = 0;
        return;
    }

    const int c = counter;
    // Saturates one below the largest int, so a hold "for ever" never releases.
    counter = c < INT_MAX - 1 ? c + 1 : c;

    if (c >= frames)
    {
        held = held + 0.01f;
        if (held > current)
            held = current;
    }
}

void MivraAnalyzer::feedSamples (const float* left, const float* right, int numSamples) noexcept
{
    const int size = fftSize;
    int i = 0;

    // Copies runs that end at the next frame or the ring's end, whichever comes first; the
    // frame sees exactly what a sample-by-sample feed would give it.
    while (i < numSamples)
    {
        const int run = std::min ({ numSamples - i, size - fifoWriteIndex,
                                    std::max (1, hopSize - hopCounter) });
        std::copy (left + i, left + i + run, fifoLeft.data() + fifoWriteIndex);
        std::copy (right + i, right + i + run, fifoRight.data() + fifoWriteIndex);

        fifoWriteIndex += run;
        if (fifoWriteIndex >= size)
            fifoWriteIndex = 0;

        hopCounter += run;
        i += run;

        if (hopCounter >= hopSize)
        {
            hopCounter = 0;
            processFrame();
        }
    }
}

void MivraAnalyzer::processFrame() noexcept
{
    const int n = fftSize;
    if (fft == nullptr || fft->getSize() != n)
        return; // not prepared yet: nothing to transform with

    const int bins = numBins;

    // The frame holds the last n samples in time order, oldest first.
    windowFromRing (fifoLeft.data(), window.data(), frameLeft.data(), n, fifoWriteIndex);
    windowFromRing (fifoRight.data(), window.data(), frameRight.data(), n, fifoWriteIndex);

    fft->performRealForward (frameLeft.data(), spectrumLeft.data());
    fft->performRealForward (frameRight.data(), spectrumRight.data());

    float* pl = powerLeft.data();
    float* pr = powerRight.data();
    float* px = crossSpectrum.data();

    if (firstFrame)
    {
        seedSpectra (spectrumLeft.data(), spectrumRight.data(), pl, pr, px, workMagnitude.data(), bins);
        firstFrame = false;
        return;
    }

    smoothSpectra (spectrumLeft.data(), spectrumRight.data(), pl, pr, px, workMagnitude.data(), bins,
                   smoothingCoeff);

    // Band sums and the overall sum (every bin but DC), each in increasing bin order. When the
    // bands tile the bins up to the last, both are gathered in one pass: six independent sums
    // keep the adder busy while each keeps its own order, so the results are the same.
    const auto clampBin = [bins] (int k) { return std::clamp (k, 0, bins); };
    bool tiled = clampBin (bandEndBin[numBands - 1]) == bins;
    for (int b = 1; b < numBands && tiled; ++b)
        tiled = bandStartBin[(size_t) b] == bandEndBin[(size_t) b - 1];

    SpectrumSums overall;

    if (tiled)
    {
        const int first = clampBin (bandStartBin[0]);
        accumulate (overall, pl, pr, px, 1, first);

        for (int b = 0; b < numBands; ++b)
        {
            const int start = clampBin (bandStartBin[(size_t) b]);
            const int end = std::max (start, clampBin (bandEndBin[(size_t) b]));
            SpectrumSums band;
            int k = start;

            if (k == 0 && k < end)
            {
                band.left += pl[0];
                band.right += pr[0];
                band.cross += px[0];
                k = 1;
            }

            for (; k < end; ++k)
            {
                band.left += pl[k];
                band.right += pr[k];
                band.cross += px[k];
                overall.left += pl[k];
                overall.right += pr[k];
                overall.cross += px[k];
            }

            workBandCorrelation[(size_t) b] = correlationFrom (band.cross, band.right, band.left);
        }
    }
    else
    {
        for (int b = 0; b < numBands; ++b)
        {
            const int start = clampBin (bandStartBin[(size_t) b]);
            const int end = std::max (start, clampBin (bandEndBin[(size_t) b]));
            SpectrumSums band;
            accumulate (band, pl, pr, px, start, end);
            workBandCorrelation[(size_t) b] = correlationFrom (band.cross, band.right, band.left);
        }

        accumulate (overall, pl, pr, px, 1, bins);
    }

    // A sample that is not finite, or so large that its power overflows, reaches every bin and
    // would stay in the smoothed spectra for good. The overall sums and the DC bin take in every
    // bin, and a NaN or an infinity anywhere leaves them non-finite: then the analysis starts
    // again as after a reset, which also clears the bad samples from the rings.
    if (! std::isfinite (overall.left + overall.right + overall.cross + pl[0] + pr[0] + px[0]))
    {
        reset();
        return;
    }

    if (holdActive)
        for (int b = 0; b < numBands; ++b)
            updateHeldMinimum (workBandCorrelation[(size_t) b], workHeldBandCorrelation[(size_t) b],
                               holdCounters[(size_t) b], holdFrames);

    workOverallCorrelation = correlationFrom (overall.cross, overall.right, overall.left);

    for (int b = 0; b < numBands; ++b)
    {
        bandCorrelation[(size_t) b] = workBandCorrelation[(size_t) b];
        heldBandCorrelation[(size_t) b] = workHeldBandCorrelation[(size_t) b];
    }

    for (int k = 0; k < bins; ++k)
        magnitudeSpectrum[(size_t) k].store (workMagnitude[(size_t) k]);

    overallCorrelation = workOverallCorrelation;
    publishedNumBins = bins;
}
