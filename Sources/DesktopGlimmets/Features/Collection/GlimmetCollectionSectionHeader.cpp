/*
 * Builds the foldable header row of one collection shelf. The toggle button holds the chevron,
 * icon, title, count and subtitle as children that ignore the mouse. A click asks the collapse
 * store to flip the shelf. The pane then calls `apply`, which changes only the texts that differ,
 * rebuilds the icon when its stem changes, shows the count only while the shelf is folded, and
 * swaps the chevron and notifies assistive technology when the expanded state changes. An
 * accessibility factory presents the toggle as an expandable button.
 */
#include "GlimmetCollectionSectionHeader.h"

#include "GlimmetCollectionIcon.h"
#include "GlimmetControlCenterControls.h"
#include "GlimmetControlCenterSymbols.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;

// The toggle as assistive technology sees it: a button that says whether its shelf is open.
class SectionToggleAccessibility final : public QAccessibleWidget {
public:
    explicit SectionToggleAccessibility(GlimmetCollectionSectionToggle* toggle)
        : QAccessibleWidget(toggle, QAccessible::Button) {
        // Links the button's clicks to this interface, so a click is reported as its control
        // action.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return toggle()->accessibleValue();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State result = QAccessibleWidget::state();
        // Both flags are always set, exactly one of them true, from the toggle's `expanded_`.
        result.expandable = true;
        result.expanded = toggle()->isExpanded();
        result.collapsed = !toggle()->isExpanded();
        return result;
    }

    // Press is listed first, ahead of the inherited actions.
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override {
        // `click` emits `clicked`, which reaches the store just as a mouse click does.
        if (action == pressAction()) toggle()->click();
        else QAccessibleWidget::doAction(action);
    }

private:
    // The factory creates this interface only for toggles, so the widget is always a toggle.
    GlimmetCollectionSectionToggle* toggle() const { return static_cast<GlimmetCollectionSectionToggle*>(widget()); }
};

QAccessibleInterface* sectionToggleAccessibility(const QString& className, QObject* object) {
    // The factory is asked about every object; returning null for other classes lets Qt's own
    // interfaces apply.
    if (className != QLatin1String(GlimmetCollectionSectionToggle::staticMetaObject.className())) return nullptr;
    if (!object || !object->isWidgetType()) return nullptr;
    return new SectionToggleAccessibility(static_cast<GlimmetCollectionSectionToggle*>(object));
}

constexpr int iconSide = 22;
constexpr int chevronWidth = 12;

}  // namespace

// MARK: Toggle

GlimmetCollectionSectionToggle::GlimmetCollectionSectionToggle(QWidget* parent) : QAbstractButton(parent) {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> factoryInstalledFor;
    // The `QPointer` becomes null when the application object is destroyed, so a later application
    // installs the factory again, while each application installs it only once however many
    // toggles exist.
    if (factoryInstalledFor != QCoreApplication::instance()) {
        QAccessible::installFactory(sectionToggleAccessibility);
        factoryInstalledFor = QCoreApplication::instance();
    }
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a mouse click does not focus the button, so the focus ring appears only from
    // keyboard use.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleDescription(
        glimmetLocalized("collection.section.toggleHint", "Shows or hides this Collection section."));
}

QString GlimmetCollectionSectionToggle::accessibleValue() const {
    return expanded_ ? glimmetLocalized("collection.section.expanded", "Expanded")
                     : glimmetLocalized("collection.section.collapsed", "Collapsed");
}

void GlimmetCollectionSectionToggle::paintEvent(QPaintEvent*) {
    // The children draw the label; only keyboard focus shows here.
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = GlimmetControlCenterVisualSystem::accent(*this);
    ring.setAlphaF(0.6);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 1.5-point pen, so the stroke stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
}

// MARK: Header

