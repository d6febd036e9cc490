#include "tools/HostXErrors.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The host's own message thread: the main thread, as in a digital audio workstation.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    nolt::mivra::installHostXErrorHandler();
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
