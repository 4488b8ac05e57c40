#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace glimmets {

// The target of the two Marketplace menu items: opens the control centre and switches it to its
// Marketplace section. One shared instance; it keeps nothing between calls. Main thread only.
class GlimmetControlCenterMenuRouter final : public QObject {
    Q_OBJECT
public:
    // The dynamic property (set to true) that marks a window as a control-centre window; the control
    // centre sets it on the window it builds, and only such windows are searched for the button.
    static constexpr const char* collectionWindowProperty = "glimmetsCollectionWindow";
    // The accessible name of the sidebar's Marketplace button is this localized title.
    static constexpr const char* marketplaceTitleKey = "controlCenter.sidebar.marketplace";
    static constexpr const char* marketplaceTitleEnglish = "Marketplace";

    static GlimmetControlCenterMenuRouter& shared();

    explicit GlimmetControlCenterMenuRouter(QObject* parent = nullptr);

    // Calls openCollection (the application's own command) now, then one turn of the event loop later
    // selects the Marketplace section. A router gone by then does nothing.
    void openMarketplace(const std::function<void()>& openCollection);

    // Goes through the application's windows in order and, in the first control-centre window whose
    // widget tree (depth first: the widget, then its children in order) holds a button named with the
    // Marketplace title, clicks that button and brings the window to the front, active. False when no
    // window has such a button.
    static bool selectMarketplace();

    // The first button in the tree below root (root included, depth first) with that accessible name.
    static QAbstractButton* findButton(QWidget* root, const QString& accessibleName);
};

}  // namespace glimmets
