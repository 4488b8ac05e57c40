/*
 * Escapes the ampersands in menu and button texts so that Qt shows them as written, and tests a
 * text for a lone mnemonic ampersand. The walkers apply the escaping to every text they reach.
 */
#include "GlimmetLiteralAmpersands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace glimmets {

QString glimmetLiteralAmpersands(const QString& text) {
    // A text with no ampersand comes back as it is, without building a new string.
    if (!text.contains(QLatin1Char('&'))) return text;
    QString result;
    result.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            result += text[i];
            continue;
        }
        result += QLatin1String("&&");
        // An existing pair is consumed as one, so "a && b" stays "a && b" while "a & b" becomes "a
        // && b".
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) ++i;
    }
    return result;
}

bool glimmetHasMnemonic(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        // A doubled "&" is an escaped ampersand, not a mnemonic, so both characters are skipped.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

void glimmetShowAmpersandsLiterally(QMenu& menu) {
    menu.setTitle(glimmetLiteralAmpersands(menu.title()));
    for (QAction* action : menu.actions()) {
        action->setText(glimmetLiteralAmpersands(action->text()));
        if (QMenu* submenu = action->menu()) glimmetShowAmpersandsLiterally(*submenu);
    }
}

void glimmetShowAmpersandsLiterally(QWidget& root) {
    if (auto* button = qobject_cast<QAbstractButton*>(&root)) button->setText(glimmetLiteralAmpersands(button->text()));
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        button->setText(glimmetLiteralAmpersands(button->text()));
}

}  // namespace glimmets
