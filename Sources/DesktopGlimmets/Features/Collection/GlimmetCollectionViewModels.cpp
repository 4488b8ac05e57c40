/*
 * Implements the setters of the three pane models. Each setter stores the new value first and then
 * emits `changed()`, so any slot connected to the signal already reads the new value. No setter
 * compares old and new, so listeners must re-read whatever they need after any write.
 */
#include "GlimmetCollectionViewModels.h"

namespace glimmets {

// The value is taken by value and moved into the field, so a caller passing a temporary costs no
// copy.
void GlimmetCollectionSearchModel::setText(std::string value) {
    text_ = std::move(value);
    emit changed();
}
void GlimmetCollectionSearchModel::setFilter(GlimmetCollectionShelfFilter value) {
    filter_ = value;
    emit changed();
}
void GlimmetCollectionSearchModel::setSort(GlimmetCollectionShelfSort value) {
    sort_ = value;
    emit changed();
}
void GlimmetCollectionSearchModel::setSurpriseSummary(std::string value) {
    surpriseSummary_ = std::move(value);
    emit changed();
}

void GlimmetDeskSetEditorState::setDraftName(std::string value) {
    draftName_ = std::move(value);
    emit changed();
}
void GlimmetDeskSetEditorState::setRenamingId(std::optional<std::string> value) {
    renamingId_ = std::move(value);
    emit changed();
}
void GlimmetDeskSetEditorState::setRenameDraft(std::string value) {
    renameDraft_ = std::move(value);
    emit changed();
}
void GlimmetDeskSetEditorState::setRestoreSummary(std::string value) {
    restoreSummary_ = std::move(value);
    emit changed();
}

void GlimmetCollectionShelfModel::setSections(std::vector<GlimmetCollectionSection> value) {
    sections_ = std::move(value);
    emit changed();
}
void GlimmetCollectionShelfModel::setFavoriteSpeciesIds(std::unordered_set<std::string> value) {
    favoriteSpeciesIds_ = std::move(value);
    emit changed();
}
void GlimmetCollectionShelfModel::setRecentSpeciesIds(std::vector<std::string> value) {
    recentSpeciesIds_ = std::move(value);
    emit changed();
}
void GlimmetCollectionShelfModel::setDeskSets(std::vector<GlimmetDeskSet> value) {
    deskSets_ = std::move(value);
    emit changed();
}
// Clearing the one-shot request with nullopt also emits `changed()`, just as setting an id does.
void GlimmetCollectionShelfModel::setRequestedDetailSpeciesId(std::optional<std::string> value) {
    requestedDetailSpeciesId_ = std::move(value);
    emit changed();
}
// A plain bool is stored as is, and writing the same value twice emits twice.
void GlimmetCollectionShelfModel::setSignedIn(bool value) {
    isSignedIn_ = value;
    emit changed();
}
void GlimmetCollectionShelfModel::setSignInProblem(std::string value) {
    signInProblem_ = std::move(value);
    emit changed();
}

}  // namespace glimmets
