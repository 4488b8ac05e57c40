/*
 * Shows the saved desk sets in a card: a heading, a caption, a name field with Save, an optional
 * restore report, and one row per set with Restore, Rename, Update and Delete. Drafts, the set
 * being renamed and the last restore summary live in the view's shared GlimmetDeskSetEditorState.
 * The widgets write to that state or call the view's action callbacks, and the card updates itself
 * only through refresh, which runs on every changed signal from the state. refresh reads the
 * shelf's desk sets, reuses rows keyed by set id, puts them in shelf order and retires rows whose
 * ids are gone; each row shows either its buttons or an inline rename editor as apply tells it.
 */
#include "GlimmetDeskSetCard.h"

#include "GlimmetCollectionView.h"
#include "GlimmetControlCenterControls.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace glimmets {

namespace {

using namespace GlimmetControlCenterControls;

constexpr int shadow = GlimmetControlCenterCard::shadowMargin;

QString text(const std::string& value) { return QString::fromStdString(value); }

// Blank means empty after trimming, so a name of only spaces keeps Save and Rename disabled.
bool isBlank(const std::string& value) { return trimmingWhitespaceAndNewlines(value).empty(); }

// The pattern's %d is replaced by the count in the default locale's digits and grouping, e.g. 1234
// gives "1,234 Glimmets" in an English locale.
QString memberCount(std::size_t count) {
    return glimmetLocalized("collection.deskSets.memberCount", "%d Glimmets")
        .replace(QStringLiteral("%d"), QLocale().toString(static_cast<qulonglong>(count)));
}

QHBoxLayout* rowLayout(QWidget* parent = nullptr) {
    // With a parent the layout is installed on that widget; without one the caller must add it to
    // another layout.
    auto* row = parent ? new QHBoxLayout(parent) : new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

}  // namespace

// MARK: Row

GlimmetDeskSetRow::GlimmetDeskSetRow(GlimmetCollectionView& view, QWidget* parent) : QWidget(parent), view_(view) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(5);
    stack->addWidget(divider(this));

    // Both modes are built once and one is shown, so that a button never goes away under its own click.
    normal_ = new QWidget(this);
    auto* normal = new QVBoxLayout(normal_);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->setSpacing(2);
    name_ = new QLabel(normal_);
    name_->setObjectName(QStringLiteral("name"));
    name_->setFont(textFont(*name_, bodySize, QFont::Medium));
    // Plain text, so a set name containing markup characters is shown as typed.
    name_->setTextFormat(Qt::PlainText);
    count_ = captionLabel(QString(), normal_);
    count_->setObjectName(QStringLiteral("count"));
    normal->addWidget(name_);
    normal->addWidget(count_);
    auto* buttons = rowLayout();
    // The negative left margin shifts the buttons 4 pixels left of the name and count above them.
    buttons->setContentsMargins(-4, 2, 0, 0);
    restore_ = borderlessButton(glimmetLocalized("collection.deskSets.restore", "Restore"), normal_);
    restore_->setObjectName(QStringLiteral("restore"));
    rename_ = borderlessButton(glimmetLocalized("collection.deskSets.rename", "Rename"), normal_);
    rename_->setObjectName(QStringLiteral("rename"));
    update_ = borderlessButton(glimmetLocalized("collection.deskSets.update", "Update"), normal_);
    update_->setObjectName(QStringLiteral("update"));
    delete_ = borderlessButton(glimmetLocalized("collection.deskSets.delete", "Delete"), normal_);
    delete_->setObjectName(QStringLiteral("delete"));
    for (QPushButton* button : {restore_, rename_, update_, delete_}) buttons->addWidget(button);
    buttons->addStretch(1);
    normal->addLayout(buttons);
    stack->addWidget(normal_);

    editor_ = new QWidget(this);
    auto* editor = rowLayout(editor_);
    renameField_ = roundedField(glimmetLocalized("collection.deskSets.rename.placeholder", "New name"), editor_);
    renameField_->setObjectName(QStringLiteral("renameField"));
    renameField_->setAccessibleName(renameField_->placeholderText());
    applyRename_ = prominentButton(glimmetLocalized("collection.deskSets.rename.save", "Rename"), editor_);
    applyRename_->setObjectName(QStringLiteral("applyRename"));
    editor->addWidget(renameField_, 1);
    editor->addWidget(applyRename_);
    editor_->hide();
    stack->addWidget(editor_);

