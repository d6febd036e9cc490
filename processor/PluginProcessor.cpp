/*
 * Sets up the processor with stereo-only buses, the parameter tree built from
 * createParameterLayout, and cached raw pointers to the parameters the audio thread reads.
 * prepareToPlay and releaseResources hand off to the analyzer, and the host's bypass switch is
 * tied to the "bypass" parameter.
 */
#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "processor/StateBlob.h"

namespace nolt::mivra
{

MivraProcessor::MivraProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier (stateBlob::stateType), createParameterLayout())
{
    // apvts is already built in the initializer list, so these lookups succeed here and
    // processBlock reads the atomics without searching by name.
    raw.smooth = apvts.getRawParameterValue ("smooth");
    raw.hold = apvts.getRawParameterValue ("hold");
    raw.mono = apvts.getRawParameterValue ("mono");
    raw.side = apvts.getRawParameterValue ("side");
    raw.bypass = apvts.getRawParameterValue ("bypass");
}

MivraProcessor::~MivraProcessor() = default;

void MivraProcessor::prepareToPlay (double sampleRate, int)
{
    analyzer.prepare (sampleRate);
}

void MivraProcessor::releaseResources()
{
    analyzer.reset();
}

juce::AudioProcessorParameter* MivraProcessor::getBypassParameter() const
{
    return apvts.getParameter ("bypass");
}

juce::AudioProcessorEditor* MivraProcessor::createEditor()
{
    return new MivraEditor (*this);
}

bool MivraProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Any layout whose main input or output is not stereo is refused, matching the buses the
    // constructor declares.
    if (layouts.getMainInputChannelSet() != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

} // namespace nolt::mivra

/** The plug-in factory entry point that JUCE's format clients call; JUCE looks it up globally. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The format wrapper that calls this takes ownership of the new processor.
    return new nolt::mivra::MivraProcessor();
}
