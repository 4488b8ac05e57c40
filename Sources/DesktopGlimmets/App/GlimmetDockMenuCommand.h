#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace glimmets {

// The launcher's quick actions (the desktop entry's actions): the Dock-style menu of a Linux desktop.
// A launch with one of them hands it to the running instance over the link channel.
enum class GlimmetDockMenuCommand { openControlCenter, putAwayAll };

namespace GlimmetDockMenu {

// "--dock-menu=open-control-center" or "--dock-menu=put-away-all" among the arguments (program first).
std::optional<GlimmetDockMenuCommand> fromArguments(const QStringList& arguments);
// The line sent to the running instance; never a link of the application's schemes.
QString message(GlimmetDockMenuCommand command);
std::optional<GlimmetDockMenuCommand> fromMessage(const QString& line);

}  // namespace GlimmetDockMenu

}  // namespace glimmets
