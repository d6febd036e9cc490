/*
 * Sets the analysis up for a sample rate and holds the rules it derives: FFT order, Hann window,
 * ERB-spaced band centres and their bin ranges, smoothing coefficient and hold length. prepare
 * derives them in that order and ends with reset, which clears the rings, smoothed spectra, held
 * minima and published snapshot. After that, followParameters recomputes the coefficient and hold
 * length per block only when their parameter changed.
 */
#include "processor/MivraAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace nolt::mivra
{

int MivraAnalyzer::fftOrderForSampleRate (double sr) noexcept
{
    // 2048 samples up to 48 kHz, 4096 up to 96 kHz, 8192 above; the hop is a quarter of that.
    if (sr <= 48000.0)
        return 11;

    return sr <= 96000.0 ? 12 : 13;
}

void MivraAnalyzer::fillHannWindow (float* dest, int size) noexcept
{
    for (int i = 0; i < size; ++i)
        dest[i] = (1.0f - std::cos ((float) i * 6.2831855f / (float) size)) * 0.5f;
}

void MivraAnalyzer::computeBandCentres (double sr, float* centresHz) noexcept
{
    // The ERB rate of 20 Hz, 21.4 x log10 (20 x 0.00437 + 1).
    const float erbLow = 0.7787313f;
    const auto nyquist = (float) (0.5 * sr);
    const float span = 21.4f * std::log10 (nyquist * 0.00437f + 1.0f) - erbLow;

    for (int b = 0; b < numBands; ++b)
    {
        // Even steps in ERB rate, band 0 at 20 Hz and band 39 (b / 39 = 1) at the Nyquist
        // frequency, then mapped back to Hz.
        const float e = ((float) b * span / 39.0f + erbLow) / 21.4f;
        centresHz[b] = (std::pow (10.0f, e) - 1.0f) / 0.00437f;
    }
}

void MivraAnalyzer::computeBandEdges (double sr, int size, const float* centresHz, int* startBin, int* endBin) noexcept
{
    const auto n = (float) size;
    const int bins = size / 2 + 1;

    // The frequency product is formed in float, the division by the rate in double.
    const auto bin = [sr] (float product) { return (int) ((double) product / sr); };

    // Band boundaries lie halfway between neighbouring centres; bin() truncates f x n / sr toward
    // zero.
    std::array<int, numBands - 1> mid {};
    for (int b = 0; b < numBands - 1; ++b)
        mid[(size_t) b] = bin (((centresHz[b] + centresHz[b + 1]) * 0.5f) * n);

    // At 48 kHz and 2048 samples, 20 x 2048 / 48000 = 0.85 truncates to 0, so band 0 starts at DC.
    startBin[0] = std::max (0, bin (20.0f * n));
    // The max with start + 1 gives a band one bin even where neighbouring centres share a bin;
    // each later band starts where the previous one ended, so the bands leave no gaps.
    endBin[0] = std::max (startBin[0] + 1, std::min (bins, mid[0]));

    for (int b = 1; b < numBands; ++b)
    {
        startBin[b] = std::max (0, endBin[b - 1]);
        const int limit = b < numBands - 1 ? std::min (bins, mid[(size_t) b]) : bins;
        endBin[b] = std::max (startBin[b] + 1, limit);
    }
}

float MivraAnalyzer::smoothingCoefficientFor (int hop, double sr, float ms) noexcept
{
    // For example, hop 512 at 48 kHz (10.67 ms) with 300 ms gives 1 - exp (-0.0356), about 0.035.
    // The time constant is at least 1 ms, so zero or a negative time never divides by zero.
    return 1.0f - std::exp (-((float) hop / (float) sr) / std::max (0.001f, ms / 1000.0f));
}

bool MivraAnalyzer::carriesSignal (float leftMeanSquare, float rightMeanSquare) noexcept
{
    return leftMeanSquare >= silenceFloorMeanSquare || rightMeanSquare >= silenceFloorMeanSquare;
}

bool MivraAnalyzer::isUsableSampleRate (double sr) noexcept
{
    return sr >= minUsableSampleRate && sr <= maxUsableSampleRate; // false for NaN
}

void MivraAnalyzer::prepare (double requestedSampleRate)
{
    // The rate is replaced before anything is derived, so every size below follows the fallback.
    const double newSampleRate = isUsableSampleRate (requestedSampleRate) ? requestedSampleRate : fallbackSampleRate;
    sampleRate = newSampleRate;
    fftOrder = fftOrderForSampleRate (newSampleRate);
    const int size = 1 << fftOrder;
    fftSize = size;
    numBins = size / 2 + 1;
    hopSize = size / 4;

    // Planning overwrites these arrays, which each frame rewrites before reading.
    fft = std::make_unique<FftEngine> (fftOrder, frameSamples.data(), spectrumLeft.data());

    fillHannWindow (window.data(), size);
    double windowEnergy = 0.0;
    for (int i = 0; i < size; ++i)
        windowEnergy += (double) window[(size_t) i] * (double) window[(size_t) i];
    // A 2048-sample periodic Hann window has energy 768 (3n / 8), giving 2 / (2048 x 768).
    meanSquarePerPower = (float) (2.0 / ((double) size * windowEnergy));
    secondsPerFrame = (float) ((double) hopSize / newSampleRate);

    std::array<float, numBands> centres {};
    computeBandCentres (newSampleRate, centres.data());
    for (int b = 0; b < numBands; ++b)
        bandCentreHz[(size_t) b] = centres[(size_t) b];

    computeBandEdges (newSampleRate, size, centres.data(), bandStartBin.data(), bandEndBin.data());

    // Three seconds of frames until the first block reads "hold"; the same rule as a block's.
    holdFrames = holdFramesFor (3.0f, newSampleRate, hopSize);
    // Recorded, so followParameters recomputes the hold length only when "hold" differs from 3 s.
    holdFramesFromSeconds = 3.0f;
    smoothingCoeff = smoothingCoefficientFor (hopSize, sampleRate, smoothingMs);
    smoothingCoeffFromMs = smoothingMs;

    reset();
}

void MivraAnalyzer::followParameters (float smoothMs, float holdSeconds) noexcept
{
    smoothingMs = smoothMs;

    // Plain comparisons: a value that is not a number never matches and is recomputed each time.
    if (! (smoothMs == smoothingCoeffFromMs))
    {
        smoothingCoeff = smoothingCoefficientFor (hopSize, sampleRate, smoothMs);
        smoothingCoeffFromMs = smoothMs;
    }

    if (! (holdSeconds == holdFramesFromSeconds))
    {
        holdFrames = holdFramesFor (holdSeconds, sampleRate, hopSize);
        holdFramesFromSeconds = holdSeconds;
    }

    // Hold switching off (zero, negative or NaN) while it was on copies the band values into the
    // held ones; processFrame then leaves them untouched until hold is on again.
    if (! (holdSeconds > 0.0f) && holdActive)
        workHeldBandCorrelation = workBandCorrelation;
    holdActive = holdSeconds > 0.0f;
}

void MivraAnalyzer::reset() noexcept
{
    fifoWriteIndex = 0;
    hopCounter = 0;
    // The next frame seeds the spectra from its own bins and publishes nothing; publication
    // resumes one frame later.
    firstFrame = true;

    fifoLeft.fill (0.0f);
    fifoRight.fill (0.0f);

    powerLeft.fill (0.0f);
    powerRight.fill (0.0f);
    crossSpectrum.fill (0.0f);
    workBandCorrelation.fill (0.0f);
    // Held minima start at 1, the top of the range, so the first band values below it take over at
    // once.
    workHeldBandCorrelation.fill (1.0f);
    holdCounters.fill (0);
    workMagnitude.fill (0.0f);
    workOverallCorrelation = 0.0f;
    workSignalSeconds = 0.0f;

    for (auto& v : bandCorrelation)
        v = 0.0f;
    for (auto& v : heldBandCorrelation)
        v = 1.0f;
    magnitudeSpectrum.fill (0.0f);
    overallCorrelation = 1.0f;
    signalSeconds = 0.0f;
    // Stays 0 until a frame publishes.
    publishedNumBins = 0;
}

} // namespace nolt::mivra
