#pragma once

#include "processor/PluginProcessor.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <iterator>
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

/** The n-th attribute a state does not know, as JUCE writes it: a blank, a name of "u", the
    number and underscores up to nameLength characters, and the number as its value. */
inline std::string unknownAttribute (int n, std::size_t nameLength = 0)
{
    auto name = "u" + std::to_string (n);
    name.resize (std::max (name.size(), nameLength), '_');
    return " " + name + "=\"" + std::to_string (n) + "\"";
}

/** A state text with the given number of attributes besides the state's own: up to 31 on the
    root beside its scale of 1.5, then up to 30 on each PARAM beside its id (a parameter's, in
    host order) and a value of 1; then extra before the root's end tag. */
inline std::string stateWithUnknownAttributes (int count, const std::string& extra = {}, std::size_t nameLength = 0)
{
    static const char* const ids[] = { "smooth", "range",        "weight", "zoom", "scale",  "hold",
                                       "invert", "display_mode", "mono",   "side", "bypass", "show_issue_log" };
    std::string text = "<NOLT_MIVRA_PARAMS uiScaleFactor=\"1.5\"";
    int n = 0;
    for (; n < std::min (count, 31); ++n)
        text += unknownAttribute (n, nameLength);
    text += ">";

    for (size_t param = 0; n < count; ++param)
    {
        text += "<PARAM id=\"" + std::string (ids[param % std::size (ids)]) + "\" value=\"1\"";
        for (const int end = std::min (count, n + 30); n < end; ++n)
            text += unknownAttribute (n, nameLength);
        text += "/>";
    }
    return text + extra + "</NOLT_MIVRA_PARAMS>";
}
} // namespace nolt::mivra::processorTest
