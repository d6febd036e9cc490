// processBlock with stereo noise at the rates and block sizes hosts use, and the cost per frame
// against a lean frame written directly on FFTW. Prints summary tables after Google Benchmark's
// own.
#include "ReferenceFrame.h"

#include "processor/PluginProcessor.h"

#include <fftw3.h>

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace
{
using nolt::mivra::MivraAnalyzer;
using nolt::mivra::MivraProcessor;

constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int blockSizes[] = { 1, 16, 64, 512 };
constexpr int numNoiseBlocks = 64;

/** Noise blocks to cycle through, so every frame sees new audio. */
std::vector<juce::AudioBuffer<float>> noiseBlocks (int blockSize)
{
    juce::Random random (blockSize);
    std::vector<juce::AudioBuffer<float>> blocks;
    for (int b = 0; b < numNoiseBlocks; ++b)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        blocks.push_back (std::move (buffer));
    }
    return blocks;
}

/** processBlock at a rate and block size; a block size of 0 means one hop, so that every block
    completes a frame. */
void processBlockBench (benchmark::State& state, double sr, int requestedBlockSize)
{
    auto p = std::make_unique<MivraProcessor>();
    const int hop =
        MivraAnalyzer::maxFftSize >> (MivraAnalyzer::maxFftOrder - MivraAnalyzer::fftOrderForSampleRate (sr) + 2);
    const int blockSize = requestedBlockSize > 0 ? requestedBlockSize : hop;
    p->setRateAndBufferSizeDetails (sr, blockSize);
    p->prepareToPlay (sr, blockSize);
    auto blocks = noiseBlocks (blockSize);
    juce::MidiBuffer midi;

    size_t next = 0;
    for (auto _ : state)
    {
        p->processBlock (blocks[next], midi);
        next = (next + 1) % blocks.size();
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sr;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    state.counters["core_pct"] =
        benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize (p->analyzer.overallCorrelation.load());
}

/** One hop of samples and one frame of the lean reference. */
void referenceFrameBench (benchmark::State& state, double sr)
{
    ReferenceFrame frame (sr);
    auto blocks = noiseBlocks (frame.hopSize());
    size_t next = 0;
    for (auto _ : state)
    {
        frame.processHop (blocks[next].getReadPointer (0), blocks[next].getReadPointer (1));
        next = (next + 1) % blocks.size();
    }
    benchmark::DoNotOptimize (frame.overall());
}

/** A processor prepared for blocks of one hop, the lean reference at the same rate, and noise
    blocks of one hop for both. With shared plans FFTW hands both the plan it measured first (so
    they compute the same values); otherwise each measures its own plan on its own arrays, as
    the plug-in does in a process of its own, and neither runs a plan timed on the other's. */
struct FramePair
{
    enum class Plans
    {
        shared,
        eachItsOwn
    };

    FramePair (double sr, Plans plans)
        : reference (forgetPlansIf (plans == Plans::eachItsOwn, sr)), blocks (noiseBlocks (reference.hopSize()))
    {
        forgetPlansIf (plans == Plans::eachItsOwn, sr);
        processor->setRateAndBufferSizeDetails (sr, reference.hopSize());
        processor->prepareToPlay (sr, reference.hopSize());
    }

    /** Makes FFTW forget the plans it measured so far, when asked; returns the rate. */
    static double forgetPlansIf (bool forget, double sr)
    {
        if (forget)
            fftwf_forget_wisdom();
        return sr;
    }

    std::unique_ptr<MivraProcessor> processor = std::make_unique<MivraProcessor>();
    ReferenceFrame reference;
    std::vector<juce::AudioBuffer<float>> blocks;
    juce::MidiBuffer midi;
};

/** Whether the processor publishes exactly the reference's values over a few seconds of noise
    (both plans are FFTW_MEASURE plans of the same size in one process, so FFTW gives both the
    same plan), which shows the reference does the same work. */
bool sameValuesAsReference (double sr)
{
    FramePair pair (sr, FramePair::Plans::shared);
    const auto& a = pair.processor->analyzer;
    const auto& reference = pair.reference;

    bool same = true;
    for (int i = 0; i < 400; ++i)
    {
        auto& block = pair.blocks[(size_t) i % pair.blocks.size()];
        pair.reference.processHop (block.getReadPointer (0), block.getReadPointer (1));
        pair.processor->processBlock (block, pair.midi);

        if (i == 0)
            continue; // the seeding frame publishes nothing
        same = same && a.overallCorrelation == reference.overall() && a.publishedNumBins == reference.numBins();
        for (size_t b = 0; b < ReferenceFrame::numBands; ++b)
            same =
                same && a.bandCorrelation[b] == reference.bands()[b] && a.heldBandCorrelation[b] == reference.held()[b];
        for (int k = 0; k < reference.numBins(); ++k)
            same = same && a.magnitudeSpectrum[(size_t) k] == reference.magnitudes()[(size_t) k];
    }
    return same;
}

/** CPU time of the calling thread in seconds. */
double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1e-9 * (double) t.tv_nsec;
}

/** Our cost per frame (a processBlock of one hop) over the lean reference's, each on the plan
    FFTW measured for it, measured in alternating runs of 32 frames each, so that a busy stretch
    of the machine weighs on both alike. */
