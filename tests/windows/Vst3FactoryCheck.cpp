// Loads a VST3 module the way a Windows host does and checks what its factory tells the host:
// the three module exports, the vendor and the audio-module and controller classes. It also
// creates and initialises the audio module once, so the processor is built on Windows too.
// Cross-built with the same compiler as the module and run under Wine by scripts/check-windows.sh.
// Usage: Vst3FactoryCheck.exe MODULE_FILE
#include <windows.h>

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
// The text the factory has to report, compared byte for byte with strcmp.
constexpr const char* kVendor = "NOLT Audio";
constexpr const char* kName = "NOLT MIVRA";
constexpr const char* kSubCategories = "Fx|Analyzer";
constexpr const char* kVersion = "1.3.0";

// Each expect call adds to these counts, and main's exit status depends on `failures` being zero.
int failures = 0;
int checks = 0;

/** Records one expectation and prints it with the value found. */
void expect (bool ok, const std::string& what, const std::string& found)
{
    ++checks;
    if (! ok)
        ++failures;
    // The found value is printed in parentheses only when it is not empty.
    std::printf ("%s %s%s%s%s\n", ok ? "ok  " : "FAIL", what.c_str(), found.empty() ? "" : " (found ", found.c_str(),
                 found.empty() ? "" : ")");
}

/** Compares a fixed-size C string field of the factory with the expected text. */
void expectText (const char* field, const char* expected, const std::string& what)
{
    // strcmp relies on the factory's fixed-size fields being NUL-terminated.
    expect (std::strcmp (field, expected) == 0, what + " \"" + expected + "\"", std::string ("\"") + field + "\"");
}

// Turns the 16 bytes of a class ID into 32 uppercase hex digits. The unsigned char cast keeps
// bytes above 0x7F as two digits, and b holds two digits plus the NUL.
std::string hexId (const TUID id)
{
    std::string s;
    char b[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf (b, sizeof (b), "%02X", static_cast<unsigned char> (id[i]));
        s += b;
    }
    return s;
}

