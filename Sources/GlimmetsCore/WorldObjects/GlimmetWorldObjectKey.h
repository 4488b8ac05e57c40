#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glimmets {

// A key the code that brings a thing defines once, by name, where it is registered: no closed list
// names every member. Keys compare by a hash of the name made at compile time, so that a lookup stays a
// number compare and a family may switch over its own members' keys. The empty key stands for none.
// A key keeps a view of its name: make it from a name that outlives it (a literal).
template <class Tag>
class GlimmetWorldObjectKey {
public:
    enum class Id : std::uint64_t { none = 0 };

    constexpr GlimmetWorldObjectKey() = default;
    constexpr explicit GlimmetWorldObjectKey(std::string_view name) : name_(name), id_(idOf(name)) {}

    // The name it was made from; "other" for the empty key.
    constexpr std::string_view name() const { return id_ == Id::none ? std::string_view("other") : name_; }
    constexpr bool empty() const { return id_ == Id::none; }
    constexpr Id id() const { return id_; }
    // Lets a family `switch` over its members' keys.
    constexpr operator Id() const { return id_; }

    friend constexpr bool operator==(GlimmetWorldObjectKey a, GlimmetWorldObjectKey b) { return a.id_ == b.id_; }

    struct Hash {
        std::size_t operator()(GlimmetWorldObjectKey key) const { return static_cast<std::size_t>(key.id_); }
    };

private:
    // FNV-1a; a non-empty name never hashes to `none`.
    static constexpr Id idOf(std::string_view name) {
        if (name.empty()) return Id::none;
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<Id>(hash == 0 ? 1 : hash);
    }

    std::string_view name_;
    Id id_ = Id::none;
};

}  // namespace glimmets
