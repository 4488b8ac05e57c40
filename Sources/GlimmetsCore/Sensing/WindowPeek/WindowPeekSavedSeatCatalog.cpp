/*
 * Holds per-species sink offsets and converts one species' offsets to and from JSON. It also
 * writes the C++ source that defines the saved table. generatedSource emits savedOffsets as a
 * function-local static map built on first call. offsets and savedOffsetBySpecies both read
 * through savedOffsets.
 */
#include "Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h"

#include "Foundation/JsonWholeNumber.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace glimmets {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view preamble = "#include \"Sensing/WindowPeek/WindowPeekSavedSeatCatalog.h\"\n";
constexpr std::string_view savedComment = "// Written by the debug window-peek Seat panel. Edit seats there, then Save.\n";
// generatedSource inserts the map literal between definitionOpening and definitionClosing.
constexpr std::string_view definitionOpening =
    "const glimmets::WindowPeekSeatTable& glimmets::WindowPeekSavedSeatCatalog::savedOffsets() {\n"
    "    static const WindowPeekSeatTable table = ";
constexpr std::string_view definitionClosing = ";\n    return table;";

// A whole number that fits an int; 3.0 counts, 3.5 does not.
std::optional<int> wholeInt(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    // A missing key and a value that jsonWholeNumber rejects both give absent, and either makes
    // fromJson fail.
    return jsonWholeNumber<int>(*found);
}

// Backslashes doubled first, then every double quote escaped.
std::string quotedID(std::string_view id) {
    // Example: an id of a"b comes out as "a\"b", and a\b as "a\\b".
    std::string out = "\"";
    for (char ch : id) {
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '"') {
            out += "\\\"";
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

// Every offset in zero is 0; offsets returns it for species that are not in the table.
const WindowPeekSeatOffsets WindowPeekSeatOffsets::zero{};

double WindowPeekSeatOffsets::intoWindow(WindowPeekPose pose) const {
    switch (pose) {
    case WindowPeekPose::top: return top;
    case WindowPeekPose::bottom: return bottom;
    case WindowPeekPose::bottomHang: return hang;
    case WindowPeekPose::side: break;
    }
    // The two bottom-edge poses each have their own offset, while side covers the left and right
    // edges alike.
    return side;
}

bool WindowPeekSeatOffsets::pose(WindowPeekPose pose, WindowEdgeKind attachesTo) {
    switch (pose) {
    case WindowPeekPose::top: return attachesTo == WindowEdgeKind::top;
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang: return attachesTo == WindowEdgeKind::bottom;
    case WindowPeekPose::side: break;
    }
    return attachesTo == WindowEdgeKind::left || attachesTo == WindowEdgeKind::right;
}

std::string WindowPeekSeatOffsets::toJson() const {
    Json object = Json::object();
    object["top"] = top;
    object["bottom"] = bottom;
    object["hang"] = hang;
    object["side"] = side;
    return object.dump();
}

std::optional<WindowPeekSeatOffsets> WindowPeekSeatOffsets::fromJson(std::string_view json) {
    const Json object = parseJsonDocument<Json>(json);
    // A non-object root gives absent; keys other than the four are ignored.
    if (!object.is_object()) return std::nullopt;
    const auto t = wholeInt(object, "top");
    const auto b = wholeInt(object, "bottom");
    const auto h = wholeInt(object, "hang");
    const auto s = wholeInt(object, "side");
    // All four keys are required: a document with only top, bottom and hang decodes to nothing.
    if (!t || !b || !h || !s) return std::nullopt;
    return WindowPeekSeatOffsets{*t, *b, *h, *s};
}

namespace WindowPeekSavedSeatCatalog {

const WindowPeekSeatTable& savedOffsetBySpecies() { return savedOffsets(); }

WindowPeekSeatOffsets offsets(std::string_view speciesID) {
    const WindowPeekSeatTable& table = savedOffsets();
    // The std::less<> comparator lets a string_view find a key without building a string.
    const auto found = table.find(speciesID);
    return found == table.end() ? WindowPeekSeatOffsets::zero : found->second;
}

std::string generatedSource(const WindowPeekSeatTable& records) {
    std::string text(preamble);
    text += "\n";
    text += savedComment;
    text += definitionOpening;
    // An empty table emits {} so the static is an empty map.
    if (records.empty()) {
        text += "{}";
    } else {
        text += "{\n";
        bool first = true;
        // The table is ordered by plain string comparison of the ids.
        for (const auto& [id, seats] : records) {
            // The separator goes before every record except the first, so no trailing comma
            // appears.
            if (!first) text += ",\n";
            first = false;
            // Each record uses designated initializers in the struct's declaration order, as C++
            // requires.
            text += "        {" + quotedID(id) + ", WindowPeekSeatOffsets{\n";
            text += "            .top = " + std::to_string(seats.top) + ",\n";
            text += "            .bottom = " + std::to_string(seats.bottom) + ",\n";
            text += "            .hang = " + std::to_string(seats.hang) + ",\n";
            text += "            .side = " + std::to_string(seats.side) + "\n";
            text += "        }}";
        }
        text += "\n    }";
    }
    text += definitionClosing;
    // The output ends with the function's closing brace and a final newline.
    text += "\n}\n";
    return text;
}

}  // namespace WindowPeekSavedSeatCatalog

}  // namespace glimmets
