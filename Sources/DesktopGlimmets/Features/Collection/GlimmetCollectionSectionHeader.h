#pragma once

// The meta-object compiler cannot read the standard library's concepts, which the core values pull in.
#ifndef Q_MOC_RUN
#include "Collection/GlimmetCollectionSection.h"
#endif

#include <QAbstractButton>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>

class QLabel;

namespace glimmets {

class GlimmetCollectionSectionCollapseStore;
class GlimmetCollectionThumbnail;

// The button of a shelf header: chevron, the shelf's icon, its title (with the number of rows shown
// while folded) and subtitle. Read out by the shelf's title, with "Expanded" or "Collapsed" as its
// value.
class GlimmetCollectionSectionToggle final : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlimmetCollectionSectionToggle(QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    // "Expanded" or "Collapsed".
    QString accessibleValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class GlimmetCollectionSectionHeader;
    bool expanded_ = true;
};

// The header row of one collection shelf. A click folds or unfolds the shelf through the collapse
// store; the pane re-renders from the store, so chevron, count and body change together.
class GlimmetCollectionSectionHeader final : public QWidget {
    Q_OBJECT
public:
    GlimmetCollectionSectionHeader(GlimmetCollectionSectionCollapseStore& store, QWidget* parent = nullptr);

    // The shelf as the pane shows it (already narrowed, sorted and searched).
    void apply(const GlimmetCollectionSection& section);

    GlimmetCollectionSectionToggle* toggle() const { return toggle_; }
    bool isExpanded() const { return toggle_->isExpanded(); }
    const std::string& sectionId() const { return sectionId_; }
    // The "(n)" beside the title; hidden while expanded.
    QLabel* countLabel() const { return count_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    GlimmetCollectionThumbnail* icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlimmetCollectionSectionCollapseStore& store_;
    std::string sectionId_;
    GlimmetCollectionSectionToggle* toggle_ = nullptr;
    QLabel* chevron_ = nullptr;
    GlimmetCollectionThumbnail* icon_ = nullptr;
    std::optional<std::string> iconStem_;
    bool hasIcon_ = false;
    QLabel* title_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* subtitle_ = nullptr;
    std::optional<bool> shownExpanded_;
};

}  // namespace glimmets
