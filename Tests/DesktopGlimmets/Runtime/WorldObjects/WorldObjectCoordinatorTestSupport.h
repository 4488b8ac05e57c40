#pragma once

#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHosting.h"
#include "WorldObjectTestKeys.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include "../Interaction/InteractionTestSupport.h"

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// The window side of the props as calls: what each sync showed, and a mirror of the panels it would
// keep, by id.
class RecordingHost final : public GlimmetWorldObjectHosting {
public:
    // One record per sync call: the owner, the ids of that owner's objects in the order given, and
    // the scale passed in.
    struct Sync {
        std::string owner;
        std::vector<int> ids;
        double scale = 0;
        std::uint64_t parent = 0;  // the owner's participant id
    };
    // Mirrored panel state; frame starts as the object's frame at sync and is overwritten by any
    // later presentCoreFrame for that id.
    struct Panel {
        std::string owner;
        GlimmetWorldObjectKind kind;
        DesktopRect frame;
        int variant = 0;
    };

    UserGestures gestures;
    std::vector<Sync> syncs;
    // Keyed by object id, so a later sync holding the same id overwrites the entry rather than
    // adding one.
    std::map<int, Panel> panels;
    // Every presentCoreFrame call in order, including ids that have no mirrored panel.
    std::vector<std::pair<int, DesktopRect>> presented;
    std::vector<int> removed;
    std::vector<std::string> ownersDismissed;
    int dismissals = 0;
    int removalModeEnds = 0;
    // Set only by a successful beginRemovalMode; both endRemovalMode and dismiss() reset it.
    std::optional<std::string> removalOwner;
    std::function<void(int)> onRemove;
    std::function<void()> onCancel;

    void setUserGestures(UserGestures g) override { gestures = std::move(g); }
    void sync(std::span<const GlimmetWorldObject* const> objects, const std::string& owner, double scale,
              const GlimmetInteractionParticipant& parent) override {
        Sync made{owner, {}, scale, parent.participantId()};
        // Erasing this owner's panels first makes an object left out of this sync vanish, while
        // other owners' panels stay; e.g. panels {1:a, 2:a, 3:b} and a sync for a holding only
        // object 1 leaves {1:a, 3:b}.
        std::erase_if(panels, [&](const auto& entry) { return entry.second.owner == owner; });
        for (const GlimmetWorldObject* object : objects) {
            // Objects of other owners in the span are skipped, so they reach neither ids nor
            // panels.
            if (object->ownerInstanceId() != owner) continue;
            made.ids.push_back(object->id());
            panels[object->id()] = {owner, object->kind(), object->frame, object->presentationVariant};
        }
        syncs.push_back(std::move(made));
    }
    void presentCoreFrame(int id, const DesktopRect& core, double) override {
        presented.emplace_back(id, core);
        if (auto found = panels.find(id); found != panels.end()) found->second.frame = core;
    }
    bool beginRemovalMode(const std::string& owner, std::function<void(int)> remove,
                          std::function<void()> cancel) override {
        // Refused, with earlier callbacks left untouched, when the owner has no mirrored panel,
        // e.g. before its first sync or after dismiss(owner).
        if (!std::any_of(panels.begin(), panels.end(), [&](const auto& p) { return p.second.owner == owner; })) {
            return false;
        }
        removalOwner = owner;
        onRemove = std::move(remove);
        onCancel = std::move(cancel);
        return true;
    }
    void endRemovalMode() override {
        // Counted on every call, whether or not removal mode was active.
        ++removalModeEnds;
        removalOwner.reset();
        onRemove = nullptr;
        onCancel = nullptr;
    }
    const std::optional<std::string>& removalOwnerId() const override { return removalOwner; }
    void remove(int id) override {
        removed.push_back(id);
        // The id is recorded even when no panel with it is mirrored; erasing an unknown key does
        // nothing.
        panels.erase(id);
    }
    void dismiss(const std::string& owner) override {
        ownersDismissed.push_back(owner);
        std::erase_if(panels, [&](const auto& entry) { return entry.second.owner == owner; });
    }
    void dismiss() override {
        ++dismissals;
        // Drops every owner's panels and the removal owner, but neither counts a removal-mode end
        // nor clears the stored callbacks.
        panels.clear();
        removalOwner.reset();
    }
};

// A model that walks up to props when asked and responds to the given capabilities.
class ApproachingModel : public StillBehavior,
                         public GlimmetWorldObjectApproaching,
                         public GlimmetWorldObjectCapabilityResponding {
public:
    // Edible only by default; tests replace it to choose which props the model answers.
    GlimmetWorldObjectCapabilities responds{GlimmetWorldObjectCapability::edible};
    bool canApproach = true;
    // Returned from every approach call, so a test can make the model give up after the first
    // step.
    bool keepsApproaching = true;
    std::vector<double> approaches;  // the horizontal directions it was sent

    bool canBeginWorldObjectApproach() const override { return canApproach; }
    double worldObjectApproachSpeed() const override { return 60; }
    bool beginOrContinueWorldObjectApproach(double direction) override {
        approaches.push_back(direction);
        return keepsApproaching;
    }
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override { return responds; }
};

