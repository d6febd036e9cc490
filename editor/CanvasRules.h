#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** Texts, sizes and hit areas of the editor's canvas, as pure functions. */
namespace canvasRules
{
/** The maker's home page, opened by a press on the maker word. */
inline constexpr const char* makerWebsiteUrl = "https://noltaudio.com";

/** The product version shown after a press on the product word: the build's own. */
inline constexpr const char* productVersion = JucePlugin_VersionString;

/** How long the version stays in the header after a press, in milliseconds. */
constexpr int versionDisplayMs = 3000;

/** The score figure: the score truncated toward zero, then "%". */
juce::String scoreText (float monoScore);

/** Width of the score bar's fill in canvas units: 120 x max (0, score / 100). */
float scoreFillWidth (float monoScore) noexcept;

/** The r line: "r ", a "+" for values not below 0, then the value with two decimals. */
juce::String correlationText (float overallCorrelation);

/** The place on the canvas a press lands on, first match in this order. */
enum class ClickTarget
{
    none,
    makerWord,
    productWord,
    statusStrip
};

/** Which hit area holds the point; boxes are half-open and an empty box holds nothing. */
ClickTarget clickTargetAt (juce::Point<int> point, juce::Rectangle<int> makerWord,
                           juce::Rectangle<int> productWord, juce::Rectangle<int> statusStrip) noexcept;
} // namespace canvasRules

} // namespace nolt::mivra
