#pragma once

#include "Foundation/Uuid.h"
#include "IdentityLinks.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace glimmets::testsupport {

// One UUID in its three forms.
inline const Uuid sampleUuid = *Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
inline constexpr const char* sampleUpper = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
inline constexpr const char* sampleLower = "e621e1f8-c36c-495a-93fc-0c247a3e6e5f";

// The piece `times` times over, for texts at and past a length limit.
inline std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A provider subject from a text the test knows to be valid.
inline IdentityProviderSubject subject(const std::string& text) { return *IdentityProviderSubject::make(text); }

// Whether a value can be written to a stream (secrets must not be).
template <class T>
concept Streamable = requires(std::ostream& os, const T& value) { os << value; };

// The value the document decodes to, or none when decoding fails.
template <class Value>
std::optional<Value> decoded(const nlohmann::json& document) {
    try {
        return document.get<Value>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace glimmets::testsupport
