#pragma once

#include <fftw3.h>

#include <array>
#include <vector>

/** A lean analysis frame written directly on FFTW, apart from the processor's code: the yardstick
    for the processor's cost per frame. Same sizes, window, band table, smoothing ("smooth" at
    300 ms), sums and hold ("hold" at 3 s) as the processor, so with the same plan it gives the
    same values bit for bit. Transforms out of place with FFTW_MEASURE plans; one pass over the
    bins smooths each and adds it to its band's sums in increasing bin order. */
class ReferenceFrame
{
public:
    static constexpr int numBands = 40;

    /** Sets everything up for a sample rate and plans the transform (measuring takes a moment). */
    explicit ReferenceFrame (double sampleRate);
    ~ReferenceFrame();

    ReferenceFrame (const ReferenceFrame&) = delete;
    ReferenceFrame& operator= (const ReferenceFrame&) = delete;

    /** Writes hopSize() samples of both channels into the rings, then runs one frame. */
    void processHop (const float* left, const float* right);

    int hopSize() const noexcept { return hop; }
    int numBins() const noexcept { return bins; }

    float overall() const noexcept { return overallCorrelation; }
    const std::array<float, numBands>& bands() const noexcept { return band; }
    const std::array<float, numBands>& held() const noexcept { return heldMinimum; }
    const std::vector<float>& magnitudes() const noexcept { return magnitude; }

private:
    void frame();

    int n = 0, bins = 0, hop = 0;
    float alpha = 0.0f;
    int holdFrames = 0;

    fftwf_plan plan = nullptr;
    float* samples = nullptr;              // n windowed samples, FFTW's aligned allocation
    fftwf_complex* spectrumLeft = nullptr; // bins of the left channel
    fftwf_complex* spectrumRight = nullptr;

    std::vector<float> window, ringLeft, ringRight, powerLeft, powerRight, cross, magnitude;
    int writeIndex = 0;
    bool first = true;
    std::array<int, numBands> start {}, end {};
    std::array<float, numBands> band {}, heldMinimum {};
    std::array<int, numBands> counters {};
    float overallCorrelation = 1.0f;
};
