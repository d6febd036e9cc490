#include "processor/StateBlobReader.h"

#include "processor/XmlChars.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

namespace nolt::mivra::stateBlob
{
namespace
{
using namespace nolt::mivra::xmlChars;

bool equalsIgnoringCase (std::string_view a, std::string_view b) noexcept
{
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };
    return a.size() == b.size()
           && std::equal (a.begin(), a.end(), b.begin(), [&] (char x, char y) { return lower (x) == lower (y); });
}

/** Whether the attribute is one of the state's own, which a save writes whatever was read: the
    root's scale, and a PARAM child's id and value. */
bool isOwnAttribute (int depth, bool param, std::string_view name) noexcept
{
    return depth == 0 ? name == scaleAttribute : param && (name == idAttribute || name == valueAttribute);
}

/** One pass over the text. Every step either moves forward or fails, and looks at the bytes it
    passes a bounded number of times, so the pass is linear in the text; the only things it keeps
    are the open tags (at most maxNestingDepth) and what it returns. */
class Reader
{
public:
    Reader (std::string_view textToRead, std::string_view rootTagToFind) : text (textToRead), rootTag (rootTagToFind) {}

    std::optional<StateText> read()
    {
        if (text.size() > maxTextBytes || ! isValidText (text))
            return {};

        if (startsWith ("<?xml") && text.size() > 5 && isBlank (text[5]) && ! readDeclaration())
            return {};

        if (! skipBlanksAndComments())
            return {};

        StateText result;
        std::array<std::string_view, maxNestingDepth> open;
        int depth = 0, elements = 0, unknownAttributes = 0;

        do
        {
            if (depth > 0 && ! skipCharacterData())
                return {};

            if (startsWith ("</"))
            {
                pos += 2;
                std::string_view name;
                if (depth == 0 || ! readName (name) || name != open[(size_t) depth - 1])
                    return {};
                skipBlanks();
                if (! skip (">"))
                    return {};
                --depth;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipComment())
                    return {};
            }
            else if (startsWith ("<") && ! startsWith ("<!") && ! startsWith ("<?"))
            {
                ++pos;
                std::string_view name;
                if (! readName (name))
                    return {};
                const bool param = depth == 1 && name == paramTag;
                const bool kept = depth == 0 || param;
                if (! readAttributes (tagAttributes, kept) || ++elements > maxElements)
                    return {};
                // Only the attributes the state keeps become names; a skipped element's never do.
                for (const auto& a : tagAttributes)
                    if (kept && ! isOwnAttribute (depth, param, a.name) && ++unknownAttributes > maxUnknownAttributes)
                        return {};

                const bool empty = skip ("/>");
                if (! empty && ! skip (">"))
                    return {};

                if (depth == 0 && ! equalsIgnoringCase (name, rootTag))
                    return {};
                if (depth == 0)
                    result.root = tagAttributes;
                else if (param)
                    result.params.push_back (tagAttributes);

                if (! empty)
                {
                    if (depth == maxNestingDepth)
                        return {};
                    open[(size_t) depth++] = name;
                }
            }
            else
            {
                return {}; // the end of the text, CDATA, a document type or a processing instruction
            }
        } while (depth > 0);

        if (! skipBlanksAndComments() || pos != text.size())
            return {};

        result.replacedValues = std::move (replacedValues);
        return result;
    }

private:
    std::string_view text;
    std::string_view rootTag;
    std::size_t pos = 0;
    std::deque<std::string> replacedValues;
    std::string scratch;
    Attributes tagAttributes; // of the tag being read; copied out, at their size, when kept

    bool startsWith (std::string_view s) const noexcept { return text.substr (pos, s.size()) == s; }

    bool skip (std::string_view s) noexcept
    {
        if (! startsWith (s))
            return false;
        pos += s.size();
        return true;
    }

    /** Skips blanks; whether there were any. */
    bool skipBlanks() noexcept
    {
        const auto start = pos;
        while (pos < text.size() && isBlank (text[pos]))
            ++pos;
        return pos != start;
    }

    /** A comment at pos: "<!--", text without "--", "-->". */
    bool skipComment() noexcept
    {
        const auto end = text.find ("--", pos + 4);
        if (end == std::string_view::npos || end + 2 >= text.size() || text[end + 2] != '>')
            return false;
        pos = end + 3;
        return true;
    }

