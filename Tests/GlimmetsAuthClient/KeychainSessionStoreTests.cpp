/*
 * Exercises KeychainSessionStore over FakeSecureItemStore, which records each call and can be
 * scripted to return chosen statuses. The fixture plants raw payloads, reads back the stored JSON
 * and lists the recorded operations. With these, tests check the payload format, which stored
 * texts load, how statuses map to storage errors, that a save tries update before add, and how
 * conditional deletes compare credentials. One test adds a second store on the same fake to check
 * that every call runs on the shared coordinator's worker thread. It also checks that queued saves
 * never split a conditional delete's read from its delete.
 */
#include "AuthenticationTestSupport.h"
#include "FakeSecureItemStore.h"
#include "KeychainSessionStore.h"
#include "KeychainSessionStoreCoordinator.h"
#include "SessionStoreTestSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>

using namespace glimmets;
using namespace glimmets::testsupport;
using nlohmann::json;
using Operation = FakeSecureItemStore::Operation;

namespace {

constexpr const char* service = "com.zentrova.DesktopGlimmets.session";
constexpr const char* account = "application-session";
constexpr const char* accountUpper = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
// Upper-case UUID texts; the payload comparison shows that saving writes identifiers in this case.
constexpr const char* sessionUpper = "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3";

// Every call the store makes is expected to carry exactly this query: generic password class, the
// service, the account and synchronizable false.
SecureItemQuery itemQuery() { return {SecureItemClass::genericPassword, service, account, false}; }

// The expiry is built as a reference-date offset, and the saved payload holds the same
// 812345678.25 under expiresAt, so the stored number is seconds since that reference date.
StoredClientSession personalSession(const std::string& text = "bearer-one") {
    return {AccountID(*Uuid::parse(accountUpper)), SessionID(*Uuid::parse(sessionUpper)), credential(text),
            Timestamp::fromSecondsSinceReferenceDate(812345678.25)};
}

// Returns keychainStatus(1) instead of throwing from std::get, so a successful or absent load
// reaches EXPECT_EQ as a value.
ClientSessionStorageError loadErrorOf(const std::optional<ClientSessionLoadResult>& result) {
    if (!result || !std::holds_alternative<ClientSessionStorageError>(*result)) return {ClientSessionStorageError::Kind::keychainStatus, 1};
    return std::get<ClientSessionStorageError>(*result);
}

}  // namespace

// The fixture carries the store's name, so that its suite is named after the type.
namespace keychain_session_store_tests {

class KeychainSessionStore : public ::testing::Test {
protected:
    // Declared before store, so the fake already exists when the member initializer of store
    // receives it.
    std::shared_ptr<FakeSecureItemStore> items = std::make_shared<FakeSecureItemStore>();
    glimmets::KeychainSessionStore store{service, account, items};

    // Writes the text straight into the fake under the store's query, bypassing save, so loads can
    // be fed any payload.
    void plant(const std::string& payload) { items->putItem(itemQuery(), {payload, {}}); }
    json storedPayload() const {
        const auto item = items->item(itemQuery());
        // An absent item yields a null JSON value instead of parsing missing data.
        return item ? json::parse(item->data) : json();
    }
    // Only the operation of each recorded call, in call order.
    std::vector<Operation> operations() const {
        std::vector<Operation> out;
        for (const auto& call : items->calls()) out.push_back(call.operation);
        return out;
    }
};

TEST_F(KeychainSessionStore, SavesAPersonalSessionAsTheDocumentedPayloadAndLoadsItBack) {
    const auto saved = awaitSave(store, personalSession());
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->has_value());

    const json payload = storedPayload();
    EXPECT_EQ(payload, json({{"accountID", accountUpper},
                             {"sessionID", sessionUpper},
                             {"credential", "bearer-one"},
                             {"expiresAt", 812345678.25}}));
    const auto item = items->item(itemQuery());
    ASSERT_TRUE(item);
    // A saved item must be accessible after first unlock and only on this device.
    EXPECT_EQ(item->accessible, SecureItemAccessibility::afterFirstUnlockThisDeviceOnly);
    for (const auto& call : items->calls()) EXPECT_EQ(call.query, itemQuery()) << "every call names class, service, account, synchronizable false";

