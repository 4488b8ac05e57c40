#include "Runtime/WindowPhysics/MacWindowObservationService.h"

namespace glimmets {

MacWindowObservationService& MacWindowObservationService::shared() {
    static MacWindowObservationService service;
    return service;
}

}  // namespace glimmets
