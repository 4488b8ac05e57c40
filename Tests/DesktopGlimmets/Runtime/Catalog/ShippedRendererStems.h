/*
 * Gathers, per species id, every frame stem that species' pixel-art renderer can request, by
 * calling the renderers' own stem tables and functions. families() builds one map from species id
 * to a generator lambda. rendererStems looks an id up in that map and runs the generator, or
 * returns nullopt when no family covers the id. Shared helpers (tinyKaiju, personalityPenguin,
 * sillyTurtle, zuzoroRozav, grump) assemble the list shapes that several species reuse. Many
 * generators enumerate states by casting ints from zero up to a named last enumerator, so they
 * rely on each enum's order. No list is deduplicated.
 */
#pragma once

// The frames each species' pixel-art renderer can ask for, gathered from the renderers' own stem tables
// and functions (not written out again), for the completeness test of the shipped art. A species the
// catalogue can make that no family here covers gives none, and the test names it.

#include "Characters/Abuela/AbuelaRenderer.h"
#include "Characters/Abuela/AbuelaSandalProp.h"
#include "Characters/Astronomer/AstronomerArtResources.h"
#include "Characters/Ball/BallRenderers.h"
#include "Characters/Balloon/BalloonRenderers.h"
#include "Characters/BananaOwl/BananaOwlRenderer.h"
#include "Characters/BananaTree/BananaTreeRenderers.h"
#include "Characters/CrankyCrate/CrankyCrateModel.h"
#include "Characters/Beaker/BeakerRenderers.h"
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Booster/BoosterPoseRegistration.h"
#include "Characters/Bragg/BraggView.h"
#include "Characters/C130/C130Art.h"
#include "Characters/Climber/ClimberNest.h"
#include "Characters/Climber/ClimberRenderers.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/DinoCostumes/DinoCostumeRenderers.h"
#include "Characters/Dragon/DragonRenderer.h"
#include "Characters/Circus/CannonRenderers.h"
#include "Characters/Circus/ClownRenderers.h"
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Ghost/GhostRenderers.h"
#include "Characters/Grandson/GrandsonRenderer.h"
#include "Characters/Grok/GrokView.h"
#include "Characters/Guitar/GuitarView.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Hopper/HopperRenderers.h"
#include "Characters/JohnStick/JohnStickView.h"
#include "Characters/Knight/KnightRenderer.h"
#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"
#include "Characters/Magnet/MagnetRenderers.h"
#include "Characters/Monkey/MonkeyRenderer.h"
#include "Characters/Mopson/MopsonFloorProp.h"
#include "Characters/Mopson/MopsonRenderer.h"
#include "Characters/Sleeper/SleeperRenderers.h"
#include "Characters/Slime/SlimeRenderers.h"
#include "Characters/WindowWasher/WindowWasherRenderers.h"
#include "Characters/NoirAgent/NoirAgentView.h"
#include "Characters/Octopus/OctopusRenderer.h"
#include "Characters/OffDuty/VizudRenderer.h"
#include "Characters/PetsMarmalade/PetRenderers.h"
#include "Characters/Pirate/PirateRenderer.h"
#include "Characters/Ruzara/RuzaraRenderer.h"
#include "Characters/Rooster/RoosterRenderer.h"
#include "Characters/OffDuty/VozeruzoRenderer.h"
#include "Characters/OffDuty/ZavoRenderer.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpReviewArt.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpRenderers.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"
#include "Characters/Parcel/ParcelRenderer.h"
#include "Characters/Puppets/BottomEdgePuppetLook.h"
#include "Characters/NeonGauntlet/VovadRenderer.h"
#include "Characters/NeonGauntlet/RazorRenderer.h"
#include "Characters/RepairDrone/RepairDroneClipPreviewClips.h"
#include "Characters/RezorErarovud/DedazView.h"
#include "Characters/RezorErarovud/RaridozOvaRenderer.h"
#include "Characters/RezorErarovud/RuriroView.h"
#include "Characters/RezorErarovud/VevEruView.h"
#include "Characters/RezorErarovud/VirazeView.h"
#include "Characters/RezorErarovud/VuziView.h"
#include "Characters/SillyBillies/SillyBillyRenderer.h"
#include "Characters/RezorErarovud/ZevirizView.h"
#include "Characters/RezorErarovud/ZororuzezView.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"
#include "Characters/SeaLion/SeaLionRenderer.h"
#include "Characters/RezorErarovud/VuziPersonalityPose.h"
#include "Characters/RezorErarovud/ZevirizPersonalityPose.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"
#include "Characters/SillyTurtles/DididaView.h"
#include "Characters/Spriggle/SpriggleRenderer.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetRenderer.h"
#include "Characters/StickFighter/StickFighterModel.h"
#include "Characters/SurfaceCreatures/ScreenWalkerRenderers.h"
#include "Characters/SurvivorZombie/SurvivorZombieRenderer.h"
#include "Characters/SurfaceCreatures/StarfishRenderers.h"
#include "Characters/SurfaceCreatures/StickyRenderers.h"
#include "Characters/SquishyDeskPets/SquishyDeskPetSpecies.h"
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Characters/SillyTurtles/DoreduView.h"
#include "Characters/SillyTurtles/DovevaView.h"
#include "Characters/SillyTurtles/DuvivedView.h"
#include "Characters/SillyTurtles/RadovView.h"
#include "Characters/SillyTurtles/VidazView.h"
#include "Characters/TinyKaiju/BytewingView.h"
#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
#include "Characters/VevEru/VevEruPersonalityPose.h"
#include "Characters/Zuva/ZuvaView.h"
#include "Characters/Zuvudo/PixelArtZuvudoBoneRenderer.h"
#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "Characters/Zuvudo/ZuvudoView.h"
#include "Characters/ZuzoroRozav/AmeAction.h"
#include "Characters/ZuzoroRozav/DizuAction.h"
#include "Characters/ZuzoroRozav/DuveAction.h"
#include "Characters/ZuzoroRozav/ZadiAction.h"
#include "Characters/ZuzoroRozav/ZireduvAction.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZiraView.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Rendering/SpriteStemNaming.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::shippedstems {

