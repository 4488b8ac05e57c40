#pragma once

// The meta-object compiler cannot read the standard library's concepts, which the core values pull in.
#ifndef Q_MOC_RUN
#include "Collection/GlimmetCollectionSection.h"
#include "Collection/GlimmetCollectionShelfFilter.h"
#include "Collection/GlimmetDeskSetLibrary.h"
#endif

#include <QObject>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace glimmets {

// The observable models of a shelf pane, owned by the control-centre window and outliving the pane
// views, so that what the user typed survives switching panes. Every write stores the value and
// announces it through `changed()`, whether or not it differs: writers that must stay quiet compare
// first. Main thread only.

// Search text, filter, sort and the last Surprise Me sentence of one shelf pane.
class GlimmetCollectionSearchModel final : public QObject {
    Q_OBJECT
public:
    explicit GlimmetCollectionSearchModel(QObject* parent = nullptr) : QObject(parent) {}

    const std::string& text() const { return text_; }
    GlimmetCollectionShelfFilter filter() const { return filter_; }
    GlimmetCollectionShelfSort sort() const { return sort_; }
    const std::string& surpriseSummary() const { return surpriseSummary_; }

    void setText(std::string value);
    void setFilter(GlimmetCollectionShelfFilter value);
    void setSort(GlimmetCollectionShelfSort value);
    void setSurpriseSummary(std::string value);

signals:
    void changed();

private:
    std::string text_;
    GlimmetCollectionShelfFilter filter_ = GlimmetCollectionShelfFilter::all;
    GlimmetCollectionShelfSort sort_ = GlimmetCollectionShelfSort::catalog;
    std::string surpriseSummary_;
};

// What the user is typing in the desk-set card.
class GlimmetDeskSetEditorState final : public QObject {
    Q_OBJECT
public:
    explicit GlimmetDeskSetEditorState(QObject* parent = nullptr) : QObject(parent) {}

    const std::string& draftName() const { return draftName_; }
    const std::optional<std::string>& renamingId() const { return renamingId_; }
    const std::string& renameDraft() const { return renameDraft_; }
    const std::string& restoreSummary() const { return restoreSummary_; }

    void setDraftName(std::string value);
    void setRenamingId(std::optional<std::string> value);
    void setRenameDraft(std::string value);
    void setRestoreSummary(std::string value);

signals:
    void changed();

private:
    std::string draftName_;
    std::optional<std::string> renamingId_;
    std::string renameDraft_;
    std::string restoreSummary_;
};

// The shelves a pane shows and the user's picks that decorate them.
class GlimmetCollectionShelfModel final : public QObject {
    Q_OBJECT
public:
    explicit GlimmetCollectionShelfModel(QObject* parent = nullptr) : QObject(parent) {}

    const std::vector<GlimmetCollectionSection>& sections() const { return sections_; }
    const std::unordered_set<std::string>& favoriteSpeciesIds() const { return favoriteSpeciesIds_; }
    const std::vector<std::string>& recentSpeciesIds() const { return recentSpeciesIds_; }
    const std::vector<GlimmetDeskSet>& deskSets() const { return deskSets_; }
    // A one-shot request: the My Collection pane clears it when it takes it.
    const std::optional<std::string>& requestedDetailSpeciesId() const { return requestedDetailSpeciesId_; }
    bool isSignedIn() const { return isSignedIn_; }
    const std::string& signInProblem() const { return signInProblem_; }

    void setSections(std::vector<GlimmetCollectionSection> value);
    void setFavoriteSpeciesIds(std::unordered_set<std::string> value);
    void setRecentSpeciesIds(std::vector<std::string> value);
    void setDeskSets(std::vector<GlimmetDeskSet> value);
    void setRequestedDetailSpeciesId(std::optional<std::string> value);
    void setSignedIn(bool value);
    void setSignInProblem(std::string value);

signals:
    void changed();

private:
    std::vector<GlimmetCollectionSection> sections_;
    std::unordered_set<std::string> favoriteSpeciesIds_;
    std::vector<std::string> recentSpeciesIds_;
    std::vector<GlimmetDeskSet> deskSets_;
    std::optional<std::string> requestedDetailSpeciesId_;
    bool isSignedIn_ = false;
    std::string signInProblem_;
};

}  // namespace glimmets
