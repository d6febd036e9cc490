#include "WindowStates.h"

#include <benchmark/benchmark.h>

namespace
{
/** One refresh tick of the window, without painting, with new audio before each. */
void refreshTick (benchmark::State& state)
{
    windowstates::LiveWindow window (1.0f);
    for (auto _ : state)
    {
        state.PauseTiming();
        window.playOneTick();
        state.ResumeTiming();
        window.editor->timerCallback();
    }
}
BENCHMARK (refreshTick)->Unit (benchmark::kMicrosecond);
} // namespace
