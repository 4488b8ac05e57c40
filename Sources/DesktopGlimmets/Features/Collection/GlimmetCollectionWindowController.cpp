/*
 * Runs the control-centre window. It is a main window with a sidebar of four section buttons and
 * two footer buttons, beside a main area holding a heading, a subtitle and a container that shows
 * one pane at a time. `select` sets the heading texts and swaps the pane through `showPane`. My
 * Collection and Marketplace panes are built once and kept, and their shelf models are refilled
 * from the callbacks, writing only values that changed. The achievements pane is rebuilt on each
 * selection. A roster notification queues one `refresh`, and bursts of window resizes freeze the
 * content width in `layoutState_` until a single-shot timer ends them.
 */
#include "GlimmetCollectionWindowController.h"

#include "GlimmetCollectionQtLocale.h"
#include "GlimmetCollectionView.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Collection/GlimmetCollectionSurfaceProjection.h"
#include "Collection/GlimmetTextTrimming.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <unordered_set>

namespace glimmets {

namespace {

// Holds the most recently constructed controller. QPointer turns null when that controller is
// destroyed, so `activeControlCenter` never hands out a dangling pointer.
QPointer<GlimmetCollectionWindowController> activeInstance;

// Each text is a localisation key followed by the English text passed with it to glimmetLocalized.
// There is one pair each for the sidebar title, the sidebar subtitle, the page heading and the
// page line.
struct SectionTexts {
    const char* itemKey;
    const char* item;
    const char* itemSubtitleKey;
    const char* itemSubtitle;
    const char* headingKey;
    const char* heading;
    const char* lineKey;
    const char* line;
};

// The row is picked by the section's underlying value, so the four rows must stay in the order of
// the enumerators, collection first. Only those four values may be passed.
const SectionTexts& texts(GlimmetControlCenterSection section) {
    static const SectionTexts table[] = {
        {"controlCenter.sidebar.myCollection", "My Collection", "controlCenter.sidebar.myCollection.subtitle",
         "Your Glimmets & Desk Sets", "controlCenter.myCollection.title", "My Collection",
         "controlCenter.myCollection.subtitle", "Your Glimmets, favorites, recent picks, and Desk Sets."},
        {"controlCenter.sidebar.marketplace", "Marketplace", "controlCenter.sidebar.marketplace.subtitle",
         "Packs & creatures", "controlCenter.marketplace.title", "Marketplace", "controlCenter.marketplace.subtitle",
         "Every pack and creature in the catalog."},
        {"controlCenter.sidebar.settings", "Settings", "controlCenter.sidebar.settings.subtitle",
         "Account, desktop, privacy", "controlCenter.settings.title", "Settings", "controlCenter.settings.subtitle",
         "Account first. Desktop behavior and privacy below."},
        {"controlCenter.sidebar.achievements", "Achievements", "controlCenter.sidebar.achievements.subtitle",
         "Progress by Glimmet", "controlCenter.achievements.title", "Achievements",
         "controlCenter.achievements.subtitle", "Grouped by Glimmet or pack. Turn on Show locked to see the rest."},
    };
    // The cast to int is the whole lookup: no bounds check is made.
    return table[static_cast<int>(section)];
}

// Sets the size in pixels, rounded to the nearest whole pixel, and keeps the widget's other font
// settings. For example, 12.5 gives 13 and 16 stays 16.
QFont pixelFont(const QWidget& widget, double pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = widget.font();
    font.setPixelSize(static_cast<int>(pixels + 0.5));
    font.setWeight(weight);
    return font;
}

// QLabel draws its text with the WindowText role, so this greys the label. The colour is read
// once, at the time of the call, and not on later palette changes.
void setSecondaryWindowText(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, GlimmetControlCenterVisualSystem::secondaryLabel(*widget));
    widget->setPalette(palette);
}

// The sidebar's own surface: a quiet tint of the window colour with a hairline along its edge.
class SidebarSurface final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Repainted from the visual system on every paint, so the tint follows the current palette.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), GlimmetControlCenterVisualSystem::sidebarBackground(*this));
        QColor edge = GlimmetControlCenterVisualSystem::separator(*this);
        // The hairline keeps 60% of the separator's alpha, so a separator at alpha 1.0 is drawn at
        // 0.6. It fills the rightmost one-pixel column, which borders the main area.
        edge.setAlphaF(edge.alphaF() * 0.6);
        painter.fillRect(QRect(width() - 1, 0, 1, height()), edge);
    }
};

}  // namespace

