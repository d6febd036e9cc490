#include "WindowStates.h"

#include <benchmark/benchmark.h>

namespace
{
/** One refresh tick of the window, without painting, with new audio before each. */
void refreshTick (benchmark::State& state)
{
    nolt::mivra::windowStates::LiveWindow window (1.0f);
    for (auto _ : state)
    {
        state.PauseTiming();
        window.playOneTick();
        state.ResumeTiming();
        window.editor->timerCallback();
    }
}
BENCHMARK (refreshTick)->Unit (benchmark::kMicrosecond);

/** The issue-log panel alone, with a full log, painted over an image of the window's size. */
void issueLogPanelPaint (benchmark::State& state)
{
    nolt::mivra::windowStates::LiveWindow window (1.0f);
    nolt::mivra::windowStates::fillIssueLog (window);
    window.editor->timerCallback();

    auto& overlay = parts (*window.editor).issueLogPanel.overlay();
    juce::Image image (juce::Image::ARGB, 750, 420, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        overlay.paintEntireComponent (g, true);
    }
}
BENCHMARK (issueLogPanelPaint)->Unit (benchmark::kMicrosecond);
} // namespace
