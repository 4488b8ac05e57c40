#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// One cat as a multi-cat gag engine sees it: the creature's id (unique while it lives), its species
// id, its panel frame in screen points (only the centre counts) and whether it may be posed now.
struct GrumpyCatGagCat {
    std::string id;
    std::string speciesID;
    DesktopRect frame;
    bool isAvailable = false;

    bool operator==(const GrumpyCatGagCat&) const = default;
};

using GreatYawnCat = GrumpyCatGagCat;
using HissBattleCat = GrumpyCatGagCat;
using RoyalRivalryCat = GrumpyCatGagCat;
using SilentAgreementCat = GrumpyCatGagCat;

namespace GrumpyCatGag {

// Centre-to-centre distance of two frames.
double centreDistance(const DesktopRect& a, const DesktopRect& b);

// A time step the engines can use: negative and non-finite steps count as 0.
double usableDeltaTime(double deltaTime);

// The first cat with this id, available or not.
const GrumpyCatGagCat* find(const std::vector<GrumpyCatGagCat>& cats, const std::string& id);
// Whether some cat with this id is available.
bool isAvailable(const std::vector<GrumpyCatGagCat>& cats, const std::string& id);

// The closest available pair of the two species within `maximumDistance` (inclusive), the first species
// in the outer loop; a later pair replaces the best only when strictly closer. A cat never pairs with
// itself (two entries sharing an id), so no cat is driven twice in one tick.
struct Pair {
    const GrumpyCatGagCat* first = nullptr;
    const GrumpyCatGagCat* second = nullptr;
    double distance = 0;
};
std::optional<Pair> nearestPair(const std::vector<GrumpyCatGagCat>& cats, std::string_view firstSpeciesID,
                                std::string_view secondSpeciesID, double maximumDistance);

// The clock, cooldown and current bout of a two-cat gag engine: which two cats play and how far into
// its script they are. The clock runs on the steps the engine is given.
struct PairBout {
    double clock = 0;
    double cooldownReadyAt = 0;
    std::optional<std::string> firstID;
    std::optional<std::string> secondID;
    int phase = 0;
    double phaseElapsed = 0;
    bool playing = false;

    // Moves the clock on by the usable part of the step and returns that part.
    double advance(double deltaTime);
    // Ends the bout, if any, without a cooldown.
    void stop();
    // Ends the bout and holds the next one back for `cooldown` seconds.
    void finish(double cooldown);
    // Once cooled down, starts a bout with the nearest pair (as `nearestPair`); true when one started.
    bool start(const std::vector<GrumpyCatGagCat>& cats, std::string_view firstSpeciesID,
               std::string_view secondSpeciesID, double maximumDistance);

    bool operator==(const PairBout&) const = default;
};

}  // namespace GrumpyCatGag

}  // namespace glimmets
