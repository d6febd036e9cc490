#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace nolt::mivra
{

using namespace processorTest;

// The audio thread processes while another thread reads the snapshot the way the editor's timer
// does and moves parameters the way a host does. Run under ThreadSanitizer this proves the
// sharing well defined; here it also checks every value read is in range.
TEST (CrossThread, EditorReadsWhileAudioRuns)
{
    MivraProcessor p;
    prepare (p, 48000.0, 256);
    std::atomic<bool> done { false };

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (1);
            for (int block = 0; block < 3000; ++block)
            {
                for (int i = 0; i < 256; ++i)
                {
                    const float x = random.nextFloat() - 0.5f;
                    buffer.setSample (0, i, x);
                    buffer.setSample (1, i, block % 400 < 200 ? x : -x);
                }
                p.processBlock (buffer, midi);
            }
            done = true;
        });

    long reads = 0;
    bool inRange = true;
    int tick = 0;
    while (! done)
    {
        const auto& a = p.analyzer;
        const int bins = a.publishedNumBins;
        inRange = inRange && bins >= 0 && bins <= MivraAnalyzer::maxNumBins && a.fftSize >= 2048;
        for (int b = 0; b < MivraAnalyzer::numBands; ++b)
        {
            const float v = a.bandCorrelation[(size_t) b], h = a.heldBandCorrelation[(size_t) b];
            inRange =
                inRange && v >= -1.0f && v <= 1.0f && h >= -1.0f && h <= 1.0f && a.bandCentreHz[(size_t) b] > 0.0f;
        }
        for (int k = 0; k < bins; ++k)
            inRange = inRange && a.magnitudeSpectrum[(size_t) k] >= 0.0f;
        const float overall = a.overallCorrelation, cpu = p.cpuLoadPercent, scale = p.uiScaleFactor;
        inRange = inRange && overall >= -1.0f && overall <= 1.0f && cpu >= 0.0f && scale > 0.0f;

        if (++tick % 50 == 0)
        {
            setRaw (p, "smooth", (float) (50 + tick % 1900));
            setRaw (p, "hold", (float) (tick % 31));
            setRaw (p, "mono", (float) (tick / 50 % 2));
        }
        ++reads;
        std::this_thread::yield();
    }
    audio.join();

    EXPECT_TRUE (inRange);
    EXPECT_GT (reads, 0);
}

// Hosts prepare several instances at once on different threads; FFTW's planner is not
// thread-safe, so the engines plan one at a time. Each instance must then analyse exactly as one
// prepared alone does (FFTW hands out the same plan for a size within a process).
TEST (CrossThread, InstancesPrepareAtOnce)
{
    const double rates[] = { 44100.0, 96000.0, 192000.0, 48000.0, 88200.0, 176400.0 };
    const auto left = noise (20000, 50), right = noise (20000, 51);

    std::vector<std::unique_ptr<MivraProcessor>> processors;
    for (size_t i = 0; i < std::size (rates); ++i)
        processors.push_back (std::make_unique<MivraProcessor>());

    std::vector<std::thread> threads;
    for (size_t i = 0; i < processors.size(); ++i)
        threads.emplace_back (
            [&, i]
            {
                for (int round = 0; round < 3; ++round)
                    prepare (*processors[i], rates[i]);
                processInBlocks (*processors[i], left, right, 256);
            });
    for (auto& t : threads)
        t.join();

    for (size_t i = 0; i < processors.size(); ++i)
    {
        MivraProcessor alone;
        prepare (alone, rates[i]);
        processInBlocks (alone, left, right, 256);
        EXPECT_EQ (bandValues (*processors[i]), bandValues (alone)) << rates[i];
        EXPECT_EQ (processors[i]->analyzer.overallCorrelation.load(), alone.analyzer.overallCorrelation.load())
            << rates[i];
    }
}

} // namespace nolt::mivra
