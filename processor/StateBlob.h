#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The byte format of the plug-in's state: a magic number, a length word, single-line XML text
    and a terminating zero byte (the wrapping JUCE uses for XML state). */
namespace mivra::stateBlob
{
/** The four bytes "VC2!" read as a little-endian integer. */
constexpr juce::uint32 magicNumber = 0x21324356;

/** Deepest element nesting a blob may have; our own blobs have two levels. Deeper text is
    refused before parsing, because the parser recurses once per level. */
constexpr int maxNestingDepth = 64;

/** Replaces the content of dest with the blob of the given element. */
void write (const juce::XmlElement& xml, juce::MemoryBlock& dest);

/** The element of a blob, or null for a blob that is too short, has another magic number, a
    length word of 0 or less, or text that does not parse. A length beyond the data is cut to the
    data. Never reads outside [data, data + sizeInBytes). */
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

/** Whether the root's "uiScaleFactor" (when present) and every child's "value" read as finite
    floats. A NaN would pass JUCE's range limiting and stay in the analysis for good. */
bool hasFiniteValues (const juce::XmlElement& root);

/** Whether the text is safe to hand to the XML parser: no document type declaration (whose
    entities the parser would expand without limit) and no nesting deeper than maxNestingDepth. */
bool isSafeToParse (const juce::String& text);
} // namespace mivra::stateBlob
