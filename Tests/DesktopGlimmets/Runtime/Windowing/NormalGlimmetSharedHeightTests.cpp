/*
 * Tests how the shared height of normal creatures is found and used. visibleHeight renders a view
 * at a given size and counts the rows that hold opaque pixels. scale turns that height into a
 * factor that brings it to a target height, within bounds.
 */
#include "Runtime/Windowing/NormalGlimmetSharedHeight.h"

#include "WindowingTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Opaque only in rows 20 to 59.
class BandView : public QWidget {
protected:
    // Black rows 20 to 59 give 40 opaque rows; the band at alpha 100 is not counted.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 20, width(), 40), Qt::black);
        painter.fillRect(QRect(0, 70, width(), 5), QColor(0, 0, 0, 100));  // too faint to count
    }
};

}  // namespace

TEST(NormalGlimmetSharedHeight, MeasuresTheRowsOfOpaquePixels) {
    ensureWidgetApplication();
    BandView view;
    view.setGeometry(5, 6, 30, 30);
    // Measured at 104 × 80, the view still yields 40 rows, and its own 30 × 30 geometry is
    // restored afterwards.
    EXPECT_EQ(NormalGlimmetSharedHeight::visibleHeight(view, {104, 80}), 40);
    EXPECT_EQ(view.geometry(), QRect(5, 6, 30, 30)) << "the view's geometry is put back";
    // A size half a point high, or a widget that paints nothing, yields no height.
    EXPECT_FALSE(NormalGlimmetSharedHeight::visibleHeight(view, {10, 0.5}));
    QWidget empty;
    EXPECT_FALSE(NormalGlimmetSharedHeight::visibleHeight(empty, {50, 50}));
}

TEST(NormalGlimmetSharedHeight, ScaleBringsTheHeightToTheTargetWithinBounds) {
    using namespace NormalGlimmetSharedHeight;
    // With a target of 80: 80 / 40 = 2, 80 / 20 = 4 is capped at 2.5, 80 / 300 ≈ 0.27 is raised to
    // 0.35, and a 3 pt height or no height gives 1.
    EXPECT_EQ(scale(40.0, compactTargetHeight), 2.0);
    EXPECT_EQ(scale(20.0, compactTargetHeight), 2.5);
    EXPECT_EQ(scale(300.0, compactTargetHeight), 0.35);
    EXPECT_EQ(scale(3.0, compactTargetHeight), 1);
    EXPECT_EQ(scale(std::nullopt, compactTargetHeight), 1);
    // A display class from 1.5 up targets a taller height than the 80 used just below it.
    EXPECT_EQ(targetHeight(displayClass(1.5)), 121.23711340206185);
    EXPECT_EQ(targetHeight(displayClass(1.49)), 80);
}
