#pragma once

#include <cstddef>

/** Checks on font data before it reaches the platform's typeface creation. */
namespace nolt::fontDataCheck
{
/** True when the bytes start like an sfnt font (TrueType, OpenType or a collection) whose table
    directory lies inside the data. A cheap guard; it does not read the tables themselves. */
bool hasSfntLayout (const void* data, size_t size) noexcept;

/** True when the data can be made into a typeface: it passes hasSfntLayout and, where fonts are
    opened by FreeType, FreeType opens it. Some platforms crash on data they cannot open instead of
    reporting it, so callers ask here first. */
bool canMakeTypeface (const void* data, size_t size) noexcept;
} // namespace nolt::fontDataCheck
