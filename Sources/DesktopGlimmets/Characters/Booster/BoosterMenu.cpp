#include "BoosterMenu.h"

#include "BoosterRocketSummonHost.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/Booster/BoosterModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QMenu>

namespace glimmets::BoosterMenu {

void appendSection(QMenu& menu, GlimmetWindowController& controller) {
    const std::string_view title = BoosterIdentity::deploySpringMenuTitle;
    GlimmetContextMenu::addCommand(menu, QString::fromUtf8(title.data(), qsizetype(title.size())), controller,
                                   [](GlimmetWindowController& c, const QAction*) { deployBoosterSpringFromContextMenu(c); });
}

void deployBoosterSpringFromContextMenu(GlimmetWindowController& controller) {
    if (!dynamic_cast<const BoosterModel*>(&controller.behavior())) return;
    if (const auto host = GlimmetRoster::shared().presentationHost<BoosterRocketSummonHost>()) {
        host->ensureBoosterSpringVisible(controller);
    }
}

}  // namespace glimmets::BoosterMenu
