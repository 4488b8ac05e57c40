#pragma once

#include "Characters/BananaTree/MonkeyBananaTreeInteraction.h"
#include "Characters/Monkey/MonkeyPerchGeometry.h"
#include "Runtime/Interaction/InteractionHosts.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <memory>
#include <vector>

namespace glimmets {

class GlimmetRoster;
class MonkeyModel;

// The Monkey's banana hunt: an idle monkey is given the nearest free Banana Tree of its own display, walks
// to it, picks a banana, walks to the nearer top corner, climbs up, perches and eats, and climbs back down.
// A tree serves one monkey at a time and rests after a pick. The hunt's state lives in the models and the
// assignment in the reservation book, which is fed a snapshot of the creatures on every pass. Main thread
// only.
class MonkeyBananaTreeInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    explicit MonkeyBananaTreeInteractionCoordinator(std::shared_ptr<InteractionHosts> hosts = nullptr);

    static void installIn(GlimmetRoster& roster);
    static MonkeyBananaTreeInteractionCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    const MonkeyBananaTreeInteraction& interaction() const { return interaction_; }
    // Where the monkey's journey goes on its display.
    MonkeyPerchLayout perchLayout(const GlimmetInteractionParticipant& monkey) const;

private:
    void apply(const MonkeyBananaReservationRefresh& refresh, std::span<GlimmetInteractionParticipant* const> participants);
    bool tickMonkey(MonkeyModel& monkey, GlimmetInteractionParticipant& source, const GlimmetInteractionContext& context,
                    double deltaTime);
    // Ends the hunt at a tree that cannot be used any more.
    void cancelTreeHunt(MonkeyModel& monkey, const GlimmetInteractionParticipant& source);
    // Moves the panel toward a horizontal goal by at most `limit`.
    static void walkToward(GlimmetInteractionParticipant& source, double goalX, double limit);
    void snapToPerch(GlimmetInteractionParticipant& source, DesktopPoint targetOrigin);

    std::shared_ptr<InteractionHosts> hosts_;
    MonkeyBananaTreeInteraction interaction_;
    // Reused between passes.
    std::vector<MonkeyBananaParticipant> monkeys_;
    std::vector<BananaTreeParticipant> trees_;
};

}  // namespace glimmets
