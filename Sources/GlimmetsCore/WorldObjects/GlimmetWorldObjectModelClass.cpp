#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include "Foundation/Log.h"
#include "Hosting/GlimmetBehavior.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace glimmets::GlimmetWorldObjectModelClasses {

namespace {

struct Entry {
    GlimmetWorldObjectModelClass tag;
    FacingReader facing;
};

// Written during static initialisation, read every frame afterwards. Lookups go by the address of the
// type's description first (a pointer hash), and by the type itself (which hashes its name) only the
// first time an address is seen.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, Entry> entries;
    std::unordered_map<const std::type_info*, std::optional<Entry>> byAddress;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

std::optional<Entry> entryOf(const GlimmetBehavior& model) {
    const std::type_info& type = typeid(model);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (const auto known = r.byAddress.find(&type); known != r.byAddress.end()) return known->second;
    const auto found = r.entries.find(std::type_index(type));
    const std::optional<Entry> entry = found == r.entries.end() ? std::nullopt : std::optional<Entry>(found->second);
    r.byAddress.emplace(&type, entry);
    return entry;
}

}  // namespace

bool registerClass(const Binding& binding) {
    const auto& [type, tag, facing] = binding;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.entries.try_emplace(type, Entry{tag, facing}).second) {
        r.byAddress.clear();  // a type looked up before may be this one
        return true;
    }
    logLine("GlimmetWorldObjectModelClasses",
            std::string("second registration of ") + type.name() + " as " + std::string(tag.name()) + " ignored");
    return false;
}

GlimmetWorldObjectModelClass classOf(const GlimmetBehavior& model) {
    const auto entry = entryOf(model);
    return entry ? entry->tag : GlimmetWorldObjectModelClass{};
}

std::optional<double> facing(const GlimmetBehavior& model) {
    const auto entry = entryOf(model);
    if (!entry || !entry->facing) return std::nullopt;
    return entry->facing(model);
}

}  // namespace glimmets::GlimmetWorldObjectModelClasses
