#include "GlimmetInteractionSpritePreload.h"

#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Puppets/CaptainCrayonModel.h"
#include "Characters/Puppets/GhostieModel.h"
#include "Characters/Puppets/PrincessDazovovModel.h"
#include "Characters/Puppets/ProfessorScribblesModel.h"
#include "Characters/Puppets/SirLudwigModel.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"
#include "Characters/RezorErarovud/VuziPersonalityPose.h"
#include "Characters/RezorErarovud/ZevirizPersonalityPose.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"
#include "Characters/Ruzara/RuzaraAction.h"
#include "Characters/SillyTurtles/DoreduAction.h"
#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Characters/TinyKaiju/VaziverAction.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"
#include "Characters/VevEru/VevEruPersonalityPose.h"
#include "Characters/ZuzoroRozav/DizuAction.h"
#include "Characters/ZuzoroRozav/ZadiAction.h"
#include "Characters/ZuzoroRozav/ZireduvAction.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "GlimmetPackIdentities.h"
#include "Rendering/SpriteStemNaming.h"

#include <array>
#include <optional>
#include <set>
#include <span>

namespace glimmets::GlimmetInteractionSpritePreload {

namespace {

using Stems = std::vector<std::string>;

// Gathers one row's stems in row order; names given as suffixes are appended to the row's key.
class Row {
public:
    explicit Row(std::string_view key) : key_(key) {}

    Row& own(std::initializer_list<std::string_view> suffixes) {
        for (auto suffix : suffixes) gathered_.push_back(stemWithSuffix(key_, suffix));
        return *this;
    }
    // The key's numbered run, for example run("-walk", 0, 5) for "-walk-00" to "-walk-05".
    Row& run(std::string_view suffix, int first, int last) {
        return stems(numberedStems(stemWithSuffix(key_, suffix), first, last));
    }
    Row& stems(std::initializer_list<std::string_view> stems) {
        for (auto stem : stems) gathered_.emplace_back(stem);
        return *this;
    }
    Row& stems(const Stems& stems) {
        gathered_.insert(gathered_.end(), stems.begin(), stems.end());
        return *this;
    }
    Row& signatureProp() { return stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key_)); }

    Stems withKit() const { return withThrowKit(key_, gathered_); }
    Stems unique() const { return uniqued(gathered_); }
    Stems asGathered() const { return gathered_; }

private:
    std::string key_;
    Stems gathered_;
};

// --- Families ---

Stems kitOnly(std::string_view key) { return Row(key).withKit(); }

Stems blinkAndIcon(std::string_view key) { return Row(key).own({"-idle-blink", "-collection-icon"}).withKit(); }

Stems blinkIconAnd(std::string_view key, std::string_view extra) {
    return Row(key).own({"-idle-blink", "-collection-icon", extra}).withKit();
}

Stems puppet(std::string_view key, const Stems& clickReactionFrames) {
    return Row(key).own({"-idle-blink", "-collection-icon"}).stems(clickReactionFrames).withKit();
}

Stems plainWalker(std::string_view key, int lastWalkFrame) {
    return Row(key).own({"-idle-blink", "-collection-icon"}).run("-walk", 0, lastWalkFrame).withKit();
}

Stems sillyBilly(std::string_view key, bool faintBeforeWalk, std::initializer_list<std::string_view> signature) {
    Row row(key);
    row.own({"-idle-blink"});
    if (faintBeforeWalk) {
        row.own({"-faint", "-walk"});
    } else {
        row.own({"-walk", "-faint"});
    }
    return row.stems(signature).withKit();
}

Stems pawsUp(std::string_view key, bool walksInDepth) {
    Row row(key);
    row.own({"-idle-blink"}).run("-idle-blink", 0, 3).run("-knock", 0, 1).own({"-attention"});
    if (walksInDepth) row.run("-depth-away", 0, 0).run("-depth-return", 0, 0);
    return row.own({"-collection-icon"}).withKit();
}

Stems penguin(std::string_view key, int lastWalkFrame, const Stems& personality) {
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, lastWalkFrame)
        .stems(personality)
        .signatureProp()
        .withKit();
}

Stems bobblehead(const BobbleheadDefinition& definition) { return uniqued(definition.allAssetStems()); }

