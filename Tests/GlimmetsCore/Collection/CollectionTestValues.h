#pragma once

#include "Collection/GlimmetDeskSetLibrary.h"
#include "Foundation/PreferenceValue.h"

#include <chrono>
#include <string>

namespace glimmets::CollectionTestValues {

// The UTF-8 bytes of a text, as a stored preference holds them.
inline PreferenceValue::Data bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A desk set timestamp the given seconds after the epoch.
inline GlimmetDeskSet::Timestamp at(double seconds) {
    return GlimmetDeskSet::Timestamp(std::chrono::duration<double>(seconds));
}

}  // namespace glimmets::CollectionTestValues
