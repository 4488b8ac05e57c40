#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// A resource folder shipped beside the binary ("Resources/<bundle name>/", as in the build folder), in
// the installed data folder ("<prefix>/share/desktopglimmets/<bundle name>/" for "<prefix>/bin"), or
// under $GLIMMETS_RESOURCE_DIR/<bundle name>/ when that variable is set.
class ResourceBundle {
public:
    static constexpr const char* appBundleName = "GlimmetsFamily_DesktopGlimmets";
    static constexpr const char* coreBundleName = "GlimmetsFamily_GlimmetsCore";

    struct LocateError {
        std::string message;  // names every folder that was tried
    };

    static std::variant<ResourceBundle, LocateError> locate(const std::string& bundleName);
    static std::variant<ResourceBundle, LocateError> locate(const std::string& bundleName,
                                                            const std::filesystem::path& executableDirectory);
    // The folders searched for a bundle, in order.
    static std::vector<std::filesystem::path> searchFolders(const std::string& bundleName);
    static std::vector<std::filesystem::path> searchFolders(const std::string& bundleName,
                                                            const std::filesystem::path& executableDirectory);

    // Where an installed program in the given folder keeps its bundles (the install rules' layout).
    static std::filesystem::path installedDataFolder(const std::filesystem::path& executableDirectory);
    // Whether a program in the given folder runs installed: the application's bundle is in its
    // installed data folder (a build folder keeps it beside the binary instead).
    static bool isInstalledProgram(const std::filesystem::path& executableDirectory);
    // Whether the program at that path runs as the packaged application: installed, or inside an
    // application bundle folder. Run from a build folder it is not.
    static bool isPackagedProgram(const std::filesystem::path& executable);

    explicit ResourceBundle(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The file "<name>.<extension>" in the bundle (sub-folders are searched too), when it exists.
    std::optional<std::filesystem::path> path(std::string_view name, std::string_view extension) const;

    // Localized text from the bundle's "Localizable.json" table ({key: text}); the English default otherwise.
    std::string localizedString(const std::string& key, const std::string& englishDefault) const;

private:
    void loadStringsOnce() const;

    // File names of the sub-folders, listed once per bundle (copies share it): the art alone is
    // thousands of files, and lookups of names that are not there would each walk all of them.
    struct FileIndex;
    // The first file of that name the walk meets, as a path inside the bundle.
    std::optional<std::string> subfolderFile(std::string_view fileName) const;

    std::filesystem::path root_;
    std::shared_ptr<FileIndex> index_;
    mutable bool stringsLoaded_ = false;
    mutable std::map<std::string, std::string> strings_;
};

// The running executable, and its directory.
std::filesystem::path executablePath();
std::filesystem::path executableDirectory();

}  // namespace glimmets
