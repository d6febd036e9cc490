#pragma once

#include "tools/TestSignal.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nolt::mivra
{
/** Drives a processor and its editor without a host or a running message loop: audio goes
    through processBlock, and the editor's refresh ticks are called directly. */
namespace editorDriver
{
/** Calls the timer callback of the editor and of every component in it that has its own timer,
    as one refresh tick of the window. */
void tick (juce::Component& editor);

/** Feeds `seconds` of the signal through the processor in blocks of 512 samples and runs one
    refresh tick after every 33 ms of audio, as the window's timer would while it plays. */
void play (juce::AudioProcessor& processor, TestSignal& signal, double seconds, juce::Component& editor);

/** The whole editor painted with JUCE's software renderer at the given scale. */
juce::Image render (juce::Component& editor, float scale);
} // namespace editorDriver
} // namespace nolt::mivra
