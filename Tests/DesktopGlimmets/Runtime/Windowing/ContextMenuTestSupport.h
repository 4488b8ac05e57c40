#pragma once

#include "Hosting/GlimmetLoungeToggling.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetThermosDrinking.h"
#include "Motion/GlimmetFacing.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "WindowingTestSupport.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace glimmets::testsupport {

// A falling creature that can also stand still and choose an edge to chill at.
class CapableModel final : public FallingModel, public GlimmetStandStillControlling, public GlimmetEdgeChillChoosing {
public:
    bool standStill = false;
    std::optional<GlimmetEdgeSide> chill;
    bool isStandStillEnabled() const override { return standStill; }
    void setStandStillEnabled(bool enabled) override { standStill = enabled; }
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chill; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override { chill = side; }
};

// A falling creature with a lounge toggle and a drink, counting the drinks it began.
class LoungingModel final : public FallingModel, public GlimmetLoungeToggling, public GlimmetThermosDrinking {
public:
    bool lounge = false;
    int drinks = 0;
    bool isLoungeToggleOn() const override { return lounge; }
    void setLoungeEnabled(bool enabled) override { lounge = enabled; }
    bool beginThermosDrink() override { return ++drinks > 0; }
};

// The titles of a menu's items in order; separators read "".
// An item's title as the menu shows it: "&&" is one ampersand, a lone "&" marks a mnemonic and is not shown.
inline std::string shownTitle(const QAction& item) {
    const QString text = item.text();
    std::string shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            shown += QString(text[i]).toStdString();
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

inline std::vector<std::string> menuTitles(const QMenu& menu) {
    std::vector<std::string> titles;
    for (const QAction* item : menu.actions()) titles.push_back(shownTitle(*item));
    return titles;
}

inline QAction* menuItem(const QMenu& menu, const std::string& title) {
    for (QAction* item : menu.actions()) {
        if (shownTitle(*item) == title) return item;
    }
    return nullptr;
}

}  // namespace glimmets::testsupport
