/*
 * Implements the preload-list builders. A Row collects stems in call order through chained calls;
 * withKit passes that list to withThrowKit, which puts the five throw-kit poses first and then
 * drops repeats through uniqued. The shared helpers each start a new Row from a key and return its
 * finished list.
 */
#include "GlimmetInteractionSpritePreload.h"

#include "Rendering/SpriteStemNaming.h"

#include <set>

namespace glimmets::GlimmetInteractionSpritePreload {

Row& Row::own(std::initializer_list<std::string_view> suffixes) {
    for (auto suffix : suffixes) gathered_.push_back(stemWithSuffix(key_, suffix));
    return *this;
}

Row& Row::run(std::string_view suffix, int first, int last) {
    return stems(numberedStems(stemWithSuffix(key_, suffix), first, last));
}

Row& Row::stems(std::initializer_list<std::string_view> stems) {
    for (auto stem : stems) gathered_.emplace_back(stem);
    return *this;
}

Row& Row::stems(const std::vector<std::string>& stems) {
    gathered_.insert(gathered_.end(), stems.begin(), stems.end());
    return *this;
}

std::vector<std::string> uniqued(const std::vector<std::string>& stems) {
    std::vector<std::string> kept;
    // The set holds views into `stems`, which lives through the whole loop, so the check copies no
    // strings. insert's second member is false for a repeat, so only the first occurrence is kept.
    std::set<std::string_view> seen;
    for (const auto& stem : stems) {
        if (seen.insert(stem).second) kept.push_back(stem);
    }
    return kept;
}

std::vector<std::string> withThrowKit(std::string_view prefix, const std::vector<std::string>& extras) {
    std::vector<std::string> stems;
    for (std::string_view pose : {"-idle", "-grabbed", "-flying", "-landing", "-airborne"}) {
        stems.push_back(stemWithSuffix(prefix, pose));
    }
    stems.insert(stems.end(), extras.begin(), extras.end());
    // Repeats are removed after the kit is placed, so an extra that repeats a pose, such as
    // "<prefix>-idle", stays only in its kit slot.
    return uniqued(stems);
}

std::vector<std::string> kitOnly(std::string_view key) { return Row(key).withKit(); }

std::vector<std::string> blinkAndIcon(std::string_view key) {
    return Row(key).own({"-idle-blink", "-collection-icon"}).withKit();
}

std::vector<std::string> blinkIconAnd(std::string_view key, std::string_view extraSuffix) {
    return Row(key).own({"-idle-blink", "-collection-icon", extraSuffix}).withKit();
}

std::vector<std::string> plainWalker(std::string_view key, int lastWalkFrame) {
    return Row(key).own({"-idle-blink", "-collection-icon"}).run("-walk", 0, lastWalkFrame).withKit();
}

}  // namespace glimmets::GlimmetInteractionSpritePreload
