#pragma once

#include "KeyboardDuckStageArt.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Runtime/Stage/CompanionStageHost.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPainter;

namespace glimmets {

class GlimmetScreenSource;

// The stage's colours, as the desktop's standard accent colours.
namespace KeyboardStageColours {
QColor cyan();
QColor yellow();
QColor orange();
QColor green();
QColor purple();
QColor red();
QColor pink();
}  // namespace KeyboardStageColours

// The on-screen keyboard: the keyboard's art (plain key caps until it is decoded), a glow over the whole
// board, a glow per lit key and, on request, the key geometry overlay with the key the duck heads for.
// It keeps the value it last drew of each of the four values handed to it and asks for a redraw only
// when a handed-in value differs from its drawn twin. Never an element for assistive technology.
// Main thread only.
class KeyboardStageView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double boardGlowAlpha = 0.22;
    static constexpr double keyGlowAlpha = 0.45;
    static constexpr double keyGlowCornerRadius = 3;

    explicit KeyboardStageView(KeyboardLayout layout, KeyboardDuckStageArt art = KeyboardDuckStageArt::shipped());
    ~KeyboardStageView() override;
    KeyboardStageView() = delete;
    KeyboardStageView(const KeyboardStageView&) = delete;
    KeyboardStageView& operator=(const KeyboardStageView&) = delete;

    const KeyboardLayout& layout() const { return layout_; }

    // The values handed in; each asks for a redraw only when it differs from its drawn twin.
    void setSnapshot(const KeyboardPresentationSnapshot& snapshot);
    void setShowsDebugGeometry(bool shows);
    // Only asks for a redraw: the drawing follows the view's size.
    void setCharacterScale(double scale);
    void setDebugTargetKeyID(const std::optional<KeyboardKeyID>& keyID);

    const KeyboardPresentationSnapshot& snapshot() const { return snapshot_; }
    bool showsDebugGeometry() const { return showsDebugGeometry_; }
    double characterScale() const { return characterScale_; }
    const std::optional<KeyboardKeyID>& debugTargetKeyID() const { return debugTargetKeyID_; }

    const KeyboardPresentationSnapshot& drawnSnapshot() const { return drawnSnapshot_; }
    bool drawnDebug() const { return drawnDebug_; }
    double drawnScale() const { return drawnScale_; }
    const std::optional<KeyboardKeyID>& drawnDebugTargetKeyID() const { return drawnDebugTargetKeyID_; }
    // How often a handed-in value asked for a redraw.
    std::uint64_t redrawRequests() const { return redrawRequests_; }

    // Where the overlay puts a key's landing dot, y down.
    QPointF landingDot(const KeyboardKeyGeometry& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void requestRedraw();
    void drawDebugGeometry(QPainter& painter, QSizeF stageSize) const;
    static void drawPlannerTargetMarker(QPainter& painter, QPointF at);

    const KeyboardLayout layout_;
    KeyboardDuckStageArt art_;
    KeyboardPresentationSnapshot drawnSnapshot_;
    bool drawnDebug_ = false;
    double drawnScale_ = 1;
    std::optional<KeyboardKeyID> drawnDebugTargetKeyID_;
    KeyboardPresentationSnapshot snapshot_;
    bool showsDebugGeometry_ = false;
    double characterScale_ = 1;
    std::optional<KeyboardKeyID> debugTargetKeyID_;
    std::uint64_t redrawRequests_ = 0;
};

// The window side of one keyboard stage: the stage host with its click-through panel and the keyboard
// view inside it. The panel is made once and shown and hidden by the host. Main thread only.
class KeyboardStagePresenter final {
public:
    // `screens` must outlive the presenter.
    explicit KeyboardStagePresenter(const GlimmetScreenSource& screens,
                                    KeyboardDuckStageArt art = KeyboardDuckStageArt::shipped());
    KeyboardStagePresenter(const KeyboardStagePresenter&) = delete;
    KeyboardStagePresenter& operator=(const KeyboardStagePresenter&) = delete;

    CompanionStageHost& host() { return host_; }
    const CompanionStageHost& host() const { return host_; }
    KeyboardStageView& view() { return *view_; }
    const KeyboardStageView& view() const { return *view_; }
    bool isPanelVisible() const;

    // Hands the three values to the view (overlay switch, target, snapshot); neither moves nor shows the panel.
    void update(const KeyboardPresentationSnapshot& snapshot, bool showDebugGeometry,
                const std::optional<KeyboardKeyID>& debugTargetKeyID);
    // The view starts clean (no lights, no target, no overlay), then the host is torn down.
    void teardown();

private:
    CompanionStageHost host_;
    const QWidget* panel_;     // the host's panel
    KeyboardStageView* view_;  // owned by the host's panel
};

}  // namespace glimmets
