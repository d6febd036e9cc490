// Writes a picture of the plug-in window after it has analysed a named test signal, e.g.
//   mivra_pictures --signal inverted-bass --seconds 6 --scale 1.0 --out docs/inverted-bass.png
// --signal takes several names, comma-separated, to play one after another, each for --seconds.
// --set ID=VALUE (repeatable) sets a parameter's plain value before the window opens, e.g.
//   --set display_mode=1 for the Bars view or --set show_issue_log=1 for the issue log.
#include "processor/PluginProcessor.h"
#include "tools/EditorDriver.h"
#include "tools/TestSignal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>
#include <vector>

namespace
{
struct Options
{
    juce::String signal { "inverted-bass" };
    double seconds = 6.0;
    float scale = 1.0f;
    double sampleRate = 48000.0;
    juce::File output { juce::File::getCurrentWorkingDirectory().getChildFile ("mivra.png") };
    juce::StringPairArray parameters; // ID to plain value, set before the window opens
};

/** Takes "ID=VALUE" into the options; false when the text has no "=" or no ID. */
bool addParameter (const juce::String& text, Options& options)
{
    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    if (id.isEmpty() || ! text.containsChar ('='))
        return false;
    options.parameters.set (id, text.fromFirstOccurrenceOf ("=", false, false).trim());
    return true;
}

/** Sets each requested parameter's plain value, as a host would; false at an unknown ID. */
bool applyParameters (nolt::mivra::MivraProcessor& processor, const Options& options)
{
    for (const auto& id : options.parameters.getAllKeys())
    {
        auto* parameter = processor.apvts.getParameter (id);
        if (parameter == nullptr)
        {
            std::cerr << "unknown parameter \"" << id << "\"\n";
            return false;
        }
        const auto plain = options.parameters[id].getFloatValue();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }
    return true;
}

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (argv[i + 1]);
        if (key == "--signal")
            options.signal = value;
        else if (key == "--seconds")
            options.seconds = value.getDoubleValue();
        else if (key == "--scale")
            options.scale = value.getFloatValue();
        else if (key == "--rate")
            options.sampleRate = value.getDoubleValue();
        else if (key == "--set")
        {
            if (! addParameter (value, options))
                return false;
        }
        else if (key == "--out")
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else
            return false;
    }
    return argc % 2 == 1 && options.seconds >= 0.0 && options.scale > 0.0f && options.sampleRate > 0.0;
}

int run (const Options& options)
{
    // Several signals, comma-separated, play one after another, each for the given seconds.
    std::vector<std::unique_ptr<nolt::mivra::TestSignal>> signals;
    for (const auto& name : juce::StringArray::fromTokens (options.signal, ",", ""))
    {
        signals.push_back (nolt::mivra::TestSignal::create (name.trim(), options.sampleRate));
        if (signals.back() == nullptr)
        {
            std::cerr << "unknown signal \"" << name << "\"; known: " << nolt::mivra::TestSignal::names() << "\n";
            return 2;
        }
    }

    auto processor = std::make_unique<nolt::mivra::MivraProcessor>();
    processor->setRateAndBufferSizeDetails (options.sampleRate, 512);
    processor->prepareToPlay (options.sampleRate, 512);
    if (! applyParameters (*processor, options))
        return 2;

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    for (auto& signal : signals)
        nolt::mivra::editorDriver::play (*processor, *signal, options.seconds, *editor);

    const auto image = nolt::mivra::editorDriver::render (*editor, options.scale);
    editor.reset();

    options.output.getParentDirectory().createDirectory();
    options.output.deleteFile();
    juce::FileOutputStream out (options.output);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        std::cerr << "could not write " << options.output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << options.output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        std::cerr << "usage: mivra_pictures [--signal " << nolt::mivra::TestSignal::names()
                  << "[,...]] [--seconds N] [--scale S] [--rate HZ] [--set ID=VALUE]... [--out FILE.png]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceGui;
    return run (options);
}
