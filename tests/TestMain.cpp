#include "tools/HostXErrors.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
/** Fails the running test on each JUCE assertion. Builds with JUCE's assertions on
    (MIVRA_JUCE_ASSERTIONS) log every failed one through the current logger. */
class AssertionsFailTests : public juce::Logger
{
protected:
    void logMessage (const juce::String& message) override
    {
        std::cerr << message << std::endl;
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};
} // namespace

// JUCE's message manager and fonts need the GUI initialiser for the whole run. Popup menus open
// real windows, so X errors about window-manager atoms a bare X server lacks are ignored, as a
// host ignores them.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    nolt::mivra::installHostXErrorHandler();
    AssertionsFailTests assertionsFailTests;
    juce::Logger::setCurrentLogger (&assertionsFailTests);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceGui;
        result = RUN_ALL_TESTS();
    }
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