using Stems = std::vector<std::string>;

// Accepts any iterable through an abbreviated template and emplaces each element in order.
// Elements such as string views or C strings are therefore converted into std::string entries.
inline void append(Stems& to, const auto& stems) {
    for (const auto& stem : stems) to.emplace_back(stem);
}

// The four window-peek poses, in a fixed order that every peek loop below follows. Being a
// function-local static, the returned reference stays valid for the program's life.
inline const std::array<WindowPeekPose, 4>& peekPoses() {
    static const std::array<WindowPeekPose, 4> poses{WindowPeekPose::top, WindowPeekPose::bottom,
                                                     WindowPeekPose::bottomHang, WindowPeekPose::side};
    return poses;
}

// Searches the desktop bobbleheads first, then the tiny-kaiju ones, and returns a copy of the
// first definition whose speciesID matches. An id found in neither gives nullopt.
inline std::optional<BobbleheadDefinition> bobbleheadDefinition(const std::string& id) {
    // Iterates over pointers to the two collections so neither is copied.
    for (const auto* all : {&BobbleheadDefinition::allDesktop(), &BobbleheadDefinition::allTinyKaiju()}) {
        for (const auto& definition : *all) {
            if (definition.speciesID == id) return definition;
        }
    }
    return std::nullopt;
}

// A tiny kaiju: its view's state frames, the walk and every action's frames.
inline Stems tinyKaiju(const TinyKaijuPixelArtRenderer& renderer, const std::vector<std::string>& required) {
    // The view's required state frames come first, then the walk, then each action row's frames in
    // row order.
    Stems stems = required;
    append(stems, renderer.walkStems());
    for (const auto& row : renderer.stems().actions->rows) append(stems, row.frameStems);
    return stems;
}

// A personality penguin: state frames, walk, every personality clip and every peek face.
inline Stems personalityPenguin(const PersonalityPenguinArt& art, const Stems& personality) {
    // Idle and its blink lead the list, followed by the state frames and the walk.
    Stems stems{art.idle, art.idleBlink};
    append(stems, art.stateStems());
    // Requests walk indices 0 to walkFrames - 1 from numberedStems.
    append(stems, numberedStems(art.walk, 0, art.walkFrames - 1));
    // The alternate grab is added only when the art names one; an empty string means there is
    // none.
    if (!art.grabbedAlternate.empty()) stems.push_back(art.grabbedAlternate);
    append(stems, personality);
    // For each of the four poses, the rest face comes first. When the art has no peek expressions,
    // the loop breaks after rest, giving 4 peek stems instead of 20 (4 poses × 5 faces).
    for (auto pose : peekPoses()) {
        for (auto face : {WindowPeekExpression::rest, WindowPeekExpression::blink, WindowPeekExpression::bored,
                          WindowPeekExpression::sleep, WindowPeekExpression::lookingUp}) {
            stems.push_back(art.peekStem(pose, face));
            if (!art.peekExpressions) break;
        }
    }
    return stems;
}