// Large art lists first, then the small-art blink, icon, walk run and the species' own stems.
Stems zuzoroRozav(std::string_view key, std::initializer_list<const Stems*> largeArt, int firstWalk, int lastWalk,
                  std::initializer_list<std::string_view> ownStems) {
    Row row(key);
    row.stems(ZizodoVozadIdentity::largePixelCoreStems(key));
    for (const Stems* list : largeArt) row.stems(*list);
    return row.own({"-idle-blink", "-collection-icon"}).run("-walk", firstWalk, lastWalk).stems(ownStems).withKit();
}

Stems tinyKaiju(std::string_view key, std::initializer_list<std::string_view> deskProps, int lastWalkFrame,
                const Stems& actionFrames) {
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .stems(deskProps)
        .run("-walk", 0, lastWalkFrame)
        .stems(actionFrames)
        .withKit();
}

template <class Actions>
Stems allFrameStems(const Actions& actions) {
    return gatheredStems(actions, [](auto action) { return frameStems(action); });
}

// --- Rows written out in full ---

Stems vovad(std::string_view key) {
    namespace Props = NeonGauntletGlimmetsIdentity;
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-ambient-arms-crossed", "-ambient-idle-front", "-ambient-idle-three-quarter", "-ambient-look-right",
              "-ambient-stretch", "-ambient-weight-shift"})
        .own({"-combat-close-guard", "-combat-high-guard", "-combat-orthodox-guard", "-combat-point",
              "-combat-side-stance", "-combat-wide-low-stance"})
        .own({"-kick-front-knee", "-kick-high", "-kick-low", "-kick-low-front-knee", "-kick-cross-knee",
              "-kick-back-knee"})
        .own({"-grabbed"})
        .own({"-block-high", "-block-mid", "-block-low"})
        .own({"-knockdown-01-stagger", "-knockdown-02-falling", "-knockdown-03-impact", "-knockdown-04-down",
              "-knockdown-05-rise", "-knockdown-06-ready"})
        .own({"-hit-light", "-hit-heavy", "-hit-stunned"})
        .own({"-beer-01-pickup", "-beer-02-ready", "-beer-03-drink", "-beer-04-swing", "-beer-05-throw",
              "-beer-06-follow"})
        .own({"-baton-01-guard", "-baton-02-swing", "-baton-03-hit", "-baton-04-second-hit", "-baton-06-recovery"})
        .own({"-trashbin-01-ready", "-trashbin-02-grab-bin", "-trashbin-03-lift-overhead", "-trashbin-04-swing",
              "-trashbin-05-throw", "-trashbin-06-recovery"})
        .stems({Props::beerBottleGroundStem, Props::beerBottleFlyingStem, Props::beerBottleImpactStem,
                Props::beerBottleDebrisStem, Props::policeBatonGroundStem, Props::policeBatonDroppedStem,
                Props::trashBinIdleStem, Props::trashBinAirborneStem, Props::trashBinImpactStem,
                Props::trashBinBounceStem})
        // The bin's flight states once more; the kit's uniquing keeps the first copies.
        .stems({Props::trashBinIdleStem, Props::trashBinAirborneStem, Props::trashBinImpactStem,
                Props::trashBinBounceStem})
        .withKit();
}

Stems razor(std::string_view key) {
    namespace Props = NeonGauntletGlimmetsIdentity;
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-ambient-idle", "-ambient-idle-shift", "-ambient-focused", "-ambient-look-away", "-ambient-sit",
              "-ambient-watchful"})
        .own({"-combat-ready", "-combat-guard", "-combat-high-block", "-combat-low-block", "-combat-recover"})
        .own({"-kick-chamber", "-kick-contact", "-kick-recover"})
        .own({"-hit-hurt", "-hit-stagger"})
        .own({"-knock-01-stagger", "-knock-02-fall", "-knock-03-impact", "-knock-04-downed", "-knock-05-get-up",
              "-knock-06-recover"})
        .own({"-beer-01-ready", "-beer-02-pickup", "-beer-03-hold-low", "-beer-04-inspect", "-beer-05-drink",
              "-beer-06-recover"})
        .own({"-baton-01-ready", "-baton-02-pickup", "-baton-03-hold-low", "-baton-04-guard", "-baton-05-swing",
              "-baton-06-recover"})
        .own({"-trashbin-01-ready", "-trashbin-02-grab", "-trashbin-03-lift", "-trashbin-04-hoist",
              "-trashbin-05-throw", "-trashbin-06-recover"})
        .own({"-trash-01-ready", "-trash-02-approach", "-trash-03-open", "-trash-04-search", "-trash-05-inspect",
              "-trash-06-step-away"})
        .stems({Props::beerBottleGroundStem, Props::beerBottleFlyingStem, Props::beerBottleImpactStem,
                Props::beerBottleDebrisStem, Props::policeBatonGroundStem, Props::policeBatonDroppedStem})
        .withKit();
}

