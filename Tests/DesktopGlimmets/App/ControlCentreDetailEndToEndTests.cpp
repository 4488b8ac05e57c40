// The creature detail card over the real delegate, the application's catalogue, the desktop's
// achievement recording and real creature windows under a virtual X display
// (Tests/EndToEnd/control_centre_detail.sh): with the Paratrooper on the desktop and one landing
// recorded, its "Info…" brings the control centre forward on its card, and a related creature's card
// opens and Back returns. GLIMMETS_E2E_SCREENSHOT keeps captures of the screen ("-card" and "-related"
// before ".png").

#include "../Runtime/Windowing/ContextMenuTestSupport.h"
#include "ControlCentreEndToEndSupport.h"
#include "TemporaryDirectory.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Achievements/AchievementSemanticEvent.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Features/Collection/GlimmetCollectionDetail.h"
#include "Features/Collection/GlimmetCollectionDetailSheet.h"
#include "Features/Collection/GlimmetCollectionIcon.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

class ControlCentreDetailEndToEndX11 : public testing::Test {
protected:
    void SetUp() override {
        if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
        ensureWidgetApplication();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        launch = std::make_unique<HostLaunch>(home.path() / "standard.json");
        AppDelegate::Dependencies deps =
            realDelegateDependencies(*launch, bridge, {"DesktopGlimmets", "--glimmet", "paratrooper"});
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        bridge->attach(*delegate);
        // As the application does: the creatures' "Info…" goes to this control centre.
        bridge->connectCollectionDetails(launch->environment);
    }

    void TearDown() override {
        delegate.reset();
        bridge.reset();
        launch.reset();
    }

    GlimmetCollectionWindowController& centre() { return *bridge->controller(); }
    GlimmetCollectionDetailSheet& sheet() { return *centre().collectionHost()->detailSheet(); }
    GlimmetWindowController* paratrooper() {
        const auto& hosts = delegate->controllers();
        const auto found = hosts.find("paratrooper");
        return found == hosts.end() || !found->second->isVisible() ? nullptr : found->second->windowController();
    }
    QString shown(const char* part) {
        QLabel* label = sheet().label(QString::fromLatin1(part));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // A right button press in the middle of the creature, delivered to its window as the server would.
    QMenu* rightClick(GlimmetWindowController& controller) {
        QWindow* window = controller.panel().windowHandle();
        if (!window) return nullptr;
        QWidget& view = *controller.contentView();
        const QPointF local = view.mapTo(&controller.panel(), view.rect().center().toPointF());
        QMouseEvent press(QEvent::MouseButtonPress, local, window->mapToGlobal(local), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        launch->runUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    void capture(const char* suffix) {
        const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT");
        if (path.isEmpty()) return;
        // The card's icon arrives a few loader turns after the sheet first paints.
        launch->runUntil([&] { return sheet().icon() && sheet().icon()->image().has_value(); }, 1500);
        launch->runFrames(6);
        QString file = QString::fromUtf8(path);
        if (file.endsWith(".png")) file.chop(4);
        QGuiApplication::primaryScreen()->grabWindow(0).save(file + QString::fromLatin1(suffix) + ".png");
    }

    TemporaryDirectory home;
    std::unique_ptr<HostLaunch> launch;
    std::shared_ptr<GlimmetControlCentreBridge> bridge = std::make_shared<GlimmetControlCentreBridge>();
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(ControlCentreDetailEndToEndX11, InfoOpensTheParatroopersCardAndARelatedCardReturnsWithBack) {
    // One landing, through the road every creature's feats take to the data folder.
    const auto sink = AchievementDesktopRecording::sink();
    sink->record(AchievementSemanticEvent::paratrooperLanded(AchievementEventID("end-to-end-landing"), sink->now()));
    AchievementDesktopRecording::waitUntilIdle();
    const auto recorded = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    ASSERT_TRUE(recorded.isReady()) << AchievementDesktopRecording::progressFileURL();

    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(bridge->exists()) << "the launch opens the control centre";
    ASSERT_TRUE(launch->runUntil([&] { return centre().window()->isVisible() && paratrooper(); }, 8000));
    // Out of the way, so that Info… has to bring it back.
    centre().window()->close();
    ASSERT_TRUE(launch->runUntil([&] { return !centre().window()->isVisible(); }));

    QMenu* menu = rightClick(*paratrooper());
    ASSERT_NE(menu, nullptr);
    QAction* info = menuItem(*menu, "Info\u2026");
    ASSERT_NE(info, nullptr) << "the Paratrooper stands on the collection's shelves";
    info->trigger();
    menu->close();

    ASSERT_TRUE(launch->runUntil([&] {
        return centre().window()->isVisible() && centre().collectionHost() && sheet().isVisible();
    }));
    EXPECT_EQ(centre().selectedSection(), GlimmetControlCenterSection::collection);
    EXPECT_EQ(sheet().windowHandle()->transientParent(), centre().window()->windowHandle())
        << "the sheet belongs to the control centre";
    EXPECT_TRUE(centre().window()->isVisible());
    EXPECT_EQ(shown("title"), "Paratrooper");
    EXPECT_EQ(shown("onDesktop"), "On Desktop");
    EXPECT_EQ(shown("unlockedCount"), "1 unlocked");
    EXPECT_EQ(shown("achievement:paratrooper.firstLanding"), "First Landing");
    EXPECT_NE(sheet().button(QStringLiteral("show")), nullptr);
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr);
    capture("-card");

    // A related creature's card, then Back to the Paratrooper's.
    QWidget* related = sheet().part(QStringLiteral("related"));
    ASSERT_NE(related, nullptr) << "the Paratrooper has related creatures on the shelves";
    const auto links = related->findChildren<QAbstractButton*>();
    ASSERT_FALSE(links.isEmpty());
    const QString relatedName = links.front()->text();
    links.front()->click();
    ASSERT_TRUE(launch->runUntil([&] { return shown("title") == relatedName; }));
    EXPECT_NE(shown("title"), "Paratrooper");
    ASSERT_NE(sheet().button(QStringLiteral("back")), nullptr);
    capture("-related");
    sheet().button(QStringLiteral("back"))->click();
    ASSERT_TRUE(launch->runUntil([&] { return shown("title") == "Paratrooper"; }));
    EXPECT_EQ(sheet().button(QStringLiteral("back")), nullptr);
    EXPECT_EQ(shown("unlockedCount"), "1 unlocked");

    // Escape dismisses it.
    sheet().reject();
    EXPECT_TRUE(launch->runUntil([&] { return !sheet().isVisible(); }));
    EXPECT_FALSE(centre().collectionHost()->detail().selection());
}

}  // namespace
