/*
 * Drives the delegate's creature presentation host through the character helpers and roster
 * requests, then checks which window controllers exist, whether their panels show, where they sit
 * and what their stub models were told. The fixture builds an AppDelegate over real window
 * controllers, with a species table of stub models and block views and a spawn gate that refuses
 * whatever id is in `refused`. By default the environment sets the unpublished switch. A test that
 * needs another setup calls remake or SetUp again, which drops the earlier delegate and its
 * controllers, while the preferences in `host.defaults` stay.
 */
#include "App/AppDelegate.h"
#include "App/GlimmetCreaturePresentationHost.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Characters/Balloon/ClownBalloonRelease.h"
#include "Characters/Booster/BoosterRideSummons.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyTransform.h"
#include "Characters/SurvivorZombie/GlimmetSurvivorRestoreControl.h"
#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"
#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/SurvivorZombie/SurvivorZombieSwap.h"
#include "Characters/SurvivorZombie/SurvivorZombieRequests.h"
#include "Characters/Zuvudo/ZuvudoGuideSummons.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../../Support/StubGlimmetBehavior.h"
#include "../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Stub = StubGlimmetBehavior;

// Zombie form for the swap tests; it reports no burial mound, so nothing about the mound gets in
// the way of showing the zombie.
struct ZombieModel final : Stub, GlimmetZombieForm {
    bool isBurialMoundVisible() const override { return false; }
};
struct BalloonModel final : Stub, GlimmetBalloonForm {
    // Set only by startRising, so an empty value means the host never made this balloon rise.
    std::optional<DesktopPoint> risingAt;
    void startRising(DesktopPoint velocity) override { risingAt = velocity; }
};
struct CombinedModel final : Stub, GlimmetCombinedPeanutButterJellyForm {
    // One entry per resetAfterSpawn call, in order, so a test sees both how many resets happened
    // and whether each asked for the transform to play.
    std::vector<bool> resets;
    void resetAfterSpawn(bool playTransformViraze) override { resets.push_back(playTransformViraze); }
};
struct StandaloneModel final : Stub, GlimmetStandalonePeanutButterJellyForm {
    int fresh = 0;
    // Counts fresh-spawn preparations and clears `released`, so a release value read afterwards
    // belongs to this spawn.
    void prepareForFreshSpawn() override {
        ++fresh;
        released.reset();
    }
};
struct RocketModel final : Stub, GlimmetBoosterRocketForm {};
struct SpringModel final : Stub, GlimmetSpringLoadedForm {
    // True by default. A test sets it false to make a spring that the booster helper must not take
    // as its own.
    bool booster = true;
    bool isBoosterSpring() const override { return booster; }
};
struct BoneModel final : Stub, GlimmetGuideBoneForm {};
struct BobbleheadModel final : Stub, GlimmetBobbleheadForm {
    // Matches the 60 × 90 catalogue size; the placement test compares the panel with scaledSize of
    // this size.
    std::optional<DesktopSize> designSize() const override { return DesktopSize{60, 90}; }
};

// A survivor's or zombie's view: it draws art variants and shows the restore control.
class VariantView final : public BlockView, public GlimmetAppearanceContentView, public GlimmetSurvivorRestoreControl {
public:
    GlimmetArtVariant artVariant() const override { return variant; }
    void setArtVariant(GlimmetArtVariant v) override { variant = v; }
    // Showing stores the survivor's species id and hiding clears it, so `restoreControl` shows
    // both whether the control is up and for which survivor.
    void setSurvivorRestoreControlVisible(bool visible, const std::string& survivorSpeciesId) override {
        restoreControl = visible ? std::optional(survivorSpeciesId) : std::nullopt;
    }
    // New views start at the original art, so a test that sees `alternate` knows the host set it.
    GlimmetArtVariant variant = GlimmetArtVariant::original;
    std::optional<std::string> restoreControl;
};

// What the fixture's definition lookup makes for one id: a behaviour factory, the view's size, and
// whether the view is a VariantView that has art variants and the restore control.
struct Species {
    std::function<std::unique_ptr<GlimmetBehavior>()> model;
    DesktopSize size;
    bool variants = false;
};

// Each call of the returned factory makes a new default-constructed Model, so every controller
// gets its own model.
template <class Model>
std::function<std::unique_ptr<GlimmetBehavior>()> maker() {
    return [] { return std::make_unique<Model>(); };
}

