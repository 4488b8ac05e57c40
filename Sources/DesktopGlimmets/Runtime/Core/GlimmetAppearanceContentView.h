#pragma once

#include "Catalog/GlimmetAppearancePreferences.h"

namespace glimmets {

// A content view whose art comes in variants (the original or the alternate look).
class GlimmetAppearanceContentView {
public:
    virtual ~GlimmetAppearanceContentView() = default;
    virtual GlimmetArtVariant artVariant() const = 0;
    virtual void setArtVariant(GlimmetArtVariant variant) = 0;
};

}  // namespace glimmets
