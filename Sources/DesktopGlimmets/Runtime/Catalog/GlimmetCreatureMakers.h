#pragma once

#include "Hosting/GlimmetRegistrationTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetBehavior;
class GlimmetContentView;

// Each call builds a new, independent model or view; makers capture only constants and shared
// services. Views are made without a parent and with a zero size.
using GlimmetBehaviorMaker = std::function<std::unique_ptr<GlimmetBehavior>()>;
using GlimmetViewMaker = std::function<std::unique_ptr<GlimmetContentView>()>;
using GlimmetArtStemsMaker = std::function<std::vector<std::string>()>;

// The makers that creature code registers under a species id (or under the id of a temporary or
// preview creature), and the sprite names a creature wants warmed before it is thrown: the candidates
// worth decoding where they ship, and the names of its own art; and the frames its pixel-art
// renderer can ask for.
// The first registration of an id wins; a second is refused and logged.
class GlimmetCreatureMakerRegistry {
public:
    // The registry that the application's catalogue reads.
    static GlimmetCreatureMakerRegistry& shared();

    bool registerBehaviorMaker(std::string id, GlimmetBehaviorMaker maker);
    bool registerViewMaker(std::string id, GlimmetViewMaker maker);
    bool registerPreloadCandidateNames(std::string id, std::vector<std::string> names);
    bool registerPreloadResourceNames(std::string id, std::vector<std::string> names);
    bool registerArtStems(std::string id, GlimmetArtStemsMaker artStems);

    // Empty when nothing is registered for the id.
    GlimmetBehaviorMaker behaviorMaker(std::string_view id) const;
    GlimmetViewMaker viewMaker(std::string_view id) const;
    std::vector<std::string> preloadCandidateNames(std::string_view id) const;
    std::vector<std::string> preloadResourceNames(std::string_view id) const;
    // Gathered afresh on each call; none when the species registered none.
    std::optional<std::vector<std::string>> artStems(std::string_view id) const;

private:
    GlimmetRegistrationTable<GlimmetBehaviorMaker> behaviors_;
    GlimmetRegistrationTable<GlimmetViewMaker> views_;
    GlimmetRegistrationTable<std::vector<std::string>> preloadCandidates_;
    GlimmetRegistrationTable<std::vector<std::string>> preloadNames_;
    GlimmetRegistrationTable<GlimmetArtStemsMaker> artStems_;
};

// Registers a species' model and view makers in the shared registry; true when both were accepted.
// Species register through GlimmetSpeciesRegistration, which calls this.
bool registerCreature(const std::string& id, GlimmetBehaviorMaker makeBehavior, GlimmetViewMaker makeView);

}  // namespace glimmets
