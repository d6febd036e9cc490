#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tools/EditorDriver.h"
#include "tools/TestSignal.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace nolt::mivra;

/** A processor that has analysed a few seconds of a test signal, and its open window with live
    data, curve or bars. */
struct LiveWindow
{
    explicit LiveWindow (bool bars)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        if (bars)
            processor.apvts.getParameter ("display_mode")->setValueNotifyingHost (1.0f);
        editor = std::make_unique<MivraEditor> (processor);
        auto signal = TestSignal::create ("inverted-bass", 48000.0);
        editordriver::play (processor, *signal, 3.0, *editor);
    }

    MivraProcessor processor;
    std::unique_ptr<MivraEditor> editor;
};

/** Paints a component and all its children into an image of its size times the scale. */
void paintRepeatedly (benchmark::State& state, juce::Component& component, float scale)
{
    const auto width = juce::roundToInt ((float) component.getWidth() * scale);
    const auto height = juce::roundToInt ((float) component.getHeight() * scale);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
    }
}

/** One whole window frame (canvas and every child) with JUCE's software renderer, the window
    sized as a host sizes it. Arguments: scale in percent, 0 for the curve or 1 for bars. */
void editorFrame (benchmark::State& state)
{
    LiveWindow window (state.range (1) == 1);
    const auto scale = (float) state.range (0) / 100.0f;
    window.editor->setSize (juce::roundToInt (750.0f * scale), juce::roundToInt (420.0f * scale));
    paintRepeatedly (state, *window.editor, 1.0f);
}
BENCHMARK (editorFrame)->ArgsProduct ({ { 100, 150 }, { 0, 1 } })->Unit (benchmark::kMillisecond);

/** The correlation display alone, repainted at the window's scale. Arguments as for the whole
    frame. */
void correlationDisplay (benchmark::State& state)
{
    LiveWindow window (state.range (1) == 1);
    paintRepeatedly (state, window.editor->display, (float) state.range (0) / 100.0f);
}
BENCHMARK (correlationDisplay)->ArgsProduct ({ { 100, 150 }, { 0, 1 } })->Unit (benchmark::kMillisecond);

/** One refresh tick of the window, without painting. */
void refreshTick (benchmark::State& state)
{
    LiveWindow window (false);
    for (auto _ : state)
        window.editor->timerCallback();
}
BENCHMARK (refreshTick)->Unit (benchmark::kMicrosecond);
} // namespace
