#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nolt::mivra
{

/** The header's links and texts, and which hit area of the canvas a press lands on. */
namespace canvasClickTargets
{
/** The maker's home page, opened by a press on the maker word. */
inline constexpr const char* makerWebsiteUrl = "https://noltaudio.com";

/** The product version shown after a press on the product word: the build's own. */
inline constexpr const char* productVersion = JucePlugin_VersionString;

/** How long the version stays in the header after a press, in milliseconds. */
constexpr int versionDisplayMs = 3000;

/** The place on the canvas a press lands on, first match in this order. */
enum class ClickTarget
{
    none,
    makerWord,
    productWord,
    statusStrip
};

/** Which hit area holds the point; boxes are half-open and an empty box holds nothing. */
ClickTarget clickTargetAt (juce::Point<int> point, juce::Rectangle<int> makerWord, juce::Rectangle<int> productWord,
                           juce::Rectangle<int> statusStrip) noexcept;
} // namespace canvasClickTargets

} // namespace nolt::mivra
