#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

// JUCE's message manager and fonts need the GUI initialiser for the whole run, as in the tests.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceGui;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
