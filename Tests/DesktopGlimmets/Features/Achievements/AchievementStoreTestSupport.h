#pragma once

#include "Achievements/AchievementIdentity.h"
#include "AtomicFile.h"
#include "Foundation/Log.h"
#include "TemporaryDirectory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// 2023-11-14T22:13:20Z plus `seconds`.
inline AchievementDate achievementTime(int seconds) {
    return AchievementDate{} + std::chrono::seconds(1'700'000'000 + seconds);
}

inline std::string fileText(const std::filesystem::path& path) { return AtomicFile::read(path).contents; }

// The files of a folder whose names start with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Collects log lines for the life of the object.
class CapturedLog {
public:
    CapturedLog() {
        setLogSink([this](std::string_view component, std::string_view message) {
            lines.push_back(std::string(component) + ": " + std::string(message));
        });
    }
    ~CapturedLog() { setLogSink(nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines;
};

}  // namespace glimmets::testsupport