Stems doredu(std::string_view key) {
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .stems(doreduActionAssetStems())
        .own({"-mailbox", "-curbside-mailbox", "-mail-sack", "-delivery-cart", "-stack-of-letters", "-dropped-letters",
              "-envelope-standard", "-small-package", "-oversized-package-prop", "-wrapped-parcel", "-stamps",
              "-fire-hydrant"})
        .withKit();
}

Stems ruzara(std::string_view key) {
    return Row(key)
        .own({"-idle-blink"})
        .run("-walk", 0, 6)
        .stems(ruzaraActionAllAssetStems())
        .own({"-conjure-rubber-duck", "-conjure-chicken", "-conjure-fish", "-conjure-sandwich", "-conjure-banana",
              "-conjure-cactus", "-conjure-traffic-cone", "-conjure-stool", "-conjure-teacup", "-conjure-boot",
              "-conjure-balloon", "-conjure-garden-gnome"})
        .own({"-react-spell-strain", "-react-expectant-waiting", "-react-confused-at-result",
              "-react-furious-at-result", "-react-dismiss-shoo-away"})
        .own({"-conjure-fx-charge-glow", "-conjure-fx-casting-sparks", "-conjure-fx-pop-flash",
              "-conjure-fx-smoke-poof", "-conjure-fx-ground-portal", "-conjure-fx-disappear-poof"})
        .own({"-spawn-banana-dab", "-spawn-banana-orb"})
        .own({"-window-peek-top", "-window-peek-top-sleep", "-window-peek-top-gnome",
              "-window-peek-top-gnome-fist-bump", "-window-peek-right-blink", "-window-peek-right-bored",
              "-window-peek-right-sleep", "-window-peek-bottom-one-flipper", "-window-peek-bottom-one-hand-duck"})
        .withKit();
}

Stems duve(std::string_view key) {
    return Row(key)
        .stems(ZizodoVozadIdentity::largePixelCoreStems(key))
        .stems(ZizodoVozadIdentity::duveLargeWayfarerStems())
        .stems(ZizodoVozadIdentity::duveLargeWalkStems())
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 3)
        .run("-wayfarer", 0, 5)
        .withKit();
}

Stems zira(std::string_view key) {
    return Row(key)
        .stems(ZizodoVozadIdentity::largePixelCoreStems(key))
        .own({"-400-personality-watchful", "-400-personality-arms-folded", "-400-personality-hand-on-hilt",
              "-400-personality-chin-scratch", "-400-personality-stoic-lookaway"})
        .stems(ZizodoVozadIdentity::ziraLargeWalkStems())
        .own({"-400-eating-pixel", "-400-sleep-pixel", "-400-idle", "-400-idle-pixel", "-400-blink", "-400-grabbed",
              "-400-flying", "-400-landing"})
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 1, 6)
        .run("-grabbed", 0, 3)
        .own({"-food-onigiri"})
        .withKit();
}

