#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nolt::mivra::stateBlob
{
/** Longest number text read; JUCE writes a double in at most 24 characters. */
constexpr std::size_t maxNumberLength = 40;

/** Most exponent digits read; a float needs two. */
constexpr int maxExponentDigits = 4;

/** The float a plain decimal number stands for: an optional sign, digits with an optional
    fraction (at least one digit in all), an optional exponent ('e' or 'E', optional sign, one to
    maxExponentDigits digits), nothing else and at most maxNumberLength characters. Nothing for any
    other text, and for a number beyond the float range; a number too small for a float reads as
    zero. Independent of the locale. */
std::optional<float> parseStateNumber (std::string_view text) noexcept;
} // namespace nolt::mivra::stateBlob
