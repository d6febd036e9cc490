#include "processor/PluginProcessor.h"

void MivraProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto copy = apvts.copyState();
    copy.setProperty ("uiScaleFactor", (double) uiScaleFactor.load(), nullptr);
    if (auto xml = copy.createXml())
        copyXmlToBinary (*xml, destData);
}

void MivraProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        {
            auto tree = juce::ValueTree::fromXml (*xml);
            uiScaleFactor = (float) (double) tree.getProperty ("uiScaleFactor", 1.0);
            apvts.replaceState (tree);
        }
}
