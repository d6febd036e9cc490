#pragma once

#include "processor/StateBlobReader.h"

#include <juce_core/juce_core.h>

#include <string>

/** Builds state texts from pieces for the fuzz test: well-formed ones the reader must accept,
    and ones with a known fault it must refuse. Every piece that breaks a rule clears `valid`. */
namespace nolt::mivra::processorTest
{
class StateTextPieces
{
public:
    explicit StateTextPieces (juce::Random& r) : random (r) {}

    bool valid = true;

    /** The first piece that broke a rule, for the failure message. */
    std::string fault;

    /** A whole text: declaration, comments, the root with its attributes and children, the end. */
    std::string document()
    {
        valid = true;
        fault.clear();
        unknownAttributes = 0;
        std::string s =
            pick ({ "", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ", "<?xml version='1.0' standalone='no'?>\n" });
        if (chance (30))
            s = bad (pick ({ "<?xml?>", "<?xml version=\"1.0\" encoding=\"Latin1\"?>", " <?xml version=\"1.0\"?>",
                             "<?xml version=\"1.0\"" }));
        s += misc (false);

        const auto rootTag = chance (30) ? bad (std::string ("OTHER")) : randomCase ("NOLT_MIVRA_PARAMS");
        s += "<" + rootTag;
        const bool hasScale = chance (2);
        if (hasScale)
            s += attribute ("uiScaleFactor", number());
        for (int i = random.nextInt (3); --i >= 0;)
            s +=
                unknown (attribute ("later" + std::to_string (i),
                                    chance (50) ? std::string ((size_t) random.nextInt (300000), 'x') + text (true, 200)
                                                : text (true, 20)));
        if (chance (20))
            s += unknown (attribute (longName ("n"), "1"));
        if (hasScale && chance (40))
            s += bad (attribute ("uiScaleFactor", "1"));

        if (chance (8))
            return s + " />" + misc (false);

        s += ">";
        for (int i = random.nextInt (16); --i >= 0;)
            s += chance (4) ? element (2) : chance (3) ? misc (true) : chance (12) ? crowd() : param();
        if (chance (60))
            s += bad (nesting());

        s += chance (40) ? bad (std::string ("</OTHER>")) : "</" + rootTag + " >";
        s += misc (false);
        if (chance (40))
            s += bad (pick ({ "x", "<a/>", "&amp;", "<?x?>", "\xf0" }));
        return s;
    }

private:
    juce::Random& random;

    /** The attributes so far that the state keeps and are not its own; beyond the reader's limit,
        a fault. */
    int unknownAttributes = 0;

    std::string unknown (std::string piece)
    {
        return ++unknownAttributes == stateBlob::maxUnknownAttributes + 1 ? bad (piece) : piece;
    }

    bool chance (int oneIn) { return random.nextInt (oneIn) == 0; }

    std::string pick (std::initializer_list<const char*> options)
    {
        return *(options.begin() + random.nextInt ((int) options.size()));
    }

    std::string bad (std::string piece)
    {
        if (valid)
            fault = piece;
        valid = false;
        return piece;
    }

    std::string randomCase (std::string s)
    {
        for (auto& c : s)
            if (chance (3))
                c = (char) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c);
        return s;
    }

    std::string blanks() { return pick ({ "", " ", "\n  ", "\t", "\r\n" }); }

    /** A decimal number the reader takes (as JUCE writes them, or other plain forms), or one it refuses. */
    std::string number()
    {
        if (chance (6))
            return bad (pick ({ "nan", "inf", "1e99", "321e-459923706055", " 1", "1.25x", "0x10", "", "1e", ".",
                                "12345678901234567890123456789012345678901234567890", "&#x" }));
        if (chance (3))
            return pick (
                { "1e-05", "0.0", "-0.0", "1.0e7", "3.4028234663852886e38", "-1e-9999", ".5", "7.", "+2E+1", "&#49;" });
        return juce::var ((double) (random.nextFloat() * 4000.0f - 1000.0f)).toString().toStdString();
    }

    /** An attribute value or text between tags, holding quotes, markup characters, references
        and UTF-8; now and then a piece that breaks a rule. */
    std::string text (bool attributeValue, int length)
    {
        std::string s;
        for (int i = random.nextInt (length); --i >= 0;)
        {
            if (! chance (8))
                s += (char) ('a' + random.nextInt (26));
            else if (chance (12))
                s +=
                    bad (pick ({ "&",          "&#x",          "&#",   "&am",      "&nbsp;",       "&#0;",  "&#xD800;",
                                 "&#x110000;", "&#123456789;", "< ",   "\xc0\xbf", "\xed\xa0\x80", "\x01",  "\xf0",
                                 "\xf8\x80",   "\xff",         "\x80", "&\xf0",    "&\xf5",        "&\xfe", "&\xff" }));
            else if (chance (20))
                s += attributeValue ? "]]>" : bad (std::string ("]]>"));
            else
                s += pick ({ ">",      "/",           "/>",       "--",           "?>",
                             "'",      "\"",          "&lt;",     "&gt;",         "&amp;",
                             "&quot;", "&apos;",      "&#65;",    "&#x1F600;",    "&#x10FFFF;",
                             "&#9;",   "&#00000060;", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                             " ",      "\n" });
        }
        return s;
    }

    /** The attribute in the quote its value does not hold; a value holding both gets its double
        quotes written as references. */
    std::string attribute (const std::string& name, std::string value)
    {
        char quote = chance (2) ? '"' : '\'';
        if (value.find (quote) != std::string::npos)
            quote = quote == '"' ? '\'' : '"';
        if (value.find (quote) != std::string::npos)
        {
            quote = '"';
            for (auto at = value.find ('"'); at != std::string::npos; at = value.find ('"', at))
                value.replace (at, 1, "&quot;");
        }
        return " " + name + blanks() + "=" + blanks() + quote + value + quote;
    }

    std::string param()
    {
        std::string id = chance (2) ? pick ({ "smooth", "range", "weight", "zoom", "scale", "hold", "invert",
                                              "display_mode", "mono", "side", "bypass", "show_issue_log" })
                                    : pick ({ "nothing", "s&#x6D;ooth", "bypass&amp;" });
        std::string a = attribute ("id", id), b = attribute ("value", number());
        std::string s = "<PARAM" + (chance (2) ? a + b : b + a);
        if (chance (30))
            s += bad (attribute ("id", "bypass"));
        if (chance (10))
            s += unknown (attribute ("unit", text (true, 10)));
        return s + blanks() + (chance (2) ? "/>" : "></PARAM>");
    }

    /** A name of the longest length the reader takes, or now and then one longer. */
    std::string longName (const std::string& start)
    {
        auto name = start + std::string (stateBlob::maxNameLength - start.size(), 'n');
        return chance (3) ? bad (name + "n") : name;
    }

    /** Elements with the most attributes an element may carry, most of them PARAMs, enough that
        a few of them go beyond the limit on the attributes a state keeps. */
    std::string crowd()
    {
        std::string s;
        for (int e = 1 + random.nextInt (10); --e >= 0;)
        {
            const bool param = ! chance (4);
            s += param ? "<PARAM" + attribute ("id", "range") + attribute ("value", number()) : "<" + longName ("L");
            for (int i = param ? 2 : 0; i < stateBlob::maxAttributesPerElement; ++i)
            {
                const auto a = attribute ("c" + std::to_string (i), text (true, 4));
                s += param ? unknown (a) : a; // another element's attributes are skipped, never kept
            }
            s += "/>";
        }
        return s;
    }

    /** An element a later version might write at the given nesting level (the root's is 1), with
        children; an element open deeper than the reader goes is refused. */
    std::string element (int depth)
    {
        const auto name = pick ({ "LATER", "x", "a:b", "_c.d-e" });
        std::string s = "<" + name + (chance (2) ? attribute ("value", text (true, 8)) : "");
        if (chance (4))
            return s + "/>";
        s += ">";
        if (depth > stateBlob::maxNestingDepth)
            bad ("nesting of " + std::to_string (depth));
        if (depth < stateBlob::maxNestingDepth + 3 && ! chance (4))
            s += element (depth + 1);
        if (chance (3))
            s += misc (true);
        return s + "</" + name + ">";
    }

    /** Blanks, comments, text, or now and then markup the reader refuses. */
    std::string misc (bool insideRoot)
    {
        if (chance (10))
            return bad (pick ({ "<!-- a -- b -->", "<!-- a --->", "<!--", "<?x y?>", "<?x", "<?\xf0",
                                "<?xml-stylesheet x?>", "<!DOCTYPE r>", "<!DOCTYPE r [<!ENTITY a \"&a;&a;\">]>",
                                "<!\xff", "<![CDATA[</a>]]>", "<![CDATA[", "</" }));
        switch (random.nextInt (insideRoot ? 4 : 3))
        {
            case 0: return blanks();
            case 1: return "<!-- " + pick ({ "saved", "<a>", "</a>", "&bogus;", "-", "\xe2\x82\xac" }) + " -->";
            case 2: return "\n";
            default: return text (false, 30);
        }
    }

    /** Deep nesting of one kind, never closed. */
    std::string nesting()
    {
        const auto piece =
            pick ({ "<a>", "<a>/>", "<a><!--</-->", "<a b='</a>'>", "<a><![CDATA[</a>]]>", "<a><?x </a>?>" });
        std::string s;
        for (int i = 1 + random.nextInt (chance (10) ? 100000 : 50); --i >= 0;)
            s += piece;
        return s;
    }
};
} // namespace nolt::mivra::processorTest