    // Every row and the card share this one state from the view, so at most one set is in rename
    // mode at a time.
    GlimmetDeskSetEditorState& state = view_.deskSetEditor();
    connect(restore_, &QPushButton::clicked, this, [this, &state] {
        // The id is copied first so it stays fixed even if the callback leads to apply replacing
        // deskSet_.
        const std::string id = deskSet_.id;
        const auto& onRestore = view_.actions().onRestoreDeskSet;
        // Without a restore callback the summary becomes empty, which hides the card's report.
        state.setRestoreSummary(onRestore ? onRestore(id) : std::string());
    });
    connect(rename_, &QPushButton::clicked, this, [this, &state] {
        // Copied whole so the id and name written below come from the same set.
        const GlimmetDeskSet deskSet = deskSet_;
        state.setRenamingId(deskSet.id);
        state.setRenameDraft(deskSet.name);
    });
    connect(update_, &QPushButton::clicked, this, [this] {
        const std::string id = deskSet_.id;
        if (view_.actions().onReplaceDeskSetMembers) view_.actions().onReplaceDeskSetMembers(id);
    });
    connect(delete_, &QPushButton::clicked, this, [this, &state] {
        const std::string id = deskSet_.id;
        if (view_.actions().onDeleteDeskSet) view_.actions().onDeleteDeskSet(id);
        // Rename mode ends only if this set was the one being renamed, so another row's editor
        // stays open.
        if (state.renamingId() == id) state.setRenamingId(std::nullopt);
    });
    // textEdited fires for user edits only, not for setText in apply, so refresh's own writes do
    // not loop back into the state.
    connect(renameField_, &QLineEdit::textEdited, this,
            [&state](const QString& typed) { state.setRenameDraft(typed.toStdString()); });
    connect(renameField_, &QLineEdit::returnPressed, this, [this] {
        // Return does nothing while the draft is blank, just like the disabled button.
        if (applyRename_->isEnabled()) applyRename_->click();
    });
    connect(applyRename_, &QPushButton::clicked, this, [this, &state] {
        const std::string id = deskSet_.id;
        const std::string name = state.renameDraft();
        if (view_.actions().onRenameDeskSet) view_.actions().onRenameDeskSet(id, name);
        // Rename mode ends and the draft is cleared after the callback, whether or not it accepted
        // the name.
        state.setRenamingId(std::nullopt);
        state.setRenameDraft(std::string());
    });
}

void GlimmetDeskSetRow::apply(const GlimmetDeskSet& deskSet, bool renaming, const std::string& renameDraft) {
    deskSet_ = deskSet;
    const QString name = text(deskSet.name);
    // Texts are set only when they differ, so a refresh for an unrelated change does not relayout
    // the row.
    if (name_->text() != name) name_->setText(name);
    const QString count = memberCount(deskSet.memberSpeciesIds.size());
    if (count_->text() != count) count_->setText(count);
    for (QPushButton* button : {restore_, rename_, update_, delete_}) {
        // Each button carries the set's name as its description, so the buttons of different rows
        // can be told apart when read out.
        button->setAccessibleDescription(name);
    }
    if (renaming) {
        const QString draft = text(renameDraft);
        // Skipped while equal: the field already holds what the user just typed, and setText would
        // move the cursor to the end.
        if (renameField_->text() != draft) renameField_->setText(draft);
        applyRename_->setEnabled(!isBlank(renameDraft));
    }
    // Visibility and focus change only on a transition, so refreshes during editing do not pull
    // focus back to the field.
    if (renaming_ != renaming) {
        renaming_ = renaming;
        normal_->setVisible(!renaming);
        editor_->setVisible(renaming);
        if (renaming && isVisible()) {
            renameField_->setFocus(Qt::OtherFocusReason);
        }
    }
}

// MARK: Card

