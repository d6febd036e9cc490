/*
 * Tests MivraProcessor's state save and restore through stateBlob. getStateInformation writes four
 * magic bytes, a little-endian length word, the UTF-8 text and a zero byte, in the same layout as
 * copyXmlToBinary. setStateInformation reads a blob back whole or not at all. The helpers take a
 * snapshot of every raw parameter value plus the editor scale, or wrap parsed XML with
 * stateBlob::write. The tests compare these snapshots and saved bytes across round trips, accepted
 * variants, kept unknown attributes, states that grow when saved, an over-long length word and
 * rejected blobs.
 */
#include "ProcessorTestSupport.h"
#include "StateBlobTestSupport.h"
#include "processor/StateBlob.h"
#include "processor/StateBlobReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace nolt::mivra
{

using namespace processorTest;

namespace
{
/** Every parameter's raw value, in host order, plus the editor scale. */
std::vector<float> stateOf (MivraProcessor& p)
{
    std::vector<float> v;
    // Each parameter's normalised value is mapped back through its range, so comparisons use the
    // raw values.
    for (auto* param : p.getParameters())
        v.push_back (dynamic_cast<juce::RangedAudioParameter*> (param)->convertFrom0to1 (param->getValue()));
    // Appending the scale lets one vector comparison cover the editor scale as well as the
    // parameters.
    v.push_back (p.uiScaleFactor);
    return v;
}

/** A processor with every parameter away from its default. */
void setAllAwayFromDefaults (MivraProcessor& p)
{
    // Every value differs from its parameter's default, so a restore that fell back to defaults,
    // or a refused blob that reset anything, shows up in stateOf.
    setRaw (p, "smooth", 1234.0f);
    setRaw (p, "range", 2.0f);
    setRaw (p, "weight", 12.3f);
    setRaw (p, "zoom", 45.6f);
    setRaw (p, "scale", 1.0f);
    setRaw (p, "hold", 7.7f);
    setRaw (p, "invert", 1.0f);
    setRaw (p, "display_mode", 1.0f);
    setRaw (p, "mono", 1.0f);
    setRaw (p, "side", 1.0f);
    setRaw (p, "bypass", 1.0f);
    setRaw (p, "show_issue_log", 1.0f);
    p.uiScaleFactor = 1.37f;
}

juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    // The parse result is dereferenced, so callers must pass text that JUCE parses as XML.
    stateBlob::write (*juce::parseXML (xmlText), block);
    return block;
}

juce::uint32 wordAt (const juce::MemoryBlock& b, int offset)
{
    juce::uint32 w = 0;
    // memcpy reads the word at any offset whatever its alignment, and the swap turns the
    // little-endian stored word into a host value.
    std::memcpy (&w, static_cast<const char*> (b.getData()) + offset, 4);
    return juce::ByteOrder::swapIfBigEndian (w);
}
} // namespace

TEST (StateBlob, ByteLayout)
{
    MivraProcessor p;
    juce::MemoryBlock blob;
    // The block starts with five stale bytes; the size checks below show the save replaces the
    // block's contents instead of appending to them.
    blob.append ("stale", 5); // replaced, not appended to
    p.getStateInformation (blob);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length word counts only the text bytes: a 120-byte blob holds 111 text bytes and a
    // length word of 111.
    EXPECT_EQ (wordAt (blob, 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // The text starts after the eight header bytes and ends at the zero byte.
    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <NOLT_MIVRA_PARAMS "));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.contains ("uiScaleFactor=\"1.0\""));
    // Characters equal bytes here because a default state's text is all ASCII, and both equal the
    // length word.
    EXPECT_EQ (text.length(), (int) blob.getSize() - 9);

    // The same bytes as JUCE's own wrapping, so state saved by either reads in both.
    juce::MemoryBlock juceBlob;
    // Re-wrapping the same XML with JUCE's own writer must give identical bytes.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), juceBlob);
    EXPECT_EQ (juceBlob, blob);
}

