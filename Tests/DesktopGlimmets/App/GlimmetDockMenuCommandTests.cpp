/*
 * Covers parsing of the dock-menu quick actions from command-line arguments and from forwarded
 * messages. It also checks the packaged desktop entry against that parser. Finally it has a second
 * launch hand its quick action to a running GlimmetDeepLinkService over a local server, where it
 * reaches the dock-command callback and not the deep-link handler.
 */
#include "App/GlimmetDeepLinkService.h"
#include "App/GlimmetDockMenuCommand.h"
#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <vector>

namespace glimmets {
namespace {

TEST(GlimmetDockMenuCommand, ArgumentsAndMessages) {
    using Command = GlimmetDockMenuCommand;
    struct Case {
        QStringList arguments;
        std::optional<Command> expected;
    };
    const std::vector<Case> cases = {
        {{"app", "--dock-menu=open-control-center"}, Command::openControlCenter},
        {{"app", "--dock-menu=put-away-all"}, Command::putAwayAll},
        {{"app", "--dock-menu=format-disk"}, std::nullopt},
        {{"app", "--dock-menu="}, std::nullopt},
        {{"--dock-menu=put-away-all"}, std::nullopt},  // the program name is not an argument
        {{"app", "desktopglimmets://auth/callback"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(GlimmetDockMenu::fromArguments(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
    for (Command command : {Command::openControlCenter, Command::putAwayAll})
        EXPECT_EQ(GlimmetDockMenu::fromMessage(GlimmetDockMenu::message(command)), command);
    // A string that looks like a deep link is not accepted as a dock-menu message.
    EXPECT_EQ(GlimmetDockMenu::fromMessage("desktopglimmets://dock-menu:put-away-all"), std::nullopt);
}

// The launcher shows the desktop entry's actions as the application's Dock-style menu.
TEST(GlimmetDockMenuCommand, TheDesktopEntryOffersBothQuickActionsWithArgumentsTheAppUnderstands) {
    // The real desktop file is read from the source tree, so a change to packaging that breaks the
    // parser fails here.
    QFile entry(GLIMMETS_SOURCE_DIR "/Packaging/com.zentrova.DesktopGlimmets.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, QString> values;
    QString group;
    for (const QByteArray& raw : entry.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // A "[Group]" line sets the prefix for the keys that follow, with the brackets stripped.
        if (line.startsWith('[')) group = line.mid(1, line.size() - 2);
        else if (const auto equals = line.indexOf('='); equals > 0) values[group + "/" + line.left(equals)] = line.mid(equals + 1);
    }
    // The actions list ends with a semicolon, and the check compares it exactly.
    EXPECT_EQ(values["Desktop Entry/Actions"], "open-control-center;put-away-all;");
    struct Case {
        QString action;
        QString name;
        GlimmetDockMenuCommand command;
    };
    for (const auto& c : {Case{"open-control-center", "Open DesktopGlimmets…", GlimmetDockMenuCommand::openControlCenter},
                          Case{"put-away-all", "Put Away All", GlimmetDockMenuCommand::putAwayAll}}) {
        const QString group = "Desktop Action " + c.action;
        EXPECT_EQ(values[group + "/Name"], c.name);
        // Exec is split on spaces and passed as-is, so its first token plays the program name.
        EXPECT_EQ(GlimmetDockMenu::fromArguments(values[group + "/Exec"].split(' ')), c.command) << c.action.toStdString();
    }
}

TEST(GlimmetDockMenuCommand, ASecondLaunchHandsItsQuickActionToTheRunningInstance) {
    catalogtest::ensureWidgetApplication();
    // A random server name keeps runs running in parallel from reaching one another's listener.
    const QString server = "glimmets-dock-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // No service is listening yet, so forwarding reports failure instead of blocking.
    EXPECT_FALSE(GlimmetDeepLinkService::forwardToRunningInstance({"app", "--dock-menu=put-away-all"}, server))
        << "nothing runs yet";

    std::vector<GlimmetDockMenuCommand> received;
    int links = 0;
    GlimmetDeepLinkService service(GlimmetDeepLinkHandler([&](const std::string&, const std::string&) { ++links; }),
                                   [&](GlimmetDockMenuCommand command) { received.push_back(command); }, server);
    service.start({"app"});
    ASSERT_TRUE(service.isReceiving());
    ASSERT_TRUE(GlimmetDeepLinkService::forwardToRunningInstance({"app", "--dock-menu=put-away-all"}, server));
    QElapsedTimer timer;
    timer.start();
    while (received.empty() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(received, (std::vector<GlimmetDockMenuCommand>{GlimmetDockMenuCommand::putAwayAll}));
    // A dock command must not also reach the deep-link handler.
    EXPECT_EQ(links, 0);
}

}  // namespace
}  // namespace glimmets
