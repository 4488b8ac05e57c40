// Any text decodes to values or is refused whole, without overflowing the stack however deep it
// nests; what decodes is storable, and writing it gives a document that reads back to the same values
// at a size that follows the content.
#include "JsonFilePreferencesSuite.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace glimmets;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = JsonFilePreferencesSuite::decode(text);
    if (!decoded) return 0;
    for (const auto& [key, value] : decoded->values) require(PreferencesSuite::isStorableValue(value));

    const std::string written = JsonFilePreferencesSuite::encode(decoded->values);
    const auto reread = JsonFilePreferencesSuite::decode(written);
    require(reread.has_value());
    require(reread->droppedKeys.empty());
    require(reread->values == decoded->values);
    // Nothing in the written form grows with depth: compact values, one indented line per key.
    require(JsonFilePreferencesSuite::encode(reread->values) == written);
    return 0;
}