// The application delegate over real window controllers on one 1280 × 800 screen (visible frame
// x 0…1280, y 40…776), with a catalogue of stub species.
class PresentationHostTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the survivor and zombie get variant views. The sizes feed the placement checks
        // below, for example the rocket's 148 × 240 frame and the bone's 24 × 18 design size.
        species = {
            {"survivor-scout", {maker<Stub>(), {104, 144}, true}},
            {"zombie-rusher", {maker<ZombieModel>(), {104, 144}, true}},
            {"balloon", {maker<BalloonModel>(), {104, 80}}},
            {"peanut-butter", {maker<StandaloneModel>(), {104, 80}}},
            {"jelly", {maker<StandaloneModel>(), {104, 80}}},
            {"peanut-butter-jelly-combo", {maker<CombinedModel>(), {104, 80}}},
            {"booster-rocket", {maker<RocketModel>(), {148, 240}}},
            {"booster-spring", {maker<SpringModel>(), {216, 276}}},
            {"zuvudo-bone", {maker<BoneModel>(), {24, 18}}},
            {"zuvudo-bobblehead", {maker<BobbleheadModel>(), {60, 90}}},
            {"hopper", {maker<Stub>(), {104, 80}}},
        };
        // Builds the first delegate with the unpublished switch on.
        remake();
    }

    // Passing `{}` leaves the unpublished switch off, so the spawn gate refuses unpublished
    // species such as the zombie and writes a line to standard error.
    void remake(std::map<std::string, std::string, std::less<>> environment = {{"GLIMMETS_SHOW_UNPUBLISHED", "1"}}) {
        // Drops the previous delegate before building the next, so controllers from an earlier
        // setup are not found by `controller`.
        delegate.reset();
        AppDelegate::Dependencies deps;
        // The delegate shares the hosts' suite without owning it.
        deps.defaults = std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &host.defaults);
        deps.environment = std::move(environment);
        // Window controllers are made in the fixture's test environment rather than on real
        // windows.
        deps.makeHost = GlimmetWindowControllerHost::maker(host.environment);
        // The lookup reads `species` each time it is called, so a test that erases or replaces an
        // entry after remake changes what the next spawn makes. An unknown id yields nullopt,
        // which is how tests make a species that cannot be made.
        deps.definition = [this](std::string_view id) -> std::optional<GlimmetDefinition> {
            const auto found = species.find(std::string(id));
            if (found == species.end()) return std::nullopt;
            GlimmetDefinition definition;
            definition.id = found->first;
            definition.makeBehavior = found->second.model;
            // The Species is captured by value when the definition is built, so each view gets the
            // size that was in the table at lookup time.
            definition.makeView = [s = found->second]() -> std::unique_ptr<GlimmetContentView> {
                std::unique_ptr<BlockView> view =
                    s.variants ? std::make_unique<VariantView>() : std::make_unique<BlockView>();
                view->size = s.size;
                return view;
            };
            return definition;
        };
        deps.debugPreviewDefinition = [](std::string_view) { return std::optional<GlimmetDefinition>(); };
        // Read on every check, so adding to `refused` later affects only spawns asked for
        // afterwards.
        deps.isContentReady = [this](std::string_view id) { return !refused.contains(std::string(id)); };
        // Collects each line the delegate writes to standard error, so tests can count refusal
        // messages.
        deps.standardError = [this](const std::string& line) { standardError.push_back(line); };
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        // Kept by the fixture so tests can hand it to the helpers. The weak-slot test resets it so
        // the host can go away with the delegate.
        presentation = delegate->presentationHost();
    }

    GlimmetWindowController* controller(const std::string& id) const {
        const auto& table = delegate->controllers();
        const auto found = table.find(id);
        // Null when the delegate has no controller for the id yet, which the tests use to show
        // that nothing was made.
        return found == table.end() ? nullptr : found->second->windowController();
    }
    template <class Model>
    Model& model(const std::string& id) const {
        // A dynamic_cast to a reference throws std::bad_cast when the behaviour is of another
        // type. The controller must exist, or the call dereferences null.
        return dynamic_cast<Model&>(controller(id)->behavior());
    }
    VariantView& variantView(const std::string& id) const {
        return dynamic_cast<VariantView&>(*controller(id)->contentView());
    }
    // The panel frame's x and y; the tests compare these with the points handed to the helpers.
    static DesktopPoint origin(const GlimmetWindowController& c) { return {c.panelFrame().x, c.panelFrame().y}; }
    // The species ids in the delegate's recent store, used to tell real spawns from forms that the
    // helpers present.
    std::vector<std::string> recents() const { return delegate->recentStore().catalog().speciesIds(); }

    // The creature that asks for a ride or a companion, its panel at this frame.
    std::shared_ptr<GlimmetWindowController> asker(DesktopRect frame) {
        // Made on the host fixture and not through the delegate, so it never appears in
        // `delegate->controllers()`.
        auto made = host.make("asker");
        made.view->size = {frame.width, frame.height};
        // For example, {600, 100, 104, 144} gives a 104 × 144 panel at x 600, y 100.
        made.controller->applyFrame({frame.x, frame.y}, made.view->size);
        return made.controller;
    }

    HostFixture host;
    std::map<std::string, Species> species;
    // Ids the spawn gate refuses.
    std::set<std::string> refused;
    // Lines written to standard error, in order.
    std::vector<std::string> standardError;
    std::unique_ptr<AppDelegate> delegate;
    std::shared_ptr<GlimmetCreaturePresentationHost> presentation;
};

}  // namespace

