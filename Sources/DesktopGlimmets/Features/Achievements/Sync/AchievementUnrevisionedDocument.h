#pragma once

#include "Achievements/AchievementDocumentRead.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

// A document without a revision (the sync baseline, the account cache), kept by the same store as the
// revisioned achievement documents: the revision the store hands over is not written.
template <class Document>
struct AchievementUnrevisionedDocument {
    using State = typename Document::State;
    static constexpr std::string_view fileName = Document::fileName;

    static std::string encode(const State& state, std::int64_t /*revision*/) { return Document::encode(state); }
    static AchievementDocumentRead<State> decode(std::string_view bytes) { return Document::decode(bytes); }
};

}  // namespace glimmets
