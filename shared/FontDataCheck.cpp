/*
 * Checks font bytes before they reach typeface creation. hasSfntLayout reads the big-endian sfnt
 * header. A collection ('ttcf') passes if it reports a nonzero font count. A single font passes if
 * its version tag is known and every table record's offset plus length stays inside the buffer.
 * canMakeTypeface runs that layout check first. On Linux and BSD it then has FreeType open the
 * first face from memory, using a library instance made and freed within the call.
 */
#include "shared/FontDataCheck.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include <cstdint>

namespace nolt::fontDataCheck
{
namespace
{
uint32_t readBig32 (const unsigned char* p) noexcept
{
    // Big-endian read of four bytes; the caller must ensure p has at least four readable bytes.
    return (uint32_t (p[0]) << 24) | (uint32_t (p[1]) << 16) | (uint32_t (p[2]) << 8) | uint32_t (p[3]);
}

uint16_t readBig16 (const unsigned char* p) noexcept
{
    return uint16_t ((p[0] << 8) | p[1]);
}

constexpr uint32_t tag (char a, char b, char c, char d) noexcept
{
    // Packs the characters first-to-high-byte, the same order readBig32 produces, so
    // tag('O','T','T','O') equals readBig32 of the bytes "OTTO"; the uint8_t cast keeps high-bit
    // chars from sign-extending.
    return (uint32_t (uint8_t (a)) << 24) | (uint32_t (uint8_t (b)) << 16) | (uint32_t (uint8_t (c)) << 8)
           | uint32_t (uint8_t (d));
}

#if JUCE_LINUX || JUCE_BSD
bool freeTypeOpens (const void* data, size_t size) noexcept
{
    FT_Library library = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return false;

    FT_Face face = nullptr;
    // Face index 0 is the first face, so a collection counts as opened when its first font opens.
    const bool opened = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;

    if (opened)
        FT_Done_Face (face);

    // The face is released before its library.
    FT_Done_FreeType (library);
    return opened;
}
#endif
} // namespace

bool hasSfntLayout (const void* data, size_t size) noexcept
{
    // Twelve bytes is the sfnt offset table: version, table count and three search fields.
    if (data == nullptr || size < 12)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (data);
    const auto version = readBig32 (bytes);

    if (version == tag ('t', 't', 'c', 'f'))
        return size >= 16 && readBig32 (bytes + 8) > 0;

    if (version != 0x00010000u && version != tag ('t', 'r', 'u', 'e') && version != tag ('O', 'T', 'T', 'O'))
        return false;

    const size_t numTables = readBig16 (bytes + 4);

    // Each table record is 16 bytes after the 12-byte header, so 10 tables need 172 bytes.
    if (numTables == 0 || 12 + numTables * 16 > size)
        return false;

    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + 12 + i * 16;
        // Held in 64 bits so offset plus length cannot wrap: 0xFFFFFFFF plus 1 still exceeds any
        // size.
        const uint64_t offset = readBig32 (record + 8);
        const uint64_t length = readBig32 (record + 12);

        if (offset + length > size)
            return false;
    }

    return true;
}

bool canMakeTypeface (const void* data, size_t size) noexcept
{
    // The cheap structural check runs first, so FreeType only sees data with a plausible table
    // directory.
    if (! hasSfntLayout (data, size))
        return false;

#if JUCE_LINUX || JUCE_BSD
    return freeTypeOpens (data, size);
#else
    return true;
#endif
}
} // namespace nolt::fontDataCheck
