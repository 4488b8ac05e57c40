#include "App/GlimmetDeepLinkService.h"
#include "App/GlimmetDockMenuCommand.h"
#include "../Runtime/Catalog/CatalogTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <gtest/gtest.h>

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
    EXPECT_EQ(GlimmetDockMenu::fromMessage("desktopglimmets://dock-menu:put-away-all"), std::nullopt);
}

TEST(GlimmetDockMenuCommand, ASecondLaunchHandsItsQuickActionToTheRunningInstance) {
    catalogtest::ensureWidgetApplication();
    const QString server = "glimmets-dock-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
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
    EXPECT_EQ(links, 0);
}

}  // namespace
}  // namespace glimmets
