/*
 * Converts the two quick actions to and from their command-line argument and their link-channel
 * message. Both forms are built from the same command names.
 */
#include "GlimmetDockMenuCommand.h"

namespace glimmets::GlimmetDockMenu {

namespace {

// The argument that launchers pass and the message sent to the running instance differ only in
// their prefix; both end in the command's name.
constexpr auto argumentPrefix = QLatin1String("--dock-menu=");
constexpr auto messagePrefix = QLatin1String("dock-menu:");

std::optional<GlimmetDockMenuCommand> fromName(QStringView name) {
    if (name == QLatin1String("open-control-center")) return GlimmetDockMenuCommand::openControlCenter;
    if (name == QLatin1String("put-away-all")) return GlimmetDockMenuCommand::putAwayAll;
    return std::nullopt;
}

// Any command other than openControlCenter gets "put-away-all", which covers both enum values.
QLatin1String name(GlimmetDockMenuCommand command) {
    return command == GlimmetDockMenuCommand::openControlCenter ? QLatin1String("open-control-center")
                                                                : QLatin1String("put-away-all");
}

}  // namespace

std::optional<GlimmetDockMenuCommand> fromArguments(const QStringList& arguments) {
    // Starts at 1 to skip the program path. Only the first argument with the prefix is read, so an
    // unknown name there gives none even if a later argument is valid.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(argumentPrefix)) return fromName(QStringView(arguments[i]).mid(argumentPrefix.size()));
    }
    return std::nullopt;
}

QString message(GlimmetDockMenuCommand command) { return messagePrefix + name(command); }

std::optional<GlimmetDockMenuCommand> fromMessage(const QString& line) {
    if (!line.startsWith(messagePrefix)) return std::nullopt;
    return fromName(QStringView(line).mid(messagePrefix.size()));
}

}  // namespace glimmets::GlimmetDockMenu
