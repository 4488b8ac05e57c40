#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

#include "Foundation/Log.h"

#include <string>

namespace glimmets {

std::optional<GlimmetWorldObjectFamilySlot> worldObjectFamilySlot(GlimmetWorldObjectModelClass modelClass) {
    using C = GlimmetWorldObjectModelClass;
    using S = GlimmetWorldObjectFamilySlot;
    switch (modelClass) {
    case C::ame: return S::puddleAndLeaf;
    case C::zira:
    case C::dizu:
    case C::zadi:
    case C::zireduv: return S::foodTeaGyozaAndPaperSlip;
    case C::duvived:
    case C::didida: return S::clueNoteAndDigSite;
    case C::doveva:
    case C::doredu:
    case C::vidaz: return S::libraryMailAndMechanic;
    case C::vodizada:
    case C::rareduzude:
    case C::vaziver:
    case C::zozizaviro: return S::tinyKaijuDeskProps;
    case C::vovad:
    case C::razor: return S::neonGauntletProps;
    default: return std::nullopt;
    }
}

std::optional<GlimmetWorldObjectFamilySlot> worldObjectFamilySlot(GlimmetWorldObjectKind kind) {
    using K = GlimmetWorldObjectKind;
    using S = GlimmetWorldObjectFamilySlot;
    switch (kind) {
    case K::puddle:
    case K::leaf: return S::puddleAndLeaf;
    case K::food:
    case K::tea:
    case K::gyoza:
    case K::paperSlip: return S::foodTeaGyozaAndPaperSlip;
    case K::clueNote:
    case K::digSite: return S::clueNoteAndDigSite;
    case K::dovevaProp:
    case K::doreduProp:
    case K::vidazProp: return S::libraryMailAndMechanic;
    case K::coffeeMug:
    case K::computerMouse:
    case K::pencil:
    case K::escKey:
    case K::stapler: return S::tinyKaijuDeskProps;
    case K::beerBottle:
    case K::policeBaton:
    case K::trashBin: return S::neonGauntletProps;
    default: return std::nullopt;
    }
}

GlimmetWorldObjectFamilies& GlimmetWorldObjectFamilies::shared() {
    static GlimmetWorldObjectFamilies families;
    return families;
}

bool GlimmetWorldObjectFamilies::add(GlimmetWorldObjectFamilySlot slot, Maker maker) {
    std::lock_guard lock(mutex_);
    Maker& existing = makers_[static_cast<std::size_t>(slot)];
    if (existing || !maker) {
        logLine("GlimmetWorldObjectFamilies",
                "family slot " + std::to_string(static_cast<std::size_t>(slot)) + ": registration ignored");
        return false;
    }
    existing = std::move(maker);
    return true;
}

std::shared_ptr<GlimmetWorldObjectFamily> GlimmetWorldObjectFamilies::make(GlimmetWorldObjectFamilySlot slot) const {
    Maker maker;
    {
        std::lock_guard lock(mutex_);
        maker = makers_[static_cast<std::size_t>(slot)];
    }
    return maker ? maker() : nullptr;
}

}  // namespace glimmets
