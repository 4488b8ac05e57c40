/*
 * Implements the secure item store over libsecret's blocking API. Each operation opens a service
 * connection with a session and builds an attribute table from the query (`service`, `account`,
 * and `synchronizable` as `"true"` or `"false"`). It then searches under one schema.
 * `copyMatching` reads the first item found, `update` and `deleteItem` apply a change to each item
 * the search returns, and `add` refuses when a match exists. `statusFor` maps GLib and libsecret
 * errors to `SecureItemStatus`. `unique_ptr` wrappers release errors, services, tables, values and
 * item lists on every return path. `isAvailable` only asks the bus daemon whether the service name
 * is owned or can be started.
 */
#include "SecretServiceSecureItemStore.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace glimmets {

namespace {

constexpr const char* secretServiceBusName = "org.freedesktop.secrets";

// Every item class maps to this single static schema; the entry with a null name ends the
// attribute list, and the trailing zeros fill the struct's reserved fields.
const SecretSchema* schemaFor(SecureItemClass itemClass) {
    static const SecretSchema genericPassword = {
        SecretServiceSecureItemStore::genericPasswordSchema,
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"synchronizable", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    switch (itemClass) {
        case SecureItemClass::genericPassword: return &genericPassword;
    }
    return &genericPassword;
}

// These deleters let `unique_ptr` free each GLib or libsecret object with its own release
// function.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ServicePtr = std::unique_ptr<SecretService, GObjectUnref>;

struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using AttributesPtr = std::unique_ptr<GHashTable, HashTableUnref>;

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

// The items of a search, released together.
class ItemList {
public:
    // Owns the list and one reference per item, and the destructor drops both; a null list is an
    // empty search.
    explicit ItemList(GList* items) : items_(items) {}
    ~ItemList() { g_list_free_full(items_, g_object_unref); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    SecretItem* first() const { return items_ ? SECRET_ITEM(items_->data) : nullptr; }
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (GList* node = items_; node; node = node->next) visit(SECRET_ITEM(node->data));
    }

private:
    GList* items_;
};

// Keeps "service unreachable" (D-Bus errors, time-outs, closed connections: `notAvailable`) apart
// from item-level outcomes. A locked collection maps to `interactionNotAllowed` and cancellation
// to `userCanceled`. A failure reported without an error object becomes `internalError`.
std::int32_t statusFor(const GError* error) {
    if (!error) return SecureItemStatus::internalError;
    if (error->domain == SECRET_ERROR) {
        switch (error->code) {
            case SECRET_ERROR_IS_LOCKED: return SecureItemStatus::interactionNotAllowed;
            case SECRET_ERROR_NO_SUCH_OBJECT: return SecureItemStatus::itemNotFound;
            case SECRET_ERROR_ALREADY_EXISTS: return SecureItemStatus::duplicateItem;
            default: return SecureItemStatus::internalError;
        }
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return SecureItemStatus::userCanceled;
    if (error->domain == G_DBUS_ERROR || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED)) {
        return SecureItemStatus::notAvailable;
    }
    return SecureItemStatus::internalError;
}

AttributesPtr attributesFor(const SecureItemQuery& query) {
    // The table frees both keys and values with `g_free`, so it holds its own copies and does not
    // depend on the query's strings.
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("service"), g_strdup(query.service.c_str()));
    g_hash_table_insert(table, g_strdup("account"), g_strdup(query.account.c_str()));
    g_hash_table_insert(table, g_strdup("synchronizable"), g_strdup(query.synchronizable ? "true" : "false"));
    return AttributesPtr(table);
}

// The service connection with an open session (secrets travel over it), or the failure's status.
std::int32_t connect(ServicePtr& service) {
    GError* raw = nullptr;
    service.reset(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &raw));
    ErrorPtr error(raw);
    // A null service with no error object still counts as unreachable rather than as an internal
    // failure.
    if (!service) return error ? statusFor(error.get()) : SecureItemStatus::notAvailable;
    return SecureItemStatus::success;
}

struct Search {
    std::int32_t status = SecureItemStatus::success;
    // The connection is kept next to the items so that `add` can store through the same service
    // after its existence check.
    ServicePtr service;
    std::unique_ptr<ItemList> items;
};

// The items of the address; with `unlock`, locked ones are unlocked through the service's prompt first
// and their secrets are loaded.
Search search(const SecureItemQuery& query, bool unlock) {
    Search result;
    result.status = connect(result.service);
    if (result.status != SecureItemStatus::success) return result;
    const auto attributes = attributesFor(query);
    // With `unlock`, the search asks the service to unlock matches and load their secrets; without
    // it, nothing is unlocked.
    const auto flags = unlock ? SecretSearchFlags(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS) : SECRET_SEARCH_NONE;
    GError* raw = nullptr;
    GList* items = secret_service_search_sync(result.service.get(), schemaFor(query.itemClass), attributes.get(), flags,
                                              nullptr, &raw);
    ErrorPtr error(raw);
    if (error) {
        result.status = statusFor(error.get());
        // On failure no `ItemList` takes the returned list, so it is freed here.
        g_list_free_full(items, g_object_unref);
        return result;
    }
    result.items = std::make_unique<ItemList>(items);
    // An empty result becomes `itemNotFound`, so success implies `first()` is non-null;
    // `copyMatching` and `forEachUnlockedItem` rely on that.
    if (!result.items->first()) result.status = SecureItemStatus::itemNotFound;
    return result;
}

// The explicit length keeps bytes after an embedded zero, and the content type marks the secret as
// binary.
ValuePtr valueFor(const SecureItemAttributes& attributes) {
    return ValuePtr(secret_value_new(attributes.data.data(), static_cast<gssize>(attributes.data.size()),
                                     "application/octet-stream"));
}

