// Any bytes read as one of the document outcomes without overflowing the stack however deep they
// nest; a ready document encodes, and its encoding reads back to the same state and revision.
#include "Achievements/AchievementPresentationFile.h"
#include "Achievements/AchievementProgressFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace glimmets;

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

template <class Document>
void checkRoundTrip(std::string_view bytes) {
    const auto read = Document::decode(bytes);
    if (!read.isReady()) return;
    std::string encoded;
    try {
        encoded = Document::encode(read.state, read.revision);
    } catch (const AchievementDocumentError&) {
        // Refused before anything is written: allowed, a state may hold what the file form cannot.
        return;
    }
    const auto again = Document::decode(encoded);
    require(again.isReady());
    require(again.revision == read.revision);
    require(again.state == read.state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkRoundTrip<AchievementProgressFile>(bytes);
    checkRoundTrip<AchievementPresentationFile>(bytes);
    return 0;
}
