#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// A reservation book of pairs named by id: a holder holds at most one item and an item has at most one
// holder, in two maps kept mirror images of each other. Main thread only.
class PairReservationBook {
public:
    const std::map<std::string, std::string>& holderToItem() const { return holderToItem_; }
    const std::map<std::string, std::string>& itemToHolder() const { return itemToHolder_; }

    bool empty() const { return holderToItem_.empty(); }
    std::size_t size() const { return holderToItem_.size(); }
    std::optional<std::string> itemOf(const std::string& holderId) const;
    std::optional<std::string> holderOf(const std::string& itemId) const;

    // Refused (false, nothing changed) when the holder holds another item or the item has another
    // holder; claiming the same pair again succeeds.
    bool tryClaim(const std::string& holderId, const std::string& itemId);
    // Frees the holder's pair, then the item's pair; ids without a pair are ignored.
    void release(const std::optional<std::string>& holderId, const std::optional<std::string>& itemId);
    void reset();

private:
    std::map<std::string, std::string> holderToItem_;
    std::map<std::string, std::string> itemToHolder_;
};

}  // namespace glimmets
