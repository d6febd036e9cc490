#include "ProcessorTestSupport.h"
#include "StateBlobFuzzPieces.h"
#include "StateBlobTestSupport.h"
#include "processor/StateBlob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace nolt::mivra
{

// Blobs built from pieces of XML, truncated and mutated real blobs and random bytes, each
// restored into a processor. A longer run: MIVRA_FUZZ_CASES (cases of each kind) and
// MIVRA_FUZZ_SEED.

using namespace processorTest;

namespace
{
int fromEnvironment (const char* name, int fallback)
{
    const char* value = std::getenv (name);
    return value != nullptr && *value != 0 ? std::atoi (value) : fallback;
}

/** The text with bytes outside printable ASCII as \\xNN, cut to a readable length. */
std::string printable (const std::string& text)
{
    std::string s;
    for (size_t i = 0; i < text.size() && s.size() < 3000; ++i)
    {
        const auto c = (unsigned char) text[i];
        if (i >= 8 && text.compare (i - 8, 8, std::string (8, text[i])) == 0)
            continue; // long runs shortened
        s += c >= 32 && c < 127 ? std::string (1, (char) c) : juce::String::formatted ("\\x%02x", c).toStdString();
    }
    return s;
}

/** Restores blobs into one processor that starts each time from the same known state. */
class Restorer
{
public:
    Restorer()
    {
        setRaw (p, "smooth", 1234.0f);
        setRaw (p, "bypass", 1.0f);
        p.uiScaleFactor = 1.5f;
        known = savedBlob (p);
    }

    juce::MemoryBlock known;

    /** Restores the blob and checks the outcome; expected, when given, says whether it is accepted. */
    void check (const juce::MemoryBlock& blob, const std::string& what, std::optional<bool> expected = {})
    {
        if (changed)
            p.setStateInformation (known.getData(), (int) known.getSize());

        const bool accepted = restoreAccepts (blob);
        if (expected)
        {
            ASSERT_EQ (accepted, *expected) << what;
        }

        // Generous: it catches a restore that hangs or grows worse than linear, not slowness.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        ASSERT_LT (juce::Time::getMillisecondCounterHiRes() - start, 5000.0) << what;

        const auto saved = savedBlob (p);
        changed = saved != known;
        if (! accepted)
        {
            ASSERT_EQ (saved, known) << what << ": rejected, yet the state changed";
            return;
        }

        for (auto* param : p.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param);
            const float normalised = param->getValue(), raw = ranged->convertFrom0to1 (normalised);
            ASSERT_TRUE (normalised >= 0.0f && normalised <= 1.0f) << what;
            ASSERT_TRUE (raw >= ranged->getNormalisableRange().start && raw <= ranged->getNormalisableRange().end)
                << what;
        }
        ASSERT_TRUE (std::isfinite (p.uiScaleFactor.load())) << what;

        // The round trip is closed: what was accepted saves a blob that is accepted again,
        // restores to the same state and saves the same bytes.
        ASSERT_TRUE (restoreAccepts (saved)) << what << ": saved a state its restore refuses";
        other.setStateInformation (saved.getData(), (int) saved.getSize());
        ASSERT_EQ (normalisedStateOf (other), normalisedStateOf (p)) << what;
        ASSERT_EQ (textOf (savedBlob (other)), textOf (saved)) << what;
    }

private:
    MivraProcessor p, other;
    bool changed = false;
};

/** One random damage to a blob: flipped, overwritten, inserted or removed bytes, a cut, or a
    new length word. */
juce::MemoryBlock mutate (const juce::MemoryBlock& source, juce::Random& random)
{
    std::vector<char> b (static_cast<const char*> (source.getData()),
                         static_cast<const char*> (source.getData()) + source.getSize());
    static const char markup[] = "<>/\"'=&;!-[ ?x#\0\xc3\xe2\xf0\xff\x80";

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
                    const juce::uint32 len =
                        random.nextBool() ? (juce::uint32) random.nextInt (2000) : (juce::uint32) random.nextInt();
                    std::memcpy (b.data() + 4, &len, 4);
                }
                break;
        }
    }
    return juce::MemoryBlock (b.data(), b.size());
}
} // namespace

