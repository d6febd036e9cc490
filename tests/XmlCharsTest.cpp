/*
 * Tests two xmlChars helpers. isValidText accepts bytes only if they are shortest-form UTF-8 of
 * characters XML allows. readReference decodes one entity or character reference at a position,
 * appends the result as UTF-8, and moves the position past the semicolon. Named tables list
 * accepted and refused inputs.
 */
#include "processor/XmlChars.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

using namespace xmlChars;

TEST (XmlChars, TextMustBeShortestUtf8OfXmlCharacters)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // Tab, newline and carriage return are the only control characters accepted. A sequence must
    // be complete, shortest-form, outside the surrogate range, not U+FFFE, and no higher than
    // U+10FFFF.
    const Case cases[] = {
        { "ASCII with blanks", "a b\tc\nd\re", true },
        { "two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true },
        { "highest character", "\xf4\x8f\xbf\xbf", true },
        { "U+FFFD", "\xef\xbf\xbd", true },
        { "zero byte", std::string ("a\0b", 3), false },
        { "control character", "a\x01", false },
        { "lone continuation byte", "\x80", false },
        { "over-long '?'", "\xc0\xbf", false },
        { "over-long '?' in three bytes", "\xe0\x80\xbf", false },
        { "over-long in four bytes", "\xf0\x80\x80\xbf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "U+FFFE", "\xef\xbf\xbe", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "lead bytes F8 to FF", "\xf8\x80\x80\x80\x80", false },
        { "lead byte FF", "\xff", false },
        { "cut-off sequence at the end", "ab\xf0\x9f\x98", false },
        { "cut-off sequence before ASCII",
          "\xe2\x82"
          "a",
          false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isValidText (c.bytes), c.valid) << c.name;
}

TEST (XmlChars, ReferencesArePredefinedEntitiesOrCharactersXmlAllows)
{
    struct Case
    {
        const char* text;
        const char* decoded;
        size_t end;
    };
    const Case accepted[] = {
        { "&lt;", "<", 4 },
        { "&gt;x", ">", 4 },
        { "&amp;", "&", 5 },
        { "&quot;", "\"", 6 },
        { "&apos;", "'", 6 },
        { "&#65;", "A", 5 },
        { "&#x41;", "A", 6 },
        { "&#x1F600;", "\xf0\x9f\x98\x80", 9 },
        { "&#00000065;", "A", 11 },
        { "&#9;", "\t", 4 },
        { "&#x10FFFF;", "\xf4\x8f\xbf\xbf", 10 },
    };
    for (const auto& c : accepted)
    {
        // out starts as "=", which proves readReference appends rather than replacing.
        std::string out = "=";
        size_t pos = 0;
        ASSERT_TRUE (readReference (c.text, pos, out)) << c.text;
        EXPECT_EQ (out, std::string ("=") + c.decoded) << c.text;
        // end is the index just past the ';', so following text such as the "x" after "&gt;" is
        // left unread.
        EXPECT_EQ (pos, c.end) << c.text;
    }

    // Refused are: a missing semicolon, unknown or upper-case names, an upper-case X, empty or
    // spaced digits, non-ASCII bytes, and code points XML forbids. Eight decimal digits are read,
    // but nine are refused even when they are leading zeros.
    const char* const refused[] = {
        "&",        "&lt",      "&am",        "&nbsp;",       "&LT;",          "&#;",
        "&#x;",     "&#",       "&#x",        "&#12",         "&#0;",          "&#1;",
        "&#xD800;", "&#xFFFE;", "&#x110000;", "&#000000065;", "&#4294967361;", "&#-1;",
        "&#x 41;",  "&#65 ;",   "&#\xf0;",    "&\xff;",       "&#X41;",
    };
    for (const auto* text : refused)
    {
        std::string out;
        size_t pos = 0;
        EXPECT_FALSE (readReference (text, pos, out)) << text;
    }
}

} // namespace nolt::mivra
