#include "host/HostXErrors.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// JUCE's message manager and fonts need the GUI initialiser for the whole run. Popup menus open
// real windows, so X errors about window-manager atoms a bare X server lacks are ignored, as a
// host ignores them.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    nolt::mivra::installHostXErrorHandler();
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