TEST (StateBlob, RoundTripRestoresEveryParameterAndTheScale)
{
    MivraProcessor source;
    setAllAwayFromDefaults (source);
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    MivraProcessor target;
    target.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (stateOf (target), stateOf (source));
    // A fresh processor differs from the source, so the equality above shows the values were
    // carried over and not left at their defaults.
    EXPECT_NE (stateOf (target), stateOf (*std::make_unique<MivraProcessor>()));

    // The property stays on the live tree; the next save writes the current member value.
    EXPECT_TRUE (target.apvts.state.hasProperty ("uiScaleFactor"));
    // The next save must write this new member value, not the one that was read.
    target.uiScaleFactor = 2.0f;
    juce::MemoryBlock again;
    target.getStateInformation (again);
    MivraProcessor third;
    third.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (third.uiScaleFactor, 2.0f);
}

TEST (StateBlob, AcceptedVariants)
{
    struct Case
    {
        const char* name;
        std::string xml;
        float smooth;
        float scale;
    };
    const Case cases[] = {
        { "root tag in another case",
          "<nolt_mivra_params uiScaleFactor=\"1.5\"><PARAM id=\"smooth\" value=\"900\"/></nolt_mivra_params>", 900.0f,
          1.5f },
        { "no uiScaleFactor gives 1", "<NOLT_MIVRA_PARAMS><PARAM id=\"smooth\" value=\"700\"/></NOLT_MIVRA_PARAMS>",
          700.0f, 1.0f },
        { "missing parameter takes its default",
          "<NOLT_MIVRA_PARAMS uiScaleFactor=\"0.75\"><PARAM id=\"nothing\" value=\"5\"/></NOLT_MIVRA_PARAMS>", 300.0f,
          0.75f },
        { "attribute order",
          "<NOLT_MIVRA_PARAMS uiScaleFactor=\"2.0\"><PARAM value=\"800.0\" id=\"smooth\"/></NOLT_MIVRA_PARAMS>", 800.0f,
          2.0f },
        { "blanks, line breaks and single quotes",
          "<?xml version='1.0'?>\n<NOLT_MIVRA_PARAMS\n\tuiScaleFactor = '1.25' >\n  <PARAM id='smooth'\n value='450' "
          "/>\n</NOLT_MIVRA_PARAMS>\n",
          450.0f, 1.25f },
        { "entities and character references",
          "<NOLT_MIVRA_PARAMS uiScaleFactor=\"&#49;.5\" note=\"&lt;&amp;&gt;\"><PARAM id=\"s&#x6D;ooth\" "
          "value=\"6&#x30;0\"/></NOLT_MIVRA_PARAMS>",
          600.0f, 1.5f },
        { "attributes and elements of a later version",
          "<NOLT_MIVRA_PARAMS later=\"x\" uiScaleFactor=\"1.1\"><LATER a=\"1\"><b>text</b></LATER><PARAM id=\"smooth\" "
          "value=\"120\" unit=\"ms\"/><!-- c --></NOLT_MIVRA_PARAMS>",
          120.0f, 1.1f },
        { "value above the range is limited",
          "<NOLT_MIVRA_PARAMS><PARAM id=\"smooth\" value=\"1e9\"/></NOLT_MIVRA_PARAMS>", 2000.0f, 1.0f },
        { "value below the range is limited",
          "<NOLT_MIVRA_PARAMS><PARAM id=\"smooth\" value=\"-3.4e38\"/></NOLT_MIVRA_PARAMS>", 50.0f, 1.0f },
        { "scale is not limited", "<NOLT_MIVRA_PARAMS uiScaleFactor=\"-1e-05\"/>", 300.0f, -1.0e-5f },
    };
    for (const auto& c : cases)
    {
        MivraProcessor p;
        // Starting away from both outcomes tells them apart: a restore that leaves smooth out must
        // reset it to its default of 300 rather than keep 1500, and a missing scale must give 1
        // rather than keep 3.
        setRaw (p, "smooth", 1500.0f);
        p.uiScaleFactor = 3.0f;
        const auto blob = rawBlob (c.xml);
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        // The cases show smooth limited to 50 through 2000, while the scale is taken as read, even
        // when it is negative.
        EXPECT_EQ (p.apvts.getRawParameterValue ("smooth")->load(), c.smooth) << c.name;
        EXPECT_EQ (p.uiScaleFactor, c.scale) << c.name;
        // The live tree's type is written in upper case, whatever case the root had in the blob.
        EXPECT_EQ (p.apvts.state.getType().toString(), "NOLT_MIVRA_PARAMS") << c.name;

        // The round trip is closed: what it saves restores to the same state, and saves the same.
        const auto saved = savedBlob (p);
        MivraProcessor again;
        again.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (stateOf (again), stateOf (p)) << c.name;
        // Saving the restored copy gives the same bytes, so a second round trip changes nothing.
        EXPECT_EQ (savedBlob (again), saved) << c.name;
    }
}