Stems vodizada(std::string_view key) {
    return Row(key)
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

Stems zozizaviro(std::string_view key) {
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .stems({TinyKaijuIdentity::escKeySpriteStem, TinyKaijuIdentity::deskStaplerSpriteStem})
        .run("-walk", 0, 7)
        .own({"-personality-shove"})
        .run("-esc-push", 0, 9)
        .run("-stapler-challenge", 0, 9)
        .withKit();
}

// --- Buckets ---

using RowBuilder = Stems (*)(std::string_view key);

struct Entry {
    std::string_view key;
    RowBuilder build;
};

const std::array<Entry, 48>& bucket0() {
    static const std::array<Entry, 48> entries = {{
        {"pets-marmalade",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-00", "-grabbed", "-flying", "-walk-00", "-personality-loaf", "-personality-groom",
                       "-personality-stretch", "-personality-side-eye", "-personality-pounce-ready",
                       "-personality-paw-tap"})
                 .unique();
         }},
        {"sb-biscuit",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-walk", "-snooty", "-faint", "-bale-prep", "-bale-airborne", "-bale-perch",
                       "-bale-descend"})
                 .stems({"sb-hay-bale"})
                 .withKit();
         }},
        {"sb-earl", [](std::string_view key) { return sillyBilly(key, false, {"sb-earl-grumpy"}); }},
        {"sb-nibbles", [](std::string_view key) { return sillyBilly(key, false, {"sb-nibbles-chew-00"}); }},
        {"sb-plonk", [](std::string_view key) { return sillyBilly(key, false, {"sb-plonk-ear-scratch"}); }},
        {"sb-stumps",
         [](std::string_view key) { return sillyBilly(key, true, {"sb-stumps-sleep", "sb-stumps-faceplant-00"}); }},
        {"sb-tippy", [](std::string_view key) { return sillyBilly(key, true, {"sb-tippy-viraze"}); }},
        {"rooster",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink"}).run("-walk", 0, 3).run("-run", 0, 3).withKit();
         }},
        {"climber",
         [](std::string_view) {
             return uniqued({"spider-walking", "spider-grabbed", "spider-flying", "spider-climbing"});
         }},
        {"screenwalker", [](std::string_view) { return withThrowKit("catapiller", {"catapiller-walking"}); }},
        {"clown", [](std::string_view) { return withThrowKit("circus-clown", {"circus-clown-hand-grabbed"}); }},
        {"cranky-crate-raccoon", [](std::string_view) { return uniqued({"crankybox-raccoon-idle"}); }},
        {"dragon",
         [](std::string_view) { return uniqued({"dragon-egg", "dragon-baby", "dragon-baby-blink", "dragon-adult"}); }},
        {"survivor-scout", [](std::string_view key) { return Row(key).stems({key, "survivor-idle"}).withKit(); }},
        {"survivor-scrapper",
         [](std::string_view key) { return Row(key).stems({key, "survivor-idle"}).withKit(); }},
        {"zombie-shambler", [](std::string_view key) { return Row(key).stems({key, "zombie-idle"}).withKit(); }},
        {"zombie-rusher", [](std::string_view key) { return Row(key).stems({key, "zombie-idle"}).withKit(); }},
        {"sea-lion",
         [](std::string_view key) { return Row(key).own({"-stool-idle", "-grabbed-human-hand"}).withKit(); }},
        {"hopper", kitOnly},
        {"ball", kitOnly},
        {"slime", [](std::string_view key) { return Row(key).own({"-sliding"}).withKit(); }},
        {"paratrooper", [](std::string_view key) { return Row(key).stems({"parachute"}).withKit(); }},
        {"pirate", [](std::string_view key) { return Row(key).own({"-grabbed-kick", "-idle-blink"}).withKit(); }},
        {"keyboard-duck",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink"})
                 .run("-wander", 0, 3)
                 .own({"-wander", "-planted-squash-bob", "-delete-annoy-peck", "-return-whap", "-return-smug-recover",
                       "-space-both-wing-slam", "-wing-tap-left", "-wing-tap-right", "-escape-recoil-hide",
                       "-modifier-serious", "-somersault"})
                 .withKit();
         }},
        {"octopus", [](std::string_view key) { return Row(key).own({"-idle-blink"}).withKit(); }},
        {"john-stick", [](std::string_view key) { return Row(key).own({"-idle-blink"}).run("-walk", 0, 5).withKit(); }},
        {"vizud",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-grabbed-hand", "-idle-00-sheet"})
                 .run("-walk", 0, 6)
                 .run("-poke", 0, 2)
                 .own({"-edge-chill", "-edge-chill-00-sheet", "-thermos-drink-sheet", "-snow-toss-sheet"})
                 .run("-lawn-chair-deploy", 0, 4)
                 .own({"-lawn-chair-lounge", "-lawn-chair-away", "-window-peek-top-sheet",
                       "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
                 .withKit();
         }},
        {"zavo",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-grabbed-hand"})
                 .run("-walk", 0, 6)
                 .run("-poke", 0, 2)
                 .own({"-edge-chill", "-edge-chill-drink-sheet", "-drink-sheet", "-lawn-chair-deploy-00",
                       "-lawn-chair-lounge", "-lawn-chair-away"})
                 .run("-mountain-mug", 0, 2)
                 .run("-lunch", 0, 2)
                 .own({"-snowball-impact-sheet", "-window-peek-top-sheet", "-window-peek-bottom-one-flipper",
                       "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
                 .withKit();
         }},
        {"vozeruzo",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-grabbed-hand", "-walk-sheet", "-poke-sheet", "-edge-chill", "-edge-chill-sheet",
                       "-camouflage-still", "-lawn-chair", "-lawn-chair-lounge", "-lawn-chair-away", "-drink-sheet",
                       "-window-peek-top-sheet", "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-still",
                       "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
                 .withKit();
         }},
        {"vizud-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::vizud()); }},
        {"zavo-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zavo()); }},
        {"vozeruzo-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::vozeruzo()); }},
        {"monkey", [](std::string_view key) { return Row(key).own({"-idle-blink"}).withKit(); }},
        {"banana-tree", [](std::string_view key) { return Row(key).own({"-idle", "-pick"}).unique(); }},
        {"abuela",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-grabbed-deadpan-1", "-grabbed-expression-intensity-3", "-wind-up", "-catch",
                       "-hug", "-sandal-wind-up", "-sandal-flying", "-sandal-near-miss", "-sandal-cartoon-impact",
                       "-sandal-catch", "-sandal-cancel", "-grandson-family"})
                 .withKit();
         }},
        {"ruzara-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::ruzara()); }},
        {"brainwick-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::brainwick()); }},
        {"hula-lani-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::hulaLani()); }},
        {"ruzara", ruzara},
        {"grandson",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink", "-pleased", "-sandal-hit-scorpion", "-sandal-hit-prone"}).withKit();
         }},
        {"ghost",
         [](std::string_view key) {
             return Row(key)
                 .stems({"felt-ghost-idle", "felt-ghost-idle-blink", "felt-ghost-grabbed", "felt-ghost-flying",
                         "felt-ghost-landing"})
                 .withKit();
         }},
        {"guitar",
         [](std::string_view key) {
             return Row(key).own({"-idle", "-hand-fret", "-hand-strum-up", "-hand-strum-down"}).unique();
         }},
        {"guitarist",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-alt", "-base", "-hair-rear", "-head", "-hair-front", "-guitar", "-body-lean",
                       "-body-brace", "-fret-low", "-fret-alt", "-fret-high", "-pick-up", "-pick-down",
                       "-headbang-up", "-headbang-down", "-light-neutral", "-light-green", "-light-yellow",
                       "-light-red", "-music-note"})
                 .withKit();
         }},
        {"bragg-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::bragg()); }},
        {"veveru-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::veveru()); }},
        {"zeviriz-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zeviriz()); }},
        {"ruriro-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::ruriro()); }},
        {"viraze-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::viraze()); }},
    }};
    return entries;
}

const std::array<Entry, 41>& bucket1() {
    static const std::array<Entry, 41> entries = {{
        {"repair-drone",
         [](std::string_view key) {
             return Row(key)
                 .run("-arm", 0, 3)
                 .run("-lens", 0, 2)
                 .own({"-arm-cycle", "-lens-scan", "-collection-icon"})
                 .withKit();
         }},
        {"peanut-butter",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink", "-collection-icon"}).withKit();
         }},
        {"jelly",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink", "-collection-icon"}).withKit();
         }},
        {"peanut-butter-jelly-combo",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle", "-viraze", "-waddle-00", "-waddle-01", "-grabbed", "-flying", "-landing", "-click",
                       "-separate-sag", "-separate-break"})
                 .asGathered();
         }},
        {"marmalade", [](std::string_view key) { return pawsUp(key, true); }},
        {"boba-corgi", [](std::string_view key) { return pawsUp(key, false); }},
        {"mochi-bunny", [](std::string_view key) { return pawsUp(key, false); }},
        {"truffle-hedgehog", [](std::string_view key) { return pawsUp(key, false); }},
        {"pip-chinchilla", [](std::string_view key) { return pawsUp(key, false); }},
        {"noodle-ferret", [](std::string_view key) { return pawsUp(key, false); }},
        {"viraze",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink"})
                 .run("-walk", 0, 3)
                 .own({"-glimmifier-hat-sheet"})
                 .signatureProp()
                 .withKit();
         }},
        {"crumpet", blinkAndIcon},
        {"beaker", blinkAndIcon},
        {"duvived",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink"})
                 .run("-walk", 0, 5)
                 .own({"-study-map", "-suspicious-glance", "-frantic-investigation", "-discover-clue", "-attach-clue",
                       "-realization", "-point-evidence", "-conspiracy-confirmed", "-grabbed-ufo", "-thought-ufo",
                       "-ufo-actor", "-clue-note"})
                 .withKit();
         }},
        {"didida",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink"})
                 .run("-walk", 0, 5)
                 .own({"-surprised", "-dig", "-inspect-closely", "-dusty-sneeze", "-wrong-dig-spot", "-found-treasure",
                       "-mission-accomplished", "-trex-walk", "-trex-reveal", "-dig-site"})
                 .withKit();
         }},
        {"doveva",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink"})
                 .run("-walk", 0, 5)
                 .own({"-adjusting-glasses", "-aha-moment", "-carrying-stack", "-confused", "-lying-down-reading",
                       "-reading", "-thinking", "-turning-page", "-calm-reading", "-confused-reader", "-deep-focus",
                       "-excited-discovery", "-page-turn", "-reach-for-book", "-book-opening", "-book-closing",
                       "-book-overhead", "-book-drop"})
                 .own({"-open-book", "-closed-book-red", "-closed-book-blue", "-closed-book-green", "-book-stack-small",
                       "-book-stack-tall", "-bookmark-and-paper", "-glasses"})
                 .withKit();
         }},
        {"doredu", doredu},
        {"vidaz",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink"})
                 .run("-walk", 0, 5)
                 .own({"-tighten-bolt",
                       "-hammer", "-inspect", "-kneel-repair", "-open-toolbox", "-reach-for-tool", "-carry-toolbox",
                       "-hold-part", "-wrench-up", "-tinker", "-oops-wrench-slips", "-surprise-part-pops",
                       "-confused-which-part", "-proud-repair", "-startled-sparks", "-frustrated-bolt", "-thinking",
                       "-idea", "-too-heavy", "-tired", "-messy-grease", "-clean-up", "-check-list", "-help",
                       "-happy-dance"})
                 .own({"-toolbox-closed", "-toolbox-open", "-toolbox-with-tools", "-toolbox-side", "-toolbox-tipped",
                       "-toolbox-damaged", "-crate", "-gear", "-large-box", "-metal-plate", "-pipe", "-small-box",
                       "-bolt", "-can", "-nut", "-screw", "-spring", "-washer"})
                 .withKit();
         }},
        {"dedaz", [](std::string_view key) { return blinkIconAnd(key, "-ride"); }},
        {"raridoz-ova", [](std::string_view key) { return blinkIconAnd(key, "-ride"); }},
        {"zeviriz",
         [](std::string_view key) {
             return Row(key)
                 .own({"-grabbed-hand", "-idle-blink", "-collection-icon"})
                 .stems(zevirizPersonalityAllAssetStems())
                 .run("-walk", 0, 5)
                 .signatureProp()
                 .withKit();
         }},
        {"vuzi",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-collection-icon"})
                 .run("-walk", 0, 3)
                 .own({"-soapbox-joyride-animate1", "-soapbox-joyride-animate2", "-soapbox-joyride-animate3"})
                 .stems(vuziPersonalityAllAssetStems())
                 .signatureProp()
                 .withKit();
         }},
        {"zororuzez", [](std::string_view key) { return penguin(key, 3, zororuzezPersonalityAllAssetStems()); }},
        {"mopson",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-collection-icon"})
                 .run("-walk", 0, 5)
                 .own({"-inspect", "-deadpan", "-salute", "-dustbunny", "-suspicious", "-wetfloor", "-duck-notice",
                       "-duck-idle", "-duck-idle-blink", "-duck-grabbed", "-duck-flying", "-duck-landing",
                       "-duck-squeak", "-prop-dust", "-prop-sign"})
                 .withKit();
         }},
        {"ruriro", [](std::string_view key) { return penguin(key, 3, ruriroPersonalityAllAssetStems()); }},
        {"veveru", [](std::string_view key) { return penguin(key, 3, vevEruPersonalityAllAssetStems()); }},
        {"rex-tape", [](std::string_view key) { return blinkIconAnd(key, "-reaction"); }},
        {"sir-ludwig", [](std::string_view key) { return puppet(key, SirLudwigModel::clickReactionFrameStems()); }},
        {"sir-ludwig-red-bobblehead",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::sirLudwigRed()); }},
        {"rex-tape-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::rexTape()); }},
        {"sir-ludwig-blue-bobblehead",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::sirLudwigBlue()); }},
        {"princess-dazovov-bobblehead",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::princessDazovov()); }},
        {"captain-crayon-bobblehead",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::captainCrayon()); }},
        {"professor-scribbles-bobblehead",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::professorScribbles()); }},
        {"ghostie-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::ghostie()); }},
        {"princess-dazovov",
         [](std::string_view key) { return puppet(key, PrincessDazovovModel::clickReactionFrameStems()); }},
        {"captain-crayon",
         [](std::string_view key) { return puppet(key, CaptainCrayonModel::clickReactionFrameStems()); }},
        {"professor-scribbles",
         [](std::string_view key) { return puppet(key, ProfessorScribblesModel::clickReactionFrameStems()); }},
        {"ghostie", [](std::string_view key) { return puppet(key, GhostieModel::clickReactionFrameStems()); }},
        {"dino-long-neck-costume", [](std::string_view key) { return plainWalker(key, 5); }},
        {"dino-raptor-costume", [](std::string_view key) { return plainWalker(key, 3); }},
    }};
    return entries;
}

