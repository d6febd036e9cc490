/*
 * Checks that the plug-in's saved state brings back every parameter and the UI scale, and that
 * damaged state changes nothing in an instance that is already set up. Settings pairs a full set
 * of normalised values with the audio outcome hostAudio::run should see. apply pushes the values
 * through hostAudio::automate, and expectValues compares them with hostState::values. framed
 * builds module blobs in JUCE's binary XML framing, and withModuleBlob splices them into a
 * known-good host state so that only the module's part is damaged.
 */
#include "HostAudio.h"
#include "HostState.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

namespace
{
using hostAudio::Expect;

/** A value for every parameter that differs from its default and lies on a legal step. */
struct Settings
{
    std::vector<float> normalised;
    Expect audio;
};

// Side (index 9) is on and bypass (index 10) is off, so the output is expected to be the side
// signal.
const Settings kSideOn { { hosted::smoothNormalised (1200.0f), 1.0f, 0.42f, 0.25f, 0.5f, 12.5f / 30.0f, 1.0f, 1.0f,
                           1.0f, 1.0f, 0.0f, 1.0f },
                         Expect::side };
// Bypass is on here, and side is on too. The expected output is the plain input, so bypass must
// win over side.
const Settings kBypassed { { 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f }, Expect::input };

void apply (juce::AudioPluginInstance& p, const Settings& s)
{
    for (int i = 0; i < (int) s.normalised.size(); ++i)
        hostAudio::automate (p, i, s.normalised[(size_t) i]);
}

void expectValues (juce::AudioPluginInstance& p, const std::vector<float>& want, const char* what)
{
    const auto got = hostState::values (p);
    ASSERT_EQ (got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR (got[i], want[i], 1.0e-4f) << what << ": parameter " << i;
}

/** A module blob in JUCE's binary XML framing, with a chosen magic and length word. */
juce::MemoryBlock framed (const juce::String& xml, juce::uint32 magic = 0x21324356, int lengthDelta = 0)
{
    juce::MemoryOutputStream out;
    // JUCE's OutputStream writes ints little-endian, so the magic's low byte comes first.
    out.writeInt ((int) magic);
    // The length word counts the text bytes plus the final zero. lengthDelta shifts it: a delta of
    // -(n + 1) gives 0, and -(n + 100) gives -99.
    out.writeInt ((int) xml.getNumBytesAsUTF8() + 1 + lengthDelta);
    out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}
/** The host's state of an instance set to kSideOn; empty when the plug-in did not load. */
juce::MemoryBlock sideOnState()
{
    auto source = hosted::create();
    // An empty block makes each caller's ASSERT_GT on the size fail, instead of the test running
    // on nothing.
    if (source == nullptr)
        return {};

    apply (*source, kSideOn);
    return hostState::save (*source);
}
} // namespace

TEST (HostState, ModuleBlobIsFramedXmlOfAllParametersAndTheScale)
{
    auto p = hosted::create();
    ASSERT_NE (p, nullptr);
    const auto blob = hostState::moduleBlob (hostState::save (*p));
    // A blob must be larger than the 8-byte header plus the final zero, so at least one byte of
    // text is present.
    ASSERT_GT (blob.getSize(), 9u);

    const auto* b = static_cast<const juce::uint8*> (blob.getData());
    EXPECT_EQ (juce::String::toHexString (b, 4, 1), "56 43 32 21");
    // The plug-in's length word counts the text alone: the size minus the 8-byte header and the
    // zero byte.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (b + 4), blob.getSize() - 9);
    EXPECT_EQ (b[blob.getSize() - 1], 0);

    auto xml =
        juce::parseXML (juce::String::fromUTF8 (reinterpret_cast<const char*> (b + 8), (int) blob.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "NOLT_MIVRA_PARAMS");
    EXPECT_EQ (xml->getDoubleAttribute ("uiScaleFactor", -1.0), 1.0);

    juce::StringArray ids;
    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        ids.add (param->getStringAttribute ("id"));
    // Sorting makes the check independent of the order of the PARAM children in the XML.
    ids.sort (false);
    EXPECT_EQ (ids.joinIntoString (","),
               "bypass,display_mode,hold,invert,mono,range,scale,show_issue_log,side,smooth,weight,zoom");
}

TEST (HostState, RestoresEveryParameterIntoAFreshInstance)
{
    for (const auto* settings : { &kSideOn, &kBypassed })
    {
        auto source = hosted::create();
        ASSERT_NE (source, nullptr);
        apply (*source, *settings);
        expectValues (*source, settings->normalised, "source");
        const auto state = hostState::save (*source);

        // Restored before the first prepare, as a host does when it opens a project.
        auto fresh = hosted::create();
        ASSERT_NE (fresh, nullptr);
        fresh->setStateInformation (state.getData(), (int) state.getSize());
        expectValues (*fresh, settings->normalised, "fresh, not prepared");
        fresh->prepareToPlay (48000.0, 512);
        // The odd 7-sample block exercises processing at a size other than the prepared 512.
        EXPECT_EQ (hostAudio::run (*fresh, { 512, 7 }, 8192, settings->audio), "") << "restored before prepare";

        // Restored into an instance that is already running.
        auto running = hosted::create();
        ASSERT_NE (running, nullptr);
        // A different rate and block size from the fresh instance, so the restore is checked under
        // both.
        running->prepareToPlay (96000.0, 256);
        // At its defaults, an instance is expected to output its input until the state is applied.
        EXPECT_EQ (hostAudio::run (*running, { 256 }, 4096, Expect::input), "");
        running->setStateInformation (state.getData(), (int) state.getSize());
        expectValues (*running, settings->normalised, "running");
        EXPECT_EQ (hostAudio::run (*running, { 256, 1 }, 8192, settings->audio), "") << "restored while running";

        // The restored instance saves the same module blob again.
        EXPECT_EQ (hostState::moduleBlob (hostState::save (*fresh)), hostState::moduleBlob (state));
    }
}

TEST (HostState, CorruptStateChangesNothing)
{
    const auto good = sideOnState();
    ASSERT_GT (good.getSize(), 0u);
    const auto goodBlob = hostState::moduleBlob (good);
    // The module blob cut in half keeps a valid header, but the text and final zero are truncated.
    const auto half = juce::MemoryBlock (goodBlob.getData(), goodBlob.getSize() / 2);

    juce::MemoryBlock noise (4096);
    juce::Random (7).fillBitsRandomly (noise.getData(), noise.getSize());

    const juce::String validXml =
        juce::String::fromUTF8 (static_cast<const char*> (goodBlob.getData()) + 8, (int) goodBlob.getSize() - 9);
    // Well-formed XML that differs only in the root tag.
    const juce::String otherRoot = validXml.replace ("NOLT_MIVRA_PARAMS", "SOMETHING_ELSE");

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    const Case modules[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock (goodBlob.getData(), 8) },
        { "random bytes", noise },
        { "first half", half },
        { "other magic", framed (validXml, 0x12345678) },
        { "length zero", framed (validXml, 0x21324356, -(int) validXml.getNumBytesAsUTF8() - 1) },
        { "length negative", framed (validXml, 0x21324356, -(int) validXml.getNumBytesAsUTF8() - 100) },
        { "not xml", framed ("this is not a state") },
        { "other root", framed (otherRoot) },
    };

    auto target = hosted::create();
    ASSERT_NE (target, nullptr);
    // The target starts from the good state. Every check then demands the kSideOn values, the same
    // module blob on save, and side audio.
    target->setStateInformation (good.getData(), (int) good.getSize());
    target->prepareToPlay (48000.0, 512);

    auto check = [&] (const char* what)
    {
        expectValues (*target, kSideOn.normalised, what);
        EXPECT_EQ (hostState::moduleBlob (hostState::save (*target)), goodBlob) << what;
        EXPECT_EQ (hostAudio::run (*target, { 512 }, 2048, Expect::side), "") << what;
    };

    for (const auto& c : modules)
    {
        const auto state = hostState::withModuleBlob (good, c.blob);
        target->setStateInformation (state.getData(), (int) state.getSize());
        check (c.what);
    }

    // Damage to the host's own wrapper never reaches the module either.
    target->setStateInformation (noise.getData(), (int) noise.getSize());
    check ("random host state");
    // A null pointer with size zero, as a host with nothing stored would pass.
    target->setStateInformation (nullptr, 0);
    check ("no host state");
}

TEST (HostState, AcceptsRootTagInOtherCaseAndMissingScale)
{
    const auto good = sideOnState();
    ASSERT_GT (good.getSize(), 0u);
    const auto goodBlob = hostState::moduleBlob (good);
    auto xml = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (goodBlob.getData()) + 8, (int) goodBlob.getSize() - 9));
    ASSERT_NE (xml, nullptr);
    // Lower-case root tag and no uiScaleFactor attribute; the parameters must still load.
    xml->setTagName ("nolt_mivra_params");
    xml->removeAttribute ("uiScaleFactor");
    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());

    auto fresh = hosted::create();
    ASSERT_NE (fresh, nullptr);
    const auto state = hostState::withModuleBlob (good, framed (text));
    fresh->setStateInformation (state.getData(), (int) state.getSize());
    expectValues (*fresh, kSideOn.normalised, "lower-case root, no scale");

    // The scale falls back to 1.0 and is written again on the next save.
    auto saved = hostState::moduleBlob (hostState::save (*fresh));
    auto again = juce::parseXML (
        juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9));
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getDoubleAttribute ("uiScaleFactor", -1.0), 1.0);
}

} // namespace nolt::mivra