// MARK: Sidebar button

GlimmetControlCenterSidebarButton::GlimmetControlCenterSidebarButton(QString title, QString subtitle, QWidget* parent)
    : QAbstractButton(parent), title_(std::move(title)), subtitle_(std::move(subtitle)) {
    // Checkable so that `select` can mark the current section with setChecked. The drawn highlight
    // follows `visuallySelected_`, not the checked state.
    setCheckable(true);
    // Without WA_Hover, Qt sends no HoverEnter or HoverLeave, and the hover tint in `event` would
    // never appear.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Read out by its plain title, whatever the second line says.
    setText(title_);
    setAccessibleName(title_);
    // Fixed at the same 48 pixels that `sizeHint` reports, while the width stretches to fill the
    // sidebar.
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Both state setters store their flag and only schedule a repaint; `backgroundColor` reads the
// flags when painting.
void GlimmetControlCenterSidebarButton::setVisuallySelected(bool selected) {
    visuallySelected_ = selected;
    refreshVisualState();
}

void GlimmetControlCenterSidebarButton::setHovering(bool hovering) {
    isHovering_ = hovering;
    refreshVisualState();
}

// Selection wins over hover. A selected button keeps the accent at 16% alpha even under the
// pointer, while an unselected hovered one gets the text colour at 5.5% alpha.
QColor GlimmetControlCenterSidebarButton::backgroundColor() const {
    if (visuallySelected_) {
        QColor color = GlimmetControlCenterVisualSystem::accent(*this);
        color.setAlphaF(0.16);
        return color;
    }
    if (isHovering_) {
        QColor color = palette().color(QPalette::WindowText);
        color.setAlphaF(0.055);
        return color;
    }
    return Qt::transparent;
}

void GlimmetControlCenterSidebarButton::refreshVisualState() { update(); }

QSize GlimmetControlCenterSidebarButton::sizeHint() const { return {180, 48}; }

// Events are only observed here and then passed on, so the base class still handles every hover,
// palette and style event.
bool GlimmetControlCenterSidebarButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
        setHovering(true);
        break;
    case QEvent::HoverLeave:
        setHovering(false);
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // Dynamic colours follow a changed palette (light and dark).
        refreshVisualState();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void GlimmetControlCenterSidebarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRoundedRect(QRectF(rect()), 9, 9);

    // The text area leaves 10 pixels on the left and 8 on the right of the rounded background.
    const QRect inner = rect().adjusted(10, 0, -8, 0);
    const QFont titleFont = pixelFont(*this, 13, QFont::DemiBold);
    const QFont subtitleFont = pixelFont(*this, 11);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const bool twoLines = !subtitle_.isEmpty();
    // The title, plus the subtitle and a 1-pixel gap when there is one, is centred as a block. For
    // example, at height 48 with lines of 16 and 14 pixels, the total is 31 and the title starts
    // at y = 8, since 17/2 rounds down.
    const int total = titleMetrics.height() + (twoLines ? subtitleMetrics.height() + 1 : 0);
    int y = (height() - total) / 2;
    painter.setFont(titleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    // Both lines are elided at the right edge to the inner width, so a long translation never
    // spills past the button.
    painter.drawText(QRect(inner.left(), y, inner.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title_, Qt::ElideRight, inner.width()));
    // With no subtitle, only the title is drawn, centred on its own.
    if (!twoLines) return;
    y += titleMetrics.height() + 1;
    painter.setFont(subtitleFont);
    painter.setPen(GlimmetControlCenterVisualSystem::secondaryLabel(*this));
    painter.drawText(QRect(inner.left(), y, inner.width(), subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, inner.width()));
}

// MARK: Construction

GlimmetCollectionWindowController::GlimmetCollectionWindowController(Callbacks callbacks, Shell shell,
                                                                     Environment environment, QObject* parent)
    : QObject(parent),
      callbacks_(std::move(callbacks)),
      shell_(std::move(shell)),
      environment_(std::move(environment)),
      locale_(environment_.locale ? *environment_.locale : glimmetCollectionQtLocale()) {
    // Falls back to the shared centre so that every later use, including `removeObserver` in the
    // destructor, can dereference the pointer.
    if (!environment_.notifications) environment_.notifications = &GlimmetNotificationCenter::defaultCenter();

    // The window has no parent, so the controller deletes it itself in the destructor.
    auto* window = new QMainWindow(nullptr, Qt::Window);
    window_ = window;
    window->setObjectName(QStringLiteral("controlCenterWindow"));
    // With WA_DeleteOnClose off, closing only hides the window, so the window and its kept panes
    // survive and `present` can show them again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setProperty(collectionWindowProperty, true);
    window->setWindowTitle(glimmetLocalized("controlCenter.window.title", "DesktopGlimmets"));
    window->resize(contentWidth, contentHeight);
    window->setMinimumSize(minimumWidth, minimumHeight);

    // The observer captures a QPointer rather than `this`, so a notification that arrives after
    // the controller is gone does nothing.
    QPointer<GlimmetCollectionWindowController> weak(this);
    rosterObserver_ = environment_.notifications->addObserver(std::string(glimmetDesktopRosterDidChange),
                                                              [weak](std::string_view, const void*) {
                                                                  if (weak) weak->desktopRosterDidChange();
                                                              });
    window->setCentralWidget(buildContent());

    // Single-shot and restarted on every resize, so it fires once, after the resizes have paused
    // for `liveResizeEndDelayMilliseconds`.
    liveResizeEnd_ = new QTimer(this);
    liveResizeEnd_->setSingleShot(true);
    liveResizeEnd_->setInterval(environment_.liveResizeEndDelayMilliseconds);
    connect(liveResizeEnd_, &QTimer::timeout, this, &GlimmetCollectionWindowController::controlCenterDidEndLiveResize);
    // The controller watches the window's own events; see `eventFilter`.
    window->installEventFilter(this);

    // Centred on the screen, on every launch.
    if (QScreen* screen = window->screen()) {
        // Centres a rectangle of the window's size on the screen's available area and moves the
        // window to that rectangle's top-left corner.
        QRect frame(QPoint(0, 0), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    // The newest controller replaces any earlier one as the target of `presentSettings`.
    activeInstance = this;
}

GlimmetCollectionWindowController::~GlimmetCollectionWindowController() {
    // The observer is removed first, so no roster notification reaches a half-destroyed
    // controller.
    environment_.notifications->removeObserver(rosterObserver_);
    if (activeInstance == this) activeInstance = nullptr;
    // The settings view is only borrowed: it leaves before the window's widgets are destroyed, so that
    // its own controller keeps owning it.
    if (embeddedSettingsView_ && window_->isAncestorOf(embeddedSettingsView_)) {
        embeddedSettingsView_->hide();
        embeddedSettingsView_->setParent(nullptr);
    }
    // Deleting the window also destroys every pane that was ever added to the content layout.
    // `showPane` only hides panes it takes out, so they stay children of the container.
    delete window_;
}

// Returns null when no controller exists or the last one has been destroyed.
GlimmetCollectionWindowController* GlimmetCollectionWindowController::activeControlCenter() { return activeInstance; }

GlimmetControlCenterSidebarButton* GlimmetCollectionWindowController::configureSidebarButton(
    const QString& title, const QString& subtitle, void (GlimmetCollectionWindowController::*action)()) {
    auto* button = new GlimmetControlCenterSidebarButton(title, subtitle);
    // The controller is the connection's context, so the connection ends with it. The click calls
    // the given member through its pointer-to-member.
    connect(button, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    button->setChecked(false);
    button->setVisuallySelected(false);
    return button;
}

// Builds both columns once: the fixed-width sidebar, and the main area whose content container is
// where `showPane` swaps panes. The returned widget becomes the window's central widget.
QWidget* GlimmetCollectionWindowController::buildContent() {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("controlCenterContent"));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Sidebar.
    auto* sidebar = new SidebarSurface();
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setFixedWidth(sidebarWidth);
    auto* sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->setContentsMargins(14, 20, 14, 16);
    sidebarLayout->setSpacing(6);
    auto* brand = new QLabel(glimmetLocalized("controlCenter.sidebar.title", "DesktopGlimmets"));
    brand->setObjectName(QStringLiteral("brand"));
    brand->setFont(pixelFont(*brand, 16, QFont::Bold));
    brand->setContentsMargins(10, 0, 0, 6);
    sidebarLayout->addWidget(brand);
    using Action = void (GlimmetCollectionWindowController::*)();
    // This order is the order of the buttons on screen. Each button is also kept by section in
    // `sidebarButtons_` for `select` and `sidebarButton`.
    const std::pair<Section, Action> items[] = {
        {Section::collection, &GlimmetCollectionWindowController::collectionSelected},
        {Section::marketplace, &GlimmetCollectionWindowController::marketplaceSelected},
        {Section::settings, &GlimmetCollectionWindowController::settingsSelected},
        {Section::achievements, &GlimmetCollectionWindowController::achievementsSelected},
    };
    for (const auto& [section, action] : items) {
        const SectionTexts& t = texts(section);
        auto* button = configureSidebarButton(glimmetLocalized(t.itemKey, t.item),
                                              glimmetLocalized(t.itemSubtitleKey, t.itemSubtitle), action);
        sidebarButtons_[section] = button;
        sidebarLayout->addWidget(button);
    }
    // The stretch pushes the two footer buttons to the bottom of the sidebar.
    sidebarLayout->addStretch(1);
    auto footButton = [this](const QString& title, void (GlimmetCollectionWindowController::*action)()) {
        auto* button = new QPushButton(title);
        button->setAccessibleName(title);
        button->setFixedHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return button;
    };
    browseCuriologButton_ = footButton(glimmetLocalized("controlCenter.action.browseCuriolog", "Browse Curiolog…"),
                                       &GlimmetCollectionWindowController::browseCuriologSelected);
    browseCuriologButton_->setObjectName(QStringLiteral("browseCuriolog"));
    putAwayAllButton_ = footButton(glimmetLocalized("controlCenter.action.putAwayAll", "Put Away All"),
                                   &GlimmetCollectionWindowController::putAwayAllSelected);
    putAwayAllButton_->setObjectName(QStringLiteral("putAwayAll"));
    sidebarLayout->addWidget(browseCuriologButton_);
    // The spacer is 8 minus the layout spacing of 6, so 2 pixels. Together with the spacing the
    // layout adds before the next button, the gap between the two footer buttons comes to 8.
    sidebarLayout->addSpacing(8 - sidebarLayout->spacing());
    sidebarLayout->addWidget(putAwayAllButton_);
    row->addWidget(sidebar);

    // Main area.
    auto* main = new QWidget();
    main->setObjectName(QStringLiteral("mainArea"));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(20, 24, 20, 18);
    mainLayout->setSpacing(0);
    // Title and subtitle stay empty until the first `select` fills them.
    pageTitle_ = new QLabel();
    pageTitle_->setObjectName(QStringLiteral("pageTitle"));
    pageTitle_->setFont(pixelFont(*pageTitle_, 24, QFont::DemiBold));
    pageTitle_->setContentsMargins(4, 0, 4, 0);
    pageSubtitle_ = new QLabel();
    pageSubtitle_->setObjectName(QStringLiteral("pageSubtitle"));
    pageSubtitle_->setFont(pixelFont(*pageSubtitle_, 12.5));
    pageSubtitle_->setWordWrap(true);
    pageSubtitle_->setContentsMargins(4, 0, 4, 0);
    setSecondaryWindowText(pageSubtitle_);
    mainLayout->addWidget(pageTitle_);
    mainLayout->addSpacing(5);
    mainLayout->addWidget(pageSubtitle_);
    mainLayout->addSpacing(18);
    contentContainer_ = new QWidget();
    contentContainer_->setObjectName(QStringLiteral("contentContainer"));
    contentLayout_ = new QVBoxLayout(contentContainer_);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch factor 1 gives the pane container all the height left under the heading.
    mainLayout->addWidget(contentContainer_, 1);
    row->addWidget(main, 1);
    return content;
}

GlimmetControlCenterSidebarButton* GlimmetCollectionWindowController::sidebarButton(Section section) const {
    // at() never inserts a null entry, and every section in the sidebar list has a button.
    return sidebarButtons_.at(section);
}

// MARK: Presenting

void GlimmetCollectionWindowController::showWindow() {
    present();
    // Every opening through this entry ends on My Collection, after the window is on screen, unless
    // a section was chosen meanwhile (the Settings that opened the window, the banner's route).
    const std::uint64_t selection = selectionCount_;
    // Queued so the choice runs after the current event. The snapshot of `selectionCount_` lets
    // any `select` made in between, which increments the count, cancel it. The pending call is
    // dropped if the controller is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, selection] {
            if (selectionCount_ == selection) select(Section::collection);
        },
        Qt::QueuedConnection);
}

void GlimmetCollectionWindowController::present() {
    // A minimised window is restored first, because raising and activating it alone would not
    // bring it back.
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The hook is optional and runs after every presentation, including from `showDetails` and
    // `presentSettings`.
    if (onChromePresented) onChromePresented();
}

void GlimmetCollectionWindowController::select(Section section) {
    // Every selection bumps the counter, which the queued step in `showWindow` compares against.
    ++selectionCount_;
    selectedSection_ = section;
    // Only the chosen section's button ends up checked and highlighted; every other button is
    // cleared.
    for (const auto& [item, button] : sidebarButtons_) {
        button->setChecked(item == section);
        button->setVisuallySelected(item == section);
    }
    const SectionTexts& t = texts(section);
    pageTitle_->setText(glimmetLocalized(t.headingKey, t.heading));
    pageSubtitle_->setText(glimmetLocalized(t.lineKey, t.line));
    switch (section) {
    case Section::collection:
        showCollectionPane();
        break;
    case Section::marketplace:
        showMarketplacePane();
        break;
    case Section::settings:
        // A released settings view leaves the previous pane in place; only the heading changes.
        if (embeddedSettingsView_) showPane(embeddedSettingsView_);
        break;
    case Section::achievements: {
        // Built anew on every selection, with its fresh default state.
        QWidget* pane = environment_.makeAchievementsPane ? environment_.makeAchievementsPane() : nullptr;
        if (!pane) pane = new QWidget();
        // A name given by the factory is kept; otherwise the pane gets a default name.
        pane->setObjectName(pane->objectName().isEmpty() ? QStringLiteral("achievementsPane") : pane->objectName());
        // `showPane` runs while `achievementsPane_` still points at the previous pane. That way
        // the old pane is the one scheduled for deletion, and the new one is then recorded.
        showPane(pane);
        achievementsPane_ = pane;
        break;
    }
    }
}

// Only the two shelf panes reload. Settings and achievements are left as they are.
void GlimmetCollectionWindowController::refresh() {
    if (selectedSection_ == Section::collection) showCollectionPane();
    else if (selectedSection_ == Section::marketplace) showMarketplacePane();
}

std::vector<GlimmetCollectionSection> GlimmetCollectionWindowController::buildSections(const PresentationContext& context,
                                                                                       bool home) const {
    GlimmetCollectionSectionsInput input;
    input.packs = GlimmetPackCatalog::all();
    input.catalog = GlimmetSpeciesCatalog::all();
    input.categories = GlimmetSpeciesCatalog::categories();
    input.contentPackProgressBySpeciesId = context.contentPackProgressBySpeciesId;
    input.contentReadyBySpeciesId = context.contentReadyBySpeciesId;
    input.showUnpublished = environment_.showUnpublished;
    input.showLocalGuideCompanion = home && !environment_.isPackagedAppBundle;
    if (home) {
        if (callbacks_.onDesktopSpeciesIds) input.onDesktopSpeciesIds = callbacks_.onDesktopSpeciesIds();
        if (callbacks_.favoriteSpeciesIds) input.favoriteSpeciesIds = callbacks_.favoriteSpeciesIds();
        if (callbacks_.recentSpeciesIds) input.recentSpeciesIds = callbacks_.recentSpeciesIds();
    }
    input.isSpawnContentReady = callbacks_.isSpawnContentReady;
    input.locale = locale_;
    // Each call reads the pack and species catalogues again, so every refresh sees the current
    // catalogue.
    return GlimmetCollectionPresentation::sections(input);
}

// Uses the same catalogue input with no user lists or content state, and gathers every item id
// into a set. An id that appears on several shelves is counted once.
std::set<std::string> GlimmetCollectionWindowController::catalogShelfSpeciesIds(bool showUnpublished,
                                                                               bool isPackagedAppBundle) {
    GlimmetCollectionSectionsInput input;
    input.packs = GlimmetPackCatalog::all();
    input.catalog = GlimmetSpeciesCatalog::all();
    input.categories = GlimmetSpeciesCatalog::categories();
    input.showUnpublished = showUnpublished;
    input.showLocalGuideCompanion = !isPackagedAppBundle;
    std::set<std::string> ids;
    for (const GlimmetCollectionSection& section : GlimmetCollectionPresentation::sections(input)) {
        for (const GlimmetCollectionItem& item : section.items) ids.insert(item.id);
    }
    return ids;
}

void GlimmetCollectionWindowController::showCollectionPane() {
    const PresentationContext context = callbacks_.presentationContext ? callbacks_.presentationContext()
                                                                       : PresentationContext{};
    // The full home sections are narrowed to the My Collection projection before being compared
    // with the model.
    auto sections = GlimmetCollectionSurfaceProjection::myCollection(buildSections(context, /*home=*/true), locale_);
    const std::vector<std::string> favoriteList =
        callbacks_.favoriteSpeciesIds ? callbacks_.favoriteSpeciesIds() : std::vector<std::string>{};
    // The favourite list becomes a set, so duplicate ids collapse and order is dropped.
    std::unordered_set<std::string> favorites(favoriteList.begin(), favoriteList.end());
    std::vector<std::string> recents = callbacks_.recentSpeciesIds ? callbacks_.recentSpeciesIds() : std::vector<std::string>{};
    std::vector<GlimmetDeskSet> deskSets = callbacks_.deskSets ? callbacks_.deskSets() : std::vector<GlimmetDeskSet>{};

    // Only what changed is written, so an unchanged reload announces nothing.
    GlimmetCollectionShelfModel& shelf = collectionShelf_;
    if (shelf.sections() != sections) shelf.setSections(std::move(sections));
    if (shelf.favoriteSpeciesIds() != favorites) shelf.setFavoriteSpeciesIds(std::move(favorites));
    if (shelf.recentSpeciesIds() != recents) shelf.setRecentSpeciesIds(std::move(recents));
    if (shelf.deskSets() != deskSets) shelf.setDeskSets(std::move(deskSets));
    if (shelf.isSignedIn() != context.isSignedIn) shelf.setSignedIn(context.isSignedIn);
    if (shelf.signInProblem() != context.signInProblem) shelf.setSignInProblem(context.signInProblem);
    // The request is handed to the model and cleared here in one step, so it is passed on only
    // once. It is written without a comparison, so it emits `changed()` even when the id is the
    // same.
    if (requestedDetailSpeciesId_) {
        shelf.setRequestedDetailSpeciesId(std::exchange(requestedDetailSpeciesId_, std::nullopt));
    }

    // The pane is built lazily on its first showing. The actions are copied from `callbacks_` at
    // that moment, and the view is bound to the long-lived models.
    if (!collectionHost_) {
        GlimmetCollectionView::Actions actions;
        actions.onSpawn = callbacks_.onSpawn;
        actions.onCuriolog = callbacks_.onCuriolog;
        actions.onToggleFavorite = callbacks_.onToggleFavorite;
        actions.onContentPackRetry = callbacks_.onContentPackRetry;
        actions.onCreateDeskSet = callbacks_.onCreateDeskSet;
        actions.onRenameDeskSet = callbacks_.onRenameDeskSet;
        actions.onReplaceDeskSetMembers = callbacks_.onReplaceDeskSetMembers;
        actions.onDeleteDeskSet = callbacks_.onDeleteDeskSet;
        actions.onRestoreDeskSet = callbacks_.onRestoreDeskSet;
        actions.onSurpriseMe = callbacks_.onSurpriseMe;
        actions.onSignIn = callbacks_.onSignIn;
        actions.onSignOut = callbacks_.onSignOut;
        GlimmetCollectionSectionCollapseStore& sectionCollapse =
            environment_.sectionCollapse ? *environment_.sectionCollapse : GlimmetCollectionSectionCollapseStore::shared();
        collectionHost_ = new GlimmetCollectionView(collectionShelf_, collectionSearch_, deskSetEditor_, layoutState_,
                                                    sectionCollapse, std::move(actions), locale_);
        collectionHost_->setObjectName(QStringLiteral("collectionPane"));
    }
    // Already on screen, so a refresh only updates the models and leaves the layout alone.
    if (currentPane_ == collectionHost_) return;
    showPane(collectionHost_);
}

void GlimmetCollectionWindowController::showMarketplacePane() {
    const PresentationContext context = callbacks_.presentationContext ? callbacks_.presentationContext()
                                                                       : PresentationContext{};
    auto sections = GlimmetCollectionSurfaceProjection::marketplace(buildSections(context, /*home=*/false));
    // Only sections and sign-in state are written for the marketplace. Favourites, recents and
    // desk sets stay empty in its model.
    if (marketplaceShelf_.sections() != sections) marketplaceShelf_.setSections(std::move(sections));
    if (marketplaceShelf_.isSignedIn() != context.isSignedIn) marketplaceShelf_.setSignedIn(context.isSignedIn);

    if (!marketplaceHost_) {
        // The factory gets the marketplace models by reference, along with the Curiolog callback.
        // When there is no factory, or it returns null, a blank widget stands in.
        QWidget* pane = environment_.makeMarketplacePane
                            ? environment_.makeMarketplacePane(marketplaceShelf_, marketplaceSearch_, layoutState_,
                                                               callbacks_.onCuriolog)
                            : nullptr;
        if (!pane) pane = new QWidget();
        pane->setObjectName(pane->objectName().isEmpty() ? QStringLiteral("marketplacePane") : pane->objectName());
        marketplaceHost_ = pane;
    }
    if (currentPane_ == marketplaceHost_) return;
    showPane(marketplaceHost_);
}

void GlimmetCollectionWindowController::showPane(QWidget* view) {
    if (!view) return;
    // Empties the container. takeAt detaches each item and this deletes only the wrapper, so a
    // taken widget stays a child of the container, now hidden.
    while (QLayoutItem* item = contentLayout_->takeAt(0)) {
        QWidget* previous = item->widget();
        delete item;
        // Spacer items have no widget. The pane about to be shown is skipped here so it is not
        // hidden and shown again.
        if (!previous || previous == view) continue;
        previous->hide();
        // A journal pane is never shown twice; the others are kept for their next turn.
        if (previous == achievementsPane_) previous->deleteLater();
    }
    contentLayout_->addWidget(view);
    view->show();
    // Later calls compare against `currentPane_` to skip a pane that is already showing.
    currentPane_ = view;
}

void GlimmetCollectionWindowController::showDetails(std::string_view speciesId) {
    // A blank or whitespace-only id does nothing, not even show the window.
    std::string trimmed = trimmingWhitespaceAndNewlines(speciesId);
    if (trimmed.empty()) return;
    // The request is stored before `select`, because `showCollectionPane`, run by `select`, is
    // what passes it to the shelf model.
    requestedDetailSpeciesId_ = std::move(trimmed);
    select(Section::collection);
    present();
}

bool GlimmetCollectionWindowController::presentSettings(QWidget* view) {
    GlimmetCollectionWindowController* centre = activeControlCenter();
    // This is a static entry point: it acts on the active controller and returns false when there
    // is none or the view is null.
    if (!centre || !view) return false;
    // The view leaves its own window for the Settings pane.
    if (QWidget* parent = view->parentWidget(); parent && parent->isWindow() && parent != centre->window_) {
        // The view is detached only from a different top-level window. `showPane` then parents it
        // to the content container.
        view->setParent(nullptr);
    }
    // Kept so that later Settings selections show it, and so the destructor can hand it back.
    centre->embeddedSettingsView_ = view;
    centre->select(Section::settings);
    centre->present();
    return true;
}

void GlimmetCollectionWindowController::settingsSelected() {
    // The sidebar Settings button selects nothing itself; it only calls the shell's hook when one
    // is set.
    if (shell_.openSettings) shell_.openSettings();
}

void GlimmetCollectionWindowController::browseCuriologSelected() {
    if (shell_.browseCuriolog) shell_.browseCuriolog();
}

void GlimmetCollectionWindowController::putAwayAllSelected() {
    if (shell_.putAwayAll) shell_.putAwayAll();
}

// MARK: Observers

void GlimmetCollectionWindowController::desktopRosterDidChange() {
    // While a reload is queued, further notifications are absorbed.
    if (rosterReloadScheduled_) return;
    rosterReloadScheduled_ = true;
    // Queued on the controller: a burst costs one reload, and a controller gone by then does nothing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before `refresh`, so a notification raised during the reload
            // queues one more.
            rosterReloadScheduled_ = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void GlimmetCollectionWindowController::controlCenterWillStartLiveResize() {
    // The frozen width is never below 1. For example, a container 0 pixels wide freezes at 1.0.
    const double width = contentContainer_->width();
    layoutState_.setFrozenContentWidth(width <= 1 ? 1.0 : width);
    layoutState_.setLiveResizing(true);
}

void GlimmetCollectionWindowController::controlCenterDidEndLiveResize() {
    // The freeze is lifted before the relayout, so the layout uses the real width again.
    layoutState_.setLiveResizing(false);
    layoutState_.setFrozenContentWidth(std::nullopt);
    contentContainer_->updateGeometry();
    // The layout is activated at once instead of waiting for the next event loop pass. The counter
    // then records one more completed relayout.
    if (QLayout* layout = contentContainer_->layout()) layout->activate();
    ++liveResizeRelayoutCount_;
}

bool GlimmetCollectionWindowController::eventFilter(QObject* watched, QEvent* event) {
    // X11 has no live-resize session: a burst of resizes of the shown window stands for one, ended a
    // moment after the last resize.
    if (watched == window_ && event->type() == QEvent::Resize && window_->isVisible()) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // The first resize, when the old size is invalid, and resizes that keep the size are
        // ignored. The first real change opens a session, and each one restarts the end timer.
        if (resize->oldSize().isValid() && resize->oldSize() != resize->size()) {
            if (!layoutState_.isLiveResizing()) controlCenterWillStartLiveResize();
            liveResizeEnd_->start();
        }
    }
    // The event is never consumed; the window still handles every resize.
    return QObject::eventFilter(watched, event);
}

}  // namespace glimmets
