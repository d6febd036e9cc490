#include "processor/StateBlob.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace mivra::stateBlob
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

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return nullptr;

    const auto* bytes = static_cast<const unsigned char*> (data);
    if (readLittleEndian (bytes) != magicNumber)
        return nullptr;

    const auto length = (juce::int32) readLittleEndian (bytes + 4);
    if (length <= 0)
        return nullptr;

    const int textBytes = juce::jmin (length, sizeInBytes - 8);

    // JUCE's parser can step one character past the end of a damaged text (an entity cut short
    // after "&#x"), so the text it reads is followed by zeros of our own: there it stops. Reading
    // stops at the first zero byte in any case.
    constexpr int padding = 8;
    std::vector<char> padded ((size_t) textBytes + padding, 0);
    std::memcpy (padded.data(), bytes + 8, (size_t) textBytes);
    const juce::String text (juce::CharPointer_UTF8 (padded.data()),
                             juce::CharPointer_UTF8 (padded.data() + padded.size()));

    if (! isSafeToParse (text))
        return nullptr;

    return juce::parseXML (text);
}

bool hasFiniteValues (const juce::XmlElement& root)
{
    // Read the way the restore reads them: through a var, narrowed to float.
    const auto finite = [] (const juce::String& text) { return std::isfinite ((float) (double) juce::var (text)); };

    if (root.hasAttribute ("uiScaleFactor") && ! finite (root.getStringAttribute ("uiScaleFactor")))
        return false;

    for (const auto* child : root.getChildIterator())
        if (child->hasAttribute ("value") && ! finite (child->getStringAttribute ("value")))
            return false;

    return true;
}

bool isSafeToParse (const juce::String& text)
{
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return false;

    // An upper bound of the nesting: every '<' that may open an element counts one level, every
    // "</" or "/>" closes one. Markup inside comments only makes the bound larger.
    int depth = 0;
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto next = *p;

        if (c == '<')
        {
            if (next == '/')
                --depth;
            else if (next != '?' && next != '!' && ++depth > maxNestingDepth)
                return false;
        }
        else if (c == '>' && previous == '/')
        {
            --depth;
        }

        previous = c;
    }

    return true;
}
} // namespace mivra::stateBlob
