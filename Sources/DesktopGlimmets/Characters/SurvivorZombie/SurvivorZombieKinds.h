#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieArtSheets.h"
#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/ZombieModel.h"

#include <QColor>
#include <QRectF>

#include <array>
#include <string_view>
#include <utility>

class QPainter;

namespace glimmets {

// How a pose stands in the view: on the shared pose canvas, or grounded like a creature in the hand or
// in the air.
enum class SurvivorZombieLayout { poseCanvas, grounded };

// A pose's nudge in points (x toward the facing, y up) and its layout.
struct SurvivorZombiePoseShift {
    double dx = 0;
    double dy = 0;
    SurvivorZombieLayout layout = SurvivorZombieLayout::poseCanvas;
    bool operator==(const SurvivorZombiePoseShift&) const = default;
};

// The one table row that tells survivors from zombies in the shared view, renderers and registration:
// the model and art types, the species with their profiles, the pose nudges and the stand-in figure.
struct SurvivorKind {
    using Model = SurvivorModel;
    using Profile = SurvivorProfile;
    using State = SurvivorState;
    using ArtSheet = SurvivorArtSheet;
    static constexpr std::string_view modelName = "SurvivorModel";
    static constexpr std::string_view viewName = "SurvivorView";
    static constexpr Profile firstProfile = SurvivorProfile::scout;
    static constexpr std::array<std::pair<std::string_view, Profile>, 2> species{
        {{"survivor-scout", SurvivorProfile::scout}, {"survivor-scrapper", SurvivorProfile::scrapper}}};
    static constexpr std::array<State, 27> allStates{
        State::idle,        State::patrol,     State::alert,      State::strike,    State::recover,
        State::landing,     State::grabbed,    State::flying,     State::lookout,   State::crouchScan,
        State::batCheck,    State::batTap,     State::practiceSwing, State::batShoulder, State::point,
        State::ready,       State::relax,      State::wave,       State::nod,       State::backWatch,
        State::combatReady, State::windup,     State::swing,      State::hit,       State::downed,
        State::turning,     State::victory};

    static QColor bodyColour() { return QColor::fromRgbF(1.0f, 0.231f, 0.188f); }    // system red
    static QColor legColour() { return QColor::fromRgbF(0.635f, 0.518f, 0.369f); }   // brown
    static QColor batColour() { return QColor::fromRgbF(1.0f, 0.584f, 0.0f); }       // system orange

    static SurvivorZombiePoseShift poseShift(Profile profile, State state);
    static constexpr bool drawsNothing(State) { return false; }
    // The bat reaches this far right of the body: 42 for a scout, 48 for a scrapper, 12 more striking.
    static double batReach(Profile profile, State state);
    // The stand-in figure in the rectangle (y down), already mirrored for the facing.
    static void drawPlaceholder(QPainter& painter, Profile profile, State state, const QRectF& rect);
};

struct ZombieKind {
    using Model = ZombieModel;
    using Profile = ZombieProfile;
    using State = ZombieState;
    using ArtSheet = ZombieArtSheet;
    static constexpr std::string_view modelName = "ZombieModel";
    static constexpr std::string_view viewName = "ZombieView";
    static constexpr Profile firstProfile = ZombieProfile::shambler;
    static constexpr std::array<std::pair<std::string_view, Profile>, 2> species{
        {{"zombie-shambler", ZombieProfile::shambler}, {"zombie-rusher", ZombieProfile::rusher}}};
    static constexpr std::array<State, 25> allStates{
        State::idle,     State::shamble,  State::alert,     State::reach,       State::staggered,
        State::recover,  State::landing,  State::grabbed,   State::flying,      State::sway,
        State::sniff,    State::stumble,  State::gettingUp, State::twitch,      State::crouch,
        State::burstRun, State::shove,    State::bumped,    State::annoyed,     State::combatReady,
        State::attack,   State::hit,      State::falling,   State::buried,      State::rising};

    static QColor bodyColour() { return QColor::fromRgbF(0.204f, 0.780f, 0.349f); }  // system green
    static QColor legColour() { return QColor::fromRgbF(0.557f, 0.557f, 0.576f); }   // system grey

    static SurvivorZombiePoseShift poseShift(Profile profile, State state);
    // A buried zombie is the host's burial mound; the zombie itself is not drawn.
    static constexpr bool drawsNothing(State state) { return state == State::buried; }
    // The stand-in body's nudge from its resting place (points, y up).
    static DesktopPoint bodyNudge(Profile profile, State state);
    static void drawPlaceholder(QPainter& painter, Profile profile, State state, const QRectF& rect);
};

}  // namespace glimmets
