/*
 * Paints the issue-log panel into an off-screen image over a black canvas, then checks its pixels.
 * It checks the stored panel and button rectangles, the body and border colours, the header and
 * empty-log text, the page of rows with its stripes and overflow note, and the repeat-count badge.
 * PaintedPanel does the painting and the pixel queries. PanelFixture builds the processor, advice
 * and editor the panel needs, and fills its log through parts().
 */
#include "IssueLogPanelTestAccess.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace nolt::mivra
{

namespace
{

/** Paints a panel over an opaque black canvas and answers questions about the pixels. */
struct PaintedPanel
{
    explicit PaintedPanel (IssueLogPanel& panel)
    {
        // The black fill leaves every untouched pixel exactly opaque black, so comparing with
        // juce::Colours::black tells painted from unpainted pixels.
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        panel.paintIssueLogPanel (g);
    }

    juce::Colour at (int x, int y) const { return image.getPixelAt (x, y); }

    // Takes the largest of the three channels, so a bright pixel of any hue counts: (10, 200, 40)
    // gives 200.
    static int brightness (juce::Colour c) { return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()); }

    /** The brightest channel found in the area. */
    int brightest (juce::Rectangle<int> area) const
    {
        int best = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, brightness (at (x, y)));
        return best;
    }

    /** True when some pixel of the area is clearly green-tinted (accent-coloured ink). */
    bool hasAccentInk (juce::Rectangle<int> area) const
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (at (x, y).getGreen() > at (x, y).getRed() + 40)
                    return true;
        return false;
    }

    juce::Image image { juce::Image::ARGB, 750, 420, true };
};

struct PanelFixture
{
    void fill (int count, int countOfNewest = 1)
    {
        // Times 20 apart keep every append a separate entry, because the log only merges repeats
        // at most nine seconds apart.
        for (int i = 0; i < count; ++i)
            parts (panel).issueLog.append (static_cast<uint8_t> (i % 2), "entry " + juce::String (i), i * 20);

        // Sets the newest entry's repeat count directly, so the badge test needs no merging
        // appends.
        parts (panel).issueLog.entries.back().count = countOfNewest;
    }

    MivraProcessor processor;
    AdviceState advice;
    juce::Component editor;
    IssueLogPanel panel { processor.apvts, advice, editor };
};

// Rows start at y 74 and are 18 pixels apart. The 14-pixel stamp area starts 2 pixels below each
// row top, so row 0 covers y 76..89 and row 1 covers y 94..107.
juce::Rectangle<int> stampArea (int row)
{
    return { 32, 74 + 18 * row + 2, 50, 14 };
}

// The strip where the overflow note is expected, just above the panel's bottom edge at y 280.
const juce::Rectangle<int> overflowArea { 560, 262, 158, 16 };

} // namespace

TEST (IssueLogPanelPaint, StoresTheGeometryItDraws)
{
    PanelFixture f;
    PaintedPanel painted (f.panel);

    // Painting records the rectangles that clicks and hit tests use later, so they are checked
    // after a single paint.
    EXPECT_EQ (parts (f.panel).issuePanelBounds, juce::Rectangle<int> (20, 40, 710, 240));
    EXPECT_EQ (parts (f.panel).closeButtonBounds, juce::Rectangle<int> (698, 42, 20, 22));
    EXPECT_EQ (parts (f.panel).resetButtonBounds, juce::Rectangle<int> (634, 42, 56, 22));

    // Outside the panel nothing is touched; inside, the dark body covers the canvas.
    EXPECT_EQ (painted.at (10, 10), juce::Colours::black);
    // x 18 is two pixels left of the panel's left edge at 20, and y 282 is two pixels below its
    // bottom at 280.
    EXPECT_EQ (painted.at (18, 150), juce::Colours::black);
    EXPECT_EQ (painted.at (400, 282), juce::Colours::black);
    const auto body = painted.at (300, 240);
    // The body is translucent over black, so each channel is its value times the alpha over 255,
    // within 1 for rounding.
    EXPECT_NEAR (body.getRed(), 0x0e * 0xc7 / 255, 1);
    EXPECT_NEAR (body.getBlue(), 0x0c * 0xc7 / 255, 1);

    // The accent border on the left edge, the RESET label in red, the close cross in accent.
    EXPECT_GT (painted.at (20, 150).getGreen(), painted.at (20, 150).getRed() + 20);
    EXPECT_GT (painted.brightest ({ 640, 46, 44, 14 }), 120);
    EXPECT_TRUE (painted.hasAccentInk ({ 705, 49, 6, 8 }));

    // The separator line under the title.
    EXPECT_GT (painted.at (400, 68).getRed(), body.getRed() + 20);
}

TEST (IssueLogPanelPaint, EmptyLogShowsItsTextAndHeader)
{
    PanelFixture f;
    PaintedPanel painted (f.panel);

    EXPECT_GT (painted.brightest ({ 250, 163, 250, 20 }), 60) << "empty-log text";
    EXPECT_GT (painted.brightest ({ 400, 44, 226, 18 }), 60) << "header";
    EXPECT_TRUE (painted.hasAccentInk ({ 32, 44, 90, 18 })) << "title";
    // With an empty log, the first row's stamp area holds no accent ink.
    EXPECT_FALSE (painted.hasAccentInk (stampArea (0))) << "no rows";
}

TEST (IssueLogPanelPaint, PagesOfFifteenEntries)
{
    struct Case
    {
        int scroll, rows;
        bool note;
    };

    // With 15 entries a page shows 11 rows. From scroll 0, entries remain below the page, so the
    // note shows. From scroll 4, exactly 11 entries remain (4..14), so there is no note. From
    // scroll 14, one row is left.
    const Case cases[] = { { 0, 11, true }, { 4, 11, false }, { 14, 1, false } };

    for (const auto& c : cases)
    {
        PanelFixture f;
        f.fill (15);
        parts (f.panel).issueLogScroll = c.scroll;
        PaintedPanel painted (f.panel);

        for (int row = 0; row < 11; ++row)
            EXPECT_EQ (painted.hasAccentInk (stampArea (row)), row < c.rows) << "scroll " << c.scroll << " row " << row;

        // Stripes behind every other row, starting with the top one; the body between.
        const auto plain = painted.at (300, 240);
        for (int row = 0; row < c.rows; ++row)
        {
            // Samples x 30, left of the stamp text, at the vertical middle of each row.
            const auto stripe = painted.at (30, 74 + 18 * row + 9);
            if (row % 2 == 0)
                EXPECT_GT (stripe.getRed(), plain.getRed() + 8) << "scroll " << c.scroll << " row " << row;
            else
                EXPECT_NEAR (stripe.getRed(), plain.getRed(), 1) << "scroll " << c.scroll << " row " << row;
        }

        EXPECT_EQ (painted.brightest (overflowArea) > 60, c.note) << "scroll " << c.scroll;
    }
}

TEST (IssueLogPanelPaint, CountBadgeOnlyFromTwo)
{
    // The right end of the top row, where a count badge is expected only when the count is 2 or
    // more.
    const juce::Rectangle<int> badge { 689, 77, 26, 10 };

    PanelFixture single;
    single.fill (2, 1);
    EXPECT_FALSE (PaintedPanel (single.panel).hasAccentInk (badge));

    PanelFixture repeated;
    repeated.fill (2, 2);
    EXPECT_TRUE (PaintedPanel (repeated.panel).hasAccentInk (badge));
}

} // namespace nolt::mivra
