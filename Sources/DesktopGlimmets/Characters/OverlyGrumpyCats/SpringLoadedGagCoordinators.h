#pragma once

#include "Characters/OverlyGrumpyCats/GreatYawnEngine.h"
#include "Characters/OverlyGrumpyCats/HissBattleEngine.h"
#include "Characters/OverlyGrumpyCats/RoyalRivalryEngine.h"
#include "Characters/OverlyGrumpyCats/SilentAgreementEngine.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "World/GlimmetRosterSlots.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetRoster;
class SpringLoadedGrumpModel;

// What sets the four multi-cat gags apart: the engine, which cats it samples and poses, which cats the
// coordinator takes from the roster, the readiness flag and pose setter of the model, and its drives.
struct GreatYawnGag {
    using Engine = GreatYawnEngine;
    static constexpr auto slot = GlimmetInteractionCoordinatorSlot::greatYawn;
    static bool samples(SpringLoadedGrumpIdentity) { return true; }
    static bool handles(SpringLoadedGrumpIdentity) { return true; }
    static bool isReady(const SpringLoadedGrumpModel& model);
    static void clearPose(SpringLoadedGrumpModel& model);
    static GreatYawnTick run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime, bool reduced);
    // True when the cat is driven: it springs, or takes its pose, or is given back (false).
    static bool apply(const GreatYawnTick& tick, const std::string& catID, SpringLoadedGrumpModel& model);
};

struct HissBattleGag {
    using Engine = HissBattleEngine;
    static constexpr auto slot = GlimmetInteractionCoordinatorSlot::hissBattle;
    static bool samples(SpringLoadedGrumpIdentity identity) {
        return identity == SpringLoadedGrumpIdentity::crankles || identity == SpringLoadedGrumpIdentity::tinyFury;
    }
    static bool handles(SpringLoadedGrumpIdentity) { return true; }
    static bool isReady(const SpringLoadedGrumpModel& model);
    static void clearPose(SpringLoadedGrumpModel& model);
    static HissBattleTick run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime, bool reduced);
    static bool apply(const HissBattleTick& tick, const std::string& catID, SpringLoadedGrumpModel& model);
};

struct RoyalRivalryGag {
    using Engine = RoyalRivalryEngine;
    static constexpr auto slot = GlimmetInteractionCoordinatorSlot::royalRivalry;
    static bool samples(SpringLoadedGrumpIdentity identity) {
        return identity == SpringLoadedGrumpIdentity::sirHissington ||
               identity == SpringLoadedGrumpIdentity::princessDispleasure;
    }
    static bool handles(SpringLoadedGrumpIdentity identity) { return samples(identity); }
    static bool isReady(const SpringLoadedGrumpModel& model);
    static void clearPose(SpringLoadedGrumpModel& model);
    static std::vector<RoyalRivalryDrive> run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime,
                                              bool reduced);
    static bool apply(const std::vector<RoyalRivalryDrive>& drives, const std::string& catID,
                      SpringLoadedGrumpModel& model);
};

struct SilentAgreementGag {
    using Engine = SilentAgreementEngine;
    static constexpr auto slot = GlimmetInteractionCoordinatorSlot::silentAgreement;
    static bool samples(SpringLoadedGrumpIdentity identity) {
        return identity == SpringLoadedGrumpIdentity::grumbleton || identity == SpringLoadedGrumpIdentity::lordVoid;
    }
    static bool handles(SpringLoadedGrumpIdentity) { return true; }
    static bool isReady(const SpringLoadedGrumpModel& model);
    static void clearPose(SpringLoadedGrumpModel& model);
    static SilentAgreementTick run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime,
                                   bool reduced);
    static bool apply(const SilentAgreementTick& tick, const std::string& catID, SpringLoadedGrumpModel& model);
};

// One multi-cat gag of the spring-mounted grumps on the desktop: once per world pass, on the first cat the
// roster offers, the gag's engine runs over every sampled cat (in participant order, with that cat's
// step and the reduce-motion setting read then) and its drives go into the cats' models; a cat a drive
// names counts as driven for the pass, every other sampled cat is given back. The looks, beats and
// cooldowns are the engine's. A grab or a removal clears the cat's pose at once; the engine sees the cat
// missing or unavailable on the next pass. Main thread only.
template <class Gag>
class SpringLoadedGagCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Engine = typename Gag::Engine;
    using ReducedMotion = std::function<bool()>;

    // Without a reader, the desktop's reduce-motion setting.
    explicit SpringLoadedGagCoordinator(ReducedMotion reducedMotion = {});

    // Fills the gag's slot of the roster unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static SpringLoadedGagCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    const Engine& engine() const { return engine_; }
    bool advancedThisPass() const { return advancedThisPass_; }

private:
    struct Sample {
        const GlimmetInteractionParticipant* controller = nullptr;
        SpringLoadedGrumpModel* model = nullptr;
    };

    void sample(std::span<GlimmetInteractionParticipant* const> participants);
    bool isDriven(const GlimmetInteractionParticipant& participant) const;

    Engine engine_;
    bool advancedThisPass_ = false;
    // Kept between passes so that a warm pass does not allocate.
    std::vector<const GlimmetInteractionParticipant*> drivenThisPass_;
    std::vector<Sample> samples_;
    std::vector<GrumpyCatGagCat> cats_;
    ReducedMotion reducedMotion_;
};

extern template class SpringLoadedGagCoordinator<GreatYawnGag>;
extern template class SpringLoadedGagCoordinator<HissBattleGag>;
extern template class SpringLoadedGagCoordinator<RoyalRivalryGag>;
extern template class SpringLoadedGagCoordinator<SilentAgreementGag>;

using GreatYawnCoordinator = SpringLoadedGagCoordinator<GreatYawnGag>;
using HissBattleCoordinator = SpringLoadedGagCoordinator<HissBattleGag>;
using RoyalRivalryCoordinator = SpringLoadedGagCoordinator<RoyalRivalryGag>;
using SilentAgreementCoordinator = SpringLoadedGagCoordinator<SilentAgreementGag>;

// The four gags in the roster, each installed once: what a cat's registration calls.
void installSpringLoadedGagCoordinators(GlimmetRoster& roster);

}  // namespace glimmets
