#pragma once

#include "processor/PluginProcessor.h"

#include <juce_core/juce_core.h>

#include <string>

/** Helpers the state-blob tests share: saving a processor's blob, reading its text and framing
    texts of our own behind the header. */
namespace nolt::mivra::processorTest
{
/** The blob the processor saves. */
inline juce::MemoryBlock savedBlob (MivraProcessor& p)
{
    juce::MemoryBlock b;
    p.getStateInformation (b);
    return b;
}

/** The text of a blob we wrote: what lies between the header and the zero byte. */
inline std::string textOf (const juce::MemoryBlock& b)
{
    return std::string (static_cast<const char*> (b.getData()) + 8, b.getSize() - 9);
}

/** Magic number, a length word of the given value and the bytes. */
inline juce::MemoryBlock framed (const std::string& text, juce::uint32 length)
{
    juce::MemoryBlock b ("VC2!", 4);
    length = juce::ByteOrder::swapIfBigEndian (length);
    b.append (&length, 4);
    b.append (text.data(), text.size());
    return b;
}

/** Magic number, length word, the text as given and a zero byte: a blob as we write it. */
inline juce::MemoryBlock rawBlob (const std::string& text)
{
    return framed (text + '\0', (juce::uint32) text.size());
}
} // namespace nolt::mivra::processorTest
