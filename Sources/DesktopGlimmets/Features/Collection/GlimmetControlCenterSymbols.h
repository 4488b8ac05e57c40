#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace glimmets {

// The few symbols the control centre shows, drawn by the application itself under the names the
// panes use: "info.circle", "star", "star.fill", "exclamationmark.triangle.fill", "arrow.down.circle",
// "chevron.down", "chevron.right", "magnifyingglass", "xmark.circle.fill",
// "line.3.horizontal.decrease.circle", "clock", "dazovovs" (a creature) and "dazovovs.rectangle.stack". Main thread only.
namespace GlimmetControlCenterSymbols {

bool isKnown(const QString& name);
// A square pixmap of `side` points in one colour; a null pixmap for an unknown name.
QPixmap pixmap(const QString& name, const QColor& color, int side, qreal devicePixelRatio = 1);
QIcon icon(const QString& name, const QColor& color, int side);

}  // namespace GlimmetControlCenterSymbols

}  // namespace glimmets
