/*
 * Tests the look-and-feel's colour scheme, embedded typeface and grain background through its
 * public calls, and reads the private grain cache through the test-access struct. The colour tests
 * compare every reported colour with one table, and the accent test builds its expectation from
 * that same table. The typeface tests hand damaged copies of the embedded font bytes to the
 * constructor and to the layout check, and expect a null typeface with a default sans-serif
 * fallback. The grain tests paint into images, then replay the random generator from the size seed
 * to check each texture pixel.
 */
#include "shared/FontDataCheck.h"
#include "shared/NoltFonts.h"

#include "KitTestSupport.h"
#include "NoltLookAndFeelTestAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace nolt
{

namespace
{
// One expected colour: the id passed to findColour, a label printed when the check fails, and the
// packed ARGB value the colour must equal.
struct SchemeEntry
{
    int id;
    const char* name;
    juce::uint32 argb;
};

// The colour scheme as a freshly built look-and-feel must report it.
const std::vector<SchemeEntry> freshScheme {
    { juce::ResizableWindow::backgroundColourId, "window background", 0xff0e0d0c },
    { juce::Label::textColourId, "label text", 0xffe2dfdd },
    { juce::Label::backgroundColourId, "label background", 0x00000000 },
    { juce::Label::outlineColourId, "label outline", 0x00000000 },
    { juce::Slider::thumbColourId, "slider thumb", 0xff00d4ff },
    { juce::Slider::rotarySliderFillColourId, "rotary fill", 0xff00d4ff },
    { juce::Slider::rotarySliderOutlineColourId, "rotary outline", 0xff2b2a28 },
    { juce::Slider::textBoxTextColourId, "slider text", 0xffe2dfdd },
    { juce::Slider::textBoxBackgroundColourId, "slider text background", 0x00000000 },
    { juce::Slider::textBoxOutlineColourId, "slider text outline", 0x00000000 },
    { juce::Slider::textBoxHighlightColourId, "slider text highlight", 0x4c00d4ff },
    { juce::TextButton::buttonColourId, "button", 0xff2b2a28 },
    { juce::TextButton::buttonOnColourId, "button on", 0xff00d4ff },
    { juce::TextButton::textColourOffId, "button text off", 0xff847f7c },
    { juce::TextButton::textColourOnId, "button text on", 0xff0e0d0c },
    { juce::ComboBox::backgroundColourId, "combo background", 0xff1b1a19 },
    { juce::ComboBox::textColourId, "combo text", 0xffe2dfdd },
    { juce::ComboBox::outlineColourId, "combo outline", 0xff2b2a28 },
    { juce::ComboBox::arrowColourId, "combo arrow", 0xff847f7c },
    { juce::PopupMenu::backgroundColourId, "menu background", 0xff1b1a19 },
    { juce::PopupMenu::textColourId, "menu text", 0xffe2dfdd },
    { juce::PopupMenu::highlightedBackgroundColourId, "menu highlight", 0x3300d4ff },
    { juce::PopupMenu::highlightedTextColourId, "menu highlighted text", 0xffe2dfdd },
    { juce::TextEditor::backgroundColourId, "editor background", 0x00000000 },
    { juce::TextEditor::textColourId, "editor text", 0xffe2dfdd },
    { juce::TextEditor::outlineColourId, "editor outline", 0x00000000 },
    { juce::TextEditor::highlightColourId, "editor highlight", 0x4c00d4ff },
};

// Checks every entry instead of stopping at the first mismatch, so one failing run names all the
// wrong colours.
void expectScheme (const juce::LookAndFeel& lf, const std::vector<SchemeEntry>& scheme)
{
    for (const auto& entry : scheme)
        EXPECT_EQ (lf.findColour (entry.id).getARGB(), entry.argb) << entry.name;
}

// Copies the embedded font bytes into a new block, so each test can damage its own copy without
// touching the shared data.
juce::MemoryBlock embeddedFont()
{
    return { NoltFonts::CabinetGroteskData, (size_t) NoltFonts::CabinetGroteskDataSize };
}
} // namespace

TEST (NoltLookAndFeelColours, FreshSchemeHasAllTwentySevenEntries)
{
    NoltLookAndFeel lf;
    // Guards the table itself, so a dropped row fails here instead of quietly shrinking what
    // expectScheme checks.
    ASSERT_EQ (freshScheme.size(), 27u);
    expectScheme (lf, freshScheme);
    // The accent starts as the opaque value shared by the thumb, the rotary fill and the button-on
    // entries.
    EXPECT_EQ (lf.getAccentColour().getARGB(), 0xff00d4ffu);
}

TEST (NoltLookAndFeelColours, AccentChangesOnlyTheSolidUses)
{
    NoltLookAndFeel lf;
    lf.setAccentColour (juce::Colour (0xff66dfba));

    // Swaps only entries equal to the opaque accent 0xff00d4ff; the translucent tints 0x4c00d4ff
    // and 0x3300d4ff keep their old values, so the look-and-feel must leave them unchanged.
    auto expected = freshScheme;
    for (auto& entry : expected)
        if (entry.argb == 0xff00d4ff)
            entry.argb = 0xff66dfba;

    expectScheme (lf, expected);
    EXPECT_EQ (lf.getAccentColour().getARGB(), 0xff66dfbau);
}

TEST (NoltLookAndFeelTypeface, EmbeddedFontBecomesTheDefaultSansSerif)
{
    // The embedded data must be longer than the 12-byte slice that the header-only case below
    // expects to be rejected.
    ASSERT_GT (NoltFonts::CabinetGroteskDataSize, 12);
    NoltLookAndFeel lf;
    ASSERT_NE (lf.getEmbeddedTypeface(), nullptr);
    EXPECT_EQ (lf.getEmbeddedTypeface()->getName(), "Manrope");

    // A plain 12-point font must resolve to the very typeface object the look-and-feel holds,
    // which is why raw pointers are compared.
    const auto viaLookAndFeel = lf.getTypefaceForFont (juce::Font (FontOptions (12.0f)));
    EXPECT_EQ (viaLookAndFeel.get(), lf.getEmbeddedTypeface().get());

    const auto font = lf.makeFont (20.0f);
    EXPECT_EQ (font.getTypefaceName(), "Manrope");
    EXPECT_FLOAT_EQ (font.getHeight(), 20.0f);
}

TEST (NoltLookAndFeelTypeface, UnusableFontDataLeavesTypefaceNullAndEverythingElseWorking)
{
    const auto font = embeddedFont();
    // The first 4096 bytes keep a valid start but cut off the rest of the font.
    juce::MemoryBlock truncated (font.getData(), 4096);
    juce::MemoryBlock garbage (5000, true);
    // Fills the 5000 bytes with a repeatable pattern, i * 37 + 11 cast to char (11, 48, 85, ...),
    // so this case is the same on every run.
    for (size_t i = 0; i < garbage.getSize(); ++i)
        garbage[i] = (char) (i * 37 + 11);
    juce::MemoryBlock headerOnly (font.getData(), 12);
    juce::MemoryBlock brokenTables (font.getData(), font.getSize());
    // Scramble everything after the table directory: FreeType can't read the head table any more.
    for (size_t i = 400; i < brokenTables.getSize(); ++i)
        brokenTables[i] = (char) 0xff;

    struct Case
    {
        const char* name;
        const void* data;
        size_t size;
    };
    // Covers a null pointer, a real pointer with zero size, and four damaged byte runs; each must
    // be refused before a typeface is made.
    const Case cases[] = {
        { "no data", nullptr, 0 },
        { "empty", font.getData(), 0 },
        { "garbage", garbage.getData(), garbage.getSize() },
        { "truncated", truncated.getData(), truncated.getSize() },
        { "header only", headerOnly.getData(), headerOnly.getSize() },
        { "broken tables", brokenTables.getData(), brokenTables.getSize() },
    };

    for (const auto& c : cases)
    {
        // A new look-and-feel for each case, so no typeface carries over from an earlier case.
        NoltLookAndFeel lf (c.data, c.size);
        EXPECT_EQ (lf.getEmbeddedTypeface(), nullptr) << c.name;
        // Bad font data must leave the colour scheme untouched.
        expectScheme (lf, freshScheme);

        // Without an embedded typeface, makeFont must still use the requested height and fall back
        // to the default sans-serif, not bold.
        const auto fallback = lf.makeFont (12.0f);
        EXPECT_FLOAT_EQ (fallback.getHeight(), 12.0f) << c.name;
        EXPECT_EQ (fallback.getTypefaceName(), juce::Font::getDefaultSansSerifFontName()) << c.name;
        EXPECT_FALSE (fallback.isBold()) << c.name;

        const auto resolved = lf.getTypefaceForFont (fallback);
        ASSERT_NE (resolved, nullptr) << c.name;
        EXPECT_NE (resolved->getName(), "Manrope") << c.name;
    }
}

TEST (NoltLookAndFeelTypeface, FontDataLayoutCheck)
{
    const auto font = embeddedFont();
    // Returns a copy of the font whose first four bytes hold the given 32-bit version, most
    // significant byte first.
    auto withVersion = [&font] (juce::uint32 version)
    {
        juce::MemoryBlock copy (font);
        auto* bytes = static_cast<unsigned char*> (copy.getData());
        bytes[0] = (unsigned char) (version >> 24);
        bytes[1] = (unsigned char) (version >> 16);
        bytes[2] = (unsigned char) (version >> 8);
        bytes[3] = (unsigned char) version;
        return copy;
    };
    // Writes a 16-bit table count into bytes 4 and 5, high byte first; 60000 becomes 0xea then
    // 0x60.
    auto withTableCount = [&font] (int count)
    {
        juce::MemoryBlock copy (font);
        auto* bytes = static_cast<unsigned char*> (copy.getData());
        bytes[4] = (unsigned char) (count >> 8);
        bytes[5] = (unsigned char) count;
        return copy;
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
        bool expected;
    };
    // Only the font's own version and the second case's value are accepted; 11 bytes is one short
    // of the 12-byte header.
    const Case cases[] = {
        { "the embedded font", font, true },
        { "OpenType tag", withVersion (0x4f54544f), true },
        { "unknown version", withVersion (0x12345678), false },
        { "no tables", withTableCount (0), false },
        { "directory beyond the data", withTableCount (60000), false },
        { "cut inside the tables", juce::MemoryBlock (font.getData(), font.getSize() / 2), false },
        { "shorter than a header", juce::MemoryBlock (font.getData(), 11), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fontDataCheck::hasSfntLayout (c.data.getData(), c.data.getSize()), c.expected) << c.name;

    // A null pointer with a non-zero size must be rejected.
    EXPECT_FALSE (fontDataCheck::hasSfntLayout (nullptr, 100));
    EXPECT_TRUE (fontDataCheck::canMakeTypeface (font.getData(), font.getSize()));
}

TEST (NoltLookAndFeelGrain, SameSizePaintsIdenticalPixelsFromOneTexture)
{
    NoltLookAndFeel lf;
    const juce::Rectangle<int> area (0, 0, 750, 420);
    const auto first = kitTest::paintImage (750, 420, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, area); });
    // Keeps the texture's pixel-data pointer after the first paint; the second paint at the same
    // size must reuse that buffer instead of rebuilding it.
    const auto* texture = NoltLookAndFeelTestAccess::noiseImage (lf).getPixelData();
    const auto second = kitTest::paintImage (750, 420, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, area); });

    EXPECT_EQ (NoltLookAndFeelTestAccess::noiseImage (lf).getPixelData(), texture);
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 750; ++x)
            ASSERT_EQ (first.getPixelAt (x, y).getARGB(), second.getPixelAt (x, y).getARGB()) << x << ", " << y;

    // A second look-and-feel makes the same pattern for the same size.
    NoltLookAndFeel other;
    const auto third = kitTest::paintImage (750, 420, [&] (juce::Graphics& g) { other.drawNoiseBackground (g, area); });
    // Checks every seventh row to keep the run short; the first pair of paints was already
    // compared row by row above.
    for (int y = 0; y < 420; y += 7)
        for (int x = 0; x < 750; ++x)
            ASSERT_EQ (first.getPixelAt (x, y).getARGB(), third.getPixelAt (x, y).getARGB()) << x << ", " << y;
}

