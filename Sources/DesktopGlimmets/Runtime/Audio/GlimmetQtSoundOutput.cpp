#include "GlimmetQtSoundOutput.h"

#include "Foundation/Log.h"
#include "GlimmetQtSoundModule.h"

#include <dlfcn.h>

#include <string>
#include <system_error>
#include <vector>

// The install rules put the sound module in <libdir>/desktopglimmets and the program in <bindir>; the build
// passes the one relative to the other.
#ifndef GLIMMETS_INSTALLED_MODULES_FROM_BINARY
#define GLIMMETS_INSTALLED_MODULES_FROM_BINARY "../lib/desktopglimmets"
#endif

namespace glimmets {

namespace fs = std::filesystem;

namespace {

// Where the module may lie: beside the program (the build folder), one folder up (the build's test and
// benchmark programs), and where the install rules put it.
std::vector<fs::path> moduleFolders() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path folder = program.parent_path();
    return {folder, folder.parent_path(), (folder / GLIMMETS_INSTALLED_MODULES_FROM_BINARY).lexically_normal()};
}

// The module's maker, loaded once and never unloaded; none when no folder has a module that loads.
GlimmetQtSoundModuleMake loadModule() {
    std::string failures;
    for (const fs::path& folder : moduleFolders()) {
        const fs::path file = folder / glimmetsQtSoundModuleFile;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failures += std::string(failures.empty() ? "" : "; ") + dlerror();
            continue;
        }
        if (auto make = reinterpret_cast<GlimmetQtSoundModuleMake>(dlsym(handle, glimmetsQtSoundModuleMakeSymbol))) {
            return make;
        }
        failures += (failures.empty() ? "" : "; ") + file.string() + " makes no sounds";
    }
    logLine("GlimmetSoundPlayer", "the sound module " + std::string(glimmetsQtSoundModuleFile) +
                                      (failures.empty() ? " was not found" : " could not be loaded: " + failures) +
                                      "; sound cues stay silent");
    return nullptr;
}

}  // namespace

std::unique_ptr<GlimmetSound> GlimmetQtSoundOutput::makeSound(const fs::path& file) {
    static const GlimmetQtSoundModuleMake make = loadModule();
    if (!make) return nullptr;
    bool noDevice = false;
    std::unique_ptr<GlimmetSound> sound(make(file.c_str(), &noDevice));
    if (noDevice && !reportedNoDevice_) {
        reportedNoDevice_ = true;
        logLine("GlimmetSoundPlayer", "no audio output device; sound cues stay silent");
    }
    return sound;
}

}  // namespace glimmets