    bool skipBlanksAndComments() noexcept
    {
        for (;;)
        {
            skipBlanks();
            if (! startsWith ("<!--"))
                return true;
            if (! skipComment())
                return false;
        }
    }

    bool readName (std::string_view& name) noexcept
    {
        const auto start = pos;
        if (pos >= text.size() || ! isNameStart (text[pos]))
            return false;
        while (pos < text.size() && pos - start <= maxNameLength && isNameChar (text[pos]))
            ++pos;
        name = text.substr (start, pos - start);
        return name.size() <= maxNameLength;
    }

    /** Text between tags, up to the next '<' or the end: no "]]>" in it, and its references
        sound. */
    bool skipCharacterData()
    {
        const auto data = text.substr (0, std::min (text.find ('<', pos), text.size()));
        if (data.find ("]]>", pos) != std::string_view::npos)
            return false;

        while (pos < data.size())
        {
            if (data[pos] != '&')
            {
                pos = std::min (data.find ('&', pos), data.size());
                continue;
            }
            scratch.clear();
            if (! readReference (data, pos, scratch))
                return false;
        }
        return true;
    }

    /** A value in quotes, without '<'. A value with references has them replaced into
        replacedValues when keep says the value is wanted beyond its tag; otherwise they are only
        checked, and the value stays as written. */
    bool readQuotedValue (std::string_view& value, bool keep)
    {
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
            return false;

        const char quote = text[pos++];
        const auto end = text.find (quote, pos);
        if (end == std::string_view::npos)
            return false;

        value = text.substr (pos, end - pos);
        pos = end + 1;
        if (value.find ('<') != std::string_view::npos)
            return false;
        if (value.find ('&') == std::string_view::npos)
            return true;

        auto& replaced = keep ? replacedValues.emplace_back() : scratch;
        replaced.clear();
        replaced.reserve (value.size()); // no reference is shorter than what it stands for
        for (std::size_t at = 0; at < value.size();)
        {
            if (value[at] == '&')
            {
                if (! readReference (value, at, replaced))
                    return false;
            }
            else
            {
                const auto reference = std::min (value.find ('&', at), value.size());
                replaced.append (value.substr (at, reference - at));
                at = reference;
            }
        }
        if (keep)
            value = replaced;
        return true;
    }

    /** Attributes up to the '/', '>' or '?' that ends the tag, each after a blank, each name
        once; keep says whether their values are wanted beyond the tag. */
    bool readAttributes (Attributes& attributes, bool keep)
    {
        attributes.clear();
        for (;;)
        {
            const bool blank = skipBlanks();
            if (pos >= text.size())
                return false;
            if (text[pos] == '/' || text[pos] == '>' || text[pos] == '?')
                return true;

            Attribute a;
            if (! blank || (int) attributes.size() == maxAttributesPerElement || ! readName (a.name))
                return false;
            skipBlanks();
            if (! skip ("="))
                return false;
            skipBlanks();
            if (! readQuotedValue (a.value, keep))
                return false;

            for (const auto& other : attributes)
                if (other.name == a.name)
                    return false;
            attributes.push_back (a);
        }
    }

    /** "<?xml" with version 1.0, then optionally an encoding of UTF-8 and a standalone flag, in
        that order, then "?>". */
    bool readDeclaration()
    {
        pos = 5;
        Attributes attributes;
        if (! readAttributes (attributes, true) || ! skip ("?>") || attributes.empty())
            return false;

        size_t next = 0;
        const auto take = [&] (std::string_view name)
        { return next < attributes.size() && attributes[next].name == name ? &attributes[next++].value : nullptr; };

        const auto* version = take ("version");
        const auto* encoding = take ("encoding");
        const auto* standalone = take ("standalone");

        return version != nullptr && *version == "1.0"
               && (encoding == nullptr || equalsIgnoringCase (*encoding, "UTF-8"))
               && (standalone == nullptr || *standalone == "yes" || *standalone == "no") && next == attributes.size();
    }
};
} // namespace

std::optional<StateText> readStateText (std::string_view text, std::string_view rootTag)
{
    return Reader (text, rootTag).read();
}
} // namespace nolt::mivra::stateBlob
