#include "processor/PluginProcessor.h"
#include "processor/StateBlob.h"

namespace nolt::mivra
{

void MivraProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto copy = apvts.copyState();
    copy.setProperty ("uiScaleFactor", (double) uiScaleFactor.load(), nullptr);

    // JUCE writes a value into the tree only once it has changed there, so a parameter left at
    // the value a restore gave it may have none; every parameter's child gets its value, so the
    // bytes depend on the values alone and not on what the instance held before.
    for (auto child : copy)
        if (auto* value = apvts.getRawParameterValue (child.getProperty ("id").toString()))
            child.setProperty ("value", (double) value->load(), nullptr);

    if (auto xml = copy.createXml())
        stateBlob::write (*xml, destData);
}

void MivraProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Everything is read and checked before anything changes; the live tree is not read here,
    // since the A/B switch may replace it on the message thread meanwhile.
    auto state = stateBlob::restoredState (data, sizeInBytes);
    if (! state)
        return;

    uiScaleFactor = state->uiScaleFactor;
    apvts.replaceState (state->tree);
}

} // namespace nolt::mivra
