#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// Booleans of the desktop's GSettings (GNOME and the desktops that share its schemas). The schema is
// looked up before anything is read, because GSettings ends the process on a schema it does not know:
// a schema or key that is not installed, or a key that is no boolean, reads as none. Main thread only.
class GSettingsBooleanReader {
public:
    // The system's schemas and the user's settings.
    GSettingsBooleanReader();
    // The compiled schemas of one folder, with values kept in memory (tests).
    explicit GSettingsBooleanReader(const std::filesystem::path& schemaFolder);
    ~GSettingsBooleanReader();
    GSettingsBooleanReader(const GSettingsBooleanReader&) = delete;
    GSettingsBooleanReader& operator=(const GSettingsBooleanReader&) = delete;

    std::optional<bool> boolean(const std::string& schemaId, const std::string& key) const;
    // Writes through the reader's backend; false where the key cannot hold a boolean.
    bool setBoolean(const std::string& schemaId, const std::string& key, bool value);
    // Calls `changed` from the main loop whenever the key's value changes, for as long as the reader
    // lives; false where the key cannot hold a boolean.
    bool watch(const std::string& schemaId, const std::string& key, std::function<void()> changed);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace glimmets