TEST (NoltLookAndFeelGrain, ResizeRebuildsWithTheSizeSeed)
{
    NoltLookAndFeel lf;
    kitTest::paintImage (750, 420, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, { 0, 0, 750, 420 }); });
    // One pixel wider is a new size, so the cache must be rebuilt at 751 by 420.
    kitTest::paintImage (751, 420, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, { 0, 0, 751, 420 }); });

    EXPECT_EQ (NoltLookAndFeelTestAccess::noiseSize (lf).x, 751);
    EXPECT_EQ (NoltLookAndFeelTestAccess::noiseSize (lf).y, 420);
    ASSERT_EQ (NoltLookAndFeelTestAccess::noiseImage (lf).getWidth(), 751);
    ASSERT_EQ (NoltLookAndFeelTestAccess::noiseImage (lf).getHeight(), 420);
    // The seed mixes width and height, so either one changes it: 751 * 7919 + 420 * 104729 =
    // 5947169 + 43986180 = 49933349, which fits in an int.
    EXPECT_EQ (NoltLookAndFeel::grainSeed (751, 420), 751 * 7919 + 420 * 104729);

    // Replay the generator: one draw for a clear pixel, three for a speck.
    juce::Random random (751 * 7919 + 420 * 104729);
    int specks = 0;
    for (int y = 0; y < 420; ++y)
    {
        for (int x = 0; x < 751; ++x)
        {
            const auto pixel = NoltLookAndFeelTestAccess::noiseImage (lf).getPixelAt (x, y);
            // A draw of 0.03 or more means a clear pixel; below that, two more draws give grey in
            // 0..19 and then alpha in 8..19, in that order.
            if (random.nextFloat() >= 0.03f)
            {
                ASSERT_EQ (pixel.getAlpha(), 0) << x << ", " << y;
                continue;
            }
            const int grey = random.nextInt (20);
            const int alpha = random.nextInt (12) + 8;
            ASSERT_EQ ((int) pixel.getAlpha(), alpha) << x << ", " << y;
            // JUCE stores ARGB images premultiplied, so low alpha loses colour precision; the
            // tolerance is 1 + 255 / 8 = 32 at alpha 8 and 14 at alpha 19.
            ASSERT_NEAR ((int) pixel.getRed(), grey, 1 + 255 / alpha) << x << ", " << y;
            ++specks;
        }
    }
    // 3% of 751 * 420 = 315420 pixels is about 9463 specks; the 0.003 band allows about 946 either
    // way.
    EXPECT_NEAR (specks / (751.0 * 420.0), 0.03, 0.003);
}

