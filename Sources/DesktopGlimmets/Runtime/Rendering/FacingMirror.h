#pragma once

#include <QPainter>
#include <QRectF>

namespace glimmets::FacingMirror {

// Art faces right: a creature facing left is drawn mirrored about its rectangle's mid x.
inline void applyIfFacingLeft(QPainter& painter, double facing, const QRectF& rect) {
    if (!(facing < 0)) return;
    const double midX = rect.center().x();
    painter.translate(midX, 0);
    painter.scale(-1, 1);
    painter.translate(-midX, 0);
}

// A placeholder figure's painting frame: the painter's state saved (restored when this goes), smooth
// edges, shapes filled without a pen, and mirrored for a figure facing left.
class FigureFrame {
public:
    FigureFrame(QPainter& painter, double facing, const QRectF& rect) : painter_(painter) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        applyIfFacingLeft(painter, facing, rect);
    }
    ~FigureFrame() { painter_.restore(); }
    FigureFrame(const FigureFrame&) = delete;
    FigureFrame& operator=(const FigureFrame&) = delete;

private:
    QPainter& painter_;
};

}  // namespace glimmets::FacingMirror
