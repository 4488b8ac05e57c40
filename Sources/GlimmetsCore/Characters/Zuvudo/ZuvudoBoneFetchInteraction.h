#pragma once

#include "Foundation/PairReservationBook.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// The reservation book of the bone fetch: one Zuvudo owns at most one bone and one bone has at most one
// owner. Ids are the texts by which the fetch coordinator names the creatures. The two maps are kept
// mirror images of each other. Main thread only.
class ZuvudoBoneFetchInteraction {
public:
    const std::map<std::string, std::string>& zuvudoToBone() const { return book_.holderToItem(); }
    const std::map<std::string, std::string>& boneToZuvudo() const { return book_.itemToHolder(); }

    std::size_t activePairCount() const { return book_.size(); }
    bool hasActiveOwnership() const { return !book_.empty(); }
    std::optional<std::string> ownsBone(const std::string& zuvudoId) const { return book_.itemOf(zuvudoId); }
    std::optional<std::string> owner(const std::string& boneId) const { return book_.holderOf(boneId); }

    // Refused (false, nothing changed) when the Zuvudo owns another bone or the bone has another owner;
    // a repeated claim of the same pair is allowed.
    bool tryClaim(const std::string& zuvudoId, const std::string& boneId) { return book_.tryClaim(zuvudoId, boneId); }
    // Frees the Zuvudo's pair, then the bone's pair; ids without a pair are ignored.
    void release(const std::optional<std::string>& zuvudoId, const std::optional<std::string>& boneId) {
        book_.release(zuvudoId, boneId);
    }
    void reset() { book_.reset(); }

private:
    PairReservationBook book_;
};

}  // namespace glimmets
