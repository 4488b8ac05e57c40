/*
 * Finds by exact type which of the six floor-goat models a participant's behaviour is, keeps its
 * address in a variant, and forwards species, phase, faint and facing to it through std::visit.
 * The wrapper owns nothing, so it is valid only as long as the participant's behaviour is.
 */
#include "SillyBillyFloorGoat.h"

#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <typeinfo>

namespace glimmets {

namespace {

// Matches the exact dynamic type only, never a derived one.
template <class Model>
bool is(const std::type_info& type) {
    return type == typeid(Model);
}

}  // namespace

std::optional<SillyBillyFloorGoat> SillyBillyFloorGoat::of(const GlimmetInteractionParticipant& participant) {
    GlimmetBehavior& behavior = participant.behavior();
    // The goat classes are final: the exact type is the one test.
    const std::type_info& type = typeid(behavior);
    if (is<BiscuitModel>(type)) return SillyBillyFloorGoat(static_cast<BiscuitModel*>(&behavior));
    if (is<EarlModel>(type)) return SillyBillyFloorGoat(static_cast<EarlModel*>(&behavior));
    if (is<NibblesModel>(type)) return SillyBillyFloorGoat(static_cast<NibblesModel*>(&behavior));
    if (is<PlonkModel>(type)) return SillyBillyFloorGoat(static_cast<PlonkModel*>(&behavior));
    if (is<StumpsModel>(type)) return SillyBillyFloorGoat(static_cast<StumpsModel*>(&behavior));
    if (is<TippyModel>(type)) return SillyBillyFloorGoat(static_cast<TippyModel*>(&behavior));
    return std::nullopt;
}

std::string_view SillyBillyFloorGoat::speciesID() const {
    // speciesID is a static member of each model type, so it is read without touching the
    // instance.
    return std::visit([](auto* model) { return std::remove_pointer_t<decltype(model)>::speciesID; }, model_);
}

int SillyBillyFloorGoat::phase() const {
    // Each model's own state enum is cast to int, so the shared phases compare against
    // SillyBillyPhase because they are numbered alike.
    return std::visit([](auto* model) { return static_cast<int>(model->state()); }, model_);
}

bool SillyBillyFloorGoat::isMidBale() const {
    // Only Biscuit can be mid-bale; every other goat gives false.
    const auto* biscuit = std::get_if<BiscuitModel*>(&model_);
    return biscuit && (*biscuit)->state() == BiscuitState::baling;
}

bool SillyBillyFloorGoat::beginClickFaint() const {
    return std::visit([](auto* model) { return model->beginClickFaint(); }, model_);
}

void SillyBillyFloorGoat::face(double horizontalDirection) const {
    std::visit([&](auto* model) { model->faceToward(horizontalDirection); }, model_);
}

double SillyBillyFloorGoat::facing() const {
    return std::visit([](auto* model) { return model->facing(); }, model_);
}

// Reads the participant rather than the model, so it answers for any creature.
bool SillyBillyFloorGoat::isHandled(const GlimmetInteractionParticipant& participant) {
    return participant.isUserDragging() || participant.isHeldByAnotherCreature();
}

}  // namespace glimmets
