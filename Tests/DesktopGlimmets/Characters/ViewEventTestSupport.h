#pragma once

// A host that records what a creature view reports, joint acts that record a press, mouse events sent to
// a view, and a view rendered into an image: for the tests of views that take the pointer themselves.

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets::viewtest {

struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    std::optional<DesktopPoint> velocity;
    std::optional<DesktopPoint> releasedAt;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint at, DesktopPoint v) override {
        calls.push_back("released");
        releasedAt = at;
        velocity = v;
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// Joint acts that record who the user took hold of (for the micro-scene slot).
struct RecordingScenes : GlimmetInteractionCoordinator {
    std::vector<GlimmetInteractionParticipant*> manipulated;
    bool handles(const GlimmetInteractionParticipant&) override { return false; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override {
        manipulated.push_back(&participant);
    }
    void dismiss() override {}
};

// A left-button event at a global point (a move holds the button).
inline void send(QWidget& view, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// What the view paints by itself over transparency, at its current size.
inline QImage render(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace glimmets::viewtest
