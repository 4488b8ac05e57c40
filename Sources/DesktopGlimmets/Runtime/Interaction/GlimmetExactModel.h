#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <type_traits>
#include <typeinfo>

namespace glimmets {

// The participant's model as that final model class, none for any other: one type comparison instead
// of a cast search through the model's bases, for passes that ask it of every creature every frame.
template <class Model>
Model* exactModel(const GlimmetInteractionParticipant& participant) {
    static_assert(std::is_final_v<Model>, "only a final class is matched exactly");
    GlimmetBehavior& behavior = participant.behavior();
    return typeid(behavior) == typeid(Model) ? static_cast<Model*>(&behavior) : nullptr;
}

}  // namespace glimmets
