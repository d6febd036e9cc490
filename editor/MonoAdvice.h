#pragma once

#include "editor/MonoScoreCopy.h"
#include "processor/MivraAnalyzer.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace nolt::mivra
{

/** Number of band values the advice reads: the analyzer's bands. */
constexpr int kAdviceBands = MivraAnalyzer::numBands;

/** Advice key meaning "no advice". */
constexpr uint8_t kNoAdviceKey = 255;

/** One tick's mono situation: how bad, where, which frequency to name, or spread out. */
struct MonoIssue
{
    int severity = 0;     // 0 safe, 1 review (amber), 2 phase cancellation (red)
    int region = 0;       // 0 bass (below 200 Hz), 1 mid (below 2000 Hz), 2 high
    float labelHz = 0.0f; // frequency named in the text; 0 when diffuse
    bool diffuse = false; // spread over the spectrum rather than at one band
};

/** Classifies the slow band correlations (kAdviceBands values) at their centre frequencies;
    the mono score only grades a diffuse problem. */
MonoIssue classifyMonoIssue (const float* slow, const float* hz, float score);

/** True when at least 21 of the kAdviceBands values lie within 0.15 of the lowest. */
bool isDiffuse (const float* slow);

/** 0 bass below 200 Hz, 1 mid below 2000 Hz, 2 high. */
int regionFor (float hz);

/** How bad a band correlation is for its region: 0 safe, 1 review, 2 phase cancellation. */
int severityFor (float value, int region);

/** The frequency the advice names: the ladder step at or below hz, 50 at the bottom. */
float labelFrequency (float hz);

/** Packs region (bits 0-1), severity (bits 2-3) and the diffuse flag (bit 4). */
uint8_t adviceKeyFor (const MonoIssue& issue);

/** The text table for the situation. */
const MonoScoreCopy::Variants& adviceTableFor (const MonoIssue& issue);

/** The text of the given variant (any int, wrapped into 0..2), with the frequency filled in
    for a one-band problem. */
juce::String buildAdviceText (const MonoIssue& issue, int variant);

/** "N khz" from 1000 Hz up, else "N hz", the number truncated toward zero. */
juce::String formatAdviceFrequency (float hz);

/** The dot colour of a severity: green, amber or red. */
juce::Colour severityColour (int severity);

/** Reads the severity back from a dot colour: amber 1, red 2, anything else 0. */
int severityRank (juce::Colour colour);

} // namespace nolt::mivra
