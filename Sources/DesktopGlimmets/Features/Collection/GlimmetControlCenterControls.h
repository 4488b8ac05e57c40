#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace glimmets {

// The text styles and small controls the control-centre panes share, so that every pane's buttons,
// fields and captions look alike. Colours come from the widget's palette. Main thread only.
namespace GlimmetControlCenterControls {

// Text sizes of the panes, in pixels.
inline constexpr double captionSize = 11;
inline constexpr double caption2Size = 10.5;
inline constexpr double subheadlineSize = 12;
inline constexpr double bodySize = 13;
inline constexpr double headlineSize = 15;
inline constexpr double title2Size = 22;

QFont textFont(const QWidget& widget, double pixels, QFont::Weight weight = QFont::Normal);
// The widget's text in the secondary label colour.
void setSecondary(QWidget* widget);
// A caption: small text in the secondary colour.
QLabel* captionLabel(const QString& text, QWidget* parent = nullptr);
// A caption that wraps to the width it is given.
QLabel* wrappingCaptionLabel(const QString& text, QWidget* parent = nullptr);

// The main action: accent fill, white title.
QPushButton* prominentButton(const QString& title, QWidget* parent = nullptr);
// A quieter action: the button colour with a hairline border.
QPushButton* borderedButton(const QString& title, QWidget* parent = nullptr);
// A title in the accent colour without a frame, for a row of small actions.
QPushButton* borderlessButton(const QString& title, QWidget* parent = nullptr);
// A frameless button showing one of the control centre's symbols.
QToolButton* symbolButton(const QString& symbol, const QColor& color, int side, const QString& accessibleName,
                          QWidget* parent = nullptr);
// A text field with a rounded border.
QLineEdit* roundedField(const QString& placeholder, QWidget* parent = nullptr);
// A hairline across the width.
QWidget* divider(QWidget* parent = nullptr);
// One of the control centre's symbols as a picture in the secondary colour, `side` square, not read out.
QLabel* symbolLabel(const QString& symbol, const QWidget& colours, int side, QWidget* parent = nullptr);
// A pane's vertical scroll view, frameless and see-through, filling the pane edge to edge.
QScrollArea* paneScrollArea(QWidget* pane);

}  // namespace GlimmetControlCenterControls

// A word-wrapped label that remembers its height for the last few widths until its text or font
// changes. Qt lays the text out afresh for every height query, and a pane of wrapped captions is
// queried many times per layout pass.
class GlimmetControlCenterWrappingLabel : public QLabel {
public:
    explicit GlimmetControlCenterWrappingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr std::size_t cachedWidths = 8;
    mutable QString cachedText_;
    // (width, height), most recently asked first.
    mutable std::vector<std::pair<int, int>> heights_;
};

}  // namespace glimmets
