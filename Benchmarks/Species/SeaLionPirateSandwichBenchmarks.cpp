// The sea lion's ball act, the Octopus's gags and the sandwich reunion in the world pass with nothing
// to play: 50 creatures (sea lions, balls and hoppers at rest, Pirates with their Octopuses far away,
// Peanut Butter and Jelly, and walkers of other kinds) through the three coordinators, the pass begun and
// every creature each one handles ticked. Goal: under 10 µs a pass, without allocating ("allocs/iter").

#include "Interactions/PeanutButterJelly/PeanutButterJellyInteractionCoordinator.h"
#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"
#include "Interactions/SeaLionBall/SeaLionBallInteractionCoordinator.h"
#include "Characters/Ball/BallModel.h"
#include "Characters/Hopper/HopperModel.h"
#include "Characters/Octopus/OctopusModel.h"
#include "Characters/Pirate/PirateModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "FramePathAllocations.h"
#include "../../Tests/DesktopGlimmets/Characters/Abuela/SandalThrowCreature.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

using Creature = sandaltest::Creature;

// Fifty creatures, each alone on the desk, go through the three coordinators once each measured
// iteration; nothing may start, so the pass stays idle.
void BM_SeaLionPirateSandwichIdlePass(benchmark::State& state) {
    SeaLionBallInteractionCoordinator seaLions;
    // The mode callback answers normal for every participant it is asked about.
    PirateOctopusInteractionCoordinator pirates([](const GlimmetInteractionParticipant&) { return GlimmetActivityMode::normal; });
    PeanutButterJellyInteractionCoordinator sandwiches;
    std::vector<std::unique_ptr<Creature>> owned;
    for (int i = 0; i < 50; ++i) {
        // Frames sit 600 points apart and are 104 wide, so none overlap: creature 3 spans x 1800
        // to 1904 and creature 4 starts at 2400.
        const DesktopRect frame{600.0 * i, 0, 104, 80};
        // The kind repeats every ten indices, so the 50 creatures hold five of each case; cases 0
        // and 1 give ten sea lions, and 8 and 9 fall to the default.
        switch (i % 10) {
        case 0:
        case 1: owned.push_back(std::make_unique<Creature>("sea-lion", std::make_unique<SeaLionModel>(), frame)); break;
        case 2: owned.push_back(std::make_unique<Creature>("ball", std::make_unique<BallModel>(), frame)); break;
        case 3: owned.push_back(std::make_unique<Creature>("hopper", std::make_unique<HopperModel>(), frame)); break;
        case 4: owned.push_back(std::make_unique<Creature>("pirate", std::make_unique<PirateModel>(), frame)); break;
        case 5: owned.push_back(std::make_unique<Creature>("octopus", std::make_unique<OctopusModel>(), frame)); break;
        case 6:
            owned.push_back(std::make_unique<Creature>(
                "peanut-butter", std::make_unique<PeanutButterJellyStandaloneModel>(PeanutButterJellyStandaloneKind::peanutButter), frame));
            break;
        case 7:
            owned.push_back(std::make_unique<Creature>(
                "jelly", std::make_unique<PeanutButterJellyStandaloneModel>(PeanutButterJellyStandaloneKind::jelly), frame));
            break;
        // A ball model under a species id that is neither the ball's nor the sea lion's.
        default: owned.push_back(std::make_unique<Creature>("sea-lion-statue", std::make_unique<BallModel>(), frame)); break;
        }
    }
    // Pointers are gathered once, before measuring, so the pass itself adds nothing to a vector;
    // owned keeps each creature alive and in place while they are used.
    std::vector<GlimmetInteractionParticipant*> participants;
    for (const auto& c : owned) participants.push_back(c.get());
    GlimmetInteractionCoordinator* coordinators[] = {&pirates, &seaLions, &sandwiches};
    benchmarks::runCountingAllocations(state, [&] {
        // Every coordinator begins the pass before any creature is ticked.
        for (GlimmetInteractionCoordinator* coordinator : coordinators) coordinator->beginWorldInteractionPass(participants);
        for (GlimmetInteractionParticipant* creature : participants) {
            // The context pairs the ticked creature with the whole list and is built on the stack
            // for each creature.
            const GlimmetInteractionContext context{*creature, participants};
            for (GlimmetInteractionCoordinator* coordinator : coordinators) {
                if (coordinator->handles(*creature)) benchmark::DoNotOptimize(coordinator->tick(context, 1.0 / 60));
            }
        }
    });
    // Checked after the run: a gag or act that started would have turned the idle pass into a
    // playing one.
    if (pirates.interaction() != PirateOctopusInteractionCoordinator::Interaction::none) state.SkipWithError("a gag started");
    if (seaLions.activeSeaLion() || sandwiches.hasSession()) state.SkipWithError("an act started");
}
BENCHMARK(BM_SeaLionPirateSandwichIdlePass);

}  // namespace
