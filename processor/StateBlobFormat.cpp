#include "processor/StateBlob.h"

#include "processor/StateBlobReader.h"
#include "processor/StateNumber.h"

#include <cstring>
#include <vector>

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

/** Whether the attribute named numberName, where there is one, holds a number a state may hold;
    that number goes into number. */
bool readNumber (const Attributes& attributes, std::string_view numberName, std::optional<float>& number)
{
    for (const auto& a : attributes)
        if (a.name == numberName)
            return (number = parseStateNumber (a.value)).has_value();
    return true;
}

/** The name as a juce::Identifier, which JUCE finds or adds in a sorted pool shared by the
    whole process. */
juce::Identifier identifierOf (std::string_view name)
{
    return { juce::CharPointer_UTF8 (name.data()), juce::CharPointer_UTF8 (name.data() + name.size()) };
}

/** The Identifiers of the state's own names, which every element repeats, looked up in the pool
    once. */
class OwnNames
{
public:
    /** The name's Identifier, or nullptr for a name not among them. */
    const juce::Identifier* find (std::string_view name) const noexcept
    {
        for (const auto& own : ownNames)
            if (own.text == name)
                return &own.identifier;
        return nullptr;
    }

private:
    struct Own
    {
        std::string_view text;
        juce::Identifier identifier;
    };
    const Own ownNames[3] = { { scaleAttribute, identifierOf (scaleAttribute) },
                              { idAttribute, identifierOf (idAttribute) },
                              { valueAttribute, identifierOf (valueAttribute) } };
};

/** Copies the attributes onto the tree, the one named numberName as the number readNumber read
    from it, the others as text. */
void setProperties (juce::ValueTree& tree, const Attributes& attributes, std::string_view numberName,
                    std::optional<float> number, const OwnNames& ownNames)
{
    for (const auto& a : attributes)
    {
        const auto* own = ownNames.find (a.name);
        const auto other = own == nullptr ? identifierOf (a.name) : juce::Identifier();
        const auto& name = own != nullptr ? *own : other;

        if (a.name == numberName && number)
            tree.setProperty (name, (double) *number, nullptr);
        else
            tree.setProperty (name, toString (a.value), nullptr);
    }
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
    std::optional<float> scale;
    if (! content || ! readNumber (content->root, scaleAttribute, scale))
        return {};
    std::vector<std::optional<float>> values (content->params.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (! readNumber (content->params[i], valueAttribute, values[i]))
            return {};

    // Accepted. Only now does any name become a juce::Identifier, which stays in JUCE's pool
    // while in use: a refused blob adds nothing to it.
    const OwnNames ownNames;
    RestoredState state { juce::ValueTree (stateType), scale.value_or (1.0f) };
    setProperties (state.tree, content->root, scaleAttribute, scale, ownNames);

    const auto paramType = identifierOf (paramTag);
    for (size_t i = 0; i < values.size(); ++i)
    {
        juce::ValueTree child (paramType);
        setProperties (child, content->params[i], valueAttribute, values[i], ownNames);
        state.tree.appendChild (child, nullptr);
    }

    return state;
}
} // namespace nolt::mivra::stateBlob