    const auto loaded = loadedSession(awaitLoad(store));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accountID, AccountID(*Uuid::parse(accountUpper)));
    EXPECT_EQ(loaded->sessionID, SessionID(*Uuid::parse(sessionUpper)));
    EXPECT_EQ(credentialText(loaded->credential), "bearer-one");
    // The expiry must round-trip exactly, fraction included.
    EXPECT_EQ(loaded->expiresAt, personalSession().expiresAt);
}

TEST_F(KeychainSessionStore, WorkDeviceSessionLeavesTheAccountOut) {
    auto session = personalSession();
    // With no account, the payload must leave the accountID key out, not write it as null.
    session.accountID.reset();
    ASSERT_TRUE(awaitSave(store, session));
    EXPECT_FALSE(storedPayload().contains("accountID"));
    EXPECT_EQ(storedPayload().at("sessionID"), sessionUpper);
    const auto loaded = loadedSession(awaitLoad(store));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->accountID);
    EXPECT_TRUE(loaded->sessionID);
}

TEST_F(KeychainSessionStore, ReadsPayloadsAsTheyMayBeStored) {
    struct Case {
        const char* name;
        std::string payload;
        bool readable;
        bool hasAccount = false;
        bool hasSession = false;
    };
    // 1025 characters; a credential this long is expected to be unreadable.
    const std::string longCredential(1025, 'c');
    // Upper or lower-case UUIDs, nulls, unknown keys and any numeric expiry, negative included,
    // load. A text expiry, missing fields, a non-string or padded credential, a non-UUID account,
    // an object-form session id, non-JSON and a non-object body are each invalidEncoding.
    const Case cases[] = {
        {"both identifiers", R"({"accountID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","sessionID":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3","credential":"c","expiresAt":1})", true, true, true},
        {"lower-case identifiers", R"({"accountID":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","credential":"c","expiresAt":1.5})", true, true, false},
        {"null identifiers and an unknown key", R"({"accountID":null,"sessionID":null,"credential":"c","expiresAt":0,"label":"x"})", true},
        {"neither identifier", R"({"credential":"c","expiresAt":-3})", true},
        {"expiry as a date text", R"({"credential":"c","expiresAt":"2026-01-01T00:00:00Z"})", false},
        {"no expiry", R"({"credential":"c"})", false},
        {"no credential", R"({"expiresAt":1})", false},
        {"credential not a string", R"({"credential":7,"expiresAt":1})", false},
        {"credential with a trailing space", R"({"credential":"c ","expiresAt":1})", false},
        {"credential of 1025 characters", R"({"credential":")" + longCredential + R"(","expiresAt":1})", false},
        {"account not a UUID", R"({"accountID":"account-1","credential":"c","expiresAt":1})", false},
        {"session in its object form", R"({"sessionID":{"rawValue":"0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"},"credential":"c","expiresAt":1})", false},
        {"not JSON", "credential=c", false},
        {"a JSON array", "[]", false},
    };
    for (const auto& c : cases) {
        // plant overwrites the previous row's item, so each case loads only its own payload.
        plant(c.payload);
        const auto result = awaitLoad(store);
        ASSERT_TRUE(result) << c.name;
        if (c.readable) {
            const auto loaded = loadedSession(result);
            ASSERT_TRUE(loaded) << c.name;
            EXPECT_EQ(loaded->accountID.has_value(), c.hasAccount) << c.name;
            EXPECT_EQ(loaded->sessionID.has_value(), c.hasSession) << c.name;
        } else {
            // An unreadable item gives invalidEncoding on every load and is not removed, and
            // deleteIfMatching fails with the same error instead of comparing credentials.
            EXPECT_EQ(loadErrorOf(result), ClientSessionStorageError::invalidEncoding()) << c.name;
            EXPECT_EQ(loadErrorOf(awaitLoad(store)), ClientSessionStorageError::invalidEncoding()) << c.name << ", again";
            EXPECT_TRUE(items->item(itemQuery())) << c.name << ": the unreadable item stays";
            const auto matched = awaitDeleteIfMatching(store, credential("c"));
            ASSERT_TRUE(matched);
            EXPECT_EQ(std::get_if<ClientSessionStorageError>(&*matched) ? *std::get_if<ClientSessionStorageError>(&*matched)
                                                                         : ClientSessionStorageError::keychainStatus(1),
                      ClientSessionStorageError::invalidEncoding())
                << c.name;
        }
    }
    // Only a delete or a save gets rid of an unreadable item.
    ASSERT_TRUE(awaitDelete(store));
    // The unconditional delete removes the item even though its payload cannot be read.
    EXPECT_FALSE(items->item(itemQuery()));
}

