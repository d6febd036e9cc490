/*
 * Tests for readStateText, which checks a state text against a root name and, when it accepts it,
 * returns the root's attributes and the attribute lists of the root's direct PARAM children as
 * name and value views. Every test reads through the read helper, which fixes the root name.
 * Accepted content is checked for replaced references, document order and views that survive a
 * move. Refusals cover malformed XML, constructs the reader does not take, and the limits on
 * attributes, name length, element count, nesting depth and text size.
 */
#include "StateBlobTestSupport.h"
#include "processor/StateBlobReader.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace nolt::mivra
{

using namespace stateBlob;

namespace
{
// The root name every test reads against. The cases below show that the start tag may spell it in
// any case, but the end tag must spell it as the start tag did.
constexpr const char* root = "NOLT_MIVRA_PARAMS";

/** What the reader finds in the text; its attributes view the text, which must outlive it. */
std::optional<StateText> read (const std::string& text)
{
    // An empty optional means the whole text was refused; no partial content comes back.
    return readStateText (text, root);
}

// Joins times copies of piece; a count of zero or less gives an empty string.
std::string repeat (const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}
} // namespace

TEST (StateBlobReader, ReadsTheRootAttributesAndParamChildren)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <NOLT_MIVRA_PARAMS uiScaleFactor=\"1.5\" "
        "other='a&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;'><PARAM id=\"smooth\" value=\"900.0\"/>"
        "<PARAM value=\"1\" id=\"side\"></PARAM><EXTRA><PARAM id=\"deeper\"/></EXTRA></NOLT_MIVRA_PARAMS>";
    const auto content = read (text);
    ASSERT_TRUE (content.has_value());
    // Two root attributes: the declaration before the root adds nothing, and the PARAM children's
    // attributes land in params, not here.
    ASSERT_EQ (content->root.size(), 2u);
    EXPECT_EQ (content->root[0].name, "uiScaleFactor");
    EXPECT_EQ (content->root[0].value, "1.5");
    // Named references and decimal and hexadecimal character references are all replaced, the last
    // one by the four UTF-8 bytes of its code point.
    EXPECT_EQ (content->root[1].value, "a<>&\"'AB\xf0\x9f\x98\x80");
    ASSERT_EQ (content->params.size(), 2u); // the PARAM inside EXTRA is not a child of the root
    EXPECT_EQ (content->params[0][0].value, "smooth");
    // Attributes keep document order rather than being sorted, so this PARAM's id sits at index 1
    // because value came first.
    EXPECT_EQ (content->params[1][0].name, "value");
    EXPECT_EQ (content->params[1][1].value, "side");
}