// A silly turtle: its shared frames, actions and extras (an action's fallback is asked for only when its
// own frame is missing).
inline Stems sillyTurtle(const SillyTurtleLook& look) {
    // Alias for the look's stem table.
    const SillyTurtleStems& s = look.stems;
    // The grab is drawn from the hand-held frame, the plain one standing in only without it.
    Stems stems{s.idle, s.idleBlink, s.grabbedHand, s.flying, s.landing};
    // The plain grab is skipped because the hand-held frame is already listed. The remaining
    // preload stems are not checked against the five listed above, so repeats can occur.
    for (const auto& stem : look.preloadStems()) {
        if (stem != s.grabbed) stems.push_back(stem);
    }
    // Empty action entries are skipped, so a blank slot never becomes an empty stem.
    for (const auto& stem : look.actionStems) {
        if (!stem.empty()) stems.push_back(stem);
    }
    // The thought bubble is added only when the look names one.
    if (!look.thoughtStem.empty()) stems.push_back(look.thoughtStem);
    return stems;
}

// A member of Zuzoro Rozav: the core frames and its large art.
inline Stems zuzoroRozav(const std::string& id, const Stems& own) {
    // The family's core frames for this id come first; the member's own large art follows them.
    Stems stems = ZuzoroRozavPixelArtRenderer::coreStems(id);
    append(stems, own);
    return stems;
}

// Lists idle, spring and lower pad, then one stem per expression, then the optional stone seat and
// statue, each added only when the identity has one.
inline Stems grump(SpringLoadedGrumpIdentity identity) {
    namespace Art = SpringLoadedGrumpReviewArt;
    Stems stems{std::string(Art::idleStem(identity)), std::string(Art::springStem), std::string(Art::lowerPadStem)};
    for (auto expression : SpringLoadedGrumpExpressions::allCases) {
        // Only Grumbleton reaches, for his fish treat.
        if (expression == SpringLoadedGrumpExpression::reaching && identity != SpringLoadedGrumpIdentity::grumbleton) continue;
        stems.push_back(Art::stem(expression, identity));
    }
    if (auto seat = Art::stoneSeatStem(identity)) stems.emplace_back(*seat);
    if (auto statue = Art::statueStem(identity)) stems.emplace_back(*statue);
    return stems;
}

