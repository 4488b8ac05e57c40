#pragma once

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetCarriedPressPointer.h"

namespace glimmets {

// A view of a thrown object that a joint act can carry: its left-button events go through a
// GlimmetCarriedPressPointer, told at the press and at the release whether the object is carried now.
class GlimmetCarriedPressContentView : public GlimmetContentView {
protected:
    explicit GlimmetCarriedPressContentView(GlimmetCarriedPressPointer::FreedRelease freedRelease)
        : pointer_(freedRelease) {}

    virtual bool isCarried() const = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetCarriedPressPointer pointer_;
};

}  // namespace glimmets
