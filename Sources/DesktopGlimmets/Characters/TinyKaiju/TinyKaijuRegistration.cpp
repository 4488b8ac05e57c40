/*
 * Registers the six tiny kaiju species in one call at load time. member builds what every species
 * shares from its model type, naming its classes "<Name>Model" and "<Name>View"; deskPropMember
 * adds a world-object binding and a claim on the shared desk-prop slot for the given kinds.
 * registerFamily builds the list, gives the desk-prop family factory to vodizada alone, attaches
 * each species' art stems, and passes all of them to registerSpecies, whose result goes to
 * GLIMMETS_REGISTRATION.
 */
#include "BytewingViewMaker.h"
#include "RareduzudeViewMaker.h"
#include "TinyKaijuMenuSections.h"
#include "VaziverViewMaker.h"
#include "VodizadaViewMaker.h"
#include "ZidavivudeViewMaker.h"
#include "ZozizaviroViewMaker.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/BytewingModel.h"
#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/TinyKaiju/TinyKaijuPreloadCandidates.h"
#include "Characters/TinyKaiju/VaziverAction.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"
#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/TinyKaiju/TinyKaijuArtStems.h"

namespace glimmets {

namespace {

using GlimmetInteractionSpritePreload::Row;

// What every tiny kaiju shares: its own model and view classes ("<Name>Model", "<Name>View"), drag
// facing, standing still while controlled and large-pixel ticking views.
template <class Model>
GlimmetSpeciesRegistration member(std::string id, std::string_view className, GlimmetViewMaker makeView,
                                  GlimmetContextMenu::Section menuSection, std::vector<std::string> preloads) {
    // Designated initializers must follow the struct's declaration order. Each call of
    // makeBehavior makes a fresh Model.
    return {
        .speciesID = std::move(id),
        .makeBehavior = [] { return std::make_unique<Model>(); },
        .makeView = std::move(makeView),
        .modelConformance = GlimmetModelConformance{.modelName = std::string(className) + "Model",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::string(className) + "View",
                                                  .group = GlimmetViewConformanceGroup::largePixel,
                                                  .adoptsAnimationTicking = true},
        .menuSection = std::move(menuSection),
        .preloadCandidateNames = std::move(preloads),
    };
}

// A member that places desk props of the given kinds (its "Objects" menu).
template <class Model>
GlimmetSpeciesRegistration deskPropMember(GlimmetSpeciesRegistration registration, GlimmetWorldObjectModelClass tag,
                                          std::vector<GlimmetWorldObjectKind> kinds) {
    // The model class binding is made for Model under its tag; every desk-prop member claims the
    // same slot, so the one family installed there serves all their kinds.
    registration.worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<Model>(tag);
    registration.worldObjectClaim =
        GlimmetWorldObjectClaim{.slot = TinyKaijuWorldObjectKeys::tinyKaijuDeskProps, .kinds = std::move(kinds)};
    return registration;
}

// The stems worth decoding before a first throw, where the bundle has them.
std::vector<std::string> bytewingPreloads() {
    // Stems are given as suffixes of the row's key through own, and numbered runs through run.
    return Row("bytewing")
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-personality-wing-stretch"})
        .run("-fire-breath", 0, 6)
        .withKit();
}

std::vector<std::string> vodizadaPreloads() {
    // The mug's stem is given whole through stems; the member's own coffee, mug-mayhem, roar-stomp
    // and tantrum frames as suffixes.
    return Row("vodizada")
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .stems({TinyKaijuIdentity::coffeeMugSpriteStem})
        .own({"-coffee-proud", "-coffee-big-sip", "-coffee-spill", "-coffee-horrified", "-coffee-denial"})
        .own({"-mug-mayhem-target-sighted-alt", "-mug-mayhem-step-closer", "-mug-mayhem-threat-display",
              "-mug-mayhem-wind-up", "-mug-mayhem-reach", "-mug-mayhem-shove", "-mug-mayhem-lean-in",
              "-mug-mayhem-maximum-effort", "-mug-mayhem-spill", "-mug-mayhem-release"})
        .own({"-roar-stomp-side-eye", "-roar-stomp-stomp-wind-up", "-roar-stomp-dramatic-stomp",
              "-roar-stomp-looks-down", "-roar-stomp-confused", "-roar-stomp-triumphant-roar"})
        .own({"-tantrum-annoyed", "-tantrum-foot-stomp", "-personality-poke"})
        .withKit();
}

std::vector<std::string> zozizaviroPreloads() {
    // Both of its props, the Esc key and the stapler, are preloaded with its walk and the two
    // matching action runs.
    return Row("zozizaviro")
        .own({"-idle-blink", "-collection-icon"})
        .stems({TinyKaijuIdentity::escKeySpriteStem, TinyKaijuIdentity::deskStaplerSpriteStem})
        .run("-walk", 0, 7)
        .own({"-personality-shove"})
        .run("-esc-push", 0, 9)
        .run("-stapler-challenge", 0, 9)
        .withKit();
}

bool registerFamily() {
    using Kind = GlimmetWorldObjectKind;
    namespace Tag = TinyKaijuWorldObjectKeys;
    // Built apart from the array so the family factory can be added to it before it is moved in.
    GlimmetSpeciesRegistration vodizada = deskPropMember<VodizadaModel>(
        member<VodizadaModel>("vodizada", "Vodizada", makeVodizadaView, appendTinyKaijuSpeciesSection,
                              vodizadaPreloads()),
        Tag::vodizada, {Kind::coffeeMug});
    // The desk-prop family itself comes with one member.
    vodizada.makeWorldObjectFamily = [] { return std::make_shared<TinyKaijuDeskPropFamily>(); };

    // "zozizaviro" has no "Actions": its props start its actions, placed from its "Objects".
    GlimmetSpeciesRegistration members[] = {
        member<BytewingModel>("bytewing", "Bytewing", makeBytewingView, appendTinyKaijuActionsSection,
                              bytewingPreloads()),
        deskPropMember<RareduzudeModel>(
            member<RareduzudeModel>("rareduzude", "Rareduzude", makeRareduzudeView, appendTinyKaijuSpeciesSection,
                                    tinyKaijuPreloadCandidates("rareduzude",
                                                               {TinyKaijuIdentity::computerMouseSpriteStem}, 7,
                                                               allFrameStems(allRareduzudeActions))),
            Tag::rareduzude, {Kind::computerMouse}),
        deskPropMember<VaziverModel>(
            member<VaziverModel>("vaziver", "Vaziver", makeVaziverView, appendTinyKaijuSpeciesSection,
                                 tinyKaijuPreloadCandidates("vaziver", {TinyKaijuIdentity::pencilSpriteStem}, 7,
                                                            allFrameStems(allVaziverActions))),
            Tag::vaziver, {Kind::pencil}),
        std::move(vodizada),
        member<ZidavivudeModel>("zidavivude", "Zidavivude", makeZidavivudeView, appendTinyKaijuActionsSection,
                                tinyKaijuPreloadCandidates("zidavivude", {}, 2, allFrameStems(allZidavivudeActions))),
        deskPropMember<ZozizaviroModel>(
            member<ZozizaviroModel>("zozizaviro", "Zozizaviro", makeZozizaviroView, appendTinyKaijuSpeciesSection,
                                    zozizaviroPreloads()),
            Tag::zozizaviro, {Kind::escKey, Kind::stapler}),
    };
    // The id is copied into the closure, so the art stems do not depend on the registration object
    // afterwards.
    for (GlimmetSpeciesRegistration& registration : members) {
        registration.artStems = [id = registration.speciesID] { return tinyKaijuArtStems(id); };
    }
    // The species are registered in the array's order: bytewing, rareduzude, vaziver, vodizada,
    // zidavivude, zozizaviro.
    return registerSpecies(members);
}

}  // namespace

// The registration macro takes registerFamily's result.
GLIMMETS_REGISTRATION(registerFamily())

}  // namespace glimmets
