#pragma once

#include "PreferencesSuite.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace glimmets {

// Opens preference suites by name. The same name always yields the same suite object.
class PreferencesSuiteProvider {
public:
    virtual ~PreferencesSuiteProvider() = default;
    // The application's own suite.
    virtual std::shared_ptr<PreferencesSuite> standardSuite() = 0;
    // A named suite (application group); null when it cannot be opened.
    virtual std::shared_ptr<PreferencesSuite> suiteNamed(const std::string& name) = 0;
    // The organisation's read-only managed suite (empty when none is deployed).
    virtual std::shared_ptr<PreferencesSuite> managedSuite() = 0;
};

// Provider over in-memory suites; names listed as refused cannot be opened.
class InMemoryPreferencesSuiteProvider final : public PreferencesSuiteProvider {
public:
    explicit InMemoryPreferencesSuiteProvider(std::set<std::string> refusedNames = {});

    std::shared_ptr<PreferencesSuite> standardSuite() override { return standard_; }
    std::shared_ptr<PreferencesSuite> suiteNamed(const std::string& name) override;
    std::shared_ptr<PreferencesSuite> managedSuite() override { return managed_; }

    // The managed suite, writable through seed() for tests.
    InMemoryPreferencesSuite& managed() { return *managed_; }

private:
    std::set<std::string> refused_;
    std::shared_ptr<InMemoryPreferencesSuite> standard_;
    std::shared_ptr<InMemoryPreferencesSuite> managed_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<PreferencesSuite>> named_;
};

}  // namespace glimmets