TEST_F(PresentationHostTest, SurvivorBecomesThePutAwayZombieAtItsOriginAndTurnsBack) {
    // The zombie exists but is put away before the survivor is spawned, so the swap has to reuse a
    // hidden controller rather than make a new one.
    delegate->spawnAtOnce("zombie-rusher");
    GlimmetWindowController* zombie = controller("zombie-rusher");
    ASSERT_NE(zombie, nullptr);
    zombie->putAway();
    delegate->spawnAtOnce("survivor-scout");
    GlimmetWindowController* survivor = controller("survivor-scout");

    // Asks for the zombie at {300, 200} with the alternate art. The checks show it also saves that
    // art in preferences and marks the zombie with the survivor it came from, which shows the
    // restore control.
    SurvivorZombieSwap::convertSurvivorToZombie(*presentation, "survivor-scout", "zombie-rusher",
                                                {300, 200}, GlimmetArtVariant::alternate);
    EXPECT_FALSE(survivor->isPanelVisible());
    ASSERT_EQ(controller("zombie-rusher"), zombie) << "the same controller is shown again";
    EXPECT_TRUE(zombie->isPanelVisible());
    EXPECT_EQ(origin(*zombie), (DesktopPoint{300, 200}));
    EXPECT_EQ(variantView("zombie-rusher").variant, GlimmetArtVariant::alternate);
    EXPECT_EQ(GlimmetAppearancePreferences::variant("zombie-rusher", host.defaults), GlimmetArtVariant::alternate);
    EXPECT_EQ(SurvivorZombieHostCompanion::of(*zombie).convertedFromSurvivorSpeciesId(), "survivor-scout");
    EXPECT_TRUE(SurvivorZombieHostCompanion::of(*zombie).survivorRestoreVisible());
    EXPECT_EQ(variantView("zombie-rusher").restoreControl, "survivor-scout");

    // Turning back hides the zombie and clears both the mark and its restore control. The survivor
    // reappears at the new point {320, 210} with the art that was passed in.
    SurvivorZombieSwap::convertZombieToSurvivor(*presentation, "zombie-rusher", "survivor-scout",
                                                {320, 210}, GlimmetArtVariant::alternate);
    EXPECT_FALSE(zombie->isPanelVisible());
    EXPECT_FALSE(SurvivorZombieHostCompanion::of(*zombie).convertedFromSurvivorSpeciesId().has_value());
    EXPECT_FALSE(variantView("zombie-rusher").restoreControl.has_value());
    EXPECT_TRUE(survivor->isPanelVisible());
    EXPECT_EQ(origin(*survivor), (DesktopPoint{320, 210}));
    EXPECT_EQ(variantView("survivor-scout").variant, GlimmetArtVariant::alternate);
}

