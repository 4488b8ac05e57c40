#pragma once

#include "IdentityIdentifiers.h"
#include "Timestamp.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace glimmets {

// Where a federated sign-in without an account gets a new one. Cannot fail.
class FederationAccountMinting {
public:
    virtual ~FederationAccountMinting() = default;
    virtual AccountID mint(Timestamp at) = 0;
};

// New accounts in memory: each a fresh random identifier, kept in minting order. The list only grows.
class InMemoryFederationAccountMint final : public FederationAccountMinting {
public:
    struct Entry {
        AccountID id;
        Timestamp at;

        bool operator==(const Entry&) const = default;
    };

    AccountID mint(Timestamp at) override;
    std::size_t mintedCount() const;
    bool contains(const AccountID& id) const;
    std::vector<Entry> minted() const;

private:
    mutable std::mutex mutex_;
    std::vector<Entry> minted_;
};

}  // namespace glimmets
