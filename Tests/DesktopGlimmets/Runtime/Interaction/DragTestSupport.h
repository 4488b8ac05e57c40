#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include "../Windowing/WindowingTestSupport.h"

#include <QMouseEvent>

#include <vector>

namespace glimmets::testsupport {

// A falling creature that turns toward drags and blinks when clicked; it records what the host did.
class DraggableModel : public FallingModel, public GlimmetDragFacing, public GlimmetClickReacting {
public:
    std::vector<double> facings;
    std::vector<DesktopPoint> releases;
    int grabs = 0;
    int clicks = 0;
    bool clickGuarded = true;
    bool clickAccepted = true;
    bool pointerInterest = false;  // feels the pointer: the roster reads it every frame

    void grab() override {
        ++grabs;
        FallingModel::grab();
    }
    void release(DesktopPoint v) override {
        releases.push_back(v);
        FallingModel::release(v);
    }
    void faceToward(double direction) override { facings.push_back(direction); }
    bool isClickReactionGuarded() const override { return clickGuarded; }
    bool reactToClick() override {
        ++clicks;
        return clickAccepted;
    }
    bool usesPointerMicroPhysics() const override { return pointerInterest; }
};

// The block view with the mouse handling of creature views: a drag begins 4 points from the press,
// a release without a drag is a click.
class PressableBlockView : public BlockView {
protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (!pointer_.mousePress(*this, *event)) BlockView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!pointer_.mouseMove(*this, *event)) BlockView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!pointer_.mouseRelease(*this, *event)) BlockView::mouseReleaseEvent(event);
    }

private:
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets::testsupport
