/*
 * Loads the built VST3 module as a host would and offers test helpers around it. format and
 * description are function-local statics, so the module is scanned once and every create reuses
 * the first type found. When the scan finds nothing, an empty description is used, and create then
 * reports the load error through EXPECT_NE and returns null. The other helpers map an index to a
 * parameter, a string ID to the client's numeric ID, run the message loop, and invert the smooth
 * parameter's skew.
 */
#include "HostedPlugin.h"

#include <cmath>

#include <gtest/gtest.h>

namespace nolt::mivra::hosted
{
namespace
{
juce::VST3PluginFormat& format()
{
    static juce::VST3PluginFormat instance;
    return instance;
}
} // namespace

juce::File bundle()
{
    // The module file sits in <bundle>/Contents/<architecture>/.
    return juce::File (MIVRA_VST3_MODULE_FILE).getParentDirectory().getParentDirectory().getParentDirectory();
}

const juce::PluginDescription& description()
{
    static const juce::PluginDescription found = []
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format().findAllTypesForFile (types, bundle().getFullPathName());
        return types.isEmpty() ? juce::PluginDescription() : *types.getFirst();
    }();
    return found;
}

std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = format().createInstanceFromDescription (description(), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << "plug-in did not load: " << error;
    return instance;
}

juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance& instance, int index)
{
    const auto& parameters = instance.getParameters();
    // An index outside 0..size-1 throws, rather than dereferencing a missing entry.
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        throw std::out_of_range ("no parameter at index " + std::to_string (index));
    return *parameters[index];
}

juce::String vst3ParameterId (const juce::String& stringId)
{
    // The client hashes the string ID and clears the sign bit for hosts that dislike negative IDs.
    const auto hash = (juce::uint32) stringId.hashCode() & 0x7fffffffu;
    return juce::String (hash);
}

void pumpMessages (int milliseconds)
{
    // Handles pending messages on the calling thread for the given time, so it must be called from
    // the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

float smoothNormalised (float ms)
{
    // The skew makes 300 ms map to 0.5, because ((300 - 50) / 1950)^skew = 0.5. The ends stay
    // fixed: 50 ms gives 0 and 2000 ms gives 1.
    const auto skew = std::log (0.5f) / std::log ((300.0f - 50.0f) / (2000.0f - 50.0f));
    return std::pow ((ms - 50.0f) / 1950.0f, skew);
}
} // namespace nolt::mivra::hosted
