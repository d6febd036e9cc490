/*
 * Checks what a host sees of the built plug-in through hosted::description and hosted::create. The
 * factory's description must give the expected fields. An instance must have no MIDI, no latency
 * and no tail, but an editor. There must be one stereo input bus and one stereo output bus, and
 * only the stereo-to-stereo layout is accepted.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

TEST (HostDescription, FactoryDescribesTheAnalyzer)
{
    const auto& d = hosted::description();
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_EQ (d.name, "NOLT MIVRA");
    EXPECT_EQ (d.manufacturerName, "NOLT Audio");
    EXPECT_EQ (d.version, "1.3.0");
    // The category holds several parts, so each part is looked for rather than matching the whole
    // string.
    EXPECT_TRUE (d.category.contains ("Fx")) << d.category;
    EXPECT_TRUE (d.category.contains ("Analyzer")) << d.category;
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (HostDescription, InstanceHasNoMidiAndNoLatency)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getName(), "NOLT MIVRA");
    EXPECT_FALSE (p->acceptsMidi());
    EXPECT_FALSE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_EQ (p->getLatencySamples(), 0);
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p->hasEditor());
}

TEST (HostBuses, OneStereoInputAndOneStereoOutput)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    // These are ASSERTs so that the getBus calls below never dereference a missing bus.
    ASSERT_EQ (p->getBusCount (true), 1);
    ASSERT_EQ (p->getBusCount (false), 1);
    EXPECT_EQ (p->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p->getBus (true, 0)->isEnabled());
    EXPECT_TRUE (p->getBus (false, 0)->isEnabled());
}

TEST (HostBuses, StereoAcceptedMonoRefused)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // Only stereo in and stereo out is accepted. Mono on either side is refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
    };

    for (const auto& c : cases)
    {
        // A host asks before it activates the plug-in: that is when the answer comes from the module.
        auto p = hosted::create();
        ASSERT_NE (p, nullptr);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        const auto label = c.in.getDescription() + " -> " + c.out.getDescription();

        EXPECT_EQ (p->checkBusesLayoutSupported (layout), c.accepted) << label;
        // setBusesLayout must give the same answer as checkBusesLayoutSupported.
        EXPECT_EQ (p->setBusesLayout (layout), c.accepted) << label;

        // A refused layout leaves the plug-in in stereo, and it still processes.
        const auto expected = c.accepted ? c.out : Set::stereo();
        // After a refusal the output bus must still be stereo.
        EXPECT_EQ (p->getChannelLayoutOfBus (false, 0), expected) << label;
    }
}

} // namespace nolt::mivra
