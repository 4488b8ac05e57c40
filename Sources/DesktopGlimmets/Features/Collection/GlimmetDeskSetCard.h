#pragma once

#include "GlimmetControlCenterVisualSystem.h"

// The meta-object compiler cannot read the standard library's concepts, which the core values pull in.
#ifndef Q_MOC_RUN
#include "Collection/GlimmetDeskSetLibrary.h"
#endif

#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace glimmets {

class GlimmetCollectionView;

// One saved desk set in the card: its name, member count and Restore, Rename, Update and Delete; or,
// while it is the one being renamed, the rename field and its apply button.
class GlimmetDeskSetRow final : public QWidget {
    Q_OBJECT
public:
    explicit GlimmetDeskSetRow(GlimmetCollectionView& view, QWidget* parent = nullptr);

    void apply(const GlimmetDeskSet& deskSet, bool renaming, const std::string& renameDraft);

    bool isRenaming() const { return renaming_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* countLabel() const { return count_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* deleteButton() const { return delete_; }
    QLineEdit* renameField() const { return renameField_; }
    QPushButton* applyRenameButton() const { return applyRename_; }

private:
    GlimmetCollectionView& view_;
    GlimmetDeskSet deskSet_;
    bool renaming_ = false;
    QWidget* normal_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* delete_ = nullptr;
    QWidget* editor_ = nullptr;
    QLineEdit* renameField_ = nullptr;
    QPushButton* applyRename_ = nullptr;
};

// The desk-set card of My Collection: saves the creatures on the desktop as a named set and lists the
// saved sets, with the report of the last restore. What is typed and the report live in the pane's
// editor state; every change to the sets goes to the pane's actions. Main thread only.
class GlimmetDeskSetCard final : public GlimmetControlCenterCard {
    Q_OBJECT
public:
    explicit GlimmetDeskSetCard(GlimmetCollectionView& view, QWidget* parent = nullptr);

    void refresh();

    QLabel* captionLabel() const { return caption_; }
    QLineEdit* nameField() const { return nameField_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* restoreReport() const { return report_; }
    // The rows in display order, by set id.
    std::vector<std::string> rowIds() const;
    GlimmetDeskSetRow* row(const std::string& id) const;

private:
    GlimmetCollectionView& view_;
    QLabel* caption_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* report_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::map<std::string, GlimmetDeskSetRow*, std::less<>> rows_;
};

}  // namespace glimmets