// Stand-ins for the models the world objects tell apart, each registered as its class.
class ZiraStandIn final : public ApproachingModel {};
class ZadiStandIn final : public ApproachingModel {};
class VovadStandIn final : public ApproachingModel {};
class RazorStandIn final : public ApproachingModel {};
class BiscuitStandIn final : public ApproachingModel {};
// Not final so AmeSubclassStandIn can derive from it; its facing starts at -1, where the penguins'
// starts at 1.
class AmeStandIn : public ApproachingModel {
public:
    double facingValue = -1;
    double facing() const { return facingValue; }
};
// Registered as nothing: a subclass is not its base's class.
class AmeSubclassStandIn final : public AmeStandIn {};
// Responds to props but does not walk up to them.
class ZireduvStandIn final : public StillBehavior, public GlimmetWorldObjectCapabilityResponding {
public:
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::edible, GlimmetWorldObjectCapability::inspectable};
    }
};
// Neither approaches props nor responds to any capability.
class VodizadaStandIn final : public StillBehavior {};
// A penguin's model with a signed facing.
class PenguinStandIn : public StillBehavior {
public:
    double facingValue = 1;
    double facing() const { return facingValue; }
};
class VirazeStandIn final : public PenguinStandIn {};
class VevEruStandIn final : public PenguinStandIn {};

inline bool registerStandInModels() {
    namespace C = WorldObjectTestKeys;
    // The function-local static runs the registrations once per process, so every WorldObjectWorld
    // may call this freely; && stops at the first registerClass that returns false, and every
    // later call then returns that false.
    static const bool registered = [] {
        namespace M = GlimmetWorldObjectModelClasses;
        return M::registerClass<ZiraStandIn>(C::zira) && M::registerClass<ZadiStandIn>(C::zadi) &&
               M::registerClass<VovadStandIn>(C::vovad) && M::registerClass<RazorStandIn>(C::razor) &&
               M::registerClass<BiscuitStandIn>(C::biscuit) && M::registerClass<AmeStandIn>(C::ame) &&
               M::registerClass<ZireduvStandIn>(C::zireduv) && M::registerClass<VodizadaStandIn>(C::vodizada) &&
               M::registerClass<VirazeStandIn>(C::viraze) && M::registerClass<VevEruStandIn>(C::vevEru);
    }();
    return registered;
}

// A prop family that makes the kinds it is given for whichever of its creatures asks, standing them
// on the creature's floor 10 points right of its panel (or under a chosen point), and that drops
// one ambiently while its creature walks. It records what the coordinator told it.
class RecordingFamily final : public GlimmetWorldObjectFamily {
public:
    // Each entry enables one kind; size and life are what place stores for it.
    struct Made {
        GlimmetWorldObjectKind kind;
        DesktopSize size{28, 24};
        double life = 90;
    };
    std::vector<Made> makes;
    std::optional<GlimmetAmbientIntervalBounds> ambient;
    bool changesModel = false;
    bool admits = true;

    std::vector<std::pair<std::string, double>> ticks;  // owner, time step
    std::vector<int> removed;
    std::vector<std::string> cleared;
    std::vector<int> activated;
    int passes = 0;
    int dismissals = 0;

    explicit RecordingFamily(std::vector<Made> made) : makes(std::move(made)) {}

    // The first entry of a kind wins if a kind is listed twice; null means place refuses that
    // kind.
    const Made* made(GlimmetWorldObjectKind kind) const {
        for (const Made& m : makes) {
            if (m.kind == kind) return &m;
        }
        return nullptr;
    }
    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass, GlimmetWorldObjectKind kind,
               Creature& near, GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint) override {
        const Made* m = made(kind);
        // At most one live object of a kind per creature: a second place while one lives returns
        // false and stores nothing.
        if (!m || coordinator.hasLiveObject(kind, near.positionStoreId())) return false;
        const DesktopRect panel = near.panelFrame();
        // Without a point, a 28×24 prop beside a panel at {100, 40, 80, 60} gets the frame {190,
        // 40, 28, 24}, level with the panel's minY.
        const DesktopRect frame = screenPoint
                                      ? coordinator.userPlacedFloorFrame(m->size, *screenPoint, near)
                                      : DesktopRect{panel.maxX() + 10, panel.minY(), m->size.width, m->size.height};
        // Syncing right after storing lets the host mirror show the new prop without waiting for
        // the next tick.
        coordinator.storeObject(kind, near.positionStoreId(), origin, frame, {}, m->life, 0);
        coordinator.syncHost(near);
        return true;
    }
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override {
        // Keyed by positionStoreId, the same owner key place uses, so ticks and placements match
        // up.
        const std::string& owner = context.source.positionStoreId();
        ticks.emplace_back(owner, deltaTime);
        coordinator.advanceObjects(context.source, owner, deltaTime);
        // The ambient clock is stepped before wantsGroundMotion is asked, so it runs even while
        // the creature stands; a due drop still goes through place and fails while one of that
        // kind lives.
        if (ambient && !makes.empty() && coordinator.stepAmbientClock(owner, makes.front().kind, *ambient, deltaTime) &&
            context.source.behavior().wantsGroundMotion()) {
            place(coordinator, modelClass, makes.front().kind, context.source, GlimmetWorldObjectOrigin::ambient,
                  std::nullopt);
        }
        coordinator.syncHost(context.source);
        return changesModel;
    }
    void beginPass(GlimmetWorldObjectCoordinator&, std::span<Creature* const>) override { ++passes; }
    bool admitsClaim(const GlimmetWorldObjectCoordinator&, const GlimmetWorldObject&, const Creature&) const override {
        return admits;
    }
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override {
        // Only kinds this family makes get bounds; every other kind gets nullopt even when ambient
        // is set.
        return made(kind) ? ambient : std::nullopt;
    }
    void userActivated(GlimmetWorldObjectCoordinator&, int id) override { activated.push_back(id); }
    void objectRemoved(const GlimmetWorldObject& object) override { removed.push_back(object.id()); }
    void ownerCleared(const std::string& owner) override { cleared.push_back(owner); }
    void dismissed() override { ++dismissals; }
};