TEST_F(KeychainSessionStore, PassesStatusesOnAndTreatsNoItemAsNothingStored) {
    // On an empty fake, load finds no session, delete succeeds, and a conditional delete answers
    // false.
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
    auto emptyDelete = awaitDelete(store);
    ASSERT_TRUE(emptyDelete);
    EXPECT_FALSE(emptyDelete->has_value()) << "deleting nothing succeeds";
    auto emptyMatch = awaitDeleteIfMatching(store, credential("bearer-one"));
    ASSERT_TRUE(emptyMatch);
    EXPECT_EQ(std::get<bool>(*emptyMatch), false);

    // A locked status on the read fails both load and the conditional delete, and that status is
    // passed through unchanged.
    constexpr std::int32_t locked = SecureItemStatus::interactionNotAllowed;
    items->setStatus(Operation::copyMatching, locked);
    EXPECT_EQ(loadErrorOf(awaitLoad(store)), ClientSessionStorageError::keychainStatus(locked));
    auto lockedMatch = awaitDeleteIfMatching(store, credential("bearer-one"));
    ASSERT_TRUE(lockedMatch);
    EXPECT_EQ(std::get<ClientSessionStorageError>(*lockedMatch), ClientSessionStorageError::keychainStatus(locked));
    // Clearing the scripted status restores normal reads for the save cases.
    items->setStatus(Operation::copyMatching, std::nullopt);

    struct SaveCase {
        const char* name;
        std::optional<std::int32_t> update, add;
        std::optional<ClientSessionStorageError> expected;
        std::vector<Operation> operations;
    };
    // Save calls update first. Only itemNotFound from update leads to add, whose status then
    // decides the result; any other update failure is returned without trying add.
    const SaveCase saves[] = {
        {"update fails", -61, std::nullopt, ClientSessionStorageError::keychainStatus(-61), {Operation::update}},
        {"no item, add fails", SecureItemStatus::itemNotFound, SecureItemStatus::duplicateItem,
         ClientSessionStorageError::keychainStatus(SecureItemStatus::duplicateItem), {Operation::update, Operation::add}},
        {"no item, add succeeds", SecureItemStatus::itemNotFound, std::nullopt, std::nullopt,
         {Operation::update, Operation::add}},
    };
    for (const auto& c : saves) {
        // Calls are cleared for each row so operations() shows only this save's sequence.
        items->clearCalls();
        items->setStatus(Operation::update, c.update);
        items->setStatus(Operation::add, c.add);
        const auto saved = awaitSave(store, personalSession());
        ASSERT_TRUE(saved) << c.name;
        EXPECT_EQ(*saved, c.expected) << c.name;
        EXPECT_EQ(operations(), c.operations) << c.name;
    }
    items->setStatus(Operation::update, std::nullopt);
    items->setStatus(Operation::add, std::nullopt);

    struct DeleteCase {
        std::int32_t status;
        bool fails;
    };
    // Status 0 and itemNotFound both count as a successful delete; userCanceled comes back as a
    // keychainStatus error.
    for (const auto& c : {DeleteCase{0, false}, DeleteCase{SecureItemStatus::itemNotFound, false},
                          DeleteCase{SecureItemStatus::userCanceled, true}}) {
        items->setStatus(Operation::deleteItem, c.status);
        const auto deleted = awaitDelete(store);
        ASSERT_TRUE(deleted);
        EXPECT_EQ(deleted->has_value(), c.fails) << c.status;
        if (c.fails) {
            EXPECT_EQ(**deleted, ClientSessionStorageError::keychainStatus(c.status));
        }
        // With the delete status still scripted, the conditional delete fails with that status
        // when it is a failure and otherwise answers true.
        const auto matched = awaitDeleteIfMatching(store, personalSession().credential);
        ASSERT_TRUE(matched);
        if (c.fails) {
            EXPECT_EQ(std::get<ClientSessionStorageError>(*matched), ClientSessionStorageError::keychainStatus(c.status));
        } else {
            EXPECT_EQ(std::get<bool>(*matched), true) << "a delete that finds nothing left still removed it";
        }
    }
}

