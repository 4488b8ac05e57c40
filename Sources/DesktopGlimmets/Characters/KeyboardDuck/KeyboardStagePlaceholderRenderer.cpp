#include "KeyboardStagePlaceholderRenderer.h"

#include "Keyboard/Stage/CompanionStagePlacement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace glimmets::KeyboardStagePlaceholderRenderer {

namespace {

// Shares of one key unit.
constexpr double caseCornerUnits = 0.45;
// Each of these is multiplied by unitX or unitY, so margins and corners scale with the stage.
constexpr double wellMarginUnits = 0.2;
constexpr double wellCornerUnits = 0.18;
constexpr double frontBandGapUnits = 0.35;
constexpr double faceSideUnits = 0.07;
constexpr double faceTopUnits = 0.05;
constexpr double faceBottomUnits = 0.17;

const QColor& caseOutline() {
    static const QColor colour(0x1f, 0x23, 0x2b);
    return colour;
}
const QColor& caseHighlight() {
    static const QColor colour(0x5b, 0x66, 0x7c);
    return colour;
}
const QColor& keyLip() {
    static const QColor colour(0xae, 0xb7, 0xc5);
    return colour;
}
const QColor& modifierLip() {
    static const QColor colour(0x97, 0xa2, 0xb3);
    return colour;
}
const QColor& accentLip() {
    static const QColor colour(0xc0, 0x8a, 0x22);
    return colour;
}
const QColor& accentLegend() {
    static const QColor colour(0x5a, 0x3a, 0x08);
    return colour;
}

// These give pixels per key unit. A board size that is not positive gives 0, which collapses every
// derived margin and radius instead of dividing by zero. Example: a 600 px wide stage on a 15-unit
// board gives 40 px per unit, so the well margin of 0.2 units becomes 8 px.
double unitX(QSizeF size, const KeyboardLayout& layout) {
    return layout.boardWidth() > 0 ? size.width() / layout.boardWidth() : 0;
}
double unitY(QSizeF size, const KeyboardLayout& layout) {
    return layout.boardHeight() > 0 ? size.height() / layout.boardHeight() : 0;
}

// Escape is checked before this, so every other role that is neither a character nor space gets
// the modifier colours.
bool isPlainKey(KeyboardKeyRole role) { return role == KeyboardKeyRole::character || role == KeyboardKeyRole::space; }

// The recessed well the keys sit in: every key's rectangle, grown a little.
QRectF wellRect(QSizeF size, const KeyboardLayout& layout) {
    // A default QRectF is null, and uniting a null rectangle with another yields the other. A
    // layout with no keys therefore stays empty here and returns no well.
    QRectF keys;
    for (const auto& key : layout.keys()) keys |= keyRect(key, size, layout);
    if (keys.isEmpty()) return {};
    const double dx = wellMarginUnits * unitX(size, layout), dy = wellMarginUnits * unitY(size, layout);
    return keys.adjusted(-dx, -dy, dx, dy);
}

void drawCase(QPainter& painter, QSizeF size, const KeyboardLayout& layout) {
    const QPainterPath shape = caseShape(size, layout);
    painter.fillPath(shape, caseColour());
    painter.save();
    // The clip keeps the square front band inside the rounded corners. restore removes the clip
    // before the outline is stroked, so the whole stroke shows.
    painter.setClipPath(shape);
    // The front edge of the case, below the keys.
    const QRectF well = wellRect(size, layout);
    // The band starts below the well, with a gap of frontBandGapUnits. Example: a well bottom at
    // 200 and 40 px per unit give 200 + 0.35 × 40 = 214. With no well, the band starts at 80% of
    // the height.
    const double bandTop = well.isEmpty() ? size.height() * 0.8 : well.bottom() + frontBandGapUnits * unitY(size, layout);
    painter.fillRect(QRectF(0, bandTop, size.width(), size.height() - bandTop), caseFrontColour());
    painter.setPen(QPen(caseHighlight(), 1));
    painter.drawLine(QPointF(0, bandTop + 0.5), QPointF(size.width(), bandTop + 0.5));
    painter.restore();
    painter.setPen(QPen(caseOutline(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (!well.isEmpty()) {
        // The smaller unit is used so the corner never outgrows the narrower axis.
        const double radius = wellCornerUnits * std::min(unitX(size, layout), unitY(size, layout));
        painter.setPen(Qt::NoPen);
        painter.setBrush(wellColour());
        painter.drawRoundedRect(well, radius, radius);
    }
}

void drawKey(QPainter& painter, const KeyboardKeyGeometry& key, QSizeF size, const KeyboardLayout& layout) {
    const QRectF rect = keyRect(key, size, layout);
    // A key narrower or shorter than 2 px is skipped entirely, legend included.
    if (rect.width() < 2 || rect.height() < 2) return;
    const bool accent = key.role == KeyboardKeyRole::escape;
    const QColor& lip = accent ? accentLip() : isPlainKey(key.role) ? keyLip() : modifierLip();
    const QColor face = accent ? accentFaceColour() : isPlainKey(key.role) ? keyFaceColour() : modifierFaceColour();
    // The radius is 16% of the key's shorter side, and the face uses 80% of it.
    const double radius = std::min(rect.width(), rect.height()) * 0.16;
    painter.setPen(Qt::NoPen);
    painter.setBrush(lip);
    painter.drawRoundedRect(rect, radius, radius);
    const QRectF top = keyFace(rect, size, layout);
    painter.setBrush(face);
    painter.drawRoundedRect(top, radius * 0.8, radius * 0.8);

    const QString text = legend(key);
    if (text.isEmpty()) return;
    QFont font = painter.font();
    const bool single = text.size() == 1;
    // The size is 46% of the face height for a single character and 32% for a longer word, never
    // below 5 px. Example: a 30 px face gives 13.8, which is truncated to 13 px for a letter, or
    // 9.6 and so 9 px for a word.
    double pixels = std::max(5.0, top.height() * (single ? 0.46 : 0.32));
    font.setPixelSize(static_cast<int>(pixels));
    font.setWeight(single ? QFont::DemiBold : QFont::Medium);
    // Long words shrink to fit their cap.
    const double room = top.width() - 4;
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    // The size is scaled by room / advance with a floor of 4 px, so a very long word can still
    // overflow. Example: 9 px text that is 48 px wide in 36 px of room becomes 6.75, truncated to
    // 6 px.
    if (advance > room && room > 0) {
        pixels = std::max(4.0, pixels * room / advance);
        font.setPixelSize(static_cast<int>(pixels));
    }
    painter.setFont(font);
    painter.setPen(accent ? accentLegend() : legendColour());
    painter.drawText(top, Qt::AlignCenter, text);
}

}  // namespace

QColor caseColour() { return {0x43, 0x4c, 0x5e}; }
QColor caseFrontColour() { return {0x2e, 0x34, 0x40}; }
QColor wellColour() { return {0x2b, 0x31, 0x3c}; }
QColor keyFaceColour() { return {0xec, 0xef, 0xf4}; }
QColor modifierFaceColour() { return {0xd1, 0xd8, 0xe2}; }
QColor accentFaceColour() { return {0xf2, 0xc1, 0x4e}; }
QColor legendColour() { return {0x4a, 0x53, 0x66}; }

// The corner radius is the smallest of 0.45 units in x, 0.45 units in y, and a quarter of the
// height. Example: a 600×200 stage on a 15×5 board gives min(18, 18, 50) = 18. The half-pixel
// inset keeps a 1 px stroke inside the stage.
QPainterPath caseShape(QSizeF size, const KeyboardLayout& layout) {
    QPainterPath path;
    if (size.isEmpty()) return path;
    const double radius =
        std::min({caseCornerUnits * unitX(size, layout), caseCornerUnits * unitY(size, layout), size.height() / 4});
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    return path;
}

QRectF keyRect(const KeyboardKeyGeometry& key, QSizeF size, const KeyboardLayout& layout) {
    // normalized turns a rectangle with a negative width or height into a positive one. The y is
    // then flipped: on a 200 px tall stage, a key at y 20 and 40 px high has maxY 60, so its top
    // is at 140.
    const DesktopRect r = KeyboardDuckStageMetrics::stageLocalRect(key.boundsInKeyUnits,
                                                                   {size.width(), size.height()}, layout)
                              .normalized();
    return {r.x, size.height() - r.maxY(), r.width, r.height};
}

QRectF keyFace(const QRectF& keyRect, QSizeF size, const KeyboardLayout& layout) {
    const double ux = unitX(size, layout), uy = unitY(size, layout);
    // The bottom inset is larger than the sides and top, so the lip shows mainly below the face.
    // If the face would be under 1 px, the whole key rectangle is returned instead.
    QRectF face = keyRect.adjusted(faceSideUnits * ux, faceTopUnits * uy, -faceSideUnits * ux, -faceBottomUnits * uy);
    if (face.width() < 1 || face.height() < 1) return keyRect;
    return face;
}

QString legend(const KeyboardKeyGeometry& key) {
    // The table is built once, on first call, and is shared by every later call.
    static const std::unordered_map<std::string_view, const char*> named{
        {"minus", "-"},         {"equal", "="},          {"bracketLeft", "["},   {"bracketRight", "]"},
        {"backslash", "\\"},    {"semicolon", ";"},      {"quote", "'"},         {"comma", ","},
        {"period", "."},        {"slash", "/"},          {"grave", "`"},         {"escape", "esc"},
        {"delete", "delete"},   {"tab", "tab"},          {"capsLock", "caps"},   {"return", "return"},
        {"shiftLeft", "shift"}, {"shiftRight", "shift"}, {"controlLeft", "ctrl"}, {"controlRight", "ctrl"},
        {"optionLeft", "alt"},  {"optionRight", "alt"},  {"commandLeft", "super"}, {"commandRight", "super"},
        {"arrowLeft", "<"},     {"arrowRight", ">"},     {"arrowUp", "^"},       {"arrowDown", "v"},
    };
    const std::string& raw = key.id.rawValue;
    // A single lowercase letter becomes its capital, for example "q" becomes "Q". An id "digit"
    // plus one decimal digit becomes that digit, for example "digit7" becomes "7". Anything not in
    // the table gives an empty string, and drawKey then prints no legend.
    if (raw.size() == 1 && raw[0] >= 'a' && raw[0] <= 'z') return QString(QChar(raw[0] - 'a' + 'A'));
    if (raw.size() == 6 && raw.starts_with("digit") && raw[5] >= '0' && raw[5] <= '9') return QString(QChar(raw[5]));
    const auto found = named.find(raw);
    return found == named.end() ? QString() : QString::fromLatin1(found->second);
}

void draw(QPainter& painter, QSizeF size, const KeyboardLayout& layout) {
    // An inactive painter or an empty size draws nothing. The painter's state is saved and
    // restored around the drawing, so the caller's hints are left as they were.
    if (!painter.isActive() || size.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawCase(painter, size, layout);
    for (const auto& key : layout.keys()) drawKey(painter, key, size, layout);
    painter.restore();
}

}  // namespace glimmets::KeyboardStagePlaceholderRenderer