TEST (StateBlob, UnknownAttributesUpToTheLimitAreKeptAndSavedBack)
{
    // Names as long as they may be; the parameters without a PARAM get one from the save, which
    // adds only the state's own attributes, so the saved state is accepted too.
    const auto text = stateWithUnknownAttributes (stateBlob::maxUnknownAttributes, {}, stateBlob::maxNameLength);
    const auto blob = rawBlob (text);
    MivraProcessor p;
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    // The helper writes a root scale of 1.5, so reading it back shows the state was accepted.
    EXPECT_EQ (p.uiScaleFactor, 1.5f);

    const auto saved = savedBlob (p);
    const auto savedText = textOf (saved);
    // Each unknown attribute appears in the saved text exactly as the helper wrote it, name and
    // value.
    for (int n = 0; n < stateBlob::maxUnknownAttributes; ++n)
        EXPECT_NE (savedText.find (unknownAttribute (n, stateBlob::maxNameLength)), std::string::npos) << n;

    MivraProcessor again;
    again.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (again.uiScaleFactor, 1.5f);
    EXPECT_EQ (stateOf (again), stateOf (p));
    EXPECT_EQ (savedBlob (again), saved);
}

TEST (StateBlob, ElementsOfALaterVersionDoNotCountTowardTheKeptAttributes)
{
    // A later version's element with every attribute it may carry, many times over: skipped,
    // so it neither counts nor is saved back.
    std::string later;
    // Twenty elements with attribute numbers from 1000 up, so none collides with the kept ones
    // numbered from 0.
    for (int e = 0; e < 20; ++e)
    {
        later += "<LATER";
        for (int n = 0; n < stateBlob::maxAttributesPerElement; ++n)
            later += unknownAttribute (1000 + 100 * e + n);
        later += "/>";
    }
    const auto blob = rawBlob (stateWithUnknownAttributes (stateBlob::maxUnknownAttributes, later));
    MivraProcessor p;
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (p.uiScaleFactor, 1.5f);
    EXPECT_EQ (p.apvts.state.getNumProperties(), 32); // the scale and 31 kept ones
    EXPECT_EQ (textOf (savedBlob (p)).find ("LATER"), std::string::npos);

    // The kept ones stay bounded: one more on the root or a PARAM, and the state is refused.
    const auto tooMany = rawBlob (stateWithUnknownAttributes (stateBlob::maxUnknownAttributes + 1, later));
    MivraProcessor q;
    q.setStateInformation (tooMany.getData(), (int) tooMany.getSize());
    // A fresh processor's scale is 1.0, so finding it unchanged shows the whole state was refused.
    EXPECT_EQ (q.uiScaleFactor, 1.0f);
}

