#include "processor/MivraAnalyzer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace nolt::mivra
{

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
void windowFromRing (const float* __restrict ring, const float* __restrict window, float* __restrict out, int n,
                     int oldest) noexcept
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

/** One-pole smoothing of bins [from, to) towards this frame's, each bin then added to the band's
    and the overall sums, in increasing bin order; the magnitude is that of the smoothed left
    power. One pass, so each bin is summed while it is at hand; the sums stay in registers. */
inline void smoothAndSum (const float* __restrict binsL, const float* __restrict binsR, float* __restrict pl,
                          float* __restrict pr, float* __restrict px, float* __restrict mag, float alpha, int from,
                          int to, SpectrumSums& band, SpectrumSums& overall) noexcept
{
    const float keep = 1.0f - alpha;
    float bandL = band.left, bandR = band.right, bandX = band.cross;
    float allL = overall.left, allR = overall.right, allX = overall.cross;

    for (int k = from; k < to; ++k)
    {
        const float p = binsL[2 * k], q = binsL[2 * k + 1];
        const float u = binsR[2 * k], v = binsR[2 * k + 1];
        const float smoothedL = (p * p + q * q) * alpha + pl[k] * keep;
        const float smoothedR = (u * u + v * v) * alpha + pr[k] * keep;
        const float smoothedX = (p * u + q * v) * alpha + px[k] * keep;
        pl[k] = smoothedL;
        pr[k] = smoothedR;
        px[k] = smoothedX;
        mag[k] = std::sqrt (smoothedL + powerGuard);

        bandL += smoothedL;
        bandR += smoothedR;
        bandX += smoothedX;
        allL += smoothedL;
        allR += smoothedR;
        allX += smoothedX;
    }

    band = { bandL, bandR, bandX };
    overall = { allL, allR, allX };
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
        const int run = std::min ({ numSamples - i, size - fifoWriteIndex, std::max (1, hopSize - hopCounter) });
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

    // The frame holds the last n samples in time order, oldest first; one channel at a time, so
    // the samples stay in the nearest cache for their transform.
    windowFromRing (fifoLeft.data(), window.data(), frameSamples.data(), n, fifoWriteIndex);
    fft->performRealForward (frameSamples.data(), spectrumLeft.data());
    windowFromRing (fifoRight.data(), window.data(), frameSamples.data(), n, fifoWriteIndex);
    fft->performRealForward (frameSamples.data(), spectrumRight.data());

    float* pl = powerLeft.data();
    float* pr = powerRight.data();
    float* px = crossSpectrum.data();

    if (firstFrame)
    {
        seedSpectra (spectrumLeft.data(), spectrumRight.data(), pl, pr, px, workMagnitude.data(), bins);
        firstFrame = false;
        return;
    }

    // Bins are smoothed in increasing order, and each is added to its band's sums and (all but
    // DC) to the overall sums on the way. The bands from prepare tile the bins from the first
    // band's start to the last bin; the clamps only keep any other table inside the bins.
    const float* binsL = spectrumLeft.data();
    const float* binsR = spectrumRight.data();
    float* mag = workMagnitude.data();
    const float alpha = smoothingCoeff;

    SpectrumSums dc, overall, outsideBands, unused;
    smoothAndSum (binsL, binsR, pl, pr, px, mag, alpha, 0, 1, dc, unused);
    int next = 1; // the first bin not yet smoothed

    for (int b = 0; b < numBands; ++b)
    {
        int start = std::clamp (bandStartBin[(size_t) b], 0, bins);
        const int end = std::clamp (bandEndBin[(size_t) b], 0, bins);
        SpectrumSums band;

        if (b == 0 && start == 0 && end > 0)
            band = dc;

        start = std::max (start, next);
        smoothAndSum (binsL, binsR, pl, pr, px, mag, alpha, next, start, outsideBands, overall);
        next = std::max (start, end);
        smoothAndSum (binsL, binsR, pl, pr, px, mag, alpha, start, next, band, overall);

        workBandCorrelation[(size_t) b] = correlationFrom (band.cross, band.right, band.left);
    }

    smoothAndSum (binsL, binsR, pl, pr, px, mag, alpha, next, bins, outsideBands, overall);

    // A sample that is not finite, or so large that its power overflows, reaches every bin and
    // would stay in the smoothed spectra for good. The overall sums and the DC bin take in every
    // bin, and a NaN or an infinity anywhere leaves them non-finite: then the analysis starts
    // again as after a reset, which also clears the bad samples from the rings.
    if (! std::isfinite (overall.left + overall.right + overall.cross + dc.left + dc.right + dc.cross))
    {
        reset();
        return;
    }

    if (holdActive)
        for (int b = 0; b < numBands; ++b)
            updateHeldMinimum (workBandCorrelation[(size_t) b], workHeldBandCorrelation[(size_t) b],
                               holdCounters[(size_t) b], holdFrames);

    workOverallCorrelation = correlationFrom (overall.cross, overall.right, overall.left);

    const bool signal = carriesSignal (overall.left * meanSquarePerPower, overall.right * meanSquarePerPower);
    workSignalSeconds = signal ? std::min (workSignalSeconds + secondsPerFrame, maxSignalSeconds) : 0.0f;

    for (int b = 0; b < numBands; ++b)
    {
        bandCorrelation[(size_t) b] = workBandCorrelation[(size_t) b];
        heldBandCorrelation[(size_t) b] = workHeldBandCorrelation[(size_t) b];
    }

    magnitudeSpectrum.storeAll (workMagnitude.data(), (size_t) bins);

    overallCorrelation = workOverallCorrelation;
    signalSeconds = workSignalSeconds;
    publishedNumBins = bins;
}

} // namespace nolt::mivra
