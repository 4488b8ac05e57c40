/*
 * Exercises the unread-achievement attention rules and the presentation file codec. Each attention
 * function edits a state in place and returns whether anything changed. The file codec writes a
 * state together with a separately supplied revision as JSON, and reads it back as a status, a
 * revision and a state.
 */
#include "Achievements/AchievementPresentationFile.h"
#include "Achievements/AchievementPresentationState.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Status = AchievementDocumentReadStatus;
namespace Attention = AchievementPresentationAttention;

namespace {
const AchievementID a{"a"}, b{"b"}, c{"c"};
// The unlock date plays no part in these tests, so a default date is used.
AchievementUnlock unlock(const AchievementID& id) { return {id, AchievementDate{}}; }
// Builds a presentation state from a set of unread ids and a revision that defaults to zero.
AchievementPresentationState unread(std::set<AchievementID> ids, std::int64_t revision = 0) {
    return {std::move(ids), revision};
}
}  // namespace

TEST(AchievementPresentationAttention, NoteAndMarkRead) {
    auto state = unread({a}, 5);
    // Only b is added, since a is already unread and the empty id is skipped, so the call reports
    // a change while the revision stays 5.
    EXPECT_TRUE(Attention::noteNewlyUnlocked({unlock(a), unlock(b), unlock(AchievementID{})}, state));
    EXPECT_EQ(state, unread({a, b}, 5));
    // Nothing is new here, so the call reports no change.
    EXPECT_FALSE(Attention::noteNewlyUnlocked({unlock(a), unlock(AchievementID{})}, state));
    EXPECT_TRUE(state.isUnread(b));

    // An empty id and an id that is not unread both report no change.
    EXPECT_FALSE(Attention::markRead(AchievementID{}, state));
    EXPECT_FALSE(Attention::markRead(c, state));
    EXPECT_TRUE(Attention::markRead(a, state));
    EXPECT_EQ(state, unread({b}, 5));

    // The second call returns false because nothing is left to clear, and the revision is kept
    // either way.
    EXPECT_TRUE(Attention::markAllRead(state));
    EXPECT_FALSE(Attention::markAllRead(state));
    EXPECT_EQ(state, unread({}, 5));
}

TEST(AchievementPresentationAttention, PruneUnknown) {
    auto state = unread({a, b});
    // With no known set at all, nothing is pruned; a superset of the unread ids prunes nothing
    // either.
    EXPECT_FALSE(Attention::pruneUnknown(std::nullopt, state));
    EXPECT_FALSE(Attention::pruneUnknown(std::set{a, b, c}, state));
    EXPECT_TRUE(Attention::pruneUnknown(std::set{b}, state));
    EXPECT_EQ(state, unread({b}));
    // An empty known set clears every unread id, which differs from passing nullopt.
    EXPECT_TRUE(Attention::pruneUnknown(std::set<AchievementID>{}, state));
    EXPECT_EQ(state, unread({}));
}

TEST(AchievementPresentationFile, EncodesAndDecodes) {
    // The state's own revision is not what gets stored.
    const auto bytes = AchievementPresentationFile::encode(unread({b, AchievementID{}, a}, 99), 8);
    // Keys appear in alphabetical order, ids are sorted, the empty id is dropped, and the revision
    // passed to encode replaces the state's 99.
    EXPECT_EQ(bytes, R"({"revision":8,"schemaVersion":1,"unreadAchievementIDs":["a","b"]})");
    const auto read = AchievementPresentationFile::decode(bytes);
    ASSERT_EQ(read.status, Status::ready);
    EXPECT_EQ(read.revision, 8);
    EXPECT_EQ(read.state, unread({a, b}, 8));

    // Decoding accepts keys in any order, ignores the unknown key x and drops the empty id.
    EXPECT_EQ(AchievementPresentationFile::decode(R"({"schemaVersion":1,"revision":2,"unreadAchievementIDs":["","c"],"x":0})")
                  .state,
              unread({c}, 2));
    EXPECT_EQ(AchievementPresentationFile::decode(R"({"schemaVersion":3})"),
              AchievementPresentationFileRead::unsupportedSchema(3));
    // Leaving out either field, a schema of 0, or input that is not JSON at all each give corrupt
    // rather than unsupportedSchema.
    for (const char* bad : {R"({"schemaVersion":1,"revision":2})", R"({"schemaVersion":1,"unreadAchievementIDs":[]})",
                            R"({"schemaVersion":0,"revision":2,"unreadAchievementIDs":[]})", "nonsense"}) {
        EXPECT_EQ(AchievementPresentationFile::decode(bad).status, Status::corrupt) << bad;
    }
}