TEST_F(PresentationHostTest, SurvivorBecomesANeverSeenZombieWithinTheCallUnlessTheGateRefuses) {
    // No controller exists for either species, so the zombie must be made during this call.
    SurvivorZombieSwap::convertSurvivorToZombie(*presentation, "survivor-scout", "zombie-rusher",
                                                {300, 200}, GlimmetArtVariant::alternate);
    GlimmetWindowController* zombie = controller("zombie-rusher");
    ASSERT_NE(zombie, nullptr) << "made without waiting for the main queue";
    EXPECT_TRUE(zombie->isPanelVisible());
    EXPECT_EQ(origin(*zombie), (DesktopPoint{300, 200}));
    EXPECT_EQ(variantView("zombie-rusher").variant, GlimmetArtVariant::alternate);
    EXPECT_EQ(SurvivorZombieHostCompanion::of(*zombie).convertedFromSurvivorSpeciesId(), "survivor-scout");
    // The made zombie counts as a spawn: it is the only recent.
    EXPECT_EQ(recents(), (std::vector<std::string>{"zombie-rusher"}));
    // Nothing is left waiting to be committed, so the spawn happened within the call.
    EXPECT_TRUE(delegate->spawnCommitQueued().empty());

    // Zombies are unpublished: without the switch the spawn command refuses it and says so.
    remake({});
    SurvivorZombieSwap::convertSurvivorToZombie(*presentation, "survivor-scout", "zombie-rusher",
                                                {300, 200}, GlimmetArtVariant::original);
    EXPECT_EQ(controller("zombie-rusher"), nullptr);
    ASSERT_EQ(standardError.size(), 1u);
    // rfind with position 0 is a prefix test, so only the start of the message is fixed.
    EXPECT_EQ(standardError[0].rfind("DesktopGlimmets: spawn blocked for 'zombie-rusher' (", 0), 0u);
}

TEST_F(PresentationHostTest, RefusedZombieKeepsTheSurvivor) {
    std::vector<std::string> logged;
    // Captures every log line as "component: message", so the failure message can be compared
    // whole.
    setLogSink([&logged](std::string_view component, std::string_view message) {
        logged.push_back(std::string(component) + ": " + std::string(message));
    });
    // Without the unpublished switch the gate refuses both forms; a developer spawn brings one out.
    const auto forceSpawn = [this](const std::string& id) {
        // A developer-forced spawn gets past the gate. Processing events lets queued work finish
        // before the controller is looked up.
        delegate->spawnGrommle(id, /*developerForce=*/true);
        QCoreApplication::processEvents();
        return controller(id);
    };
    remake({});
    GlimmetWindowController* survivor = forceSpawn("survivor-scout");
    ASSERT_NE(survivor, nullptr);
    // A known position shows that the failed swap leaves the survivor where it was.
    survivor->applyFrame({300, 200}, {104, 144});
    EXPECT_FALSE(
        SurvivorZombieSwap::convertSurvivorToZombie(*presentation, "survivor-scout", "zombie-rusher",
                                                    {320, 210}, GlimmetArtVariant::original));
    EXPECT_TRUE(survivor->isPanelVisible());
    EXPECT_EQ(origin(*survivor), (DesktopPoint{300, 200}));
    EXPECT_EQ(controller("zombie-rusher"), nullptr);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(),
              "GlimmetCreaturePresentationHost: 'zombie-rusher' could not be made; 'survivor-scout' stays out");

    // The restore likewise: a survivor that cannot be made leaves the zombie out and marked.
    remake({});
    GlimmetWindowController* zombie = forceSpawn("zombie-rusher");
    ASSERT_NE(zombie, nullptr);
    SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
    // No conversion happened here, so the mark and the restore control are set by hand as a
    // conversion would leave them.
    marks.setConvertedFromSurvivorSpeciesId("survivor-scout");
    marks.setSurvivorRestoreVisible(*zombie, true);
    EXPECT_FALSE(
        SurvivorZombieSwap::convertZombieToSurvivor(*presentation, "zombie-rusher", "survivor-scout",
                                                    {300, 200}, GlimmetArtVariant::original));
    EXPECT_TRUE(zombie->isPanelVisible());
    EXPECT_EQ(marks.convertedFromSurvivorSpeciesId(), "survivor-scout");
    EXPECT_EQ(variantView("zombie-rusher").restoreControl, "survivor-scout");
    EXPECT_EQ(controller("survivor-scout"), nullptr);
    EXPECT_EQ(logged.back(),
              "GlimmetCreaturePresentationHost: 'survivor-scout' could not be made; 'zombie-rusher' stays out");
    // Takes the sink off again so later tests do not write into this test's `logged`, which goes
    // away when the test ends.
    setLogSink(nullptr);
}