GlimmetCollectionSectionHeader::GlimmetCollectionSectionHeader(GlimmetCollectionSectionCollapseStore& store,
                                                               QWidget* parent)
    : QWidget(parent), store_(store) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);

    toggle_ = new GlimmetCollectionSectionToggle(this);
    toggle_->setObjectName(QStringLiteral("toggle"));
    // This layout orders the row as chevron, then the icon inserted later at index 1, then the
    // text column.
    auto* label = new QHBoxLayout(toggle_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(8);

    chevron_ = new QLabel(toggle_);
    chevron_->setObjectName(QStringLiteral("chevron"));
    chevron_->setFixedWidth(chevronWidth);
    chevron_->setAlignment(Qt::AlignCenter);
    label->addWidget(chevron_, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout();
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(1);
    auto* line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    title_ = new QLabel(toggle_);
    title_->setObjectName(QStringLiteral("title"));
    title_->setFont(textFont(*title_, headlineSize, QFont::DemiBold));
    count_ = captionLabel(QString(), toggle_);
    count_->setObjectName(QStringLiteral("count"));
    // The count stays hidden until `apply` finds the shelf folded.
    count_->hide();
    line->addWidget(title_, 0, Qt::AlignVCenter);
    line->addWidget(count_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    subtitle_ = captionLabel(QString(), toggle_);
    subtitle_->setObjectName(QStringLiteral("subtitle"));
    subtitle_->setFont(textFont(*subtitle_, caption2Size + 1));
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    text->addLayout(line);
    text->addWidget(subtitle_);
    label->addLayout(text, 1);

    // The children are the button's label: every click lands on the button.
    for (QWidget* child : {static_cast<QWidget*>(chevron_), static_cast<QWidget*>(title_),
                           static_cast<QWidget*>(count_), static_cast<QWidget*>(subtitle_)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The label takes the row, so that a wrapped subtitle has room and the whole header answers a click.
    row->addWidget(toggle_, 1);

    // `sectionId_` is set by `apply`, so a click before the first `apply` toggles an empty id.
    connect(toggle_, &QAbstractButton::clicked, this, [this] {
        // The pane hears the store and re-renders this header with the shelf.
        store_.toggle(sectionId_);
    });
}

void GlimmetCollectionSectionHeader::apply(const GlimmetCollectionSection& section) {
    sectionId_ = section.id;
    const bool expanded = GlimmetCollectionSectionCollapse::showsBody(section.id, store_);

    const QString title = QString::fromStdString(section.title);
    // The text is set only when it differs from what is shown.
    if (title_->text() != title) title_->setText(title);
    toggle_->setAccessibleName(title);
    const QString subtitle = section.subtitle ? QString::fromStdString(*section.subtitle) : QString();
    if (subtitle_->text() != subtitle) subtitle_->setText(subtitle);
    // A missing or empty subtitle hides the line and frees its space.
    subtitle_->setVisible(!subtitle.isEmpty());

    // `hasIcon_` is needed because the initial empty `iconStem_` equals a shelf without a stem;
    // without it, that first `apply` would create no icon.
    if (!hasIcon_ || iconStem_ != section.headerIconStem) {
        // Deleting the widget removes it from the toggle's layout before the replacement goes in.
        delete icon_;
        icon_ = new GlimmetCollectionThumbnail(section.headerIconStem, iconSide, toggle_);
        icon_->setObjectName(QStringLiteral("icon"));
        icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Index 1 puts the icon after the chevron and before the text column.
        static_cast<QHBoxLayout*>(toggle_->layout())->insertWidget(1, icon_, 0, Qt::AlignVCenter);
        iconStem_ = section.headerIconStem;
        hasIcon_ = true;
    }

    // Example: seven rows give "(7)".
    const QString count = QStringLiteral("(%1)").arg(static_cast<qulonglong>(section.items.size()));
    if (count_->text() != count) count_->setText(count);
    count_->setVisible(!expanded);

    // `shownExpanded_` starts empty, so the first `apply` always draws a chevron.
    if (shownExpanded_ != expanded) {
        shownExpanded_ = expanded;
        // Set through the friend declaration, so the accessible state matches the chevron.
        toggle_->expanded_ = expanded;
        chevron_->setPixmap(GlimmetControlCenterSymbols::pixmap(
            expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
            GlimmetControlCenterVisualSystem::secondaryLabel(*this), 11, devicePixelRatioF()));
        if (QAccessible::isActive()) {
            // Both flags are marked as changed, so assistive technology reads both again.
            QAccessible::State changed;
            changed.expanded = true;
            changed.collapsed = true;
            QAccessibleStateChangeEvent event(toggle_, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void GlimmetCollectionSectionHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    // The card is a very faint tint of the text colour, so it follows light and dark palettes.
    fill.setAlphaF(0.045);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

}  // namespace glimmets