TEST (StateBlob, StatesThatGrowWhenSavedAreRefusedOrSaveWithinTheLimits)
{
    for (const auto& c : growingStates())
    {
        const auto what = std::string (c.name) + (c.fits ? ", fitting" : ", too big once saved");
        MivraProcessor p;
        setAllAwayFromDefaults (p);
        // The save taken before the restore is a baseline; acceptance is judged by whether the
        // save after the restore differs from it.
        const auto before = savedBlob (p);
        const auto blob = rawBlob (c.text);
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        // The settings made above differ from what these states restore, so an accepted state
        // changes the saved bytes.
        const bool accepted = savedBlob (p) != before;
        // A state just under its limit must be accepted. A state at the limit may be refused, or
        // accepted when its save still fits, and then it goes through the same checks below.
        if (c.fits)
        {
            EXPECT_TRUE (accepted) << what;
        }
        if (! accepted)
            continue; // refused whole, nothing changed

        // Whatever the settings become afterwards, each number at its longest text, the save
        // stays within the limits and reloads with every setting.
        setRaw (p, "hold", 0.1f);
        setRaw (p, "weight", 12.3f);
        setRaw (p, "zoom", 0.1f);
        setRaw (p, "smooth", 1999.0f);
        p.uiScaleFactor = -std::nextafter (1.0e-5f, 0.0f);
        const auto saved = savedBlob (p);
        // restoreAccepts checks both that the reader takes the saved blob and that saving its
        // state again stays within the limits.
        EXPECT_TRUE (restoreAccepts (saved)) << what;
        MivraProcessor again;
        again.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (stateOf (again), stateOf (p)) << what;
        EXPECT_EQ (savedBlob (again), saved) << what;
    }
}

TEST (StateBlob, LengthBeyondTheDataIsCutToTheData)
{
    auto blob = blobOf ("<NOLT_MIVRA_PARAMS uiScaleFactor=\"2.5\"/>");
    blob.setSize (blob.getSize() - 1); // drop the zero byte, then claim far more text
    // A length word of 100000 claims far more text than the blob holds.
    const juce::uint32 huge = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 100000);
    std::memcpy (static_cast<char*> (blob.getData()) + 4, &huge, 4);

    MivraProcessor p;
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    // The text is cut at the blob's end, so the scale is still read and the blob is not refused.
    EXPECT_EQ (p.uiScaleFactor, 2.5f);
}