TEST (NoltLookAndFeelGrain, EmptyAreaOnlyFillsAndTextureSitsAtTheArea)
{
    NoltLookAndFeel lf;
    const auto bg = NoltPalette::kBg.getARGB();

    // An empty area still fills the whole 40 by 30 context with the background colour, and no
    // texture is built.
    const auto empty = kitTest::paintImage (40, 30, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, {}); });
    EXPECT_FALSE (NoltLookAndFeelTestAccess::noiseImage (lf).isValid());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (empty.getPixelAt (x, y).getARGB(), bg);

    // Outside the area only the fill shows, over the whole context.
    const auto placed = kitTest::paintImage (200, 200,
                                             [&] (juce::Graphics& g) {
                                                 // The area covers x 50..149 and y 60..139, the same
                                                 // half-open bounds as the inside test below.
                                                 lf.drawNoiseBackground (g, { 50, 60, 100, 80 });
                                             });
    int specksInside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const bool inside = x >= 50 && x < 150 && y >= 60 && y < 140;
            const auto argb = placed.getPixelAt (x, y).getARGB();
            if (! inside)
                ASSERT_EQ (argb, bg) << x << ", " << y;
            else if (argb != bg)
                ++specksInside;
        }
    // Specks inside together with a plain outside show that the texture is drawn exactly at the
    // area's offset.
    EXPECT_GT (specksInside, 0);

    // Shrinking to nothing drops the texture.
    kitTest::paintImage (40, 30, [&] (juce::Graphics& g) { lf.drawNoiseBackground (g, { 0, 0, 0, 0 }); });
    EXPECT_FALSE (NoltLookAndFeelTestAccess::noiseImage (lf).isValid());
}

} // namespace nolt