TEST_F(KeychainSessionStore, ASecondSaveUpdatesInPlaceAndNeverDeletesToReplace) {
    ASSERT_TRUE(awaitSave(store, personalSession("bearer-one")));
    items->clearCalls();
    ASSERT_TRUE(awaitSave(store, personalSession("bearer-two")));
    // Replacing is a single update call, never a delete followed by an add; one item remains and
    // keeps its accessibility.
    EXPECT_EQ(operations(), std::vector<Operation>{Operation::update});
    EXPECT_EQ(items->itemCount(), 1u);
    EXPECT_EQ(storedPayload().at("credential"), "bearer-two");
    EXPECT_EQ(items->item(itemQuery())->accessible, SecureItemAccessibility::afterFirstUnlockThisDeviceOnly);
}

TEST_F(KeychainSessionStore, NonFiniteExpiryFailsBeforeAnySecureItemCall) {
    // NaN and both infinities have no JSON number form, so save rejects each as invalidEncoding.
    for (double expiry : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        auto session = personalSession();
        session.expiresAt = Timestamp{expiry};
        const auto saved = awaitSave(store, session);
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, ClientSessionStorageError::invalidEncoding()) << expiry;
    }
    // None of the three rejected saves reached the item store.
    EXPECT_TRUE(items->calls().empty());
}

TEST_F(KeychainSessionStore, ConditionalDeleteRemovesOnlyTheSameCredentialText) {
    // "é" precomposed in the stored credential, decomposed in the given one: the same text.
    ASSERT_TRUE(awaitSave(store, personalSession("caf\u00E9-token")));
    const auto other = awaitDeleteIfMatching(store, credential("caf\u00E9-other"));
    ASSERT_TRUE(other);
    EXPECT_EQ(std::get<bool>(*other), false);
    EXPECT_TRUE(items->item(itemQuery())) << "another credential leaves the session";

    const auto same = awaitDeleteIfMatching(store, credential("cafe\u0301-token"));
    ASSERT_TRUE(same);
    EXPECT_EQ(std::get<bool>(*same), true);
    EXPECT_FALSE(loadedSession(awaitLoad(store)));
}

TEST_F(KeychainSessionStore, SecureItemCallsRunOnOneWorkerAndTheConditionalDeleteIsOneStep) {
    // Needed here because this test starts operations directly rather than through the await
    // helpers.
    ensureCoreApplication();
    ASSERT_TRUE(awaitSave(store, personalSession("bearer-one")));
    items->clearCalls();
    // A conditional delete queued among saves: its read and its delete stay together.
    glimmets::KeychainSessionStore otherStore{service, account, items};
    int completions = 0;
    // Started before the five saves, so its read is the first recorded call.
    store.deleteIfMatching(credential("bearer-one"), [&](ClientSessionDeleteResult) { ++completions; });
    for (int i = 0; i < 5; ++i) otherStore.save(personalSession("bearer-next"), [&](ClientSessionWriteResult) { ++completions; });
    QElapsedTimer timer;
    timer.start();
    while (completions < 6 && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(completions, 6);

    const auto calls = items->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, Operation::copyMatching);
    EXPECT_EQ(calls[1].operation, Operation::deleteItem) << "nothing comes between the read and the delete";
    // Every call from both stores ran on one thread, the coordinator's worker, which is not the
    // test's own thread.
    std::set<std::thread::id> threads;
    for (const auto& call : calls) threads.insert(call.thread);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(*threads.begin(), KeychainSessionStoreCoordinator::shared().workerThread());
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    // The saves ran after the delete, so the last credential they wrote is the one stored.
    EXPECT_EQ(storedPayload().at("credential"), "bearer-next");
}

TEST_F(KeychainSessionStore, DescriptionOfAStoredSessionNeverShowsTheCredential) {
    const auto session = personalSession("hidden-bearer-text");
    // The description must name the credential type without its text, while still including the
    // session id's own description.
    const std::string text = session.description();
    EXPECT_EQ(text.find("hidden-bearer-text"), std::string::npos) << text;
    EXPECT_NE(text.find("SessionCredential"), std::string::npos) << text;
    EXPECT_NE(text.find(session.sessionID->description()), std::string::npos) << text;
}

}  // namespace keychain_session_store_tests