TEST (StateBlobFuzz, BlobsBuiltFromPieces)
{
    const int cases = fromEnvironment ("MIVRA_FUZZ_CASES", 3000);
    const int seed = fromEnvironment ("MIVRA_FUZZ_SEED", 2024);
    juce::Random random (seed);
    StateTextPieces pieces (random);
    Restorer restorer;
    int accepted = 0;

    // Seeds: the states a save makes bigger, which close the round trip or are refused, and
    // are accepted one step smaller.
    for (const auto& s : growingStates())
        restorer.check (rawBlob (s.text), std::string (s.name) + (s.fits ? ", fitting" : ", too big once saved"),
                        s.fits ? std::optional<bool> (true) : std::nullopt);

    for (int i = 0; i < cases && ! ::testing::Test::HasFatalFailure(); ++i)
    {
        const auto text = pieces.document();
        const auto what = "seed " + std::to_string (seed) + ", case " + std::to_string (i) + " ("
                          + printable (pieces.fault) + "): " + printable (text);
        const auto size = (juce::uint32) text.size();
        accepted += pieces.valid ? 1 : 0;

        // The header in its forms: exact with the zero byte, exact without it, a length beyond
        // the data (cut to it), or a length of 0 or below, another magic, a shorter length.
        switch (random.nextInt (8))
        {
            case 0: restorer.check (framed (text, size), what, pieces.valid); break;
            case 1: restorer.check (framed (text + '\0', size + 1000000), what, pieces.valid); break;
            case 2: restorer.check (framed (text, random.nextBool() ? 0u : 0x80000000u | size), what, false); break;
            case 3: restorer.check (framed (text + '\0', (juce::uint32) random.nextInt ((int) size + 1)), what); break;
            case 4:
            {
                auto b = rawBlob (text);
                static_cast<char*> (b.getData())[3] ^= 1;
                restorer.check (b, what, false);
            }
            break;
            default: restorer.check (rawBlob (text), what, pieces.valid); break;
        }
    }

    // Both kinds came up in numbers.
    EXPECT_GT (accepted, cases / 20);
    EXPECT_LT (accepted, cases - cases / 20);
}

TEST (StateBlobFuzz, RealBlobsCutAtEveryPointAndDamaged)
{
    const int cases = fromEnvironment ("MIVRA_FUZZ_CASES", 3000);
    const int seed = fromEnvironment ("MIVRA_FUZZ_SEED", 2024);
    juce::Random random (seed);
    Restorer restorer;
    const auto& blob = restorer.known;
    const auto text = textOf (blob);

    // A cut anywhere before the root's end tag is over leaves an unclosed root; with the length
    // word as written the text is cut to the data, with a new one it ends there.
    for (size_t n = 0; n < text.size() && ! ::testing::Test::HasFatalFailure(); ++n)
    {
        restorer.check (juce::MemoryBlock (blob.getData(), 8 + n), "cut at " + std::to_string (n),
                        n == 0 ? std::optional<bool> {} : false);
        restorer.check (framed (text.substr (0, n), (juce::uint32) n), "framed cut at " + std::to_string (n), false);
    }
    restorer.check (framed (text, (juce::uint32) text.size()), "whole text", true);

    for (int i = 0; i < cases && ! ::testing::Test::HasFatalFailure(); ++i)
    {
        const auto what = "seed " + std::to_string (seed) + ", case " + std::to_string (i);
        if (i % 4 == 3)
        {
            // Random bytes, half of them behind a valid header.
            juce::MemoryBlock noise ((size_t) random.nextInt (300));
            random.fillBitsRandomly (noise.getData(), noise.getSize());
            if (noise.getSize() >= 8 && random.nextBool())
                noise = framed (std::string (static_cast<const char*> (noise.getData()) + 8, noise.getSize() - 8),
                                (juce::uint32) noise.getSize() - 8);
            restorer.check (noise, what);
        }
        else
        {
            restorer.check (mutate (blob, random), what);
        }
    }
}

} // namespace nolt::mivra
