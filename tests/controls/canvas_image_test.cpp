/*
 * Draws four pixels on a small canvas and checks that the QImage made from it has the same size
 * and colours and reads the canvas's own memory.
 */
#include "controls/canvas_image.h"

#include <gtest/gtest.h>

namespace rlc {
namespace {

TEST(CanvasImage, ShowsEveryPixelOfTheCanvasWithoutACopy) {
  Canvas canvas(3, 2, MakeColor(10, 20, 30));
  canvas.SetPixel(0, 0, MakeColor(255, 0, 0));
  canvas.SetPixel(2, 0, MakeColor(0, 255, 0));
  canvas.SetPixel(1, 1, MakeColor(0, 0, 255));
  canvas.SetPixel(2, 1, MakeColor(1, 2, 3));
  const QImage image = CanvasImage(canvas);
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  // Equal addresses mean that the image borrows the pixels, so the canvas has to outlive it.
  EXPECT_EQ(static_cast<const void*>(image.constBits()),
            static_cast<const void*>(canvas.Pixels().data()));
  // Indexed by row, then column; the two pixels not set keep the background colour.
  const QRgb expected[2][3] = {{qRgb(255, 0, 0), qRgb(10, 20, 30), qRgb(0, 255, 0)},
                               {qRgb(10, 20, 30), qRgb(0, 0, 255), qRgb(1, 2, 3)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), expected[y][x]) << x << ' ' << y;
}

}  // namespace
}  // namespace rlc
