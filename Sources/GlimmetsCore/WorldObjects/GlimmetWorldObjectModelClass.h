#pragma once

#include "WorldObjects/GlimmetWorldObjectKey.h"

#include <concepts>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace glimmets {

class GlimmetBehavior;

// The behaviour-model classes that the world objects tell apart: who may place which prop, whose props
// a world pass moves and which models' facing a prop follows. Each species defines its class's key by
// its class name where it registers; the empty key is `other`. A model is tagged by its
// exact class only: a model derived from a tagged class is `other` unless it is registered itself.
struct GlimmetWorldObjectModelClassTag;
using GlimmetWorldObjectModelClass = GlimmetWorldObjectKey<GlimmetWorldObjectModelClassTag>;

namespace GlimmetWorldObjectModelClasses {

// Reads a registered model's signed facing (0 or more faces right).
using FacingReader = double (*)(const GlimmetBehavior&);

// One exact model type with its tag and, for models with a `facing()` member, its facing reader.
struct Binding {
    std::type_index type;
    GlimmetWorldObjectModelClass tag = {};
    FacingReader facing = nullptr;
};

// The binding of a model type known at compile time.
template <class Model>
Binding bindingOf(GlimmetWorldObjectModelClass tag) {
    if constexpr (requires(const Model& model) {
                      { model.facing() } -> std::convertible_to<double>;
                  }) {
        return {typeid(Model), tag, [](const GlimmetBehavior& model) {
                    return static_cast<double>(static_cast<const Model&>(model).facing());
                }};
    } else {
        return {typeid(Model), tag, nullptr};
    }
}

// Tags one exact model type. The first registration of a type wins; a second is refused (false).
// Species registrations bind their models once, during static initialisation.
bool registerClass(const Binding& binding);

// The same for a model type known at compile time.
template <class Model>
bool registerClass(GlimmetWorldObjectModelClass tag) {
    return registerClass(bindingOf<Model>(tag));
}

// The tag of the model's exact (dynamic) type; `other` when that type is not registered.
GlimmetWorldObjectModelClass classOf(const GlimmetBehavior& model);
// The model's facing, read through its registration; none without a reader.
std::optional<double> facing(const GlimmetBehavior& model);


}  // namespace GlimmetWorldObjectModelClasses

}  // namespace glimmets
