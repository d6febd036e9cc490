/*
 * Helpers that read and rewrite a host's saved VST3 state. save takes the whole state from an
 * instance. moduleBlob digs the plug-in's own bytes out of the host's XML wrapper and strips the
 * client's trailer, and withModuleBlob puts replacement bytes back into the same wrapper. Tests
 * combine them to compare or damage only the module's part while the host's wrapper stays valid.
 */
#include "HostState.h"

namespace nolt::mivra::hostState
{
juce::MemoryBlock save (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

namespace
{
/** JUCE's VST3 client appends its own trailer to the module's blob: a zero word, its private
    data, the private data's size and this marker. */
void removeClientTrailer (juce::MemoryBlock& blob)
{
    const juce::String marker ("JUCEPrivateData");
    const auto markerSize = (size_t) marker.length();
    // A blob shorter than the marker plus 16 bytes cannot hold the fixed trailer, so it is left as
    // it is.
    if (blob.getSize() < markerSize + 16)
        return;

    const auto* end = static_cast<const char*> (blob.getData()) + blob.getSize();
    if (juce::String (end - markerSize, markerSize) != marker)
        return;

    // The private data's size is a little-endian 64-bit value just before the 15-byte marker. With
    // 10 bytes of private data, the trailer is 15 + 16 + 10 = 41 bytes.
    const auto privateSize = (size_t) juce::ByteOrder::littleEndianInt64 (end - markerSize - 8);
    const auto trailerSize = markerSize + 16 + privateSize;
    // If the size claims more than the blob holds, nothing is cut, so a bad size cannot wrap the
    // subtraction.
    if (trailerSize <= blob.getSize())
        blob.setSize (blob.getSize() - trailerSize);
}
} // namespace

juce::MemoryBlock moduleBlob (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock blob;
    // A state that is not JUCE binary XML, or has no IComponent child, leaves the blob empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            blob.fromBase64Encoding (component->getAllSubText());
    removeClientTrailer (blob);
    return blob;
}

juce::MemoryBlock withModuleBlob (const juce::MemoryBlock& hostState, const juce::MemoryBlock& blob)
{
    juce::MemoryBlock result;
    // Unreadable host state gives an empty result. Without an IComponent child, the wrapper is
    // re-encoded unchanged.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        if (auto* component = xml->getChildByName ("IComponent"))
        {
            // The old base64 text is removed first, so it cannot remain beside the new text.
            component->deleteAllTextElements();
            component->addTextElement (blob.toBase64Encoding());
        }
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
    }
    return result;
}

std::vector<float> values (juce::AudioPluginInstance& plugin)
{
    std::vector<float> result;
    for (auto* param : plugin.getParameters())
        result.push_back (param->getValue());
    return result;
}
} // namespace nolt::mivra::hostState
