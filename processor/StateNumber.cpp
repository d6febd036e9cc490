#include "processor/StateNumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nolt::mivra::stateBlob
{
namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** mantissa * 10^exponent, for a mantissa of at most 19 digits and a result whose size is known
    to lie near the float range. Powers up to 10^19 are exact in a long double of any width. */
long double scaled (std::uint64_t mantissa, int exponent) noexcept
{
    static constexpr long double powers[] = { 1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                              1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L };
    constexpr int largest = 19;

    auto value = (long double) mantissa;
    for (; exponent > 0; exponent -= std::min (exponent, largest))
        value *= powers[std::min (exponent, largest)];
    for (; exponent < 0; exponent += std::min (-exponent, largest))
        value /= powers[std::min (-exponent, largest)];
    return value;
}
} // namespace

std::optional<float> parseStateNumber (std::string_view text) noexcept
{
    if (text.empty() || text.size() > maxNumberLength)
        return {};

    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++i;

    // The first 19 significant digits, and the power of ten that scales them.
    std::uint64_t mantissa = 0;
    int significant = 0, exponent = 0, digits = 0;

    const auto addDigit = [&] (char c, bool fraction)
    {
        ++digits;
        if (mantissa == 0 && c == '0')
        {
            if (fraction)
                --exponent; // a leading zero only moves the point
        }
        else if (significant < 19)
        {
            mantissa = mantissa * 10 + (std::uint64_t) (c - '0');
            ++significant;
            if (fraction)
                --exponent;
        }
        else if (! fraction)
        {
            ++exponent; // a digit beyond the kept ones, before the point
        }
    };

    for (; i < text.size() && isDigit (text[i]); ++i)
        addDigit (text[i], false);

    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit (text[i]); ++i)
            addDigit (text[i], true);

    if (digits == 0)
        return {};

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;

        int power = 0, powerDigits = 0;
        for (; i < text.size() && isDigit (text[i]); ++i)
        {
            if (++powerDigits > maxExponentDigits)
                return {};
            power = power * 10 + (text[i] - '0');
        }
        if (powerDigits == 0)
            return {};
        exponent += negativeExponent ? -power : power;
    }

    if (i != text.size())
        return {};

    // The number lies between 10^magnitude and 10^(magnitude + 1).
    const int magnitude = significant - 1 + exponent;
    float value = 0.0f;

    if (mantissa != 0 && magnitude > 38)
        return {};

    if (mantissa != 0 && magnitude >= -46)
    {
        // Rounding to float turns everything from halfway between the largest float and 2^128
        // into infinity; just below that, into the largest float.
        const auto v = scaled (mantissa, exponent);
        constexpr auto largest = (long double) std::numeric_limits<float>::max();
        if (v >= 0x1.ffffffp127L)
            return {};
        value = v > largest ? std::numeric_limits<float>::max() : (float) v;
    }

    return negative ? -value : value;
}
} // namespace nolt::mivra::stateBlob
