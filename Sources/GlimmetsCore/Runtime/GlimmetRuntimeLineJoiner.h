#pragma once

#include <string>
#include <string_view>

namespace glimmets {

// Builds the runtime's summary lines: parts joined by a separator, empty parts left out.
class GlimmetRuntimeLineJoiner {
public:
    explicit GlimmetRuntimeLineJoiner(std::string_view separator = " ") : separator_(separator) {}

    GlimmetRuntimeLineJoiner& add(std::string_view part) {
        if (part.empty()) return *this;
        if (!line_.empty()) line_.append(separator_);
        line_.append(part);
        return *this;
    }

    const std::string& line() const { return line_; }

private:
    std::string_view separator_;
    std::string line_;
};

}  // namespace glimmets