TEST (StateBlobReader, ReplacedValuesMoveWithTheContent)
{
    // Values with references are held by the content (the short ones inside their strings):
    // enough of them that a store which moved them as it grew would leave the views dangling.
    std::string text = "<NOLT_MIVRA_PARAMS>";
    for (int i = 0; i < 40; ++i)
        text += "<PARAM id='" + std::to_string (i) + "&amp;'/>";
    // A hundred characters plus the replaced one make a value too long for short-string storage,
    // which covers the heap-held case beside the forty short ones.
    text += "<PARAM id='" + std::string (100, 'x') + "&lt;' value='plain'/></NOLT_MIVRA_PARAMS>";

    auto content = read (text);
    ASSERT_TRUE (content.has_value());
    // Moving the content must carry the replaced values with it, so the views below read the moved
    // storage and not memory that has been freed.
    const auto moved = std::move (*content);
    // Forty PARAMs from the loop plus the long one.
    ASSERT_EQ (moved.params.size(), 41u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ (moved.params[i][0].value, std::to_string (i) + "&");
    EXPECT_EQ (moved.params[40][0].value, std::string (100, 'x') + "<");
    EXPECT_EQ (moved.params[40][1].value, "plain");
}

TEST (StateBlobReader, LimitsOnAttributesAndNames)
{
    using processorTest::stateWithUnknownAttributes;
    // The acceptance boundary: exactly this many unknown attributes are read, and one more is
    // refused.
    const int limit = maxUnknownAttributes;
    // Names of exactly maxNameLength characters are accepted and one more is refused, for
    // attribute and element names alike.
    const std::string longest (maxNameLength, 'n'), tooLong (maxNameLength + 1, 'n');

    // Ten elements of a later version with every attribute they may carry: 320 in all.
    std::string manyOnOthers;
    // Attribute numbers are 1000 + 100 * e + n, so element 3's sixth attribute is u1305, and they
    // never collide with the u0, u1, ... that stateWithUnknownAttributes puts on the root and
    // PARAMs.
    for (int e = 0; e < 10; ++e)
    {
        manyOnOthers += "<LATER";
        for (int n = 0; n < maxAttributesPerElement; ++n)
            manyOnOthers += processorTest::unknownAttribute (1000 + 100 * e + n);
        manyOnOthers += "/>";
    }

    struct Case
    {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Only attributes that become names in the content count: the root's besides its scale, and a
    // direct PARAM's besides id and value. The 201 PARAMs that carry just id and value add none.
    const Case cases[] = {
        { "unknown attributes at the limit", stateWithUnknownAttributes (limit), true },
        { "one beyond", stateWithUnknownAttributes (limit + 1), false },
        { "a state's own ones do not count",
          stateWithUnknownAttributes (limit, "<PARAM id='x' value='1'/>" + repeat ("<PARAM id='y' value='2'/>", 200)),
          true },
        // Other elements are skipped: their attributes never become names, however many.
        { "attributes of other elements do not count", stateWithUnknownAttributes (limit, manyOnOthers), true },
        { "nor do they make room", stateWithUnknownAttributes (limit + 1, manyOnOthers), false },
        { "an id on another element does not count", stateWithUnknownAttributes (limit, "<LATER id='1'/>"), true },
        { "nor one on a PARAM deeper down", stateWithUnknownAttributes (limit, "<LATER><PARAM id='1' b='2'/></LATER>"),
          true },
        { "the scale on a PARAM counts", stateWithUnknownAttributes (limit, "<PARAM uiScaleFactor='1'/>"), false },
        { "an attribute on a later PARAM counts", stateWithUnknownAttributes (limit, "<PARAM id='x' b='2'/>"), false },
        { "names at the limit", "<NOLT_MIVRA_PARAMS " + longest + "='1'><" + longest + "/></NOLT_MIVRA_PARAMS>", true },
        { "attribute name beyond it", "<NOLT_MIVRA_PARAMS " + tooLong + "='1'/>", false },
        { "element name beyond it", "<NOLT_MIVRA_PARAMS><" + tooLong + "/></NOLT_MIVRA_PARAMS>", false },
    };
    // Each case checks only acceptance, and its name is printed on a failure.
    for (const auto& c : cases)
        EXPECT_EQ (read (c.text).has_value(), c.accepted) << c.name;

    const auto text = stateWithUnknownAttributes (limit);
    const auto content = read (text);
    ASSERT_TRUE (content.has_value());
    // Start from the root's attributes, less the scale of 1.5 that the helper always writes.
    size_t kept = content->root.size() - 1;
    for (const auto& param : content->params)
        kept += param.size() - 2;
    EXPECT_EQ (kept, (size_t) limit);
}

TEST (StateBlobReader, AcceptsWellFormedVariants)
{
    // A JUCE-written state, so the reader is tested against layouts the library itself produces.
    juce::XmlElement xml (root);
    xml.setAttribute ("uiScaleFactor", 1.25);
    // Quotes, angle brackets, an ampersand, a tab and a line break make JUCE write references
    // inside the value.
    xml.createNewChildElement ("PARAM")->setAttribute ("id", "a \"quoted\" <tag/> & 'more'\t\n");

    // Beside JUCE's three layouts, the cases cover root names in other cases, declarations with
    // single quotes and standalone, comments and blanks around the root, blanks inside tags, the
    // other quote inside a value, text with ']' and ']]', prefixed and punctuated names on unknown
    // elements, and multi-byte UTF-8 in a value.
    const std::string cases[] = {
        xml.toString().toStdString(), // JUCE's default layout: line breaks and indentation
        xml.toString (juce::XmlElement::TextFormat().singleLine()).toStdString(),
        xml.toString (juce::XmlElement::TextFormat().withoutHeader()).toStdString(),
        "<nolt_mivra_params/>",
        "<Nolt_Mivra_Params></Nolt_Mivra_Params>",
        "<?xml version='1.0' encoding='utf-8' standalone='yes'?><NOLT_MIVRA_PARAMS/>",
        "<?xml version=\"1.0\"?>\n<!-- saved -->\n<NOLT_MIVRA_PARAMS/>\n<!-- end -->\n",
        " \t\r\n<NOLT_MIVRA_PARAMS />",
        "<NOLT_MIVRA_PARAMS\n  uiScaleFactor = '2' ><PARAM\tid=\"x\"\nvalue='1'  /></NOLT_MIVRA_PARAMS >",
        "<NOLT_MIVRA_PARAMS a='\"&#34;>/' b=\"'&#39;>/\"/>",
        "<NOLT_MIVRA_PARAMS>text &amp; more &#x3c; > with ] and ]] <!-- a - comment --><PARAM/></NOLT_MIVRA_PARAMS>",
        "<NOLT_MIVRA_PARAMS><LATER_VERSION a:b='1' c.d-e_f='2'><x><y/></x>text</LATER_VERSION></NOLT_MIVRA_PARAMS>",
        "<NOLT_MIVRA_PARAMS>" + repeat ("<a>", 7) + repeat ("</a>", 7) + "</NOLT_MIVRA_PARAMS>", // the deepest allowed
        "<NOLT_MIVRA_PARAMS note='\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80'/>",
    };
    for (const auto& text : cases)
        EXPECT_TRUE (read (text).has_value()) << text;
}

TEST (StateBlobReader, RefusesAnythingElse)
{
    const std::string ok = "<NOLT_MIVRA_PARAMS><PARAM id=\"smooth\" value=\"1\"/></NOLT_MIVRA_PARAMS>";
    std::string manyAttributes = "<NOLT_MIVRA_PARAMS";
    // The loop runs from 0 to maxAttributesPerElement inclusive, which is one attribute more than
    // an element may have.
    for (int i = 0; i <= maxAttributesPerElement; ++i)
        manyAttributes += " a" + std::to_string (i) + "='1'";
    manyAttributes += "/>";

    struct Case
    {
        const char* name;
        std::string text;
    };
    // Each text differs from an accepted form by the construct its name gives. The deep-nesting
    // texts never close their elements, so the refusal comes from their structure.
    const Case cases[] = {
        { "empty", "" },
        { "blanks only", "  \n" },
        { "comment only", "<!-- -->" },
        { "another root", "<OTHER/>" },
        { "root with a prefix", "<x:NOLT_MIVRA_PARAMS/>" },
        { "two roots", ok + ok },
        { "text after the root", ok + "x" },
        { "reference after the root", ok + "&amp;" },
        { "unclosed root", "<NOLT_MIVRA_PARAMS>" },
        { "cut in a tag", "<NOLT_MIVRA_PARAMS><PARAM id=\"a\"" },
        { "mismatched end tag", "<NOLT_MIVRA_PARAMS><PARAM></param></NOLT_MIVRA_PARAMS>" },
        { "end tag in another case", "<nolt_mivra_params></NOLT_MIVRA_PARAMS>" },
        { "end tag without a start", "</NOLT_MIVRA_PARAMS>" },
        { "blank after '<'", "< NOLT_MIVRA_PARAMS/>" },
        { "name starting with a digit", "<NOLT_MIVRA_PARAMS><1a/></NOLT_MIVRA_PARAMS>" },
        { "non-ASCII name", "<NOLT_MIVRA_PARAMS><\xc3\xa9/></NOLT_MIVRA_PARAMS>" },
        { "processing instruction after the declaration", "<?xml version=\"1.0\"?><?x y?><NOLT_MIVRA_PARAMS/>" },
        { "processing instruction inside", "<NOLT_MIVRA_PARAMS><a><?x y?>text</a></NOLT_MIVRA_PARAMS>" },
        { "processing instruction after the root", ok + "<?x?>" },
        { "declaration not at the start", " <?xml version=\"1.0\"?><NOLT_MIVRA_PARAMS/>" },
        { "declaration without version", "<?xml encoding=\"UTF-8\"?><NOLT_MIVRA_PARAMS/>" },
        { "declaration of another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NOLT_MIVRA_PARAMS/>" },
        { "declaration out of order", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><NOLT_MIVRA_PARAMS/>" },
        { "declaration unfinished", "<?xml version=\"1.0\" <NOLT_MIVRA_PARAMS/>" },
        { "document type", "<!DOCTYPE NOLT_MIVRA_PARAMS><NOLT_MIVRA_PARAMS/>" },
        { "document type with entities", "<!DOCTYPE r [<!ENTITY a \"&a;&a;\">]><NOLT_MIVRA_PARAMS a=\"&a;\"/>" },
        { "CDATA", "<NOLT_MIVRA_PARAMS><![CDATA[x]]></NOLT_MIVRA_PARAMS>" },
        { "']]>' in text", "<NOLT_MIVRA_PARAMS>]]></NOLT_MIVRA_PARAMS>" },
        { "'--' inside a comment", "<NOLT_MIVRA_PARAMS><!-- a -- b --></NOLT_MIVRA_PARAMS>" },
        { "comment ending in '--->'", "<NOLT_MIVRA_PARAMS><!-- a ---></NOLT_MIVRA_PARAMS>" },
        { "unfinished comment", "<NOLT_MIVRA_PARAMS><!-- </NOLT_MIVRA_PARAMS>" },
        { "other entity", "<NOLT_MIVRA_PARAMS a=\"&nbsp;\"/>" },
        { "other entity in text", "<NOLT_MIVRA_PARAMS>&copy;</NOLT_MIVRA_PARAMS>" },
        { "cut-off reference in a value", "<NOLT_MIVRA_PARAMS a=\"&#x\"/>" },
        { "cut-off reference at the end", "<NOLT_MIVRA_PARAMS uiScaleFactor=\"0.5\">&#x" },
        { "reference to a character XML forbids", "<NOLT_MIVRA_PARAMS a=\"&#0;\"/>" },
        { "bare '&'", "<NOLT_MIVRA_PARAMS a=\"&\"/>" },
        { "'<' in a value", "<NOLT_MIVRA_PARAMS a=\"<\"/>" },
        { "unquoted value", "<NOLT_MIVRA_PARAMS a=1/>" },
        { "mixed quotes", "<NOLT_MIVRA_PARAMS a=\"1'/>" },
        { "attribute without value", "<NOLT_MIVRA_PARAMS a/>" },
        { "attributes without a blank between", "<NOLT_MIVRA_PARAMS a=\"1\"b=\"2\"/>" },
        { "duplicate attribute", "<NOLT_MIVRA_PARAMS><PARAM id=\"x\" id=\"bypass\" value=\"1\"/></NOLT_MIVRA_PARAMS>" },
        { "duplicate attribute on the root", "<NOLT_MIVRA_PARAMS uiScaleFactor=\"1\" uiScaleFactor=\"2\"/>" },
        { "too many attributes", manyAttributes },
        { "nesting one deeper than allowed",
          "<NOLT_MIVRA_PARAMS>" + repeat ("<a>", 8) + repeat ("</a>", 8) + "</NOLT_MIVRA_PARAMS>" },
        { "deep nesting of '<a>/>'", "<NOLT_MIVRA_PARAMS>" + repeat ("<a>/>", 150000) },
        { "deep nesting with comments", "<NOLT_MIVRA_PARAMS>" + repeat ("<a><!--</-->", 60000) },
        { "too many elements", "<NOLT_MIVRA_PARAMS>" + repeat ("<a/>", maxElements) + "</NOLT_MIVRA_PARAMS>" },
        { "text beyond the size limit",
          "<NOLT_MIVRA_PARAMS>" + std::string (maxTextBytes, ' ') + "</NOLT_MIVRA_PARAMS>" },
        { "over-long UTF-8 '?'", "<NOLT_MIVRA_PARAMS><a><\xc0\xbfx y\xc0\xbf>z</a></NOLT_MIVRA_PARAMS>" },
        { "lead byte F0 after '&'", "<NOLT_MIVRA_PARAMS>&\xf0</NOLT_MIVRA_PARAMS>" },
        { "lead byte FF after '<?'", "<NOLT_MIVRA_PARAMS><?\xff</NOLT_MIVRA_PARAMS>" },
        { "lead byte F8 after '<!'", "<NOLT_MIVRA_PARAMS><!\xf8</NOLT_MIVRA_PARAMS>" },
        { "control character in a value", "<NOLT_MIVRA_PARAMS a=\"\x01\"/>" },
        { "byte order mark", "\xef\xbb\xbf<NOLT_MIVRA_PARAMS/>" },
    };
    // Every refused text must come back as an empty optional, with no partial content.
    for (const auto& c : cases)
        EXPECT_FALSE (read (c.text).has_value()) << c.name;

    // The base text is accepted, so the two-roots and trailing cases fail only because of what was
    // added after it.
    EXPECT_TRUE (read (ok).has_value());
    // maxElements - 1 children plus the root make maxElements elements and are accepted, while
    // maxElements children are refused, so the root counts toward the limit.
    EXPECT_TRUE (read ("<NOLT_MIVRA_PARAMS>" + repeat ("<a/>", maxElements - 1) + "</NOLT_MIVRA_PARAMS>").has_value());
    // The root's start and end tags take 19 and 20 bytes, so maxTextBytes - 39 blanks give a text
    // of exactly maxTextBytes, which is accepted. The refused case above is 39 bytes longer.
    EXPECT_TRUE (
        read ("<NOLT_MIVRA_PARAMS>" + std::string (maxTextBytes - 39, ' ') + "</NOLT_MIVRA_PARAMS>").has_value());
}

} // namespace nolt::mivra
