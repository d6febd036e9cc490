#include "editor/MivraCorrelationDisplay.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace nolt::mivra
{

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

// One repaint of the correlation display at 0.75x, 1.0x or 1.5x (first argument, in percent), Curve (0) or
// Bars (1); with the third argument 1 the values and the visible range change before every paint,
// as while the auto-zoom moves, with 0 only the values.
void correlationDisplayPaint (benchmark::State& state)
{
    auto d = makeFedDisplay ((int) state.range (1));
    const auto scale = (float) state.range (0) / 100.0f;
    const auto moving = state.range (2) == 1;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (718 * scale), juce::roundToInt (240 * scale), true,
                       juce::SoftwareImageType());

    float values[MivraCorrelationDisplay::kNumBands];
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int i = 0; i < MivraCorrelationDisplay::kNumBands; ++i)
            values[i] = std::sin ((float) (i + step) * 0.4f);
        d->setCorrelation (values);
        if (moving)
        {
            d->minFreq = 20.0f + (float) (step % 50);
            d->maxFreq = 20000.0f - (float) (step % 70) * 100.0f;
        }

        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        d->paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (correlationDisplayPaint)
    ->ArgsProduct ({ { 75, 100, 150 }, { 0, 1 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);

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

} // namespace nolt::mivra
