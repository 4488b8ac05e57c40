#pragma once

#include <string>
#include <utility>

namespace glimmets {

// How far Zuvudo got in fetching her thrown bone. The bone id names the bone's host for the fetch
// coordinator; `presentX` is the screen x at which she presents the bone (returning only). Two phases
// are equal when their kind and payload are.
struct ZuvudoFetchPhase {
    enum class Kind { seekingBone, walkingToBone, pickingUp, returning, presenting, none };

    Kind kind = Kind::none;
    std::string boneId;
    double presentX = 0;

    static ZuvudoFetchPhase none() { return {}; }
    static ZuvudoFetchPhase seekingBone(std::string id) { return {Kind::seekingBone, std::move(id), 0}; }
    static ZuvudoFetchPhase walkingToBone(std::string id) { return {Kind::walkingToBone, std::move(id), 0}; }
    static ZuvudoFetchPhase pickingUp(std::string id) { return {Kind::pickingUp, std::move(id), 0}; }
    static ZuvudoFetchPhase returning(std::string id, double presentX) {
        return {Kind::returning, std::move(id), presentX};
    }
    static ZuvudoFetchPhase presenting(std::string id) { return {Kind::presenting, std::move(id), 0}; }

    bool isNone() const { return kind == Kind::none; }
    bool is(Kind other, const std::string& id) const { return kind == other && boneId == id; }

    bool operator==(const ZuvudoFetchPhase&) const = default;
};

}  // namespace glimmets