// For example, service `feeds` and account `main` give the label `feeds (main)`.
std::string labelFor(const SecureItemQuery& query) { return query.service + " (" + query.account + ")"; }

// Accepts an address in the environment or an existing `$XDG_RUNTIME_DIR/bus`; a filesystem error
// counts as no bus.
bool sessionBusAddressKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Calls the bus daemon with a 5000 ms time-out and an expected reply type. Any failure, including
// a reply of another type, gives false, so `isAvailable` reports "unavailable" instead of failing.
bool busOffers(GDBusConnection* bus, const char* method, GVariant* parameters, const char* resultType,
               const std::function<bool(GVariant*)>& check) {
    GError* raw = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, parameters,
                                                  G_VARIANT_TYPE(resultType), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &raw);
    ErrorPtr error(raw);
    if (!reply) return false;
    const bool offered = check(reply);
    g_variant_unref(reply);
    return offered;
}

// Runs the change on every item of the address (as the system keychain's update and delete do; another
// process may have added a twin), after unlocking them; stops at the first failure and gives its status.
std::int32_t forEachUnlockedItem(const SecureItemQuery& query,
                                 const std::function<gboolean(SecretItem*, GError**)>& change) {
    const auto found = search(query, true);
    if (found.status != SecureItemStatus::success) return found.status;
    std::int32_t status = SecureItemStatus::success;
    found.items->forEach([&](SecretItem* item) {
        // `forEach` cannot break, so after the first failure the remaining items are skipped here
        // and that first status is kept.
        if (status != SecureItemStatus::success) return;
        // An item still locked after the unlocking search counts as a refused unlock.
        if (secret_item_get_locked(item)) {
            status = SecureItemStatus::interactionNotAllowed;
            return;
        }
        GError* raw = nullptr;
        const bool ok = change(item, &raw);
        ErrorPtr error(raw);
        if (!ok) status = statusFor(error.get());
    });
    return status;
}

}  // namespace

// Activatable names are asked for only when the service is not already running; the bus reference
// is dropped before returning.
bool SecretServiceSecureItemStore::isAvailable() {
    // Without an address GIO would try to launch a bus of its own.
    if (!sessionBusAddressKnown()) return false;
    GError* raw = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw);
    ErrorPtr error(raw);
    if (!bus) return false;
    const bool running = busOffers(bus, "NameHasOwner", g_variant_new("(s)", secretServiceBusName), "(b)",
                                   [](GVariant* reply) {
                                       gboolean owned = FALSE;
                                       g_variant_get(reply, "(b)", &owned);
                                       return owned == TRUE;
                                   });
    const bool startable = running || busOffers(bus, "ListActivatableNames", nullptr, "(as)", [](GVariant* reply) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        bool found = false;
        const gchar* name = nullptr;
        // The loop runs to the end rather than breaking, since `g_variant_iter_loop` releases its
        // borrowed values only when it finishes.
        while (g_variant_iter_loop(names, "&s", &name)) {
            if (g_strcmp0(name, secretServiceBusName) == 0) found = true;
        }
        g_variant_iter_free(names);
        return found;
    });
    g_object_unref(bus);
    return startable;
}

SecureItemCopyResult SecretServiceSecureItemStore::copyMatching(const SecureItemQuery& query) {
    const auto found = search(query, true);
    if (found.status != SecureItemStatus::success) return {found.status, {}};
    SecretItem* item = found.items->first();
    // Only the first match is read. A secret that was not loaded yields `decodeFailed`, and the
    // length-based copy keeps binary bytes intact.
    if (secret_item_get_locked(item)) return {SecureItemStatus::interactionNotAllowed, {}};
    ValuePtr value(secret_item_get_secret(item));
    if (!value) return {SecureItemStatus::decodeFailed, {}};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return {SecureItemStatus::success, std::string(bytes, length)};
}

std::int32_t SecretServiceSecureItemStore::update(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    // One value is built and written to each matched item; with no match, the search's
    // `itemNotFound` is returned and nothing is written.
    const auto value = valueFor(attributes);
    return forEachUnlockedItem(query, [&](SecretItem* item, GError** error) -> gboolean {
        return secret_item_set_secret_sync(item, value.get(), nullptr, error);
    });
}

std::int32_t SecretServiceSecureItemStore::add(const SecureItemQuery& query, const SecureItemAttributes& attributes) {
    // The existence check searches without unlocking, so no prompt appears just to learn that no
    // twin exists. The new item goes into the default collection through the same connection.
    const auto found = search(query, false);
    if (found.status == SecureItemStatus::success) return SecureItemStatus::duplicateItem;
    if (found.status != SecureItemStatus::itemNotFound) return found.status;
    const auto attributeTable = attributesFor(query);
    const auto value = valueFor(attributes);
    GError* raw = nullptr;
    const bool ok = secret_service_store_sync(found.service.get(), schemaFor(query.itemClass), attributeTable.get(),
                                              SECRET_COLLECTION_DEFAULT, labelFor(query).c_str(), value.get(), nullptr,
                                              &raw);
    ErrorPtr error(raw);
    return ok ? SecureItemStatus::success : statusFor(error.get());
}

std::int32_t SecretServiceSecureItemStore::deleteItem(const SecureItemQuery& query) {
    // An item that is already gone counts as deleted, so the loop goes on to the remaining items.
    return forEachUnlockedItem(query, [](SecretItem* item, GError** error) -> gboolean {
        if (secret_item_delete_sync(item, nullptr, error)) return TRUE;
        // Gone in the meantime (another process) is what was asked for.
        return statusFor(*error) == SecureItemStatus::itemNotFound ? TRUE : FALSE;
    });
}

}  // namespace glimmets
