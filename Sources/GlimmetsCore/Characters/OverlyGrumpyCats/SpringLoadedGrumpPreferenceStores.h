/*
 * Names the preference keys of the spring-mounted grumps' per-species switches and gives each
 * switch a small namespace with a key builder and a reader. The gag switches come from one macro
 * that pastes a suffix constant and a fallback of true into SpringLoadedGrumpPreferenceKey::key
 * and read. The nameplate switch is written out by hand because its reader is named isShown and
 * falls back to false. Every reader takes the preferences suite as an argument, so nothing here
 * holds state.
 */
#pragma once

#include "Foundation/PreferencesSuite.h"

#include <string>
#include <string_view>

namespace glimmets {

// The per-species switches of the spring-mounted grumps, each a boolean in the standard preferences under
// "glimmet." + species id + "." + suffix. A stored value of any kind is read as a boolean; an absent key
// reads as the store's default (on for every gag, off for the nameplate).
namespace SpringLoadedGrumpPreferenceKey {
// Each suffix becomes the last segment of a stored key, so renaming one leaves values saved under
// the old key unread.
inline constexpr std::string_view ambientScenes = "ambient-scenes";
inline constexpr std::string_view bugDevotion = "bug-devotion";
inline constexpr std::string_view idleSurprise = "idle-surprise";
inline constexpr std::string_view royalRivalry = "royal-rivalry";
inline constexpr std::string_view greatYawn = "great-yawn";
inline constexpr std::string_view silentAgreement = "silent-agreement";
inline constexpr std::string_view hissBattle = "hiss-battle";
inline constexpr std::string_view unblinkingMenace = "unblinking-menace";
inline constexpr std::string_view mightyRoar = "mighty-roar";
inline constexpr std::string_view beautyEmergency = "beauty-emergency";
inline constexpr std::string_view royalCatastrophe = "royal-catastrophe";
inline constexpr std::string_view tailBetrayal = "tail-betrayal";
inline constexpr std::string_view secretDance = "secret-dance";
inline constexpr std::string_view nameplate = "nameplate";

// "glimmet.<species id>.<suffix>".
std::string key(std::string_view speciesID, std::string_view suffix);
// The stored boolean, or the fallback when the key holds nothing.
bool read(const PreferencesSuite& defaults, std::string_view key, bool absent);
}  // namespace SpringLoadedGrumpPreferenceKey

// Name becomes the namespace of one switch; suffix must be the name of a constant above, because
// it is pasted after SpringLoadedGrumpPreferenceKey::; absent is what isEnabled returns when
// nothing is stored.
#define GLIMMETS_SPRING_LOADED_STORE(Name, suffix, absent)                                                  \
    namespace Name {                                                                                        \
    inline std::string key(std::string_view speciesID) {                                                    \
        return SpringLoadedGrumpPreferenceKey::key(speciesID, SpringLoadedGrumpPreferenceKey::suffix);     \
    }                                                                                                       \
    inline bool isEnabled(std::string_view speciesID, const PreferencesSuite& defaults) {                   \
        return SpringLoadedGrumpPreferenceKey::read(defaults, key(speciesID), absent);                      \
    }                                                                                                       \
    }

// For example SpringLoadedAmbientStore::key("munch") gives "glimmet.munch.ambient-scenes", and
// isEnabled returns true until that key holds a value.
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedAmbientStore, ambientScenes, true)
GLIMMETS_SPRING_LOADED_STORE(MunchBugDevotionStore, bugDevotion, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedIdleSurpriseStore, idleSurprise, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedRoyalRivalryStore, royalRivalry, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedGreatYawnStore, greatYawn, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedSilentAgreementStore, silentAgreement, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedHissBattleStore, hissBattle, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedUnblinkingMenaceStore, unblinkingMenace, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedMightyRoarStore, mightyRoar, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedBeautyEmergencyStore, beautyEmergency, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedRoyalCatastropheStore, royalCatastrophe, true)
GLIMMETS_SPRING_LOADED_STORE(SpringLoadedTailBetrayalStore, tailBetrayal, true)
GLIMMETS_SPRING_LOADED_STORE(ShimmySecretDanceStore, secretDance, true)

#undef GLIMMETS_SPRING_LOADED_STORE

namespace SpringLoadedNameplateStore {
inline std::string key(std::string_view speciesID) {
    return SpringLoadedGrumpPreferenceKey::key(speciesID, SpringLoadedGrumpPreferenceKey::nameplate);
}
// Unlike the gag switches, a nameplate that was never stored stays hidden.
inline bool isShown(std::string_view speciesID, const PreferencesSuite& defaults) {
    return SpringLoadedGrumpPreferenceKey::read(defaults, key(speciesID), false);
}
}  // namespace SpringLoadedNameplateStore

}  // namespace glimmets
