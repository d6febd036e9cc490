#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <string_view>

/** The byte format of the plug-in's state: a magic number, a length word, single-line XML text
    and a terminating zero byte (the wrapping JUCE uses for XML state). */
namespace nolt::mivra::stateBlob
{
/** The four bytes "VC2!" read as a little-endian integer. */
constexpr juce::uint32 magicNumber = 0x21324356;

/** The type of the parameter state tree and the tag of the blob's root element. */
constexpr const char* stateType = "NOLT_MIVRA_PARAMS";

/** Replaces the content of dest with the blob of the given element. */
void write (const juce::XmlElement& xml, juce::MemoryBlock& dest);

/** The XML text of a blob: the bytes after the header, as many as the length word says but no
    more than the data holds, up to the first zero byte. Nothing for a blob shorter than 9 bytes,
    with another magic number or a length word of 0 or less. Never reads outside the data. */
std::optional<std::string_view> textOf (const void* data, int sizeInBytes);

/** What a blob restores: the parameter state tree and the editor scale. */
struct RestoredState
{
    juce::ValueTree tree;
    float uiScaleFactor = 1.0f;
};

/** The state a blob restores, or nothing for a blob to ignore: a bad header, text the strict
    reader refuses, another root tag, or a "uiScaleFactor" or "PARAM" "value" that is not a plain
    decimal number within the float range. The tree is of type stateType with the root's attributes
    as properties ("uiScaleFactor" as a number) and one "PARAM" child per "PARAM" element of the
    root, its "value" as a number; other elements are left out. uiScaleFactor is 1.0 when the root
    has none. No name of a blob
    it refuses becomes a juce::Identifier (JUCE keeps those in a pool for the whole process). */
std::optional<RestoredState> restoredState (const void* data, int sizeInBytes);
} // namespace nolt::mivra::stateBlob
