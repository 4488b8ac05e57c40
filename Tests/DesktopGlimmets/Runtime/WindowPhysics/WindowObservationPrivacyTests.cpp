// Window observation reads frames, layers, owners and numbers, and left-button events; never a window's
// title, icon or pixels, nor the keyboard. The sources that read the window list and the pointer are
// scanned for the calls and properties that would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(WindowObservationPrivacy, TheReadersNeverAskForTitlesIconsPixelsOrKeys) {
    const std::filesystem::path sources = std::filesystem::path(GLIMMETS_SOURCE_DIR) / "Sources";
    const std::filesystem::path files[] = {
        sources / "HostServices/X11/X11WindowListSource.cpp",
        sources / "HostServices/X11/X11GlobalPointerButtonSource.cpp",
        sources / "DesktopGlimmets/Runtime/WindowPhysics/MacWindowObservationService.cpp",
        sources / "DesktopGlimmets/Runtime/WindowPhysics/MacExternalWindowAdapter.cpp",
        sources / "DesktopGlimmets/Runtime/WindowPhysics/WindowObservationPointerMonitor.cpp",
        sources / "DesktopGlimmets/Runtime/Windowing/MacDockIslandWindowReader.cpp",
    };
    const char* forbidden[] = {"WM_NAME", "WM_ICON_NAME", "_NET_WM_VISIBLE_NAME", "_NET_WM_ICON", "UTF8_STRING",
                               "xcb_get_image", "xcb_shm", "xcb_composite", "RAW_KEY", "KEY_PRESS", "KEY_RELEASE"};
    for (const auto& file : files) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const std::string text = read(file);
        for (const char* word : forbidden) EXPECT_EQ(text.find(word), std::string::npos) << file << ": " << word;
    }
}
