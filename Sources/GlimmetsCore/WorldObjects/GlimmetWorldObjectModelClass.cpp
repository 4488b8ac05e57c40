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
            std::string("second registration of ") + type.name() + " as " + std::string(modelName(tag)) + " ignored");
    return false;
}

GlimmetWorldObjectModelClass classOf(const GlimmetBehavior& model) {
    const auto entry = entryOf(model);
    return entry ? entry->tag : GlimmetWorldObjectModelClass::other;
}

std::optional<double> facing(const GlimmetBehavior& model) {
    const auto entry = entryOf(model);
    if (!entry || !entry->facing) return std::nullopt;
    return entry->facing(model);
}

std::string_view modelName(GlimmetWorldObjectModelClass tag) {
    using C = GlimmetWorldObjectModelClass;
    switch (tag) {
    case C::other: return "other";
    case C::ame: return "AmeModel";
    case C::zira: return "ZiraModel";
    case C::dizu: return "DizuModel";
    case C::zadi: return "ZadiModel";
    case C::zireduv: return "ZireduvModel";
    case C::duvived: return "DuvivedModel";
    case C::didida: return "DididaModel";
    case C::doveva: return "DovevaModel";
    case C::doredu: return "DoreduModel";
    case C::vidaz: return "VidazModel";
    case C::vodizada: return "VodizadaModel";
    case C::rareduzude: return "RareduzudeModel";
    case C::vaziver: return "VaziverModel";
    case C::zozizaviro: return "ZozizaviroModel";
    case C::vovad: return "VovadModel";
    case C::razor: return "RazorModel";
    case C::biscuit: return "BiscuitModel";
    case C::viraze: return "VirazeModel";
    case C::zeviriz: return "ZevirizModel";
    case C::vuzi: return "VuziModel";
    case C::zororuzez: return "ZororuzezModel";
    case C::ruriro: return "RuriroModel";
    case C::vevEru: return "VevEruModel";
    }
    return "other";
}

}  // namespace glimmets::GlimmetWorldObjectModelClasses
