/*
 * Holds the fixed texts of the mono advice line: nine tables of three variants each.
 * adviceTableFor picks a table from the severity, the spread and the region, and a variant wrapped
 * into 0..2 picks the text within it. The safe and diffuse tables name no frequency. The six
 * one-band tables carry the placeholder, which becomes a truncated number followed by " hz", or "
 * khz" from 1000 Hz up.
 */
#pragma once

#include <array>

namespace nolt::mivra
{

/** The advice line's texts: three variants for each kind of situation. The six one-band tables
    carry a "{freq}" placeholder that the advice builder fills in with the band's frequency. */
struct MonoScoreCopy
{
    /** Three constant texts, chosen by a rotating variant index. */
    using Variants = std::array<const char*, 3>;

    // Shown for severity 0 whatever the region or spread; it holds no placeholder, so the text is
    // used as it stands.
    static constexpr Variants kSafeVariants {
        "mono safe. don't chase a perfect score. 60 to 80 is the healthy range.",
        "mono safe. real mixes live in this range. the bass is what matters.",
        "mono safe. exactly where you want to be.",
    };
    // A diffuse spread with severity 2, which comes from a mono score below 30.
    static constexpr Variants kDiffuseRedVariants {
        "broad phase issues across the spectrum. something at the master bus is misbehaving.",
        "the mix is widely decorrelated. check your mastering chain or bus processing.",
        "widespread phase cancellation. often a mid-side plugin inverted or a stereo expander pushed too hard.",
    };
    // A diffuse spread with severity 1, which comes from a score from 30 up to below 60.
    static constexpr Variants kDiffuseAmberVariants {
        "broad decorrelation across the spectrum. wider than mono-safe but nothing's fully cancelling.",
        "the whole mix is wide but not broken. review your bus processing.",
        "the mix is drifting wide across the board. often too many stereo plugins stacked on the master bus.",
    };
    // The lowest band is below 200 Hz and its severity is 2; the placeholder becomes, for example,
    // "120 hz".
    static constexpr Variants kRedBassVariants {
        "phase cancel around {freq}. your bass will thin out in mono. usually a wide sub.",
        "phase cancel around {freq}. often an out-of-phase kick and bass relationship.",
        "phase cancel around {freq}. often a stereo reverb printed onto the low end.",
    };
    // A bass band graded for review; it is filled in the same way as the red bass texts.
    static constexpr Variants kAmberBassVariants {
        "low correlation around {freq}. bass is drifting wide. often a chorus or width effect.",
        "weak correlation around {freq}. the low end isn't mono-safe. usually a stereo bass plugin.",
        "low correlation around {freq}. bass is wider than ideal. often a stereo plugin on the bass bus.",
    };
    // The mid region, from 200 Hz up to below 2000 Hz, with severity 2; a band at 1000 Hz or above
    // reads "1 khz".
    static constexpr Variants kRedMidVariants {
        "phase cancel around {freq}. the mid-range is fighting itself in mono.",
        "phase cancel around {freq}. often a widened synth, doubled guitar, or chorus.",
        "phase cancel around {freq}. often a mid-side processor or stereo imager pushed too far.",
    };
    // A mid band graded for review; below 1000 Hz the placeholder reads, for example, "500 hz".
    static constexpr Variants kAmberMidVariants {
        "low correlation around {freq}. something in the mids is working wide. often a stereo synth.",
        "weak correlation around {freq}. mids are drifting out of phase. check your stereo effects.",
        "weak correlation around {freq}. mids are spreading. often a stereo imager pushing too hard.",
    };
    // The high region, from 2000 Hz up, with severity 2; a label of 5000 Hz reads "5 khz".
    static constexpr Variants kRedHighVariants {
        "phase cancel around {freq}. usually inaudible in mono. high frequencies localize less anyway.",
        "phase cancel around {freq}. your ear barely notices this in mono. the meter does.",
        "phase cancel around {freq}. often a high-frequency exciter running in full stereo.",
    };
    // A high band graded for review; the ladder tops out at 12000, so the text names at most "12
    // khz".
    static constexpr Variants kAmberHighVariants {
        "low correlation around {freq}. wide high-frequency content is usually fine. cymbals, air, reverb tails.",
        "weak correlation around {freq}. normal for cymbals, reverb tails, and stereo air.",
        "low correlation around {freq}. often a stereo exciter or high-frequency enhancer.",
    };
};

} // namespace nolt::mivra
