#pragma once

#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>

namespace glimmets::testsupport {

// A bubble that fills its whole panel and repaints only when its text changes; it counts its paints on
// screen (not the drawings the panel makes for its silhouette).
class BubbleView : public QWidget {
public:
    int paints = 0;
    const std::string& text() const { return text_; }
    void setText(const std::string& text) {
        if (text == text_) return;
        text_ = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        auto* panel = qobject_cast<GlimmetPanel*>(parentWidget());
        if (!panel || !panel->isDrawingSilhouette()) ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), QColor(250, 250, 250));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(text_));
    }

private:
    std::string text_;
};

// A 100 × 40 bubble centred 6 points above the creature's frame, in an overlay panel that ignores the
// mouse. Counts how many were made.
class StubBubbleOverlay final : public GlimmetSpeechBubbleOverlay {
public:
    static constexpr DesktopSize size{100, 40};
    static inline int made = 0;

    StubBubbleOverlay() {
        auto view = std::make_unique<BubbleView>();
        view_ = view.get();
        panel_ = std::make_unique<GlimmetOverlayPanel>(size, std::move(view),
                                                       GlimmetOverlayPanel::MouseEvents::ignored);
        ++made;
    }

    static DesktopRect frameAbove(const DesktopRect& creature) {
        return {creature.midX() - size.width / 2, creature.maxY() + 6, size.width, size.height};
    }

    void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) override {
        view_->setText(text);
        panel_->showAbove(frameAbove(above), parent);
    }
    GlimmetPanel& panel() override { return *panel_; }
    GlimmetOverlayPanel& overlayPanel() { return *panel_; }
    BubbleView& view() { return *view_; }

private:
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    BubbleView* view_ = nullptr;
};

// A row over any model whose text the test sets (none hides the bubble).
struct StubBubbleRow {
    bool ofKind = true;
    std::optional<std::string> line = std::string("Hello there");

    GlimmetSpeechBubbleRow row(bool hidesWhileSuppressed = false) {
        GlimmetSpeechBubbleRow r;
        r.isOfKind = [this](const GlimmetBehavior&) { return ofKind; };
        r.text = [this](const GlimmetWindowController&) { return line; };
        r.makeOverlay = [] { return std::make_unique<StubBubbleOverlay>(); };
        r.hidesWhileSuppressed = hidesWhileSuppressed;
        return r;
    }
};

// The companion's bubble as the stub it is; none while there is none.
inline StubBubbleOverlay* stubBubble(const GlimmetSpeechBubbleCompanion& companion) {
    return static_cast<StubBubbleOverlay*>(companion.overlay());
}

}  // namespace glimmets::testsupport