TEST_F(PresentationHostTest, ReleasedBalloon) {
    // The balloon's state before the release, and what each state should lead to.
    enum class Before { none, visible, putAway };
    struct Case {
        const char* name;
        Before before;
        bool occupying;
        bool risesAtTheOrigin;
    };
    const std::vector<Case> cases = {
        {"no balloon yet: spawned where the spawn puts it", Before::none, false, false},
        {"a visible balloon is left alone", Before::visible, true, false},
        {"a put-away balloon rises from the origin", Before::putAway, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh delegate for each case, so no balloon carries over from the previous case.
        remake();
        if (c.before != Before::none) {
            delegate->spawnAtOnce("balloon");
            // Placed at {700, 300}, away from the release point, so the "left alone" case can show
            // it did not move.
            controller("balloon")->applyFrame({700, 300}, {104, 80});
            if (c.before == Before::putAway) controller("balloon")->putAway();
        }
        // Only a visible balloon counts as occupying the desktop; a put-away one does not.
        EXPECT_EQ(ClownBalloonRelease(presentation).isBalloonOccupyingDesktop(), c.occupying);

        ClownBalloonRelease(presentation).presentReleasedBalloon({500, 400});
        GlimmetWindowController* balloon = controller("balloon");
        ASSERT_NE(balloon, nullptr);
        EXPECT_TRUE(balloon->isPanelVisible());
        EXPECT_TRUE(ClownBalloonRelease(presentation).isBalloonOccupyingDesktop());
        const auto& rising = model<BalloonModel>("balloon").risingAt;
        // Only a put-away balloon is moved to the release point and sent rising with velocity {0,
        // 55}. A new one is placed where the spawn puts it, and a visible one stays where it is,
        // and neither gets a rise.
        if (c.risesAtTheOrigin) {
            EXPECT_EQ(origin(*balloon), (DesktopPoint{500, 400}));
            EXPECT_EQ(rising, (DesktopPoint{0, 55}));
        } else {
            EXPECT_NE(origin(*balloon), (DesktopPoint{500, 400}));
            EXPECT_FALSE(rising.has_value());
        }
    }
}

TEST_F(PresentationHostTest, StandalonesOnlyForTheirOwnIdsAndThroughTheGate) {
    // The combined form and an unrelated species are not standalone halves, so both are refused
    // and no controller is made.
    for (const std::string id : {"peanut-butter-jelly-combo", "hopper"}) {
        EXPECT_EQ(PeanutButterJellyTransform::ensureStandaloneVisible(*presentation, id, {300, 200}), nullptr) << id;
        EXPECT_FALSE(PeanutButterJellyTransform::canSummonStandalone(*presentation, id)) << id;
    }
    EXPECT_TRUE(delegate->controllers().empty());

    // A standalone id refused by the gate gives null quietly, with nothing on standard error.
    refused = {"jelly"};
    EXPECT_FALSE(PeanutButterJellyTransform::canSummonStandalone(*presentation, "jelly"));
    EXPECT_EQ(PeanutButterJellyTransform::ensureStandaloneVisible(*presentation, "jelly", {300, 200}), nullptr);
    EXPECT_TRUE(standardError.empty()) << "a gated spawn is refused without a message";

    auto butter = PeanutButterJellyTransform::ensureStandaloneVisible(*presentation, "peanut-butter", {300, 200});
    ASSERT_NE(butter, nullptr);
    EXPECT_EQ(butter.get(), controller("peanut-butter"));
    EXPECT_TRUE(butter->isPanelVisible());
    EXPECT_EQ(origin(*butter), (DesktopPoint{300, 200}));
    // The new half was prepared for a fresh spawn exactly once.
    EXPECT_EQ(model<StandaloneModel>("peanut-butter").fresh, 1);
    // Once it has a controller, the gate is not asked again.
    refused.insert("peanut-butter");
    butter->putAway();
    EXPECT_TRUE(PeanutButterJellyTransform::canSummonStandalone(*presentation, "peanut-butter"));
    EXPECT_EQ(PeanutButterJellyTransform::ensureStandaloneVisible(*presentation, "peanut-butter", {310, 200}), butter);
}

TEST_F(PresentationHostTest, CombiningMakesTheTemporaryFormAndSeparatingThrowsTheHalvesApart) {
    // Both halves are out before they combine, so combining has to hide them.
    delegate->spawnAtOnce("peanut-butter");
    delegate->spawnAtOnce("jelly");
    auto combined = PeanutButterJellyTransform::presentCombined(*presentation, {400, 300});
    ASSERT_NE(combined, nullptr);
    EXPECT_FALSE(controller("peanut-butter")->isPanelVisible());
    EXPECT_FALSE(controller("jelly")->isPanelVisible());
    EXPECT_EQ(combined.get(), controller("peanut-butter-jelly-combo"));
    EXPECT_TRUE(combined->isPanelVisible());
    EXPECT_EQ(origin(*combined), (DesktopPoint{400, 300}));
    // A single reset, with the transform asked to play.
    EXPECT_EQ(model<CombinedModel>("peanut-butter-jelly-combo").resets, (std::vector<bool>{true}));
    EXPECT_EQ(recents(), (std::vector<std::string>{"jelly", "peanut-butter"})) << "the combined form is not a spawn";
    // A second combine returns the same controller instead of making another.
    EXPECT_EQ(PeanutButterJellyTransform::presentCombined(*presentation, {410, 300}), combined) << "reused";

    // Separating at {452, 300} hides the combined form and brings out each half at its own point
    // with mirrored velocities: peanut-butter at {364, 300} moving {-140, 190}, and jelly at {436,
    // 300} moving {140, 190}.
    EXPECT_TRUE(PeanutButterJellyTransform::presentSeparated(*presentation, {452, 300}));
    EXPECT_FALSE(combined->isPanelVisible());
    struct Half {
        const char* id;
        DesktopPoint origin;
        DesktopPoint velocity;
    };
    for (const Half& half : {Half{"peanut-butter", {364, 300}, {-140, 190}}, Half{"jelly", {436, 300}, {140, 190}}}) {
        SCOPED_TRACE(half.id);
        EXPECT_TRUE(controller(half.id)->isPanelVisible());
        EXPECT_EQ(origin(*controller(half.id)), half.origin);
        EXPECT_EQ(model<StandaloneModel>(half.id).released, half.velocity);
        EXPECT_EQ(model<StandaloneModel>(half.id).fresh, 1);
    }
}

TEST_F(PresentationHostTest, CombinedFormThatCannotBeMadeLosesNoCreature) {
    const struct {
        const char* name;
        std::function<void(std::map<std::string, Species>&)> spoil;
    } cases[] = {
        {"no definition", [](auto& table) { table.erase("peanut-butter-jelly-combo"); }},
        {"a model of another kind", [](auto& table) { table["peanut-butter-jelly-combo"].model = maker<Stub>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp rebuilds the table and the delegate before each case, so the previous case's
        // change is gone.
        SetUp();
        c.spoil(species);
        delegate->spawnAtOnce("peanut-butter");
        delegate->spawnAtOnce("jelly");
        // Failure returns null and leaves both halves visible, so no creature disappears.
        EXPECT_EQ(PeanutButterJellyTransform::presentCombined(*presentation, {400, 300}), nullptr);
        EXPECT_TRUE(controller("peanut-butter")->isPanelVisible());
        EXPECT_TRUE(controller("jelly")->isPanelVisible());
    }

    // Separating: when a half cannot be made, the combined form stays and no lone half is left out.
    SetUp();
    species.erase("jelly");
    auto combined = PeanutButterJellyTransform::presentCombined(*presentation, {400, 300});
    ASSERT_NE(combined, nullptr);
    EXPECT_FALSE(PeanutButterJellyTransform::presentSeparated(*presentation, {452, 300}));
    EXPECT_TRUE(combined->isPanelVisible());
    // Peanut-butter was made while separating was tried, but it stays hidden rather than left out
    // alone.
    ASSERT_NE(controller("peanut-butter"), nullptr);
    EXPECT_FALSE(controller("peanut-butter")->isPanelVisible());
    // Still one reset: the failed separation did not reset the combined form.
    EXPECT_EQ(model<CombinedModel>("peanut-butter-jelly-combo").resets, (std::vector<bool>{true}));
}

TEST_F(PresentationHostTest, RidesAppearBesideRirarezEvenWhereTheGateRefuses) {
    // Both rides are refused by the gate, yet they still come out, so the rides do not go through
    // the spawn gate.
    refused = {"booster-rocket", "booster-spring"};
    auto rirarez = asker({600, 100, 104, 144});

    auto rocket = BoosterRideSummons::ensureRocketVisible(*presentation, *rirarez);
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->isPanelVisible());
    // 600 + 104 + 16 = 720, with the same y (100) as Rirarez.
    EXPECT_EQ(rocket->panelFrame(), (DesktopRect{720, 100, 148, 240})) << "16 right of Rirarez, bottoms aligned";

    // Visible and not suppressed: it stays where it is.
    rocket->applyFrame({900, 300}, {148, 240});
    EXPECT_EQ(BoosterRideSummons::ensureRocketVisible(*presentation, *rirarez), rocket);
    EXPECT_EQ(origin(*rocket), (DesktopPoint{900, 300}));

    // Hidden or suppressed: brought back beside Rirarez.
    rocket->putAway();
    // A put-away rocket is shown again and moved back to {720, 100}.
    EXPECT_EQ(BoosterRideSummons::ensureRocketVisible(*presentation, *rirarez), rocket);
    EXPECT_EQ(origin(*rocket), (DesktopPoint{720, 100}));
    rocket->applyFrame({900, 300}, {148, 240});
    // A visible but suppressed rocket also moves back, and its suppression is lifted.
    rocket->suppressInteractionPresentation();
    BoosterRideSummons::ensureRocketVisible(*presentation, *rirarez);
    EXPECT_FALSE(rocket->isInteractionPresentationSuppressed());
    EXPECT_TRUE(rocket->isPanelVisible());
    EXPECT_EQ(origin(*rocket), (DesktopPoint{720, 100}));

    auto spring = BoosterRideSummons::ensureSpringVisible(*presentation, *rirarez);
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->isPanelVisible());
    // Placed by its panel frame: its right edge is at 600 − 16 = 584.
    EXPECT_EQ(spring->panelFrame().maxX(), 600 - 16) << "16 left of Rirarez by its panel as drawn";
    EXPECT_EQ(spring->panelFrame().y, 100);
    EXPECT_TRUE(recents().empty()) << "rides are not spawns";
    EXPECT_TRUE(standardError.empty());

    // A spring of another identity is not Rirarez's.
    remake();
    species["booster-spring"].model = [] {
        auto model = std::make_unique<SpringModel>();
        model->booster = false;
        return model;
    };
    EXPECT_EQ(BoosterRideSummons::ensureSpringVisible(*presentation, *rirarez), nullptr);
}

TEST_F(PresentationHostTest, BobbleheadIsPlacedByItsPanelAsDrawn) {
    // Zuvudo's right edge is 1200 + 80 = 1280, which is the screen's right edge, so there is no
    // room to her right.
    auto zuvudo = asker({1200, 100, 80, 144});
    auto bobblehead = ZuvudoGuideSummons::ensureBobbleheadVisible(*presentation, *zuvudo);
    ASSERT_NE(bobblehead, nullptr);
    EXPECT_TRUE(bobblehead->isPanelVisible());
    const DesktopRect frame = bobblehead->panelFrame();
    // The frame has the bobblehead's scaled design size, so the 16 gap is measured from the drawn
    // panel.
    EXPECT_EQ((DesktopSize{frame.width, frame.height}), bobblehead->scaledSize({60, 90}));
    EXPECT_EQ(frame.maxX(), 1200 - 16) << "turned to her left at the screen's right edge";
    EXPECT_EQ(frame.y, 100);
}

TEST_F(PresentationHostTest, BonePlacementUsesAPixelScaleOfAtLeastOne) {
    struct Case {
        double storedScale;
        DesktopPoint expected;
    };
    // Zuvudo at the right edge: the bone goes to her left, by its drawn width.
    for (const Case& c : {Case{0.5, {1144, 136}}, Case{2, {1120, 136}}}) {
        SCOPED_TRACE(c.storedScale);
        remake();
        // The scale is stored in the shared preferences after the rebuild, so the new delegate
        // reads it when placing the bone.
        host.defaults.set(GlimmetsPersistPrefixes::macKey(GlimmetSettings::pixelScaleKey), c.storedScale);
        auto zuvudo = asker({1180, 136, 100, 144});
        auto bone = ZuvudoGuideSummons::ensureGuideBoneVisible(*presentation, *zuvudo);
        ASSERT_NE(bone, nullptr);
        EXPECT_TRUE(bone->isPanelVisible());
        const DesktopRect frame = bone->panelFrame();
        EXPECT_EQ((DesktopPoint{frame.x, frame.y}), c.expected);
        EXPECT_EQ((DesktopSize{frame.width, frame.height}), bone->scaledSize({24, 18}))
            << "framed with its design size";
    }

    // Refused by the gate: nothing is made, and nothing is said.
    refused = {"zuvudo-bone", "zuvudo-bobblehead"};
    remake();
    auto zuvudo = asker({400, 136, 100, 144});
    EXPECT_EQ(ZuvudoGuideSummons::ensureGuideBoneVisible(*presentation, *zuvudo), nullptr);
    EXPECT_EQ(ZuvudoGuideSummons::ensureBobbleheadVisible(*presentation, *zuvudo), nullptr);
    // The asker is not the delegate's, so an empty table means the refused guides were never made.
    EXPECT_TRUE(delegate->controllers().empty());
    EXPECT_TRUE(standardError.empty());
}

TEST_F(PresentationHostTest, RosterRequestsRecordOnlyTheChangesMade) {
    using Event = SurvivorZombieActivityEvent;
    GlimmetWorldObservationHub hub;
    // The roster gets constant stub callbacks; these tests only need it to pass requests on to the
    // delegate.
    GlimmetRoster roster{
        {{[] { return DesktopPoint{}; }, [] { return 0.0; }, [] { return std::uint64_t{1}; }}, [] { return 0.0; }},
        hub};
    // Connects the roster's host slots to this delegate, so roster requests reach its presentation
    // host.
    GlimmetRosterWorldHooks(roster).fillHostSlots(*delegate);
    // The activity log is shared by the whole process, so it is cleared before the test and again
    // at the end.
    SurvivorZombieActivityLog::reset();

    // A species outside the pairs: nothing changes, nothing is recorded.
    delegate->spawnAtOnce("hopper");
    SurvivorZombieRequests::requestSurvivorConversion(roster, *controller("hopper"));
    EXPECT_TRUE(controller("hopper")->isPanelVisible());
    EXPECT_EQ(controller("zombie-rusher"), nullptr);
    EXPECT_TRUE(SurvivorZombieActivityLog::recordedEvents().empty());

    delegate->spawnAtOnce("survivor-scout");
    GlimmetWindowController* survivor = controller("survivor-scout");
    // Converting and then restoring records exactly two events, each naming the species it came
    // from and the one it became.
    SurvivorZombieRequests::requestSurvivorConversion(roster, *survivor);
    SurvivorZombieRequests::requestSurvivorRestore(roster, *controller("zombie-rusher"));
    EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents(),
              (std::vector<Event>{Event::survivorConverted("survivor-scout", "zombie-rusher"),
                                  Event::survivorRestored("zombie-rusher", "survivor-scout")}));
    SurvivorZombieActivityLog::reset();
}

