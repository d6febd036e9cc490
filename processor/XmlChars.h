#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/** The character-level rules of XML text, for reading the state blob: UTF-8, names and
    references. Pure functions over bytes; nothing here allocates beyond the output string. */
namespace nolt::mivra::xmlChars
{
/** Whether the code point is a character XML allows anywhere in a document. */
bool isXmlChar (char32_t c) noexcept;

/** Whether every byte sequence of the text is the shortest UTF-8 spelling of a character XML
    allows: no over-long forms, surrogates, values above U+10FFFF, cut-off sequences or control
    characters other than tab, line feed and carriage return. */
bool isValidText (std::string_view text) noexcept;

/** Appends the UTF-8 spelling of the code point, which must satisfy isXmlChar. */
void appendUtf8 (char32_t c, std::string& out);

/** XML's blanks: space, tab, line feed, carriage return. */
constexpr bool isBlank (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** Whether the byte may start a name. Names are ASCII only: letters, '_' and ':'. */
constexpr bool isNameStart (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

/** Whether the byte may continue a name: a name start, a digit, '.' or '-'. */
constexpr bool isNameChar (char c) noexcept
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

/** Reads the reference that starts with the '&' at text[pos] and appends the character it
    stands for: one of the five predefined entities or a decimal or hexadecimal character
    reference to a character XML allows, with at most eight digits. On success pos moves past the
    ';'; on failure (any other or unfinished reference) the result is false and pos is undefined. */
bool readReference (std::string_view text, std::size_t& pos, std::string& out);
} // namespace nolt::mivra::xmlChars
