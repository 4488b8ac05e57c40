#pragma once

#include "GlimmetControlCenterVisualSystem.h"

#include <QLabel>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace glimmets {

class GlimmetCollectionSearchModel;
class GlimmetCollectionView;

// The controls the My Collection pane stacks above its shelves. Each reads the pane's models when it
// is refreshed and hands every change to them or to the pane's actions; none keeps state of its own.
// Main thread only.

// "Signed in" with Sign out, or "Not signed in" with Sign in, by the shelf model's signed-in flag;
// signed out, under the title, why the last sign-in did not go through.
class GlimmetCollectionAccountBanner final : public GlimmetControlCenterCard {
    Q_OBJECT
public:
    explicit GlimmetCollectionAccountBanner(GlimmetCollectionView& view, QWidget* parent = nullptr);
    void refresh();

    QLabel* statusLabel() const { return status_; }
    QLabel* problemLabel() const { return problem_; }
    QPushButton* signInButton() const { return signIn_; }
    QPushButton* signOutButton() const { return signOut_; }

private:
    GlimmetCollectionView& view_;
    QLabel* status_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* signIn_ = nullptr;
    QPushButton* signOut_ = nullptr;
};

// The search field of a shelf pane: every keystroke goes to the search model; the clear button shows
// while the text is not empty (blanks count).
class GlimmetCollectionSearchRow final : public GlimmetControlCenterCard {
    Q_OBJECT
public:
    struct Texts {
        QString placeholder;
        QString accessibleName;
        QString clear;
    };
    // My Collection's texts.
    static Texts collectionTexts();

    GlimmetCollectionSearchRow(GlimmetCollectionSearchModel& search, const Texts& texts, QWidget* parent = nullptr);
    void refresh();

    QLineEdit* field() const { return field_; }
    QToolButton* clearButton() const { return clear_; }

private:
    GlimmetCollectionSearchModel& search_;
    QLineEdit* field_ = nullptr;
    QToolButton* clear_ = nullptr;
};

// The filter and sort pickers and the Surprise Me button.
class GlimmetCollectionShelfControls final : public QWidget {
    Q_OBJECT
public:
    explicit GlimmetCollectionShelfControls(GlimmetCollectionView& view, QWidget* parent = nullptr);
    void refresh();

    QComboBox* filterPicker() const { return filter_; }
    QComboBox* sortPicker() const { return sort_; }
    QPushButton* surpriseButton() const { return surprise_; }

private:
    GlimmetCollectionView& view_;
    QComboBox* filter_ = nullptr;
    QComboBox* sort_ = nullptr;
    QPushButton* surprise_ = nullptr;
};

// The sentence of the last Surprise Me; shown once there is one, replaced by the next, never cleared.
class GlimmetCollectionSurpriseCaption final : public QLabel {
    Q_OBJECT
public:
    explicit GlimmetCollectionSurpriseCaption(GlimmetCollectionView& view, QWidget* parent = nullptr);
    void refresh();

private:
    GlimmetCollectionView& view_;
};

// Shown instead of the shelves when none is left: explains the search when the trimmed text is not
// empty, else the filter.
class GlimmetCollectionEmptyState final : public GlimmetControlCenterCard {
    Q_OBJECT
public:
    explicit GlimmetCollectionEmptyState(GlimmetCollectionView& view, QWidget* parent = nullptr);
    void refresh();

    bool explainsSearch() const { return explainsSearch_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }

private:
    GlimmetCollectionView& view_;
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    bool explainsSearch_ = false;
    bool refreshed_ = false;
};

}  // namespace glimmets
