/*
 * Keeps per-species pose scales as text inside a generated header, and reads that text back.
 * generatedSource places tableText's output between kHeader and kClosing, so the table ends up
 * inside a raw string literal. savedScaleBySpecies parses that literal once through TableReader,
 * and scale looks stems up in the result with no live table. Writer and reader share one grammar:
 * `[:]` for an empty map, otherwise bracketed `"key": value` entries, with backslash and double
 * quote as the only escapes.
 */
#include "GlimmetPoseScaleCatalog.h"

#include "Foundation/Log.h"
#include "GlimmetPoseScaleSavedTable.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace glimmets::GlimmetPoseScaleCatalog {

namespace {

constexpr std::string_view kHeader =
    "// Written by the DEBUG Pose size panel. Edit scales there, then Save.\n"
    "#pragma once\n"
    "\n"
    "#include <string_view>\n"
    "\n"
    "namespace glimmets::GlimmetPoseScaleSavedTable {\n"
    "\n"
    "    inline constexpr std::string_view savedScales = R\"pose-scales(";
constexpr std::string_view kClosing = ")pose-scales\";\n}\n";

// Escapes only backslash and double quote, the two escapes readString accepts, so any stem reads
// back unchanged; e.g. a"b is written as "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string tableText(const GlimmetPoseScaleTable& records) {
    std::string blocks;
    for (const auto& [speciesID, stems] : records) {
        if (stems.empty()) continue;
        std::string lines;
        for (const auto& [stem, value] : stems) {
            char number[64];
            std::snprintf(number, sizeof number, "%.4f", GlimmetPoseScaleRules::clamp(value));
            if (!lines.empty()) lines += ",\n";
            lines += std::string(12, ' ') + quoted(stem) + ": " + number;
        }
        if (!blocks.empty()) blocks += ",\n";
        blocks += std::string(8, ' ') + quoted(speciesID) + ": [\n" + lines + "\n" + std::string(8, ' ') + "]";
    }
    if (blocks.empty()) return "[:]";
    return "[\n" + blocks + "\n" + std::string(4, ' ') + "]";
}

// Reader of the table text: `[:]`, or `[ "species": [ "stem": 1.0000, … ], … ]`.
class TableReader {
public:
    explicit TableReader(std::string_view text) : text_(text) {}

    // Reads the outer map, and for each species key a nested map of stem numbers; a repeated key
    // replaces the earlier one. Anything left after the closing bracket other than whitespace
    // fails the whole read.
    std::optional<GlimmetPoseScaleTable> read() {
        GlimmetPoseScaleTable table;
        if (!readEntries([&](std::string key) {
                std::map<std::string, double> stems;
                if (!readEntries([&](std::string stem) {
                        auto value = readNumber();
                        if (!value) return false;
                        stems[std::move(stem)] = *value;
                        return true;
                    })) {
                    return false;
                }
                table[std::move(key)] = std::move(stems);
                return true;
            })) {
            return std::nullopt;
        }
        skipSpace();
        if (pos_ != text_.size()) return std::nullopt;
        return table;
    }

private:
    // `[:]` or `[ "key": <value>, … ]`, calling readValue after each key's colon.
    template <class ReadValue>
    bool readEntries(ReadValue&& readValue) {
        if (!take('[')) return false;
        // After '[', a colon can only start the empty form, which must close at once.
        if (take(':')) return take(']');
        do {
            auto key = readString();
            if (!key || !take(':') || !readValue(std::move(*key))) return false;
        } while (take(','));
        return take(']');
    }

    std::optional<std::string> readString() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c == '\\') {
                // A backslash at the very end leaves the string unterminated, so the read fails.
                if (pos_ >= text_.size()) return std::nullopt;
                c = text_[pos_++];
                if (c != '\\' && c != '"') return std::nullopt;
            }
            out += c;
        }
        return std::nullopt;
    }

    std::optional<double> readNumber() {
        skipSpace();
        // strtod needs a terminated buffer, so up to 64 characters are copied; pos_ then advances
        // by exactly what strtod consumed.
        const std::string rest(text_.substr(pos_, 64));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) return std::nullopt;
        pos_ += static_cast<std::size_t>(end - rest.c_str());
        return value;
    }

    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<GlimmetPoseScaleTable> parseTableText(std::string_view text) { return TableReader(text).read(); }

const GlimmetPoseScaleTable& savedScaleBySpecies() {
    // Initialised once, on first call. An unreadable table logs and falls back to an empty map, so
    // every lookup yields the default scale.
    static const GlimmetPoseScaleTable saved = [] {
        auto table = parseTableText(GlimmetPoseScaleSavedTable::savedScales);
        if (!table) {
            logLine("GlimmetPoseScaleCatalog", "saved pose scales are unreadable; every pose keeps scale 1");
            return GlimmetPoseScaleTable{};
        }
        return *table;
    }();
    return saved;
}

double scale(const std::string& speciesID, const std::string& stem) {
    // The live table is empty, so only saved entries or the default decide.
    static const GlimmetPoseScaleTable noLiveScales;
    return GlimmetPoseScaleRules::scale(speciesID, stem, noLiveScales, savedScaleBySpecies());
}

std::string generatedSource(const GlimmetPoseScaleTable& records) {
    return std::string(kHeader) + tableText(records) + std::string(kClosing);
}

}  // namespace glimmets::GlimmetPoseScaleCatalog
