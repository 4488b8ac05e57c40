#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace glimmets {

// Qt reads a single "&" in a button or menu text as a keyboard mnemonic: it hides the ampersand and
// underlines the next letter ("Privacy & Data" shows as "Privacy _Data"). No text of this application
// means a mnemonic, so each lone "&" is doubled; an "&&" already there stays, so applying it twice
// changes nothing.
QString glimmetLiteralAmpersands(const QString& text);

// Whether Qt would take a mnemonic from the text (a lone "&").
bool glimmetHasMnemonic(const QString& text);

// Every item and submenu title of the menu and its submenus.
void glimmetShowAmpersandsLiterally(QMenu& menu);
// Every button under the widget, the widget included.
void glimmetShowAmpersandsLiterally(QWidget& root);

}  // namespace glimmets
