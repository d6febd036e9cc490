#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{

/** The twelve host parameters in host order, with their IDs, ranges, defaults and texts. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

} // namespace nolt::mivra
