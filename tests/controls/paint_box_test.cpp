/*
 * Places a paint box inside a shown panel and reads single pixels back from a rendering of the
 * whole panel, so the tests judge what is visible and not only which canvas the box reports.
 */
#include "controls/paint_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace rlc {
namespace {

class PaintBoxTest : public testing::Test {
 protected:
  PaintBoxTest() : box_(&panel_) {
    panel_.resize(700, 600);
    box_.setGeometry(50, 40, 600, 500);
    panel_.show();
  }

  // Pending events are handled before the grab. The image is the panel's, so the box's position is
  // added: (10, 10) in the box is read at (60, 50).
  QColor Shown(QPoint inBox) {
    QApplication::processEvents();
    return panel_.grab().toImage().pixelColor(box_.pos() + inBox);
  }

  // Declared before box_, which takes its address: built first and destroyed last.
  QWidget panel_;
  PaintBox box_;
};

TEST_F(PaintBoxTest, ShowsItsParentsFaceUntilACanvasIsShown) {
  EXPECT_EQ(box_.ShownCanvas(), nullptr);
  EXPECT_EQ(Shown({10, 10}), panel_.palette().color(QPalette::Window));
}

// Repaints after the drawing, such as uncovering the window, keep the plot instead of blanking it.
TEST_F(PaintBoxTest, KeepsShowingTheLastDrawingOnEveryRepaint) {
  Canvas canvas(600, 500, kWhite);
  box_.ShowCanvas(canvas);
  EXPECT_EQ(box_.ShownCanvas(), &canvas);
  canvas.SetPixel(10, 10, MakeColor(255, 0, 0));
  EXPECT_EQ(Shown({10, 10}), QColor(255, 0, 0));
  EXPECT_EQ(Shown({11, 10}), Qt::white);
  panel_.hide();
  panel_.show();
  box_.repaint();
  EXPECT_EQ(Shown({10, 10}), QColor(255, 0, 0));
}

}  // namespace
}  // namespace rlc