// A coordinator over fake screens, a recording host and scripted draws (0.5 once the script is used up).
struct WorldObjectWorld {
    class Screens final : public GlimmetScreenSource {
    public:
        std::vector<GlimmetScreen> list;
        const std::vector<GlimmetScreen>& screens() const override { return list; }
        std::optional<GlimmetScreen> mainScreen() const override {
            if (list.empty()) return std::nullopt;
            return list.front();
        }
        DesktopPoint mouseLocation() const override { return {}; }
    };

    // Each screen is a full frame followed by a visible frame; the second screen begins at x 1280,
    // where the laptop's frame ends.
    static constexpr GlimmetScreen laptop{{0, 0, 1280, 800}, {0, 40, 1280, 736}};
    static constexpr GlimmetScreen second{{1280, 0, 1280, 800}, {1280, 0, 1280, 770}};

    Screens screens;
    double scale = 1;
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    // Consumed front first by both draw callbacks the coordinator is given, so a script covers
    // both kinds of draw in call order.
    std::deque<double> draws;
    // Counts every draw, including those answered with 0.5 after the queue ran dry.
    int drawsTaken = 0;
    // Non-owning: the coordinator owns the RecordingHost once constructed, so this stays valid
    // only while coordinator lives.
    RecordingHost* host = nullptr;
    std::shared_ptr<GlimmetWorldObjectCoordinator> coordinator;
    std::vector<std::shared_ptr<FakeParticipant>> creatures;

    // The environment lambdas capture this, so a WorldObjectWorld must stay at one address while
    // its coordinator lives.
    WorldObjectWorld() {
        registerStandInModels();
        screens.list = {laptop};
        auto made = std::make_unique<RecordingHost>();
        host = made.get();
        coordinator = std::make_shared<GlimmetWorldObjectCoordinator>(
            GlimmetWorldObjectCoordinator::Environment{screens, [this] { return scale; }, [this] { return mode; },
                                                       [this] { return draw(); }, [this] { return draw(); },
                                                       [this] { return all(); }},
            std::move(made));
    }

    double draw() {
        ++drawsTaken;
        if (draws.empty()) return 0.5;
        const double next = draws.front();
        draws.pop_front();
        return next;
    }

    // The participant owns the model; the optional out-pointer lets a test reach the concrete
    // Model afterwards.
    template <class Model = StillBehavior>
    FakeParticipant& creature(const std::string& storeId, DesktopRect frame, Model** model = nullptr) {
        auto made = std::make_unique<Model>();
        if (model) *model = made.get();
        creatures.push_back(std::make_shared<FakeParticipant>(storeId, frame, std::move(made)));
        // Window numbers follow creation order: the first creature gets 1, the second 2.
        creatures.back()->window = creatures.size();
        return *creatures.back();
    }

    std::vector<GlimmetInteractionParticipant*> all() const {
        std::vector<GlimmetInteractionParticipant*> list;
        for (const auto& c : creatures) list.push_back(c.get());
        return list;
    }
    void beginPass() {
        const auto list = all();
        coordinator->beginWorldInteractionPass(list);
    }
    bool tick(FakeParticipant& source, double deltaTime) {
        const auto list = all();
        return coordinator->tick(GlimmetInteractionContext{source, list}, deltaTime);
    }
    // The roster's way: the pass start, then a tick of every creature the coordinator handles.
    void frame(double deltaTime) {
        beginPass();
        for (const auto& c : creatures) {
            // Creatures the coordinator does not handle are skipped, so they get no tick at all.
            if (coordinator->handles(*c)) tick(*c, deltaTime);
        }
    }
};

}  // namespace glimmets::testsupport
