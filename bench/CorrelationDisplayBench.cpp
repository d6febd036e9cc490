#include "editor/MivraCorrelationDisplay.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/** A display of the editor's size fed with forty bands of a wavy correlation. */
std::unique_ptr<MivraCorrelationDisplay> makeFedDisplay (int mode)
{
    auto d = std::make_unique<MivraCorrelationDisplay>();
    d->setSize (718, 240);
    d->setDisplayMode (mode);

    float hz[MivraCorrelationDisplay::kNumBands], values[MivraCorrelationDisplay::kNumBands];
    for (int i = 0; i < MivraCorrelationDisplay::kNumBands; ++i)
    {
        hz[i] = 25.0f * std::pow (640.0f, (float) i / 39.0f);
        values[i] = std::sin ((float) i * 0.4f);
    }
    d->setBandFrequencies (hz);
    d->setCorrelation (values);
    d->setHeldCorrelation (values);
    return d;
}

// One repaint of the correlation display at scale 1.0, in the mode given by the argument.
void correlationDisplayPaint (benchmark::State& state)
{
    auto d = makeFedDisplay ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 718, 240, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        d->paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (correlationDisplayPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

// One 16 ms tick of the display base with a frame of 2049 bins waiting.
void spectralDisplayTick (benchmark::State& state)
{
    auto d = std::make_unique<SpectralDisplay>();
    std::vector<float> frame (2049, 0.5f);

    for (auto _ : state)
    {
        d->pushSpectrum (frame.data(), (int) frame.size());
        d->timerCallback();
    }
}
BENCHMARK (spectralDisplayTick)->Unit (benchmark::kMicrosecond);
} // namespace
