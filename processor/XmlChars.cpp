/*
 * Checks UTF-8 text against XML's character rules, writes code points back as UTF-8, and decodes
 * the references that start with '&'. readReference passes '#' forms to readCharacterReference,
 * which adds up digits in either base, checks the sum with isXmlChar and emits it through
 * appendUtf8. Named references are matched against a fixed table of five.
 */
#include "processor/XmlChars.h"

namespace nolt::mivra::xmlChars
{
// Tab, line feed and carriage return are the only controls let through; the gaps between ranges
// drop the surrogates D800–DFFF and FFFE/FFFF.
bool isXmlChar (char32_t c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

bool isValidText (std::string_view text) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    const std::size_t size = text.size();

    for (std::size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];
        int extra = 0;
        char32_t c = 0, lowest = 0;

        // The lead byte's high bits give the length (0xxxxxxx one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four); its low bits start the code point, and lowest is the smallest
        // value that needs that length.
        if (lead < 0x80)
        {
            c = lead;
        }
        else if (lead < 0xc0)
        {
            return false; // a continuation byte without a lead
        }
        else if (lead < 0xe0)
        {
            extra = 1;
            c = lead & 0x1f;
            lowest = 0x80;
        }
        else if (lead < 0xf0)
        {
            extra = 2;
            c = lead & 0x0f;
            lowest = 0x800;
        }
        else if (lead < 0xf8)
        {
            extra = 3;
            c = lead & 0x07;
            lowest = 0x10000;
        }
        else
        {
            return false;
        }

        // A sequence needs extra + 1 bytes from i, so with two bytes left a three-byte lead (extra
        // 2) is refused as cut off.
        if ((std::size_t) extra >= size - i)
            return false;

        for (int k = 1; k <= extra; ++k)
        {
            const unsigned next = bytes[i + (std::size_t) k];
            if ((next & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3f);
        }

        // A value below lowest is an over-long spelling: C0 80 decodes to 0, but lowest is 0x80.
        if (c < lowest || ! isXmlChar (c))
            return false;

        i += (std::size_t) extra + 1;
    }

    return true;
}

void appendUtf8 (char32_t c, std::string& out)
{
    char bytes[4];
    if (c < 0x80)
    {
        out += (char) c;
        return;
    }

    // The lead byte's marker and the number of continuation bytes, each holding six bits.
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    const unsigned lead = extra == 1 ? 0xc0u : extra == 2 ? 0xe0u : 0xf0u;
    // For U+00E9, extra is 1, the lead is 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) =
    // 0xA9.
    bytes[0] = (char) (lead | (c >> (6 * extra)));
    for (int k = 1; k <= extra; ++k)
        bytes[k] = (char) (0x80 | ((c >> (6 * (extra - k))) & 0x3f));
    out.append (bytes, (std::size_t) extra + 1);
}

namespace
{
int digitValue (char c, bool hex) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool readCharacterReference (std::string_view text, std::size_t& pos, std::string& out)
{
    // Only a lowercase 'x' marks hexadecimal; in "&#X41;" the 'X' is not a decimal digit, so the
    // reference fails.
    const bool hex = pos < text.size() && text[pos] == 'x';
    if (hex)
        ++pos;

    // Eight digits at most keep the sum below 2^32, whatever the base.
    constexpr int maxDigits = 8;
    char32_t code = 0;
    int digits = 0;

    for (; pos < text.size() && text[pos] != ';'; ++pos)
    {
        const int d = digitValue (text[pos], hex);
        if (d < 0 || ++digits > maxDigits)
            return false;
        code = code * (hex ? 16u : 10u) + (char32_t) d;
    }

    // No digits, a missing ';' or a code XML forbids, such as "&#0;", each make the read fail.
    if (digits == 0 || pos >= text.size() || ! isXmlChar (code))
        return false;

    ++pos;
    appendUtf8 (code, out);
    return true;
}
} // namespace

bool readReference (std::string_view text, std::size_t& pos, std::string& out)
{
    ++pos; // the '&'

    if (pos < text.size() && text[pos] == '#')
        return readCharacterReference (text, ++pos, out);

    struct Entity
    {
        std::string_view name;
        char value;
    };
    static constexpr Entity entities[] = {
        { "lt;", '<' }, { "gt;", '>' }, { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
    };

    const auto rest = text.substr (pos);
    for (const auto& e : entities)
    {
        // Each name includes its ';', so an unfinished "&lt" does not match.
        if (! rest.empty() && rest[0] == e.name[0] && rest.substr (0, e.name.size()) == e.name)
        {
            pos += e.name.size();
            out += e.value;
            return true;
        }
    }

    // Any other name, such as "&nbsp;", is refused.
    return false;
}
} // namespace nolt::mivra::xmlChars
