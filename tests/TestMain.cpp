#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// JUCE's message manager and fonts need the GUI initialiser for the whole run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
