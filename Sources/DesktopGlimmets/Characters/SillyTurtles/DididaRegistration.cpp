/*
 * Registers Didida as a silly turtle member through GLIMMETS_REGISTRATION. His model reports
 * achievements through the runtime's sink, and his view supplies the menu. A T-rex companion is
 * attached to each host window. The registration also lists sprite stems to preload, binds his
 * model as a world-object model and claims the dig-site kind in the clue-note-and-dig-site slot.
 */
#include "DididaDesktopAchievements.h"
#include "Characters/SillyTurtles/ClueNoteAndDigSiteFamily.h"
#include "DididaTrexEffect.h"
#include "SillyTurtleMemberRegistration.h"
#include "DididaView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The suffixes are relative to the key passed in, "didida" below. The walk frames are given as
    // a run over indices 0 to 5 rather than spelt out.
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 5)
        .own({"-surprised", "-dig", "-inspect-closely", "-dusty-sneeze", "-wrong-dig-spot", "-found-treasure",
              "-mission-accomplished", "-trex-walk", "-trex-reveal", "-dig-site"})
        .withKit();
}

bool registerDidida() {
    // The registration's acceptance is returned unchanged, so the registration macro learns
    // whether Didida was taken.
    const bool accepted = registerSillyTurtleMember("Didida", SillyTurtleLooks::didida(), {
        .speciesID = "didida",
        // Each completed T-rex flee goes to the achievements.
        .makeBehavior = [] {
            // The sink is fetched each time a behaviour is made, and makeDesktopModel's default
            // tuning applies.
            return DididaTrexAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink());
        },
        .makeView = [] { return std::make_unique<DididaView>(); },
        .menu = &DididaView::appendDididaMenu,
        .preloadCandidateNames = preloadCandidates("didida"),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DididaModel>(SillyTurtlesWorldObjectKeys::didida),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = SillyTurtlesWorldObjectKeys::clueNoteAndDigSite,
                                                    .kinds = {GlimmetWorldObjectKind::digSite}},
        // The T-rex that rises from the dig site and chases him off the screen.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                // The companion takes the host environment's screens so it can place the T-rex and
                // tell when the flee has left the screen.
                host.addCompanion(std::make_unique<DididaTrexEffectCompanion>(host.environment().screens));
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDidida())

}  // namespace glimmets