// Maps each species id to a generator; rendererStems is the only reader.
inline const std::map<std::string, std::function<Stems()>>& families() {
    // The immediately invoked lambda builds the map once, on first use, through thread-safe static
    // initialisation. The generators themselves run only when a stem list is asked for. Any key
    // assigned twice keeps the last lambda.
    static const std::map<std::string, std::function<Stems()>> table = [] {
        std::map<std::string, std::function<Stems()>> t;
        // The parachute comes first, then the body stem of each of the eight listed states.
        t["paratrooper"] = [] {
            Stems stems{"parachute"};
            for (auto state : {ParatrooperState::idle, ParatrooperState::grabbed, ParatrooperState::controlled,
                               ParatrooperState::thrown, ParatrooperState::falling, ParatrooperState::parachuting,
                               ParatrooperState::landing, ParatrooperState::stowed}) {
                stems.push_back(PixelArtParatrooperRenderer::bodyStem(state));
            }
            return stems;
        };
        // Every state's chain of stand-ins, with either walk frame or either eye, and the pose canvas's stems.
        t["knight"] = [] {
            // The pose canvas stems come first, then the chain of each state from 0 through
            // victory with walk frame 0 and then 1.
            Stems stems = PixelArtKnightRenderer::poseStems();
            for (int state = 0; state <= static_cast<int>(KnightState::victory); ++state) {
                for (int walkFrame : {0, 1}) {
                    const auto chain = PixelArtKnightRenderer::stems(static_cast<KnightState>(state), walkFrame);
                    // A chain holds a fixed array plus a count; only the first count entries are
                    // valid, so only those are copied.
                    for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                }
            }
            return stems;
        };
        // Every pose of the canvases and the grab's stand-in.
        t["vovad"] = [] {
            Stems stems = PixelArtVovadRenderer::poseNames();
            stems.emplace_back(VovadPoses::grabbedLegacyFallbackStem);
            return stems;
        };
        // Every pose of the canvases; the flight's stand-in is the grab, itself a pose.
        t["razor"] = [] { return PixelArtRazorRenderer::poseNames(); };
        // The renderer's pose list taken as it stands.
        t["ruzara"] = [] { return PixelArtRuzaraRenderer::poseNames(); };
        t["banana-owl"] = [] { return PixelArtBananaOwlRenderer::allStems(); };
        t["banana-tree"] = [] { return PixelArtBananaTreeRenderer::allStems(); };
        // Every still and clip frame the presenter names, and the two bananas.
        t["monkey"] = [] { return PixelArtMonkeyRenderer::allStems(); };
        // The crate's eleven whole pictures.
        t["cranky-crate-raccoon"] = [] { return CrankyCrateSpriteSheets::allStems(); };
        // Two chains per state (eyes open, then closed) for every state up to landing. States
        // beyond landing are not enumerated.
        t["octopus"] = [] {
            Stems stems;
            for (int state = 0; state <= static_cast<int>(OctopusState::landing); ++state) {
                for (bool eyesClosed : {false, true}) {
                    const auto chain = PixelArtOctopusRenderer::stems(static_cast<OctopusState>(state), eyesClosed);
                    for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                }
            }
            return stems;
        };
        t["pirate"] = [] { return PixelArtPirateRenderer::allStems(); };
        // The sheet look's frames and the felt look of every state.
        t["ghost"] = [] {
            // After the sheet look's stems comes the alternate-variant display name of each state
            // through landing, asked for with frame arguments 0 and 0 and a predicate that returns
            // true for any name.
            Stems stems = PixelArtGhostRenderer::allStems();
            for (int state = 0; state <= static_cast<int>(GhostState::landing); ++state) {
                stems.push_back(GhostArtSheet::displayAssetName(static_cast<GhostState>(state), GlimmetArtVariant::alternate,
                                                                0, 0, [](const std::string&) { return true; }));
            }
            return stems;
        };
        t["rooster"] = [] { return PixelArtRoosterRenderer::allStems(); };
        // Every stand-in of every state in both looks.
        for (const auto& [id, profile] : SurvivorKind::species) {
            // The profile is captured by value, so each lambda keeps its own copy after the loop
            // moves on.
            t[std::string(id)] = [profile] { return PixelArtSurvivorRenderer::allStems(profile); };
        }
        // A zombie's stand-ins and the burial mound its marker shows while it lies buried.
        for (const auto& [id, profile] : ZombieKind::species) {
            // The zombie's own stems, with the burial mound appended last.
            t[std::string(id)] = [profile] {
                Stems stems = PixelArtZombieRenderer::allStems(profile);
                stems.emplace_back(ZombieArtSheet::burialMoundAssetName);
                return stems;
            };
        }
        // Every frame of his states and the pictures of his floor props.
        t["mopson"] = [] {
            // All of his state frames, then one image for each of the two floor-prop kinds.
            Stems stems = PixelArtMopsonRenderer::allStems();
            for (auto kind : {MopsonFloorPropKind::dustBait, MopsonFloorPropKind::wetFloorSign}) {
                stems.emplace_back(MopsonFloorProp::imageStem(kind));
            }
            return stems;
        };
        // The poses with their second choices, the interaction pictures and the walk sheet.
        t["parcel"] = [] { return ParcelArt::allStems(); };
        // Every pose of the canvas and every state's chain, with or without a blink or a sandal-hit pose.
        t["grandson"] = [] {
            // Canvas poses, then per state 2 eye settings × 3 expression choices (none, scorpion,
            // prone), which is 6 chains per state through landing.
            Stems stems = PixelArtGrandsonRenderer::poseNames();
            for (int state = 0; state <= static_cast<int>(GrandsonState::landing); ++state) {
                for (bool eyesClosed : {false, true}) {
                    for (auto expression : {std::optional<GrandsonSandalHitExpression>{},
                                            std::optional(GrandsonSandalHitExpression::scorpion),
                                            std::optional(GrandsonSandalHitExpression::prone)}) {
                        const auto chain = PixelArtGrandsonRenderer::stems(
                            {static_cast<GrandsonState>(state), 1, eyesClosed, expression});
                        for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                    }
                }
            }
            return stems;
        };
        // Every pose of the canvas, every state's chain with each held face and gag flag, and her sandal.
        t["abuela"] = [] {
            // Per state, each grabbed expression is combined with all 16 flag values. Bit 0 of the
            // flag sets the first boolean, and bits 1, 2 and 3 set the three after the expression.
            // For example, flags 5 turns on the first and third of those switches. Her sandal's
            // flying stem is appended last.
            Stems stems = PixelArtAbuelaRenderer::poseNames();
            for (int state = 0; state <= static_cast<int>(AbuelaState::landing); ++state) {
                for (auto expression : AbuelaGrabbedExpressions::allCases) {
                    for (int flags = 0; flags < 16; ++flags) {
                        const auto chain = PixelArtAbuelaRenderer::stems({static_cast<AbuelaState>(state), 1,
                                                                          (flags & 1) != 0, expression, (flags & 2) != 0,
                                                                          (flags & 4) != 0, (flags & 8) != 0});
                        for (int i = 0; i < chain.count; ++i) stems.emplace_back(chain.stems[static_cast<std::size_t>(i)]);
                    }
                }
            }
            stems.emplace_back(AbuelaSandalProp::flyingStem);
            return stems;
        };
        // The plain walkers: every frame of their table row.
        t["beaker"] = [] { return PixelArtBeakerRenderer::artStems().allStems(); };
        // The plain walkers each return their table row through allStems.
        t["crumpet"] = [] { return PixelArtCrumpetRenderer::artStems().allStems(); };
        t["caffeinated-chibi"] = [] { return PixelArtCaffeinatedChibiRenderer::artStems().allStems(); };
        t["grok"] = [] { return PixelArtGrokRenderer::artStems().allStems(); };
        t["john-stick"] = [] { return PixelArtJohnStickRenderer::artStems().allStems(); };
        t["noir-agent"] = [] { return PixelArtNoirAgentRenderer::artStems().allStems(); };
        t["hopper"] = [] { return PixelArtHopperRenderer::allStems(); };
        // The stills, each sequence's first two frames and every numbered frame the bundle holds.
        t["sea-lion"] = [] { return PixelArtSeaLionRenderer().allStems(); };
        // Single-call families: each returns its renderer's full stem list unchanged.
        t["magnet"] = [] { return PixelArtMagnetRenderer::allStems(); };
        t["sleeper"] = [] { return PixelArtSleeperRenderer::allStems(); };
        t["slime"] = [] { return PixelArtSlimeRenderer::allStems(); };
        t["washer"] = [] { return PixelArtWindowWasherRenderer::allStems(); };
        t["pets-marmalade"] = [] { return PixelArtPetAnimatedRenderer::allStems(); };
        t["ball"] = [] { return PixelArtBallRenderer::allStems(); };
        t["balloon"] = [] { return PixelArtBalloonRenderer::allStems(); };
        // Exactly two stems: level flight and banked.
        t["c130"] = [] { return std::vector<std::string>{C130Art::levelStem, C130Art::bankedStem}; };
        // The singles and the first two frames of each loop, the frames its renderer choice checks.
        t["astronomer"] = [] {
            // The single images first, then each animation prefix with "00" and "01" appended
            // directly, with no separator added.
            std::vector<std::string> stems(AstronomerArtResources::singleImages.begin(),
                                           AstronomerArtResources::singleImages.end());
            for (auto prefix : AstronomerArtResources::animationPrefixes) {
                for (const char* number : {"00", "01"}) stems.push_back(std::string(prefix) + number);
            }
            return stems;
        };
        // Four stems: the body, the fret hand, and the two strum directions.
        t["guitar"] = [] {
            return std::vector<std::string>{GuitarView::bodyStem, GuitarView::fretHandStem, GuitarView::strumUpStem,
                                            GuitarView::strumDownStem};
        };
        // The layers the art must hold and every pose the resolver or the inspector can show.
        t["guitarist"] = [] {
            // The required layers come first, then the inspectable poses. Each entry is copied
            // into a std::string.
            std::vector<std::string> stems;
            for (const auto stem : GuitaristProductionArt::requiredStems) stems.emplace_back(stem);
            for (const auto stem : GuitaristProductionArt::inspectableStems) stems.emplace_back(stem);
            return stems;
        };
        t["climber"] = [] {
            // The renderer's stems plus the web picture from its nest art.
            std::vector<std::string> stems = PixelArtClimberRenderer::allStems();
            stems.emplace_back(ClimberWebArt::stem);
            return stems;
        };
        // Renderer list only.
        t["circus-cannon"] = [] { return PixelArtCannonRenderer::allStems(); };
        // Every clip frame and still, and the balloon he holds.
        t["clown"] = [] {
            // All clip frames and stills, with the held balloon appended last.
            auto stems = PixelArtClownRenderer::allStems();
            stems.emplace_back(PixelArtClownRenderer::heldBalloonStem);
            return stems;
        };
        // Its table row, read through artStems.
        t["bragg"] = [] { return PixelArtBraggRenderer::artStems().allStems(); };
        for (const DinoCostumeLook& look : DinoCostumeLook::all()) {
            // The lambda captures the look by reference, so DinoCostumeLook::all() must return
            // storage that outlives this static table.
            t[std::string(look.definition().speciesID)] = [&look] { return look.artStems().allStems(); };
        }
        // Each tiny kaiju builds a fresh renderer per call and passes in its view's required
        // stems.
        t["vodizada"] = [] { return tinyKaiju(PixelArtVodizadaRenderer(), VodizadaView::requiredStems()); };
        t["zidavivude"] = [] { return tinyKaiju(PixelArtZidavivudeRenderer(), ZidavivudeView::requiredStems()); };
        t["zozizaviro"] = [] { return tinyKaiju(PixelArtZozizaviroRenderer(), ZozizaviroView::requiredStems()); };
        t["bytewing"] = [] { return tinyKaiju(PixelArtBytewingRenderer(), BytewingView::requiredStems()); };
        t["vaziver"] = [] { return tinyKaiju(PixelArtVaziverRenderer(), VaziverView::requiredStems()); };
        t["rareduzude"] = [] { return tinyKaiju(PixelArtRareduzudeRenderer(), RareduzudeView::requiredStems()); };

        // The action assets, large wayfarer and large walk form the member's own list; zuzoroRozav
        // puts the core frames in front of it.
        t["duve"] = [] {
            Stems own = DuveActions::allAssetStems();
            append(own, ZizodoVozadIdentity::duveLargeWayfarerStems());
            append(own, ZizodoVozadIdentity::duveLargeWalkStems());
            return zuzoroRozav("duve", own);
        };
        // The action frames and the large walk.
        t["ame"] = [] {
            Stems own = AmeActions::allFrameStems();
            append(own, ZizodoVozadIdentity::ameLargeWalkStems());
            return zuzoroRozav("ame", own);
        };
        // The walk, the poses and the large walk, in that order.
        t["zira"] = [] {
            Stems own = PixelArtZiraRenderer::walkStems();
            append(own, PixelArtZiraRenderer::poseNames());
            append(own, ZizodoVozadIdentity::ziraLargeWalkStems());
            return zuzoroRozav("zira", own);
        };
        // The large pixel art, then the large walk.
        t["zadi"] = [] {
            Stems own = zadiLargePixelStems();
            append(own, ZizodoVozadIdentity::zadiLargeWalkStems());
            return zuzoroRozav("zadi", own);
        };
        // Same shape: the large pixel art, then the large walk.
        t["zireduv"] = [] {
            Stems own = zireduvLargePixelStems();
            append(own, ZizodoVozadIdentity::zireduvLargeWalkStems());
            return zuzoroRozav("zireduv", own);
        };
        // The large pixel art, then the large walk; the tea bowl and other extras come from that
        // large art.
        t["dizu"] = [] {
            Stems own = dizuLargePixelStems();
            append(own, ZizodoVozadIdentity::dizuLargeWalkStems());
            return zuzoroRozav("dizu", own);
        };

        // The wander clip frames, their fallback, then the desktop sprite choices.
        t["keyboard-duck"] = [] {
            Stems stems;
            append(stems, KeyboardDuckWanderClips::frameStems());
            stems.emplace_back(KeyboardDuckWanderClips::fallbackStem);
            append(stems, KeyboardDuckSpriteChoice::desktopStems());
            return stems;
        };

        // The personality penguins share the helper: each passes its view's art and its own
        // personality pose stems.
        t["ruriro"] = [] { return personalityPenguin(RuriroView::art(), RuriroPersonalityPoses::allAssetStems()); };
        t["vuzi"] = [] { return personalityPenguin(VuziView::art(), VuziPersonalityPoses::allAssetStems()); };
        t["zeviriz"] = [] { return personalityPenguin(ZevirizView::art(), ZevirizPersonalityPoses::allAssetStems()); };
        t["zororuzez"] = [] {
            return personalityPenguin(ZororuzezView::art(), ZororuzezPersonalityPoses::allAssetStems());
        };
        // Built without personalityPenguin: core frames, personality poses, and one peek stem per
        // pose (4) with no expression variants.
        t["veveru"] = [] {
            Stems stems = ZuzoroRozavPixelArtRenderer::coreStems("veveru");
            append(stems, VevEruPersonalityPoses::allAssetStems());
            for (auto pose : peekPoses()) stems.push_back(VevEruView::peekStem(pose));
            return stems;
        };
        // The view's state frames, then the ride frame.
        t["dedaz"] = [] {
            Stems stems = DedazView::stateStems();
            stems.emplace_back(PixelArtDedazRenderer::rideStem);
            return stems;
        };
        t["raridoz-ova"] = [] {
            using R = PixelArtRaridozOvaRenderer;
            // Exactly five fixed stems, the ride frame last.
            return Stems{R::idleStem, R::grabbedStem, R::flyingStem, R::landingStem, R::rideStem};
        };
        t["viraze"] = [] {
            // Six states × 4 walk frames × 2 eye settings give 48 first-choice stems, which are
            // not deduplicated. The hat sheet and 4 peek stems follow. The same presentation
            // object p is reused, with all three fields reset on each pass.
            Stems stems = VirazeView::stateStems();
            VirazePresentation p;
            for (auto state : {VirazeState::idle, VirazeState::walking, VirazeState::grabbed, VirazeState::flying,
                               VirazeState::landing, VirazeState::controlled}) {
                for (int frame = 0; frame < 4; ++frame) {
                    for (bool closed : {false, true}) {
                        p.state = state;
                        p.walkFrame = frame;
                        p.eyesClosed = closed;
                        // The first choice; the rest of the list stands in only while it is missing.
                        stems.push_back(PixelArtVirazeRenderer::bodyStems(p).front());
                    }
                }
            }
            stems.emplace_back(PixelArtVirazeRenderer::hatSheetStem);
            for (auto pose : peekPoses()) stems.push_back(VirazeView::peekStem(pose));
            return stems;
        };

        for (const SquishyDeskPetMember& member : squishyDeskPetMembers) {
            const std::string prefix(member.speciesID);
            // Each member is keyed by its species id and drawn by the shared renderer under that
            // prefix, which is captured by value.
            t[prefix] = [prefix] { return PixelArtSquishyDeskPetRenderer::allStems(prefix); };
        }
        // The Silly Billies: poses, clip sheets and beats.
        for (const SillyBillyLook* look : {&SillyBillyLooks::earl(), &SillyBillyLooks::nibbles(), &SillyBillyLooks::plonk(),
                                           &SillyBillyLooks::stumps(), &SillyBillyLooks::tippy(),
                                           &SillyBillyLooks::biscuit()}) {
            // The captured pointer refers to the look the accessor returns, and allStems is read
            // when the generator runs.
            t[std::string(look->speciesID)] = [look] { return look->allStems(); };
        }
        // The bottom-edge puppets: their poses, blink and gag art.
        for (const BottomEdgePuppetLook* look :
             {&BottomEdgePuppetLooks::captainCrayon(), &BottomEdgePuppetLooks::ghostie(),
              &BottomEdgePuppetLooks::princessDazovov(), &BottomEdgePuppetLooks::professorScribbles(),
              &BottomEdgePuppetLooks::rexTape(), &BottomEdgePuppetLooks::sirLudwig()}) {
            // The speciesID is used as the key directly.
            t[look->speciesID] = [look] { return look->allStems(); };
        }
        // The spriggle's whole stem array, copied into a list.
        t["spriggle"] = [] { return Stems(ClaySpriggleRenderer::stems.begin(), ClaySpriggleRenderer::stems.end()); };
        t["starfish"] = [] { return PixelArtStarfishRenderer::allStems(); };
        t["sticky"] = [] { return PixelArtStickyRenderer::allStems(); };
        t["screenwalker"] = [] { return PixelArtScreenWalkerRenderer::allStems(); };
        // The stick fighters are drawn with lines: no frame at all.
        for (auto id : {StickFighterIdentity::blackSpeciesID, StickFighterIdentity::redSpeciesID}) {
            // An empty list rather than a missing key, so rendererStems returns an engaged but
            // empty optional for these two ids.
            t[std::string(id)] = [] { return Stems{}; };
        }
        for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
            // Keyed and drawn just like the squishy desk pets. An id appearing in both lists would
            // keep this later lambda.
            const std::string prefix(id);
            t[prefix] = [prefix] { return PixelArtSquishyDeskPetRenderer::allStems(prefix); };
        }

        // Each silly turtle passes its own look to the shared helper.
        t["vidaz"] = [] { return sillyTurtle(SillyTurtleLooks::vidaz()); };
        t["doveva"] = [] { return sillyTurtle(SillyTurtleLooks::doveva()); };
        t["radov"] = [] { return sillyTurtle(SillyTurtleLooks::radov()); };
        t["doredu"] = [] { return sillyTurtle(SillyTurtleLooks::doredu()); };
        t["duvived"] = [] { return sillyTurtle(SillyTurtleLooks::duvived()); };
        t["didida"] = [] { return sillyTurtle(SillyTurtleLooks::didida()); };

        t["vizud"] = [] {
            // The canvas poses plus one peek stem per pose.
            Stems stems = SoftVizudRenderer::poseNames();
            for (auto pose : peekPoses()) stems.push_back(VizudWindowPeekArt::stem(pose));
            return stems;
        };
        t["vozeruzo"] = [] {
            // A peek stem for each pose with the flag true, plus bottomHang with it false: 5 peek
            // stems in all.
            Stems stems = SoftVozeruzoRenderer::poseNames();
            for (auto pose : peekPoses()) stems.push_back(VozeruzoWindowPeekArt::stem(pose, true));
            stems.push_back(VozeruzoWindowPeekArt::stem(WindowPeekPose::bottomHang, false));
            return stems;
        };
        t["zavo"] = [] {
            // All of its stems, then one peek stem per pose.
            Stems stems = SoftZavoRenderer::allStems();
            for (auto pose : peekPoses()) stems.push_back(ZavoWindowPeekArt::stem(pose));
            return stems;
        };
        t["zuva"] = [] {
            // The state frames, then the walk sheet.
            Stems stems = ZuvaView::stateStems();
            stems.emplace_back(PixelArtZuvaRenderer::walkSheetStem);
            return stems;
        };
        t["zuvudo"] = [] {
            // Six states × 6 frames × eyes open or closed × bone held or not give 144 frame stems,
            // followed by 4 peek stems.
            Stems stems;
            for (auto state : {ZuvudoState::idle, ZuvudoState::walking, ZuvudoState::petting, ZuvudoState::grabbed,
                               ZuvudoState::flying, ZuvudoState::landing}) {
                for (int frame = 0; frame < 6; ++frame) {
                    for (bool closed : {false, true}) {
                        for (bool bone : {false, true}) {
                            stems.push_back(PixelArtZuvudoRenderer::frameStem(
                                {.state = state, .eyesClosed = closed, .walkFrame = frame, .mouthHoldingBone = bone}));
                        }
                    }
                }
            }
            for (auto pose : peekPoses()) stems.push_back(ZuvudoView::windowPeekStem(pose));
            return stems;
        };
        // The repair drone's view draws whichever frame its model names: its rest, clip and pose frames.
        t["repair-drone"] = [] {
            // The rest frame ID first, then the clip, lens and pose frame IDs in that order.
            Stems stems{std::string(RepairDroneClipPreviewClips::restFrameID)};
            append(stems, RepairDroneClipPreviewClips::frameIDs);
            append(stems, RepairDroneClipPreviewClips::lensFrameIDs);
            append(stems, RepairDroneClipPreviewClips::poseFrameIDs);
            return stems;
        };
        // Rirarez's view draws one of his thirteen poses.
        t["dragon"] = [] { return PixelArtDragonRenderer::stageStems(); };
        // The booster's registered pose stems, copied in order.
        t["booster"] = [] { return Stems(BoosterPoseRegistration::stems.begin(), BoosterPoseRegistration::stems.end()); };
        t["zuvudo-bone"] = [] {
            // Only idle and flying.
            return Stems{PixelArtZuvudoBoneRenderer::idleStem, PixelArtZuvudoBoneRenderer::flyingStem};
        };

        // The stickers: every frame of their figures, the model's blink and knock frames among them.
        for (std::string_view id : PawsUpIdentity::speciesIDs) {
            // The string_view id is captured by value, so the text it views must outlive the
            // table.
            t[std::string(id)] = [id] { return PixelArtPawsUpRenderer::allStems(std::string(id)); };
        }
        // The sandwiches: the frame of every presentation their views can hold.
        for (auto kind : {PeanutButterJellyStandaloneKind::peanutButter, PeanutButterJellyStandaloneKind::jelly}) {
            // Per sandwich kind: every walker state through landing × every pair pose through
            // fingertipTouch × eyes open or closed.
            t[std::string(speciesID(kind))] = [kind] {
                Stems stems;
                for (int state = 0; state <= static_cast<int>(WalkerState::landing); ++state) {
                    for (int pose = 0; pose <= static_cast<int>(PeanutButterJellyPairPose::fingertipTouch); ++pose) {
                        for (bool eyesClosed : {false, true}) {
                            stems.push_back(PeanutButterJellyStandaloneView::stem(
                                kind, {static_cast<WalkerState>(state), static_cast<PeanutButterJellyPairPose>(pose), 1,
                                       eyesClosed}));
                        }
                    }
                }
                return stems;
            };
        }
        // Every combined state through separating × every separation phase through complete ×
        // waddle 0 or 1 × the flag off or on.
        t[std::string(PeanutButterJellyIdentity::combinedFormID)] = [] {
            Stems stems;
            for (int state = 0; state <= static_cast<int>(PeanutButterJellyCombinedState::separating); ++state) {
                for (int phase = 0; phase <= static_cast<int>(PeanutButterJellySeparationPhase::complete); ++phase) {
                    for (int waddle : {0, 1}) {
                        for (bool viraze : {false, true}) {
                            stems.push_back(PeanutButterJellyCombinedView::stem(
                                {static_cast<PeanutButterJellyCombinedState>(state),
                                 static_cast<PeanutButterJellySeparationPhase>(phase), waddle, viraze}));
                        }
                    }
                }
            }
            return stems;
        };

        for (auto identity : SpringLoadedGrumpIdentities::allCases) {
            // Each grump identity is keyed by its species id and built by the grump helper.
            t[std::string(speciesID(identity))] = [identity] { return grump(identity); };
        }
        for (const auto* all : {&BobbleheadDefinition::allDesktop(), &BobbleheadDefinition::allTinyKaiju()}) {
            for (const auto& definition : *all) {
                // The layers it cannot draw without and every face; the drop shadow is drawn only when present.
                t[definition.speciesID] = [definition] {
                    Stems stems = definition.requiredLayerStems();
                    append(stems, definition.expressionHeadStems());
                    return stems;
                };
            }
        }
        // The finished map becomes the static table.
        return t;
    }();
    return table;
}

// The frames the species' renderer can ask for; none when no family here covers the species.
inline std::optional<Stems> rendererStems(const std::string& id) {
    // A failed lookup means no family covers the id.
    const auto found = families().find(id);
    if (found == families().end()) return std::nullopt;
    // Runs the generator on every call, so each call builds a fresh list.
    return found->second();
}

}  // namespace glimmets::shippedstems
