#pragma once

#include <fftw3.h>

#include <array>
#include <vector>

/** The analysis frame written directly on FFTW, with plans made by FFTW_MEASURE on aligned
    arrays: the yardstick the processor's cost per frame is compared with. Same sizes, window,
    band table, smoothing, sums and hold as the processor's frame. */
class ReferenceFrame
{
public:
    /** Sets everything up for a sample rate; plans with FFTW_MEASURE (takes a moment). */
    explicit ReferenceFrame (double sampleRate);
    ~ReferenceFrame();

    ReferenceFrame (const ReferenceFrame&) = delete;
    ReferenceFrame& operator= (const ReferenceFrame&) = delete;

    /** Writes hopSize samples of both channels into the rings, then runs one frame. */
    void processHop (const float* left, const float* right);

    int hopSize() const noexcept { return hop; }

    /** Overall correlation of the last frame (keeps the work observable). */
    float overall() const noexcept { return overallCorrelation; }

private:
    void frame();

    int n = 0, bins = 0, hop = 0;
    float alpha = 0.0f;
    int holdFrames = 0;
    fftwf_plan plan = nullptr;
    float* inLeft = nullptr;
    float* inRight = nullptr;
    fftwf_complex* outLeft = nullptr;
    fftwf_complex* outRight = nullptr;
    std::vector<float> window, ringLeft, ringRight, powerLeft, powerRight, cross, magnitude, published;
    int writeIndex = 0;
    bool first = true;
    std::array<int, 40> start {}, end {};
    std::array<float, 40> band {}, held {};
    std::array<int, 40> counters {};
    float overallCorrelation = 0.0f;
};
