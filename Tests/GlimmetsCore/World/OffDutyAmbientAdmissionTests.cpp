/*
 * Covers a single-holder token keyed by owner strings, and the per-model admission built on top of
 * it. acquire() succeeds when the token is free or already held by the asker, and release() clears
 * it only for the holder; concurrent askers still end with one winner. OffDutyPropAdmission::make
 * forms an owner as name-UUID, from a supplied UUID source or a fresh UUID, and returns two
 * closures that request and release over the shared token. The token is given back once every copy
 * of those closures from a holding model is gone, and left alone when the model never held it.
 */
#include "World/OffDutyAmbientAdmission.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace glimmets;

namespace {

// A UUID with every byte set to fill; 0xAB prints as the all-AB owner suffix checked below.
Uuid fixedUuid(std::uint8_t fill) {
    Uuid::Bytes bytes{};
    bytes.fill(fill);
    return Uuid(bytes);
}

// A lounger's model as far as the token goes: it keeps the two closures the factory gives it.
struct StubLounger {
    std::function<bool()> requestPropAdmission;
    std::function<void()> releasePropAdmission;
    // Copies both closures out of the factory result, so this model keeps them alive on its own.
    explicit StubLounger(const OffDutyPropAdmission& admission)
        : requestPropAdmission(admission.requestPropAdmission), releasePropAdmission(admission.releasePropAdmission) {}
};

}  // namespace

TEST(OffDutyAmbientAdmission, OneOwnerAtATime) {
    OffDutyAmbientAdmission token;
    EXPECT_EQ(token.owner(), std::nullopt);
    EXPECT_TRUE(token.acquire("vizud-1"));
    EXPECT_TRUE(token.acquire("vizud-1")) << "the holder asking again";
    EXPECT_FALSE(token.acquire("zavo-2"));
    token.release("zavo-2");
    EXPECT_EQ(token.owner(), "vizud-1") << "a release by a non-holder changes nothing";
    EXPECT_FALSE(token.acquire("zavo-2"));
    token.release("vizud-1");
    EXPECT_EQ(token.owner(), std::nullopt);
    EXPECT_TRUE(token.acquire("zavo-2"));
    EXPECT_FALSE(token.acquire("vizud-1"));
}

// Eight threads spin on go so their acquire calls overlap as closely as possible. Each of twenty
// rounds expects exactly one winner.
TEST(OffDutyAmbientAdmission, ConcurrentAskersGetOneHolder) {
    for (int round = 0; round < 20; ++round) {
        OffDutyAmbientAdmission token;
        std::atomic<int> winners{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&, i] {
                while (!go.load()) std::this_thread::yield();
                if (token.acquire("owner-" + std::to_string(i))) ++winners;
            });
        }
        go = true;
        for (auto& t : threads) t.join();
        EXPECT_EQ(winners.load(), 1);
    }
}

TEST(OffDutyPropAdmission, EachModelGetsItsOwnOwnerAndClosuresOverTheToken) {
    OffDutyAmbientAdmission token;
    const auto vizud = OffDutyPropAdmission::make("vizud", token, [] { return fixedUuid(0xAB); });
    EXPECT_EQ(vizud.owner, "vizud-ABABABAB-ABAB-ABAB-ABAB-ABABABABABAB");
    // Without a UUID source, the owner still begins "zavo-" and its remainder must parse as a
    // UUID.
    const auto zavo = OffDutyPropAdmission::make("zavo", token);
    ASSERT_EQ(zavo.owner.rfind("zavo-", 0), 0u);
    EXPECT_TRUE(Uuid::parse(zavo.owner.substr(5)).has_value()) << zavo.owner;
    EXPECT_NE(OffDutyPropAdmission::make("zavo", token).owner, zavo.owner) << "a fresh UUID per model";

    // Requests and releases through the closures act on the shared token exactly as direct acquire
    // and release by those owners would.
    EXPECT_TRUE(vizud.requestPropAdmission());
    EXPECT_EQ(token.owner(), vizud.owner);
    EXPECT_FALSE(zavo.requestPropAdmission());
    zavo.releasePropAdmission();
    EXPECT_EQ(token.owner(), vizud.owner);
    vizud.releasePropAdmission();
    EXPECT_TRUE(zavo.requestPropAdmission());
}

// Destroying the only model that holds the token releases it, so the other model can take it.
TEST(OffDutyPropAdmission, AModelThatGoesAwayHoldingTheTokenGivesItBack) {
    OffDutyAmbientAdmission token;
    auto lounger = std::make_unique<StubLounger>(OffDutyPropAdmission::make("vozeruzo", token));
    auto other = std::make_unique<StubLounger>(OffDutyPropAdmission::make("vizud", token));
    ASSERT_TRUE(lounger->requestPropAdmission());
    EXPECT_FALSE(other->requestPropAdmission());

    // Destroying the lounger destroys its closures, which is what frees the token.
    lounger.reset();
    EXPECT_EQ(token.owner(), std::nullopt);
    EXPECT_TRUE(other->requestPropAdmission());

    // A model going away without the token leaves the holder alone.
    auto bystander = std::make_unique<StubLounger>(OffDutyPropAdmission::make("zavo", token));
    EXPECT_FALSE(bystander->requestPropAdmission());
    bystander.reset();
    EXPECT_FALSE(token.acquire("someone-else")) << "the holder keeps it";
}

// The hold survives while any copy of the closures lives, not just while the factory result does.
TEST(OffDutyPropAdmission, TheHoldLastsWhileEitherClosureLives) {
    OffDutyAmbientAdmission token;
    auto made = std::make_unique<OffDutyPropAdmission>(OffDutyPropAdmission::make("vizud", token));
    const std::string owner = made->owner;
    ASSERT_TRUE(made->requestPropAdmission());
    std::function<void()> keptRelease = made->releasePropAdmission;
    // Only the release closure remains; the token is still held by the same owner.
    made.reset();
    EXPECT_EQ(token.owner(), owner) << "a closure of the model still lives";
    // Clearing the last closure drops the final copy, and only then is the token freed.
    keptRelease = nullptr;
    EXPECT_EQ(token.owner(), std::nullopt);
}