/** Creates the audio module, initialises it without a host context and asks for its buses. */
void checkAudioModule (IPluginFactory& factory, const TUID cid)
{
    Vst::IComponent* component = nullptr;
    // The instance is requested through its IComponent interface. Its identifier is defined at the
    // end of this file.
    const auto created = factory.createInstance (cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
    expect (created == kResultOk && component != nullptr, "the audio module can be created", "");
    if (component == nullptr)
        return;

    // A null host context means the module initialises with no host services.
    const auto initialised = component->initialize (nullptr);
    expect (initialised == kResultOk, "the audio module initialises", std::to_string (initialised));
    const auto inputs = component->getBusCount (Vst::kAudio, Vst::kInput);
    const auto outputs = component->getBusCount (Vst::kAudio, Vst::kOutput);
    expect (inputs == 1 && outputs == 1, "one audio input bus and one output bus",
            std::to_string (inputs) + " in, " + std::to_string (outputs) + " out");

    Vst::BusInfo bus {};
    // The result is not checked. `bus` starts at zero, so a failed call leaves channelCount at 0
    // and the check fails.
    component->getBusInfo (Vst::kAudio, Vst::kInput, 0, bus);
    expect (bus.channelCount == 2, "the input bus is stereo", std::to_string (bus.channelCount) + " channels");

    // terminate pairs with the initialize above and comes before the last release.
    component->terminate();
    component->release();
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s MODULE_FILE\n", argv[0]);
        return 2;
    }

    HMODULE module = LoadLibraryA (argv[1]);
    expect (module != nullptr, "the module loads", argv[1]);
    if (module == nullptr)
        return 1;

    using InitProc = bool (PLUGIN_API*)();
    using FactoryProc = IPluginFactory*(PLUGIN_API*) ();
    // The FARPROC results are cast through void* to the exported signatures.
    auto initDll = reinterpret_cast<InitProc> (reinterpret_cast<void*> (GetProcAddress (module, "InitDll")));
    auto exitDll = reinterpret_cast<InitProc> (reinterpret_cast<void*> (GetProcAddress (module, "ExitDll")));
    auto getFactory =
        reinterpret_cast<FactoryProc> (reinterpret_cast<void*> (GetProcAddress (module, "GetPluginFactory")));
    expect (initDll != nullptr, "exports InitDll", "");
    expect (exitDll != nullptr, "exports ExitDll", "");
    expect (getFactory != nullptr, "exports GetPluginFactory", "");
    // All three exports are needed for the steps below, so the run stops if any is missing.
    if (initDll == nullptr || exitDll == nullptr || getFactory == nullptr)
        return 1;

    // InitDll has to run before the factory is requested. It is paired with ExitDll after every
    // reference is released.
    expect (initDll(), "InitDll succeeds", "");
    IPluginFactory* factory = getFactory();
    expect (factory != nullptr, "GetPluginFactory returns a factory", "");
    if (factory == nullptr)
        return 1;

    // Zero-initialised, so any field the factory leaves unset prints as empty text.
    PFactoryInfo info {};
    factory->getFactoryInfo (&info);
    expectText (info.vendor, kVendor, "the vendor");
    expect ((info.flags & PFactoryInfo::kUnicode) != 0, "the factory declares unicode", std::to_string (info.flags));
    std::printf ("     url \"%s\", e-mail \"%s\"\n", info.url, info.email);

    IPluginFactory2* factory2 = nullptr;
    // A successful query adds a reference, which is released after the class loop.
    factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));
    expect (factory2 != nullptr, "the factory answers IPluginFactory2", "");

    bool sawAudioModule = false, sawController = false;
    TUID audioModuleId {};
    const int32 count = factory->countClasses();
    // The class count comes from the base factory, but class details need IPluginFactory2, so the
    // loop is skipped without it.
    for (int32 i = 0; factory2 != nullptr && i < count; ++i)
    {
        PClassInfo2 c {};
        factory2->getClassInfo2 (i, &c);
        std::printf ("     class %d: \"%s\" \"%s\" sub-categories \"%s\" version \"%s\" sdk \"%s\" id %s\n",
                     static_cast<int> (i), c.category, c.name, c.subCategories, c.version, c.sdkVersion,
                     hexId (c.cid).c_str());

        const bool isAudioModule = std::strcmp (c.category, kVstAudioEffectClass) == 0;
        const bool isController = std::strcmp (c.category, kVstComponentControllerClass) == 0;
        // Classes of other categories are printed above but not checked.
        if (! isAudioModule && ! isController)
            continue;

        // This builds prefixes such as "the controller class's ", so a message reads "the
        // controller class's name".
        const std::string what = std::string ("the ") + (isAudioModule ? "audio-module" : "controller") + " class's ";
        expectText (c.name, kName, what + "name");
        expectText (c.subCategories, kSubCategories, what + "sub-categories");
        expectText (c.version, kVersion, what + "version");
        expectText (c.vendor, kVendor, what + "vendor");
        // The |= keeps a class that was already seen once a later class of the other kind comes
        // along. If there are several audio-module classes, the last one's ID is kept.
        sawAudioModule |= isAudioModule;
        sawController |= isController;
        if (isAudioModule)
            std::memcpy (audioModuleId, c.cid, sizeof (TUID));
    }
    expect (sawAudioModule, "an audio-module class", "");
    expect (sawController, "a controller class", "");

    if (sawAudioModule)
        checkAudioModule (*factory, audioModuleId);

    // Every interface is released before ExitDll, and the module is unloaded only after that.
    if (factory2 != nullptr)
        factory2->release();
    factory->release();
    expect (exitDll(), "ExitDll succeeds", "");
    FreeLibrary (module);

    std::printf ("%d of %d factory checks passed\n", checks - failures, checks);
    return failures == 0 ? 0 : 1;
}

// The interface IDs the checks ask for.
#include "pluginterfaces/base/coreiids.cpp"
namespace Steinberg
{
namespace Vst
{
// Defines the storage for IComponent's interface ID used by createInstance. The included file
// defines the base interface IDs.
DEF_CLASS_IID (IComponent)
}
} // namespace Steinberg
