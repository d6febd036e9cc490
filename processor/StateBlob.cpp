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
    auto xml = mivra::stateBlob::read (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString())
        || ! mivra::stateBlob::hasFiniteValues (*xml))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    uiScaleFactor = (float) (double) tree.getProperty ("uiScaleFactor", 1.0);
    apvts.replaceState (tree);
}
