#pragma once

namespace glimmets {

// A behaviour model whose context menu offers a "Drink" item.
class GlimmetThermosDrinking {
public:
    virtual ~GlimmetThermosDrinking() = default;
    // Starts a drink; false, and nothing changes, when the creature cannot drink now.
    virtual bool beginThermosDrink() = 0;
};

}  // namespace glimmets
