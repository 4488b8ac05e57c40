#pragma once

#include "TemporaryDirectory.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace glimmets::testsupport {

// Points the data folder ($XDG_DATA_HOME) at a temporary one for the life of the object.
class TemporaryDataHome {
public:
    TemporaryDataHome() {
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
        ::setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    }
    ~TemporaryDataHome() {
        if (previous_) {
            ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TemporaryDirectory dir_;
    std::optional<std::string> previous_;
};

}  // namespace glimmets::testsupport