TEST_F(PresentationHostTest, RosterRequestsReachTheDelegateThroughItsSlotsWhileItLives) {
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{
        {{[] { return DesktopPoint{}; }, [] { return 0.0; }, [] { return std::uint64_t{1}; }}, [] { return 0.0; }},
        hub};
    GlimmetRosterWorldHooks(roster).fillHostSlots(*delegate);
    // The slot hands back the same presentation host that the delegate exposes.
    EXPECT_EQ(roster.presentationHost<GlimmetCreatureStage>().get(), presentation.get());

    delegate->spawnAtOnce("survivor-scout");
    GlimmetWindowController* survivor = controller("survivor-scout");
    survivor->applyFrame({300, 200}, {104, 144});
    // The art is set on the view directly, so the conversion has to carry the survivor's art over
    // to the zombie.
    variantView("survivor-scout").variant = GlimmetArtVariant::alternate;
    SurvivorZombieRequests::requestSurvivorConversion(roster, *survivor);
    GlimmetWindowController* zombie = controller("zombie-rusher");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(origin(*zombie), (DesktopPoint{300, 200}));
    EXPECT_EQ(variantView("zombie-rusher").variant, GlimmetArtVariant::alternate);

    zombie->applyFrame({340, 200}, {104, 144});
    // Restoring uses the zombie's current place, {340, 200}, and not the place where the survivor
    // was converted.
    SurvivorZombieRequests::requestSurvivorRestore(roster, *zombie);
    EXPECT_FALSE(zombie->isPanelVisible());
    EXPECT_TRUE(survivor->isPanelVisible());
    EXPECT_EQ(origin(*survivor), (DesktopPoint{340, 200}));
    // Unmarked now: a second restore changes nothing.
    survivor->applyFrame({300, 200}, {104, 144});
    SurvivorZombieRequests::requestSurvivorRestore(roster, *zombie);
    EXPECT_EQ(origin(*survivor), (DesktopPoint{300, 200}));

    // The slots hold the host weakly: without the delegate a request does nothing.
    const std::shared_ptr<GlimmetWindowController> kept = survivor->shared_from_this();
    // The fixture's own strong reference has to go too, or the host would outlive the delegate.
    presentation.reset();
    delegate.reset();
    EXPECT_EQ(roster.presentationHost<GlimmetCreatureStage>(), nullptr);
    SurvivorZombieRequests::requestSurvivorConversion(roster, *kept);
    EXPECT_TRUE(kept->isPanelVisible());
}
