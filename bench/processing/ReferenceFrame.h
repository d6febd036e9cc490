#pragma once

#include <fftw3.h>

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

/** The analysis frame written directly on a transform engine, outside the processor: same sizes,
    window, band table, smoothing, sums and hold as the processor's frame. With FFTW planned by
    FFTW_MEASURE it is the yardstick for the processor's cost per frame; the other engines show
    what the frame would cost on them. */
class ReferenceFrame
{
public:
    enum class Engine
    {
        fftwMeasured,   ///< FFTW, out of place on aligned arrays, planned with FFTW_MEASURE
        fftwAsJuce,     ///< FFTW planned the way juce::dsp::FFT does (in place, estimated, unaligned)
        juceBuiltIn     ///< juce::dsp::FFT's own engine
    };

    /** Sets everything up for a sample rate and plans the engine (FFTW_MEASURE takes a moment). */
    ReferenceFrame (double sampleRate, Engine engine);
    ~ReferenceFrame();

    ReferenceFrame (const ReferenceFrame&) = delete;
    ReferenceFrame& operator= (const ReferenceFrame&) = delete;

    /** Writes hopSize samples of both channels into the rings, then runs one frame. */
    void processHop (const float* left, const float* right);

    int hopSize() const noexcept { return hop; }

    /** Overall correlation of the last frame (keeps the work observable). */
    float overall() const noexcept { return overallCorrelation; }

private:
    void transform (float* samples, float* bins) noexcept;
    void frame();

    Engine engine;
    int n = 0, bins = 0, hop = 0;
    float alpha = 0.0f;
    int holdFrames = 0;
    fftwf_plan plan = nullptr;
    std::unique_ptr<juce::dsp::FFT> juceFft;
    float* samplesLeft = nullptr;  // 2n floats, aligned
    float* samplesRight = nullptr;
    float* binsLeft = nullptr;     // n + 2 floats, aligned; the samples arrays for in-place engines
    float* binsRight = nullptr;
    std::vector<float> window, ringLeft, ringRight, powerLeft, powerRight, cross, magnitude, published;
    int writeIndex = 0;
    bool first = true;
    std::array<int, 40> start {}, end {};
    std::array<float, 40> band {}, held {};
    std::array<int, 40> counters {};
    float overallCorrelation = 0.0f;
};
