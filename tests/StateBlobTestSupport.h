#pragma once

#include "processor/PluginProcessor.h"
#include "processor/StateBlob.h"
#include "processor/StateBlobReader.h"
#include "processor/StateSave.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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

/** Every parameter's normalised value in host order, plus the editor scale. */
inline std::vector<float> normalisedStateOf (MivraProcessor& p)
{
    std::vector<float> v;
    for (auto* param : p.getParameters())
        v.push_back (param->getValue());
    v.push_back (p.uiScaleFactor);
    return v;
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

/** Whether the processor's restore takes the blob: the reader accepts it, and so would it every
    save of the state. */
inline bool restoreAccepts (const juce::MemoryBlock& blob)
{
    static const auto ids = []
    {
        MivraProcessor p;
        juce::StringArray result;
        for (auto* param : p.getParameters())
            result.add (dynamic_cast<juce::AudioProcessorParameterWithID&> (*param).paramID);
        return result;
    }();
    const auto state = stateBlob::restoredState (blob.getData(), (int) blob.getSize());
    return state && stateBlob::savesWithinLimits (*state, ids);
}

/** A state a save makes bigger than what was read, as a reader-accepted text; `fits` picks the
    size just under the limit the save would break, `! fits` the size at it. */
struct GrowingState
{
    const char* name;
    std::string text;
    bool fits;
};

/** The states that grow when saved, each just beyond the reader's limits once saved, and each
    one step smaller: a root with all its attributes but the scale; a PARAM with an id and all
    other attributes but its value; PARAM children up to the element limit with one a
    parameter's, to which a save adds the other eleven; a value of characters that a save
    writes as references, each as much as fits in the size limit as read. */
inline std::vector<GrowingState> growingStates()
{
    std::vector<GrowingState> states;
    for (const bool fits : { false, true })
    {
        const int attributes = stateBlob::maxAttributesPerElement - (fits ? 1 : 0);

        std::string root = "<NOLT_MIVRA_PARAMS";
        for (int n = 0; n < attributes; ++n)
            root += unknownAttribute (n);
        states.push_back ({ "root without a scale", root + "/>", fits });

        std::string param = "<NOLT_MIVRA_PARAMS uiScaleFactor=\"1\"><PARAM id=\"hold\"";
        for (int n = 1; n < attributes; ++n)
            param += unknownAttribute (n);
        states.push_back ({ "PARAM without a value", param + "/></NOLT_MIVRA_PARAMS>", fits });

        // The root and one child of each parameter count as the save's 13 elements.
        std::string many = "<NOLT_MIVRA_PARAMS uiScaleFactor=\"1\"><PARAM id=\"hold\" value=\"1\"/>";
        for (int n = 0; n < stateBlob::maxElements - 13 + (fits ? 0 : 11); ++n)
            many += "<PARAM id=\"x" + std::to_string (n) + "\"/>";
        states.push_back ({ "elements with one parameter", many + "</NOLT_MIVRA_PARAMS>", fits });
    }

    // Each piece and what a save writes for it: a double quote in single quotes, '>', a tab,
    // a line break, two- and four-byte characters.
    const struct
    {
        const char* name;
        std::string piece;
        std::size_t saved;
    } pieces[] = {
        { "raw double quotes", "\"", 6 },
        { "'>'", ">", 4 },
        { "tabs", "\t", 4 },
        { "line breaks", "\n", 5 },
        { "e acute", "\xc3\xa9", 6 },
        { "emoji", "\xf0\x9f\x98\x80", 9 },
    };
    for (const auto& p : pieces)
    {
        // Under 1000 bytes of the saved state are not the value: the declaration, the twelve
        // PARAMs and every number at its longest.
        const auto toBreak = stateBlob::maxTextBytes / p.saved + 1;
        for (const bool fits : { false, true })
        {
            std::string value;
            for (auto n = fits ? toBreak - 2000 / p.saved : toBreak; n > 0; --n)
                value += p.piece;
            states.push_back ({ p.name, "<NOLT_MIVRA_PARAMS uiScaleFactor='1' v='" + value + "'/>", fits });
        }
    }
    return states;
}
} // namespace nolt::mivra::processorTest
