#include "WindowStates.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cstring>

// JUCE's message manager and fonts need the GUI initialiser for the whole run, as in the tests.
// First the table of window states (skipped with --no-states), then the micro benchmarks.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceGui;

    bool states = true;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--no-states") == 0)
        {
            states = false;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    if (states)
        nolt::mivra::windowStates::printStateTable (8, 30);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
