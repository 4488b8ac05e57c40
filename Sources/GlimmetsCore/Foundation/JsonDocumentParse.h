#pragma once

// How every JSON reader of the app parses a document. Included by sources only, so that nlohmann
// stays out of the public headers.

#include "JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace glimmets {

// The document, or a discarded value when the text is not JSON or nests deeper than the app's
// documents may: code that walks a parsed document (decoders, dump, copies) recurses once per level.
// Works for nlohmann::json and nlohmann::ordered_json alike.
template <class Json = nlohmann::json>
Json parseJsonDocument(std::string_view text) {
    if (jsonNestsDeeperThan(text)) return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

template <class Json = nlohmann::json>
Json parseJsonDocument(std::span<const std::uint8_t> bytes) {
    return parseJsonDocument<Json>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace glimmets
