#include "processor/PluginProcessor.h"
#include "processor/StateBlob.h"

void MivraProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto copy = apvts.copyState();
    copy.setProperty ("uiScaleFactor", (double) uiScaleFactor.load(), nullptr);

    if (auto xml = copy.createXml())
        mivra::stateBlob::write (*xml, destData);
}

void MivraProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Everything is read and checked before anything changes; the live tree is not read here,
    // since the A/B switch may replace it on the message thread meanwhile.
    auto state = mivra::stateBlob::restoredState (data, sizeInBytes);
    if (! state)
        return;

    uiScaleFactor = state->uiScaleFactor;
    apvts.replaceState (state->tree);
}