const std::array<Entry, 46>& bucket2() {
    static const std::array<Entry, 46> entries = {{
        {"dino-hatchling-costume", blinkAndIcon},
        {"dino-tricera-tots", blinkAndIcon},
        {"dino-rexy", blinkAndIcon},
        {"noir-agent", blinkAndIcon},
        {"vovad", vovad},
        {"razor", razor},
        {"duve", duve},
        {"duve-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::duve()); }},
        {"ame",
         [](std::string_view key) {
             return zuzoroRozav(
                 key, {&ZizodoVozadIdentity::ameLargeWalkStems()}, 0, 3,
                 {"ame-puddle-step-00", "ame-puddle-step-01", "ame-puddle-step-02", "zuzoro-rozav-leaf"});
         }},
        {"ame-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::ame()); }},
        {"zira-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zira()); }},
        {"zira", zira},
        {"zireduv",
         [](std::string_view key) {
             const Stems actions = zireduvLargePixelStems();
             return zuzoroRozav(
                 key, {&ZizodoVozadIdentity::zireduvLargeWalkStems(), &actions}, 0, 5,
                 {"zireduv-personality-mask-peek", "zireduv-personality-shush", "zireduv-personality-innocent",
                  "zireduv-personality-giggle", "zireduv-personality-tease", "zireduv-rest", "zireduv-paper-slip",
                  "zireduv-pounce", "zireduv-ofuda-inspect"});
         }},
        {"zireduv-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zireduv()); }},
        {"zadi",
         [](std::string_view key) {
             const Stems actions = zadiLargePixelStems();
             return zuzoroRozav(
                 key, {&ZizodoVozadIdentity::zadiLargeWalkStems(), &actions}, 0, 5,
                 {"zadi-personality-stir", "zadi-personality-sniff", "zadi-personality-hungry-look",
                  "zadi-personality-empty-bowl", "zadi-personality-wipe", "zadi-slurp", "zadi-sleep", "zadi-gyoza"});
         }},
        {"zadi-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zadi()); }},
        {"dizu",
         [](std::string_view key) {
             const Stems actions = dizuLargePixelStems();
             return zuzoroRozav(
                 key, {&ZizodoVozadIdentity::dizuLargeWalkStems(), &actions}, 0, 5,
                 {"dizu-personality-staff-lean", "dizu-personality-beard-stroke", "dizu-personality-glance",
                  "dizu-back-hurts", "dizu-tea-sip", "dizu-sleep", "dizu-tea-bowl"});
         }},
        {"dizu-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::dizu()); }},
        {"shieldy-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::shieldy()); }},
        {"axius-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::axius()); }},
        {"bragg",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink", "-collection-icon"}).run("-boast", 0, 4).run("-walk", 0, 5).withKit();
         }},
        {"grok", [](std::string_view key) { return plainWalker(key, 5); }},
        {"vodizada", vodizada},
        {"rareduzude",
         [](std::string_view key) {
             return tinyKaiju(key, {TinyKaijuIdentity::computerMouseSpriteStem}, 7,
                              allFrameStems(allRareduzudeActions));
         }},
        {"zozizaviro", zozizaviro},
        {"bytewing",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-collection-icon"})
                 .run("-walk", 0, 5)
                 .own({"-personality-wing-stretch"})
                 .run("-fire-breath", 0, 6)
                 .withKit();
         }},
        {"zidavivude", [](std::string_view key) { return tinyKaiju(key, {}, 2, allFrameStems(allZidavivudeActions)); }},
        {"vaziver",
         [](std::string_view key) {
             return tinyKaiju(key, {TinyKaijuIdentity::pencilSpriteStem}, 7, allFrameStems(allVaziverActions));
         }},
        {"vodizada-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::vodizada()); }},
        {"vaziver-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::vaziver()); }},
        {"zozizaviro-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zozizaviro()); }},
        {"rareduzude-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::rareduzude()); }},
        {"vuzi-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::vuzi()); }},
        {"zororuzez-bobblehead", [](std::string_view) { return bobblehead(BobbleheadDefinition::zororuzez()); }},
        {"existential-dread-coffee-drinker",
         [](std::string_view) { return bobblehead(BobbleheadDefinition::existentialDreadCoffeeDrinker()); }},
        {"caffeinated-chibi", [](std::string_view key) { return Row(key).own({"-sip"}).run("-walk", 0, 5).withKit(); }},
        {"zuva",
         [](std::string_view key) {
             return Row(key).own({"-idle-blink", "-walk-sheet", "-smug", "-top-hat"}).run("-ray", 0, 7).withKit();
         }},
        {"parcel",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-walk-sheet", "-happy", "-sad", "-sleep", "-working", "-interaction-blink",
                       "-interaction-grabbed", "-interaction-flying", "-interaction-landing"})
                 .withKit();
         }},
        {"zuvudo",
         [](std::string_view key) {
             return Row(key)
                 .own({"-idle-blink", "-fetch-mouth"})
                 .run("-walk", 0, 5)
                 .run("-walk-bone", 0, 5)
                 .own({"-window-peek-top", "-window-peek-bottom"})
                 .withKit();
         }},
        {"zuvudo-bone",
         [](std::string_view key) {
             return Row(key).own({"-idle", "-flying", "-collection-icon"}).asGathered();
         }},
        {"zuvudo-bobblehead", [](std::string_view) { return BobbleheadDefinition::zuvudo().allAssetStems(); }},
        {"c130", [](std::string_view) { return Stems{}; }},
        {"magnet", [](std::string_view) { return Stems{}; }},
        {"circus-cannon", [](std::string_view) { return Stems{}; }},
        {"washer", kitOnly},
        {"balloon", [](std::string_view key) { return Row(key).own({"-rising"}).withKit(); }},
    }};
    return entries;
}

// The row of `catalogId` built afresh, or none when the bucket does not hold the key.
std::optional<Stems> lookUp(std::span<const Entry> bucket, std::string_view catalogId) {
    for (const auto& entry : bucket) {
        if (entry.key == catalogId) return entry.build(entry.key);
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> uniqued(const std::vector<std::string>& stems) {
    std::vector<std::string> kept;
    std::set<std::string_view> seen;
    for (const auto& stem : stems) {
        if (seen.insert(stem).second) kept.push_back(stem);
    }
    return kept;
}

std::vector<std::string> withThrowKit(std::string_view prefix, const std::vector<std::string>& extras) {
    std::vector<std::string> stems;
    for (std::string_view pose : {"-idle", "-grabbed", "-flying", "-landing", "-airborne"}) {
        stems.push_back(stemWithSuffix(prefix, pose));
    }
    stems.insert(stems.end(), extras.begin(), extras.end());
    return uniqued(stems);
}

std::vector<std::string> candidateNames(std::string_view catalogId) {
    if (auto row = lookUp(bucket0(), catalogId)) return *row;
    if (auto row = lookUp(bucket1(), catalogId)) return *row;
    if (auto row = lookUp(bucket2(), catalogId)) return *row;
    return {};
}

}  // namespace glimmets::GlimmetInteractionSpritePreload
