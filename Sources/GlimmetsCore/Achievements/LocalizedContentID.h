#pragma once

#include "StringIdentity.h"

namespace glimmets {

// A key of localised content: achievement titles, descriptions, hints and icons, encyclopedia texts.
struct LocalizedContentID : StringIdentity<LocalizedContentID> {
    using StringIdentity::StringIdentity;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::LocalizedContentID> : glimmets::StringIdentityHash {};
