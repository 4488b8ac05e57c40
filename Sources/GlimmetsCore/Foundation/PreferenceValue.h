#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimmets {

// One stored preference: the typed values a preferences suite can hold.
class PreferenceValue {
public:
    using Data = std::vector<std::uint8_t>;
    using Array = std::vector<PreferenceValue>;
    using Dictionary = std::map<std::string, PreferenceValue>;
    using Storage = std::variant<bool, std::int64_t, double, std::string, Data, Array, Dictionary>;

    PreferenceValue() : storage_(false) {}
    PreferenceValue(bool v) : storage_(v) {}
    PreferenceValue(int v) : storage_(static_cast<std::int64_t>(v)) {}
    PreferenceValue(std::int64_t v) : storage_(v) {}
    PreferenceValue(double v) : storage_(v) {}
    PreferenceValue(const char* v) : storage_(std::string(v)) {}
    PreferenceValue(std::string v) : storage_(std::move(v)) {}
    PreferenceValue(Data v) : storage_(std::move(v)) {}
    PreferenceValue(Array v) : storage_(std::move(v)) {}
    PreferenceValue(Dictionary v) : storage_(std::move(v)) {}

    const Storage& storage() const { return storage_; }

    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(storage_); }
    bool isDouble() const { return std::holds_alternative<double>(storage_); }
    bool isNumber() const { return isInteger() || isDouble() || isBool(); }
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isData() const { return std::holds_alternative<Data>(storage_); }
    bool isArray() const { return std::holds_alternative<Array>(storage_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(storage_); }

    // Exact-type reads: no value when the stored type differs.
    const std::string* string() const { return std::get_if<std::string>(&storage_); }
    const Data* data() const { return std::get_if<Data>(&storage_); }
    const Array* array() const { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&storage_); }

    // Number reads: a bool, integer or double converts; a string converts only when it is a whole number text.
    std::optional<double> numberValue() const;
    std::optional<std::int64_t> integerValue() const;
    // Bool read: a number is true when non-zero; a string "true"/"yes"/"1" (any case) is true, "false"/"no"/"0" false.
    std::optional<bool> boolValue() const;
    // Text read: a string as is, a number as its decimal text.
    std::optional<std::string> stringValue() const;

    // Whether a stored document can hold the value and give it back: every number finite, and arrays,
    // dictionaries and data (one level each) nested at most `maximumNesting` deep. No recursion.
    bool isStorable(int maximumNesting) const;

    bool operator==(const PreferenceValue& other) const { return storage_ == other.storage_; }

private:
    Storage storage_;
};

}  // namespace glimmets
