/*
 * Checks that MivraProcessor accepts only a stereo input feeding a stereo output, and rejects
 * mono, mixed, disabled, surround and missing-input layouts.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

TEST (ProcessorBuses, StereoInAndOutOnly)
{
    MivraProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Each case layout holds exactly one input bus and one output bus, so only the channel
        // sets differ between cases.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }

    // Unlike the disabled input above, this layout has no input bus at all, and it is rejected as
    // well.
    juce::AudioProcessor::BusesLayout noInput;
    noInput.outputBuses.add (Set::stereo());
    EXPECT_FALSE (p.checkBusesLayoutSupported (noInput));
}

} // namespace nolt::mivra
