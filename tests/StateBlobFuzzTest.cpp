#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace mivra::testing;

namespace
{
std::vector<float> stateOf (MivraProcessor& p)
{
    std::vector<float> v;
    for (auto* param : p.getParameters())
        v.push_back (param->getValue());
    v.push_back (p.uiScaleFactor);
    return v;
}

/** Whether the blob holds our root element by the plain rules of the format: header, length cut
    to the data, parsable text. (Read from a zero-padded copy: JUCE's parser may step just past the
    end of a damaged text.) */
bool formatWouldAccept (const juce::MemoryBlock& blob)
{
    const auto* bytes = static_cast<const char*> (blob.getData());
    juce::int32 length = 0;
    if (blob.getSize() < 9 || std::memcmp (bytes, "VC2!", 4) != 0)
        return false;
    std::memcpy (&length, bytes + 4, 4);
    length = (juce::int32) juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
    if (length <= 0)
        return false;

    std::vector<char> text (bytes + 8, bytes + 8 + juce::jmin ((size_t) length, blob.getSize() - 8));
    text.resize (text.size() + 8, 0);
    auto xml = juce::parseXML (juce::String (juce::CharPointer_UTF8 (text.data()),
                                             juce::CharPointer_UTF8 (text.data() + text.size())));
    return xml != nullptr && xml->getTagName().equalsIgnoreCase ("NOLT_MIVRA_PARAMS");
}

/** One random damage to a blob: flipped, overwritten, inserted or removed bytes, a cut, or a
    new length word. */
juce::MemoryBlock mutate (const juce::MemoryBlock& source, juce::Random& random)
{
    std::vector<char> b (static_cast<const char*> (source.getData()),
                         static_cast<const char*> (source.getData()) + source.getSize());
    static const char markup[] = "<>/\"'=&;! ?x\0\xc3\xe2\xf0\x80";

    const int edits = 1 + random.nextInt (4);
    for (int e = 0; e < edits && ! b.empty(); ++e)
    {
        const auto at = (size_t) random.nextInt ((int) b.size());
        switch (random.nextInt (6))
        {
            case 0: b[at] = (char) (b[at] ^ (1 << random.nextInt (8))); break;
            case 1: b[at] = markup[random.nextInt ((int) sizeof (markup) - 1)]; break;
            case 2: b.insert (b.begin() + (long) at, markup[random.nextInt ((int) sizeof (markup) - 1)]); break;
            case 3: b.erase (b.begin() + (long) at); break;
            case 4: b.resize (at); break;
            default:
                if (b.size() >= 8)
                {
                    const juce::uint32 len = random.nextBool() ? (juce::uint32) random.nextInt (2000)
                                                               : (juce::uint32) random.nextInt();
                    std::memcpy (b.data() + 4, &len, 4);
                }
                break;
        }
    }
    return juce::MemoryBlock (b.data(), b.size());
}
} // namespace

TEST (StateBlobFuzz, DamagedAndRandomBlobsNeverCorruptTheState)
{
    MivraProcessor p;
    juce::MemoryBlock valid;
    setRaw (p, "smooth", 1234.0f);
    p.uiScaleFactor = 1.5f;
    p.getStateInformation (valid);

    juce::Random random (2024);
    int accepted = 0, rejected = 0;

    for (int i = 0; i < 6000; ++i)
    {
        juce::MemoryBlock blob;
        if (i % 4 == 3)
        {
            // Random bytes, half of them behind a valid header so they reach the parser.
            const int size = random.nextInt (300);
            blob.setSize ((size_t) size);
            random.fillBitsRandomly (blob.getData(), blob.getSize());
            if (size >= 8 && random.nextBool())
            {
                std::memcpy (blob.getData(), "VC2!", 4);
                const juce::uint32 len = (juce::uint32) (size - 8);
                std::memcpy (static_cast<char*> (blob.getData()) + 4, &len, 4);
            }
        }
        else
        {
            blob = mutate (valid, random);
        }

        // Known state before each attempt.
        p.setStateInformation (valid.getData(), (int) valid.getSize());
        const auto before = stateOf (p);
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        const auto after = stateOf (p);

        if (! formatWouldAccept (blob))
        {
            ++rejected;
            ASSERT_EQ (after, before) << "blob " << i << " changed the state though it was rejected";
        }
        else
        {
            ++accepted;
            for (size_t k = 0; k + 1 < after.size(); ++k)
                ASSERT_TRUE (after[k] >= 0.0f && after[k] <= 1.0f) << "blob " << i;
        }
    }

    // Both kinds were exercised in numbers.
    EXPECT_GT (accepted, 500);
    EXPECT_GT (rejected, 1000);
}
