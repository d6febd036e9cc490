#pragma once

#include "processor/FftEngine.h"
#include "processor/RelaxedAtomic.h"
#include "processor/RelaxedFloatArray.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace nolt::mivra
{

/** State of the stereo correlation analysis: sizes, FFT engine, window, band table, input rings,
    smoothed spectra, held minima and the snapshot the editor reads.

    Every array is sized for the largest FFT (8192 samples, 4097 bins), so nothing is allocated
    while audio runs; only the first fftSize or numBins entries are in use. Values the editor reads
    are relaxed atomics so the two threads share them without a data race. */
class MivraAnalyzer
{
public:
    static constexpr int maxFftOrder = 13;
    static constexpr int maxFftSize = 1 << maxFftOrder;
    static constexpr int maxNumBins = maxFftSize / 2 + 1;
    /** The analysis bands: every band count of the editor is this one. */
    static constexpr int numBands = 40;

    /** Rates prepare accepts as they are; anything else (zero, negative, not finite, absurdly low
        or high) sets the analysis up as fallbackSampleRate. Every rate a host offers lies far
        inside; outside, the band table loses its meaning (20 Hz above the Nyquist frequency) or
        the set-up's float and int arithmetic leaves its range. */
    static constexpr double minUsableSampleRate = 1000.0;
    static constexpr double maxUsableSampleRate = 1.0e7;
    static constexpr double fallbackSampleRate = 44100.0;

    /** The silence floor: the RMS level, in dB relative to full scale 1.0 (a full-scale sine reads
        -3 dBFS), that one channel must reach for the input to carry signal. A stopped transport
        on a console with a -75 dBFS noise floor stays below it; the quiet passages of a mix lie
        above it. At the floor the band values still read true: even a band 30 dB below the
        whole spectrum keeps over 99 % of its correlation against the 1e-10 guard. */
    static constexpr float silenceFloorDbfs = -70.0f;
    /** The silence floor as a mean square on the samples' scale, which the analysis compares. */
    static inline const float silenceFloorMeanSquare = std::pow (10.0f, silenceFloorDbfs / 10.0f);
    /** signalSeconds stops counting here, well past anything the window waits for. */
    static constexpr float maxSignalSeconds = 60.0f;

    using SharedFloat = RelaxedAtomic<float>;
    using SharedInt = RelaxedAtomic<int>;

    double sampleRate = 44100.0;
    int fftOrder = 11;
    SharedInt fftSize { 2048 };
    int numBins = 1025;
    int hopSize = 512;
    float smoothingMs = 300.0f;
    float smoothingCoeff = 0.15f;
    std::unique_ptr<FftEngine> fft;

    // Published snapshot, written once per analysis frame on the audio thread.
    std::array<SharedFloat, numBands> bandCorrelation {};
    std::array<SharedFloat, numBands> heldBandCorrelation {};
    RelaxedFloatArray<maxNumBins> magnitudeSpectrum;
    SharedFloat overallCorrelation { 1.0f };
    SharedInt publishedNumBins { 0 };
    /** Seconds of audio, up to maxSignalSeconds, for which the input has carried signal without
        a break: every published frame whose smoothed spectra reach the silence floor in the left
        or the right channel adds its hop, any other sets 0. 0 after a reset. */
    SharedFloat signalSeconds { 0.0f };

    std::array<float, maxFftSize> window {};
    std::array<float, maxFftSize> fifoLeft {};
    std::array<float, maxFftSize> fifoRight {};
    int fifoWriteIndex = 0;
    int hopCounter = 0;
    bool firstFrame = true;
    std::array<float, maxNumBins> powerLeft {};
    std::array<float, maxNumBins> powerRight {};
    std::array<float, maxNumBins> crossSpectrum {};
    std::array<float, numBands> workBandCorrelation {};
    std::array<float, numBands> workHeldBandCorrelation {};
    std::array<int, numBands> holdCounters {};
    int holdFrames = 180;
    bool holdActive = true;
    float workOverallCorrelation = 0.0f;
    float workSignalSeconds = 0.0f;
    /** Turns a sum of one-sided power bins into the mean square of the windowed channel's samples,
        2 / (fftSize x the window's energy) by Parseval's theorem, so the silence floor is the same
        at every FFT size. Set by prepare. */
    float meanSquarePerPower = 0.0f;
    /** Seconds of audio between two frames, hopSize / sampleRate. Set by prepare. */
    float secondsPerFrame = 0.0f;
    std::array<float, maxNumBins> workMagnitude {};
    std::array<SharedFloat, numBands> bandCentreHz {};
    std::array<int, numBands> bandStartBin {};
    std::array<int, numBands> bandEndBin {};

    /** Sets everything up for a sample rate: sizes, a new FFT engine, the window, the band table,
        the hold length and smoothing coefficient, then reset(). Never called on the audio thread.
        A rate outside [minUsableSampleRate, maxUsableSampleRate] (or not a number) is set up as
        fallbackSampleRate, which sampleRate then holds: the analysis runs on a defined table. */
    void prepare (double newSampleRate);

    /** Whether prepare takes a rate as it is (see minUsableSampleRate). */
    static bool isUsableSampleRate (double sr) noexcept;

    /** Takes this block's "smooth" (ms) and "hold" (s): smoothingMs, the smoothing coefficient,
        the hold length and the hold switch. The coefficient and the hold length are recomputed
        only when their parameter changed. Turning the hold off freezes the held values at the
        band values of that moment. */
    void followParameters (float smoothMs, float holdSeconds) noexcept;

    /** Clears the running analysis and the published snapshot; sizes, engine and band table stay. */
    void reset() noexcept;

    /** Writes a block of both channels into the rings and runs one analysis frame every hopSize
        samples, counted across blocks. Audio thread; allocates nothing. */
    void feedSamples (const float* left, const float* right, int numSamples) noexcept;

    /** One analysis frame over the last fftSize samples of the rings: transforms, smoothing,
        band and overall correlation, held minima, publication. A frame whose smoothed spectra
        are not finite (a NaN or infinite sample, or one whose power overflows) resets the
        analysis instead, so it recovers once clean audio flows. Audio thread; allocates nothing. */
    void processFrame() noexcept;

    /** Frames a held minimum stays before it rises, for a "hold" time in seconds; 29.95 s or more
        gives the largest int (for ever). */
    static int holdFramesFor (float holdSeconds, double sr, int hopSize) noexcept;

    /** Correlation from the summed cross and power spectra, guarded against a zero denominator
        and clamped to [-1, 1]; a result that is not a number becomes 1. */
    static float correlationFrom (float crossSum, float rightSum, float leftSum) noexcept;

    /** One frame of a band's held minimum: a strictly lower value takes over and restarts the
        count; after holdFrames frames without one the value rises by 0.01, never above current. */
    static void updateHeldMinimum (float current, float& held, int& counter, int holdFrames) noexcept;

    /** Whether a frame carries signal: the mean-square level of either channel, on the samples'
        scale, reaches the silence floor. One channel alone is enough, whichever it is. */
    static bool carriesSignal (float leftMeanSquare, float rightMeanSquare) noexcept;

    /** FFT order for a sample rate: 11 up to 48 kHz, 12 up to 96 kHz, 13 above. */
    static int fftOrderForSampleRate (double sr) noexcept;

    /** Writes the periodic Hann window of the given length into the first entries of dest. */
    static void fillHannWindow (float* dest, int size) noexcept;

    /** Band centres on the ERB-rate scale from 20 Hz to the Nyquist frequency. */
    static void computeBandCentres (double sr, float* centresHz) noexcept;

    /** Contiguous bin ranges of the 40 bands for the given centres; every band gets at least one
        bin and band 39 ends at numBins. */
    static void computeBandEdges (double sr, int fftSize, const float* centresHz, int* startBin, int* endBin) noexcept;

    /** One-pole coefficient per frame for a smoothing time in milliseconds. */
    static float smoothingCoefficientFor (int hopSize, double sr, float smoothingMs) noexcept;

private:
    // The parameter values smoothingCoeff and holdFrames were last derived from (NaN: not yet),
    // so a block recomputes them only when "smooth" or "hold" changes.
    float smoothingCoeffFromMs = std::numeric_limits<float>::quiet_NaN();
    float holdFramesFromSeconds = std::numeric_limits<float>::quiet_NaN();

    // Scratch of the analysis frame: the windowed samples of one channel at a time, and the bins
    // of each channel (real and imaginary parts interleaved). Members, so the audio thread's
    // stack stays small; aligned for the transform and the vector loops.
    alignas (64) std::array<float, maxFftSize + 2> spectrumLeft {};
    alignas (64) std::array<float, maxFftSize + 2> spectrumRight {};
    alignas (64) std::array<float, maxFftSize> frameSamples {};
};

} // namespace nolt::mivra
