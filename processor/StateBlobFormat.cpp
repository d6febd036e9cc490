#include "processor/StateBlob.h"

#include "processor/StateBlobReader.h"
#include "processor/StateNumber.h"

#include <cstring>

namespace nolt::mivra::stateBlob
{
namespace
{
void writeLittleEndian (char* dest, juce::uint32 value) noexcept
{
    for (int i = 0; i < 4; ++i)
        dest[i] = (char) ((value >> (8 * i)) & 0xff);
}

juce::uint32 readLittleEndian (const unsigned char* src) noexcept
{
    return (juce::uint32) src[0] | ((juce::uint32) src[1] << 8) | ((juce::uint32) src[2] << 16)
           | ((juce::uint32) src[3] << 24);
}

juce::String toString (std::string_view utf8)
{
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

/** Copies the attributes onto the tree; the one named numberName must be a number and goes on
    as one. False when it is not. */
bool setProperties (juce::ValueTree& tree, const Attributes& attributes, const char* numberName)
{
    for (const auto& a : attributes)
    {
        const juce::Identifier name (juce::CharPointer_UTF8 (a.name.data()), juce::CharPointer_UTF8 (a.name.data() + a.name.size()));

        if (a.name == numberName)
        {
            const auto number = parseStateNumber (a.value);
            if (! number)
                return false;
            tree.setProperty (name, (double) *number, nullptr);
        }
        else
        {
            tree.setProperty (name, toString (a.value), nullptr);
        }
    }
    return true;
}
} // namespace

void write (const juce::XmlElement& xml, juce::MemoryBlock& dest)
{
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine());
    const auto* utf8 = text.toRawUTF8();
    const auto textBytes = std::strlen (utf8);

    dest.setSize (textBytes + 9, false);
    auto* bytes = static_cast<char*> (dest.getData());
    writeLittleEndian (bytes, magicNumber);
    writeLittleEndian (bytes + 4, 0);
    std::memcpy (bytes + 8, utf8, textBytes);
    bytes[8 + textBytes] = 0;

    writeLittleEndian (bytes + 4, (juce::uint32) (dest.getSize() - 9));
}

std::optional<std::string_view> textOf (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const unsigned char*> (data);
    if (readLittleEndian (bytes) != magicNumber)
        return {};

    const auto length = (juce::int32) readLittleEndian (bytes + 4);
    if (length <= 0)
        return {};

    const auto* text = reinterpret_cast<const char*> (bytes + 8);
    const auto available = (size_t) juce::jmin (length, sizeInBytes - 8);
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));
    return std::string_view (text, zero != nullptr ? (size_t) (zero - text) : available);
}

std::optional<RestoredState> restoredState (const void* data, int sizeInBytes)
{
    const auto text = textOf (data, sizeInBytes);
    if (! text)
        return {};

    const auto content = readStateText (*text, stateType);
    if (! content)
        return {};

    RestoredState state { juce::ValueTree (stateType) };
    if (! setProperties (state.tree, content->root, "uiScaleFactor"))
        return {};
    state.uiScaleFactor = (float) state.tree.getProperty ("uiScaleFactor", 1.0);

    for (const auto& param : content->params)
    {
        juce::ValueTree child ("PARAM");
        if (! setProperties (child, param, "value"))
            return {};
        state.tree.appendChild (child, nullptr);
    }

    return state;
}
} // namespace nolt::mivra::stateBlob