TEST (StateBlob, RejectedBlobsChangeNothing)
{
    const auto valid =
        blobOf ("<NOLT_MIVRA_PARAMS uiScaleFactor=\"0.5\"><PARAM id=\"smooth\" value=\"60\"/></NOLT_MIVRA_PARAMS>");
    // Copies the valid blob and overwrites the four bytes at offset with the word in little-endian
    // order.
    const auto withWord = [&] (int offset, juce::uint32 word)
    {
        auto b = valid;
        word = juce::ByteOrder::swapIfBigEndian (word);
        std::memcpy (static_cast<char*> (b.getData()) + offset, &word, 4);
        return b;
    };
    // The head followed by times copies of piece, framed as a blob with its zero byte.
    const auto repeated = [] (const std::string& head, const std::string& piece, int times)
    {
        auto text = head;
        for (int i = 0; i < times; ++i)
            text += piece;
        return rawBlob (text);
    };
    // An entity that refers to itself twice; the reader refuses any document type, so the entity
    // is never expanded.
    const std::string entities = "<!DOCTYPE r [<!ENTITY a \"&a;&a;\">]><NOLT_MIVRA_PARAMS uiScaleFactor=\"&a;\"/>";
    const std::string root = "<NOLT_MIVRA_PARAMS>";
    const std::string end = "</NOLT_MIVRA_PARAMS>";
    auto processingInstruction = rawBlob ("<a><?b?>c"); // 17 bytes: the text runs to the end
    // The text is 9 bytes, so the blob is 8 + 9 + 1 = 18 bytes; cutting it to 17 drops the zero
    // byte.
    processingInstruction.setSize (17);

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };
    // Each case breaks the blob in one way: the frame, the text, a limit, or a number the state
    // cannot take, such as nan, an infinity or a value JUCE's reading overflows on.
    const Case cases[] = {
        { "empty", {} },
        { "8 bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", withWord (0, 0x21324357) },
        { "length 0", withWord (4, 0) },
        { "negative length", withWord (4, 0xfffffff0) },
        { "text that is not XML", rawBlob ("not xml at all") },
        { "entity cut short at the end", rawBlob ("<NOLT_MIVRA_PARAMS uiScaleFactor=\"0.5\">&#x") },
        { "first text byte zero", rawBlob (std::string ("\0<NOLT_MIVRA_PARAMS/>", 21)) },
        { "another root", blobOf ("<OTHER uiScaleFactor=\"0.5\"><PARAM id=\"smooth\" value=\"60\"/></OTHER>") },
        { "deep nesting of '<a>/>' (2 MB)", repeated (root, "<a>/>", 400000) },
        { "deep nesting of '<a>/>' within the size limit", repeated (root, "<a>/>", 150000) },
        { "deep nesting of '<a><!--</-->' (1.2 MB)", repeated (root, "<a><!--</-->", 100000) },
        { "deep nesting of '<a><!--</-->' within the size limit", repeated (root, "<a><!--</-->", 60000) },
        { "processing instruction in an element (17 bytes)", processingInstruction },
        { "processing instruction in our root", rawBlob (root + "<a><?b?>c</a>" + end) },
        { "over-long UTF-8 '?'", rawBlob (root + "<a><\xc0\xbf b \xc0\xbf>c</a>" + end) },
        { "lead bytes F0 to FF after '&', '<?', '<!'", repeated (root, "&\xf0<?\xf8<!\xff", 20000) },
        { "duplicate attribute", rawBlob (root + "<PARAM id=\"x\" id=\"bypass\" value=\"1\"/>" + end) },
        { "unknown attributes beyond the limit",
          rawBlob (stateWithUnknownAttributes (stateBlob::maxUnknownAttributes + 1)) },
        { "attribute name beyond the limit",
          rawBlob (root + "<PARAM id=\"smooth\" value=\"60\" " + std::string (stateBlob::maxNameLength + 1, 'n')
                   + "=\"1\"/>" + end) },
        { "text beyond the size limit", repeated (root, " ", 1 << 20) },
        { "document type with entities", rawBlob (entities) },
        { "scale stored as text", blobOf ("<NOLT_MIVRA_PARAMS uiScaleFactor=\" 1.25x\"/>") },
        { "number JUCE's reading overflows on",
          rawBlob (root + "<PARAM id=\"smooth\" value=\"321e-459923706055\"/>" + end) },
        { "parameter value not a number",
          blobOf ("<NOLT_MIVRA_PARAMS><PARAM id=\"smooth\" value=\"nan\"/></NOLT_MIVRA_PARAMS>") },
        { "parameter value infinite",
          blobOf ("<NOLT_MIVRA_PARAMS><PARAM id=\"hold\" value=\"1e99\"/></NOLT_MIVRA_PARAMS>") },
        { "scale not a number", blobOf ("<NOLT_MIVRA_PARAMS uiScaleFactor=\"nan\"/>") },
        { "scale infinite", blobOf ("<NOLT_MIVRA_PARAMS uiScaleFactor=\"-inf\"/>") },
    };

    // Each case starts from settings away from the defaults, and a refusal must leave both the
    // snapshot and the saved bytes as they were.
    for (const auto& c : cases)
    {
        MivraProcessor p;
        setAllAwayFromDefaults (p);
        const auto before = stateOf (p);
        const auto beforeBlob = savedBlob (p);
        p.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (stateOf (p), before) << c.name;
        EXPECT_EQ (savedBlob (p), beforeBlob) << c.name;
    }

    MivraProcessor p;
    // The unmodified base blob is accepted, so the word-changed cases fail only because of the
    // word that was changed.
    p.setStateInformation (valid.getData(), (int) valid.getSize()); // the base blob itself is fine
    EXPECT_EQ (p.uiScaleFactor, 0.5f);
}

} // namespace nolt::mivra
