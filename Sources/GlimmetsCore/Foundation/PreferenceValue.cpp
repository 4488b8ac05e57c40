/*
 * Implements the storability check and the lenient typed reads of a preference value held in a
 * variant of bool, 64-bit integer, double, string, byte data, array and string-keyed dictionary.
 * isStorable walks nested arrays and dictionaries with an explicit stack. Each read tries the
 * stored alternatives in turn, converting between numbers, booleans and text, and gives no value
 * for data, arrays and dictionaries.
 */
#include "PreferenceValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace glimmets {

namespace {
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Parses with the classic locale so "1.5" reads the same everywhere; the value is rejected unless
// the stream consumed every character, so "1.5x" and "1.5 " give no value.
std::optional<double> parseDouble(const std::string& s) {
    if (s.empty()) return std::nullopt;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !in.eof()) return std::nullopt;
    return v;
}
}  // namespace

bool PreferenceValue::isStorable(int maximumNesting) const {
    // Each entry pairs a value with the number of nesting levels above it; the root starts at 0.
    std::vector<std::pair<const PreferenceValue*, int>> pending{{this, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        // A non-finite double (NaN or infinity) fails the check wherever it sits in the tree.
        if (const auto* d = std::get_if<double>(&value->storage_); d && !std::isfinite(*d)) return false;
        const bool nests = value->isArray() || value->isDictionary() || value->isData();
        // A container or data blob at depth d takes level d+1; e.g. with maximumNesting 1 a
        // top-level array passes but an array inside it (depth 1, level 2) fails. Scalars never
        // take a level.
        if (nests && depth + 1 > maximumNesting) return false;
        if (const auto* array = value->array()) {
            for (const auto& item : *array) pending.emplace_back(&item, depth + 1);
        } else if (const auto* dictionary = value->dictionary()) {
            for (const auto& [key, item] : *dictionary) pending.emplace_back(&item, depth + 1);
        }
    }
    return true;
}

std::optional<double> PreferenceValue::numberValue() const {
    if (auto b = std::get_if<bool>(&storage_)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<std::int64_t>(&storage_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&storage_)) return *d;
    if (auto s = std::get_if<std::string>(&storage_)) return parseDouble(*s);
    return std::nullopt;
}

std::optional<std::int64_t> PreferenceValue::integerValue() const {
    if (auto i = std::get_if<std::int64_t>(&storage_)) return *i;
    if (auto b = std::get_if<bool>(&storage_)) return *b ? 1 : 0;
    if (auto d = std::get_if<double>(&storage_)) {
        if (!std::isfinite(*d)) return std::nullopt;
        // Doubles at or beyond about ±9.2e18 are refused because the cast to a 64-bit integer
        // could overflow; inside that range the fraction is truncated toward zero, e.g. -2.7 gives
        // -2.
        if (*d >= 9.2e18 || *d <= -9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(*d);
    }
    if (auto s = std::get_if<std::string>(&storage_)) {
        std::int64_t v = 0;
        // from_chars takes an optional leading minus but no plus sign or whitespace, and the
        // pointer check rejects trailing text, so "42" gives 42 while "42.0" and " 42" give no
        // value.
        auto [ptr, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
        if (ec == std::errc() && ptr == s->data() + s->size()) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> PreferenceValue::boolValue() const {
    if (auto b = std::get_if<bool>(&storage_)) return *b;
    if (auto i = std::get_if<std::int64_t>(&storage_)) return *i != 0;
    if (auto d = std::get_if<double>(&storage_)) return *d != 0.0;
    if (auto s = std::get_if<std::string>(&storage_)) {
        // Only ASCII case is folded and the six words are compared whole, so " yes" or "y" give no
        // value.
        const std::string l = lowered(*s);
        if (l == "true" || l == "yes" || l == "1") return true;
        if (l == "false" || l == "no" || l == "0") return false;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> PreferenceValue::stringValue() const {
    if (auto s = std::get_if<std::string>(&storage_)) return *s;
    if (auto i = std::get_if<std::int64_t>(&storage_)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&storage_)) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        // Default stream formatting keeps six significant digits, so 0.1 gives "0.1" and 1234567.0
        // gives "1.23457e+06".
        out << *d;
        return out.str();
    }
    // A bool becomes "1" or "0", which boolValue accepts back.
    if (auto b = std::get_if<bool>(&storage_)) return *b ? "1" : "0";
    return std::nullopt;
}

}  // namespace glimmets