void frameRatioBench (benchmark::State& state, double sr)
{
    FramePair pair (sr, FramePair::Plans::eachItsOwn);
    auto& blocks = pair.blocks;

    double ours = 0.0, theirs = 0.0;
    size_t next = 0;
    for (auto _ : state)
    {
        const double t0 = threadSeconds();
        for (int i = 0; i < 32; ++i)
            pair.processor->processBlock (blocks[(next + (size_t) i) % blocks.size()], pair.midi);
        const double t1 = threadSeconds();
        for (int i = 0; i < 32; ++i)
        {
            const auto& b = blocks[(next + (size_t) i) % blocks.size()];
            pair.reference.processHop (b.getReadPointer (0), b.getReadPointer (1));
        }
        const double t2 = threadSeconds();
        ours += t1 - t0;
        theirs += t2 - t1;
        next = (next + 32) % blocks.size();
    }
    state.counters["ratio"] = ours / theirs;
    benchmark::DoNotOptimize (pair.reference.overall());
}

std::string rateName (double sr)
{
    return std::to_string ((int) sr);
}

void registerAll()
{
    for (double sr : rates)
    {
        for (int block : blockSizes)
            benchmark::RegisterBenchmark (("processBlock/" + rateName (sr) + "/" + std::to_string (block)).c_str(),
                                          processBlockBench, sr, block);

        benchmark::RegisterBenchmark (("frameBlock/" + rateName (sr)).c_str(), processBlockBench, sr, 0);
        benchmark::RegisterBenchmark (("frameRatio/" + rateName (sr)).c_str(), frameRatioBench, sr);
        benchmark::RegisterBenchmark (("referenceFrame/" + rateName (sr)).c_str(), referenceFrameBench, sr);
    }
}

/** Keeps the medians (or the single runs) for the summary, and prints as usual. */
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    struct Result
    {
        double cpuNs = 0, realtime = 0, corePct = 0, ratio = 0;
    };
    std::map<std::string, Result> results;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (! median && run.run_type == Run::RT_Aggregate)
                continue;
            Result r;
            r.cpuNs = run.GetAdjustedCPUTime();
            if (auto it = run.counters.find ("realtime_x"); it != run.counters.end())
                r.realtime = it->second.value;
            if (auto it = run.counters.find ("core_pct"); it != run.counters.end())
                r.corePct = it->second.value;
            if (auto it = run.counters.find ("ratio"); it != run.counters.end())
                r.ratio = it->second.value;
            if (median || results.count (run.run_name.str()) == 0)
                results[run.run_name.str()] = r;
        }
    }
};

void printSummary (const SummaryReporter& reporter)
{
    const auto find = [&] (const std::string& name) -> const SummaryReporter::Result*
    {
        auto it = reporter.results.find (name);
        return it == reporter.results.end() ? nullptr : &it->second;
    };

    std::printf (
        "\nprocessBlock, stereo noise, transform on FFTW (out of place, measured plans, linked statically)\n\n");
    std::printf ("| rate (Hz) | block | real-time factor | share of one core | µs per block | ns per sample |\n");
    std::printf ("|---|---|---|---|---|---|\n");
    for (double sr : rates)
        for (int block : blockSizes)
            if (auto* r = find ("processBlock/" + rateName (sr) + "/" + std::to_string (block)))
                std::printf ("| %d | %d | %.0f× | %.4f %% | %.3f | %.1f |\n", (int) sr, block, r->realtime, r->corePct,
                             r->cpuNs / 1000.0, r->cpuNs / block);

    std::printf ("\nCost of one frame (µs): a processBlock of one hop, and the lean reference frame; the ratio\n"
                 "is the median over alternated runs of both\n\n");
    std::printf (
        "| N (rate, Hz) | processBlock of one hop | lean reference frame | ratio (alternated runs) | same values |\n");
    std::printf ("|---|---|---|---|---|\n");
    for (double sr : rates)
    {
        auto* ours = find ("frameBlock/" + rateName (sr));
        auto* ref = find ("referenceFrame/" + rateName (sr));
        auto* ratio = find ("frameRatio/" + rateName (sr));
        if (ours != nullptr && ref != nullptr && ratio != nullptr)
            std::printf ("| %d (%d) | %.2f | %.2f | %.3f | %s |\n", 1 << MivraAnalyzer::fftOrderForSampleRate (sr),
                         (int) sr, ours->cpuNs / 1000.0, ref->cpuNs / 1000.0, ratio->ratio,
                         sameValuesAsReference (sr) ? "bit for bit" : "DIFFERENT");
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceGui;

    // Medians of nine runs of 0.2 s each, interleaved at random so that a busy stretch of the
    // machine does not fall on one benchmark alone; the command line may say otherwise.
    std::vector<char*> args (argv, argv + argc);
    std::vector<std::string> defaults = { "--benchmark_repetitions=9", "--benchmark_min_time=0.2",
                                          "--benchmark_enable_random_interleaving=true",
                                          "--benchmark_report_aggregates_only=true" };
    for (auto& option : defaults)
    {
        const auto name = option.substr (0, option.find ('='));
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given = given || std::string (argv[i]).rfind (name, 0) == 0;
        if (! given)
            args.push_back (option.data());
    }
    int count = (int) args.size();

    benchmark::Initialize (&count, args.data());
    registerAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    printSummary (reporter);
    benchmark::Shutdown();
    return 0;
}
