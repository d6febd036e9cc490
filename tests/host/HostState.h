#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The host's side of a VST3 state: JUCE's host keeps the module's own state blob in the
    "IComponent" element of its XML wrapper, base64-encoded. */
namespace nolt::mivra::hostState
{
/** The whole state the host stores in its project. */
juce::MemoryBlock save (juce::AudioPluginInstance&);

/** The module's own state blob inside a host state, without the trailer that JUCE's client
    adds (empty when there is none). */
juce::MemoryBlock moduleBlob (const juce::MemoryBlock& hostState);

/** A host state whose module blob is replaced by the given bytes, as a damaged project gives. */
juce::MemoryBlock withModuleBlob (const juce::MemoryBlock& hostState, const juce::MemoryBlock& blob);

/** Every parameter's normalised value as the host sees it. */
std::vector<float> values (juce::AudioPluginInstance&);
} // namespace nolt::mivra::hostState
