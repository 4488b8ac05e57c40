/*
 * Builds the application icon from each listed size whose PNG the bundle holds and loads, falling
 * back to the status item's drawn icon when none does.
 */
#include "GlimmetAppIcon.h"

#include "GlimmetStatusItem.h"

#include "Foundation/Log.h"
#include "Runtime/Rendering/ModulePNG.h"

#include <QIcon>
#include <QPixmap>

namespace glimmets {

std::string GlimmetAppIcon::stem(int size) { return "app-icon-" + std::to_string(size); }

QIcon GlimmetAppIcon::icon() {
    QIcon icon;
    for (int size : sizes) {
        const auto path = ModulePNG::bundleURL(stem(size));
        if (!path) continue;
        const QPixmap pixmap(QString::fromStdString(path->string()));
        if (!pixmap.isNull()) icon.addPixmap(pixmap);
    }
    // An icon with no pixmap added is null.
    if (!icon.isNull()) return icon;
    logLine("DesktopGlimmets", "the application icon is not in the resource bundle; using the drawn tile");
    return GlimmetStatusItem::drawnIcon();
}

}  // namespace glimmets