GlimmetDeskSetCard::GlimmetDeskSetCard(GlimmetCollectionView& view, QWidget* parent)
    : GlimmetControlCenterCard(/*interactive=*/false, nullptr, parent), view_(view) {
    // Not interactive and given no layout state, the card never lights up under the pointer and
    // always keeps its shadow.
    setObjectName(QStringLiteral("deskSetCard"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12 + shadow, 12 + shadow, 12 + shadow, 12 + shadow);
    stack->setSpacing(9);

    auto* heading = new QLabel(glimmetLocalized("collection.section.deskSets", "Desk Sets"), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(textFont(*heading, headlineSize, QFont::DemiBold));
    stack->addWidget(heading);

    caption_ = GlimmetControlCenterControls::captionLabel(QString(), this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setFont(textFont(*caption_, captionSize + 1));
    stack->addWidget(caption_);

    auto* form = rowLayout();
    nameField_ = roundedField(glimmetLocalized("collection.deskSets.name.placeholder", "Desk Set name"), this);
    nameField_->setObjectName(QStringLiteral("nameField"));
    nameField_->setAccessibleName(nameField_->placeholderText());
    save_ = prominentButton(glimmetLocalized("collection.deskSets.save", "Save"), this);
    save_->setObjectName(QStringLiteral("save"));
    form->addWidget(nameField_, 1);
    form->addWidget(save_);
    stack->addLayout(form);

    report_ = GlimmetControlCenterControls::captionLabel(QString(), this);
    report_->setObjectName(QStringLiteral("restoreReport"));
    report_->setFont(textFont(*report_, captionSize + 1));
    // Word wrap lets a long summary grow the card downwards instead of widening it.
    report_->setWordWrap(true);
    report_->hide();
    stack->addWidget(report_);

    // The rows sit in their own layout so refresh can index, reorder and remove them without
    // touching the form above.
    rowsLayout_ = new QVBoxLayout();
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(9);
    stack->addLayout(rowsLayout_);

    GlimmetDeskSetEditorState& state = view_.deskSetEditor();
    connect(nameField_, &QLineEdit::textEdited, this,
            [&state](const QString& typed) { state.setDraftName(typed.toStdString()); });
    connect(nameField_, &QLineEdit::returnPressed, this, [this] {
        if (save_->isEnabled()) save_->click();
    });
    connect(save_, &QPushButton::clicked, this, [this, &state] {
        // The shell trims the name; the field empties whether or not a set was made.
        const std::string name = state.draftName();
        if (view_.actions().onCreateDeskSet) view_.actions().onCreateDeskSet(name);
        state.setDraftName(std::string());
    });
    // Every state change, including those made by the handlers above, comes back through refresh.
    connect(&state, &GlimmetDeskSetEditorState::changed, this, &GlimmetDeskSetCard::refresh);
    // Run once now so the card shows the current shelf before any change arrives.
    refresh();
}

void GlimmetDeskSetCard::refresh() {
    const std::vector<GlimmetDeskSet>& sets = view_.shelf().deskSets();
    const GlimmetDeskSetEditorState& state = view_.deskSetEditor();

    const QString caption =
        sets.empty() ? glimmetLocalized("collection.section.deskSets.empty", "Save your current desktop as a Desk Set.")
                     : glimmetLocalized("collection.section.deskSets.subtitle", "Saved on this computer.");
    if (caption_->text() != caption) caption_->setText(caption);

    const QString draft = text(state.draftName());
    // Set only when it differs, so the cursor stays put while the user types, and the field
    // empties once Save clears the draft.
    if (nameField_->text() != draft) nameField_->setText(draft);
    // The library keeps at most 20 sets.
    save_->setEnabled(!isBlank(state.draftName()) && sets.size() < GlimmetDeskSetLibrary::maxSets);

    const QString report = text(state.restoreSummary());
    if (report_->text() != report) report_->setText(report);
    // The report is shown only while a summary exists.
    report_->setVisible(!report.isEmpty());

    // Rows reused or created in this pass, by id; whatever is left in rows_ afterwards belongs to
    // sets no longer on the shelf.
    std::map<std::string, GlimmetDeskSetRow*, std::less<>> kept;
    int index = 0;
    for (const GlimmetDeskSet& deskSet : sets) {
        // A repeated id is skipped, so only its first occurrence gets a row.
        if (kept.contains(deskSet.id)) continue;
        GlimmetDeskSetRow* row = nullptr;
        if (auto found = rows_.find(deskSet.id); found != rows_.end()) {
            row = found->second;
            // Taking the row out of rows_ keeps it from being retired below.
            rows_.erase(found);
        } else {
            row = new GlimmetDeskSetRow(view_, this);
            // The object name is the set id, which rowIds reads back.
            row->setObjectName(text(deskSet.id));
        }
        // Only the row whose id equals renamingId opens its editor; each is handed the shared
        // rename draft.
        row->apply(deskSet, state.renamingId() == deskSet.id, state.renameDraft());
        // A row moves only when out of place: shelf order B, A over a layout of A, B moves B to 0,
        // after which A is already at 1.
        if (rowsLayout_->indexOf(row) != index) {
            rowsLayout_->removeWidget(row);
            rowsLayout_->insertWidget(index, row);
        }
        kept.emplace(deskSet.id, row);
        ++index;
    }
    // A row may be gone while its own Delete is still being handled: it leaves on the next turn.
    for (auto& [id, row] : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_ = std::move(kept);
}

std::vector<std::string> GlimmetDeskSetCard::rowIds() const {
    std::vector<std::string> ids;
    // Ids come back in layout order, which after refresh is shelf order; items that are not
    // widgets are skipped.
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        if (QWidget* widget = rowsLayout_->itemAt(i)->widget()) ids.push_back(widget->objectName().toStdString());
    }
    return ids;
}

GlimmetDeskSetRow* GlimmetDeskSetCard::row(const std::string& id) const {
    // nullptr for an id with no row, including one retired by the last refresh.
    const auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second;
}

}  // namespace glimmets
