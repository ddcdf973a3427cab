/*
 * Pins down what the committed circuit and legend pictures show, in three ways that complete each
 * other. Single pixels fix edges, corners and gaps; bounding boxes show that a part fills its
 * stated place and has no stray pixels around it; and a scan of the whole image admits only the
 * listed colours. Each suite loads the picture anew for each case and stops on a null image before
 * reading pixels. Coordinates count from the top left, starting at 0.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <ostream>
#include <vector>

#include "picture_files.h"
#include "support/readable_name.h"

// Failure messages show the rectangle as its pixel ranges.
void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "columns " << rect.left() << ".." << rect.right() << ", rows " << rect.top() << ".."
       << rect.bottom();
}

namespace rlc {
namespace {

// qRgb gives an opaque colour, 0xffffffff for white, which is also the form QImage::pixel returns
// for these pictures, so the values can be compared directly.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 128);
constexpr QRgb kBlue = qRgb(0, 128, 255);

// Both corners are included, as in the pixel ranges the tests state: Pixels(21, 25, 89, 27) is 69
// columns wide and 3 rows high. QRect's constructor from four integers would take the last two as
// width and height.
QRect Pixels(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Smallest rectangle holding every pixel of `colour` inside `region`; empty when none.
QRect BoundsOf(const QImage& image, QRgb colour, const QRect& region) {
  // Starts as a null rectangle, which the union ignores, so the first match alone sets the bounds.
  // Without a match it stays equal to QRect(), the value expected for an empty gap.
  QRect bounds;
  // QRect's right and bottom are the last column and row inside it, hence <=. The region must lie
  // within the image, since pixel() has no defined result outside it.
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

struct PixelFact {
  const char* picture;
  int x;
  int y;
  QRgb colour;
  // Says what the pixel shows, and also gives the test its name, so it must be different for each
  // fact within one suite.
  const char* what;
};

// GoogleTest finds this by the argument's namespace, so it stands beside its type; the one for
// QRect is global because QRect is.
void PrintTo(const PixelFact& fact, std::ostream* out) {
  *out << fact.picture << " (" << fact.x << ", " << fact.y << ") " << fact.what;
}

class PixelFactTest : public testing::TestWithParam<PixelFact> {};

TEST_P(PixelFactTest, HasItsColour) {
  const PixelFact& fact = GetParam();
  const QImage image = LoadCommittedPicture(fact.picture);
  // Ends the test here when the picture did not load, as a null image has no pixels to read.
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(fact.x, fact.y), fact.colour);
}

// Most edges are held by a pair of neighbouring pixels, one drawn and one white, so a shift by a
// single pixel fails. The top wire at column 40 is white in row 24, black in 25 and 27 and white
// in 28, which makes it three rows thick. In the same way the resistor's left side is black in
// column 131 and white in 132, and the capacitor's gap runs from column 71 to 78 between the
// plates. The white pixels inside the resistor, the generator and the coil's turns show that the
// wire does not run through them.
INSTANTIATE_TEST_SUITE_P(
    Circuit, PixelFactTest,
    testing::Values(
        PixelFact{"circuit.bmp", 17, 25, kBlack, "top wire, left corner"},
        PixelFact{"circuit.bmp", 40, 24, kWhite, "above the top wire"},
        PixelFact{"circuit.bmp", 40, 25, kBlack, "top wire, first row"},
        PixelFact{"circuit.bmp", 40, 27, kBlack, "top wire, last row"},
        PixelFact{"circuit.bmp", 40, 28, kWhite, "below the top wire"},
        PixelFact{"circuit.bmp", 16, 26, kWhite, "left of the loop"},
        PixelFact{"circuit.bmp", 68, 26, kBlack, "top wire meets the left plate"},
        PixelFact{"circuit.bmp", 81, 26, kBlack, "top wire meets the right plate"},
        PixelFact{"circuit.bmp", 139, 25, kBlack, "top wire, right corner"},
        PixelFact{"circuit.bmp", 140, 26, kWhite, "right of the loop"},
        PixelFact{"circuit.bmp", 69, 13, kBlack, "left plate, top"},
        PixelFact{"circuit.bmp", 70, 40, kBlack, "left plate, bottom"},
        PixelFact{"circuit.bmp", 79, 13, kBlack, "right plate, top"},
        PixelFact{"circuit.bmp", 80, 40, kBlack, "right plate, bottom"},
        PixelFact{"circuit.bmp", 69, 12, kWhite, "above the left plate"},
        PixelFact{"circuit.bmp", 80, 41, kWhite, "below the right plate"},
        PixelFact{"circuit.bmp", 68, 20, kWhite, "left of the left plate"},
        PixelFact{"circuit.bmp", 81, 20, kWhite, "right of the right plate"},
        PixelFact{"circuit.bmp", 71, 26, kWhite, "capacitor gap, left end"},
        PixelFact{"circuit.bmp", 78, 26, kWhite, "capacitor gap, right end"},
        PixelFact{"circuit.bmp", 136, 30, kWhite, "left of the right wire"},
        PixelFact{"circuit.bmp", 137, 30, kBlack, "right wire, first column"},
        PixelFact{"circuit.bmp", 139, 30, kBlack, "right wire, last column"},
        PixelFact{"circuit.bmp", 138, 39, kBlack, "right wire reaches the resistor"},
        PixelFact{"circuit.bmp", 138, 79, kBlack, "right wire leaves the resistor"},
        PixelFact{"circuit.bmp", 130, 40, kBlack, "resistor, top left corner"},
        PixelFact{"circuit.bmp", 146, 40, kBlack, "resistor, top right corner"},
        PixelFact{"circuit.bmp", 130, 78, kBlack, "resistor, bottom left corner"},
        PixelFact{"circuit.bmp", 146, 78, kBlack, "resistor, bottom right corner"},
        PixelFact{"circuit.bmp", 129, 60, kWhite, "left of the resistor"},
        PixelFact{"circuit.bmp", 131, 60, kBlack, "resistor left side, inner column"},
        PixelFact{"circuit.bmp", 132, 60, kWhite, "resistor inside, left"},
        PixelFact{"circuit.bmp", 144, 60, kWhite, "resistor inside, right"},
        PixelFact{"circuit.bmp", 145, 60, kBlack, "resistor right side, inner column"},
        PixelFact{"circuit.bmp", 147, 60, kWhite, "right of the resistor"},
        PixelFact{"circuit.bmp", 138, 41, kBlack, "resistor top side, inner row"},
        PixelFact{"circuit.bmp", 138, 42, kWhite, "no wire inside the resistor, top"},
        PixelFact{"circuit.bmp", 138, 60, kWhite, "no wire inside the resistor, middle"},
        PixelFact{"circuit.bmp", 138, 76, kWhite, "no wire inside the resistor, bottom"},
        PixelFact{"circuit.bmp", 138, 77, kBlack, "resistor bottom side, inner row"},
        PixelFact{"circuit.bmp", 17, 98, kBlack, "bottom wire, left corner"},
        PixelFact{"circuit.bmp", 30, 95, kWhite, "above the bottom wire"},
        PixelFact{"circuit.bmp", 30, 96, kBlack, "bottom wire, first row"},
        PixelFact{"circuit.bmp", 30, 98, kBlack, "bottom wire, last row"},
        PixelFact{"circuit.bmp", 30, 99, kWhite, "below the bottom wire"},
        PixelFact{"circuit.bmp", 139, 98, kBlack, "bottom wire, right corner"},
        PixelFact{"circuit.bmp", 17, 35, kBlack, "left wire, first column"},
        PixelFact{"circuit.bmp", 19, 35, kBlack, "left wire, last column"},
        PixelFact{"circuit.bmp", 20, 35, kWhite, "right of the left wire"},
        PixelFact{"circuit.bmp", 6, 60, kBlack, "generator, leftmost column"},
        PixelFact{"circuit.bmp", 30, 60, kBlack, "generator, rightmost column"},
        PixelFact{"circuit.bmp", 5, 60, kWhite, "left of the generator"},
        PixelFact{"circuit.bmp", 31, 60, kWhite, "right of the generator"},
        PixelFact{"circuit.bmp", 18, 49, kBlack, "generator, top row"},
        PixelFact{"circuit.bmp", 18, 71, kBlack, "generator, bottom row"},
        PixelFact{"circuit.bmp", 18, 53, kWhite, "no wire inside the generator, top"},
        PixelFact{"circuit.bmp", 18, 67, kWhite, "no wire inside the generator, bottom"},
        PixelFact{"circuit.bmp", 54, 95, kWhite, "above the wire before the coil"},
        PixelFact{"circuit.bmp", 55, 95, kBlack, "first turn, leftmost column"},
        PixelFact{"circuit.bmp", 103, 95, kBlack, "last turn, rightmost column"},
        PixelFact{"circuit.bmp", 104, 95, kWhite, "above the wire after the coil"},
        PixelFact{"circuit.bmp", 61, 96, kWhite, "no wire inside the first turn"},
        PixelFact{"circuit.bmp", 73, 96, kWhite, "no wire inside the second turn"},
        PixelFact{"circuit.bmp", 85, 96, kWhite, "no wire inside the third turn"},
        PixelFact{"circuit.bmp", 97, 96, kWhite, "no wire inside the fourth turn"}),
    [](const auto& info) { return names::ReadableName(info.param.what); });

// The first and last pixels of a line are opposite corners of its box: (21, 25) and (89, 27) for
// red, so 69 by 3 pixels. The blue line starts one column later than the other two, at 22, and its
// white neighbour is therefore at 21.
INSTANTIATE_TEST_SUITE_P(
    Legend, PixelFactTest,
    testing::Values(PixelFact{"legend.bmp", 21, 25, kRed, "red line, first pixel"},
                    PixelFact{"legend.bmp", 89, 27, kRed, "red line, last pixel"},
                    PixelFact{"legend.bmp", 20, 26, kWhite, "left of the red line"},
                    PixelFact{"legend.bmp", 90, 26, kWhite, "right of the red line"},
                    PixelFact{"legend.bmp", 50, 24, kWhite, "above the red line"},
                    PixelFact{"legend.bmp", 50, 28, kWhite, "below the red line"},
                    PixelFact{"legend.bmp", 21, 58, kGreen, "green line, first pixel"},
                    PixelFact{"legend.bmp", 89, 60, kGreen, "green line, last pixel"},
                    PixelFact{"legend.bmp", 20, 59, kWhite, "left of the green line"},
                    PixelFact{"legend.bmp", 50, 57, kWhite, "above the green line"},
                    PixelFact{"legend.bmp", 50, 61, kWhite, "below the green line"},
                    PixelFact{"legend.bmp", 22, 92, kBlue, "blue line, first pixel"},
                    PixelFact{"legend.bmp", 89, 94, kBlue, "blue line, last pixel"},
                    PixelFact{"legend.bmp", 21, 93, kWhite, "left of the blue line"},
                    PixelFact{"legend.bmp", 50, 91, kWhite, "above the blue line"},
                    PixelFact{"legend.bmp", 50, 95, kWhite, "below the blue line"}),
    [](const auto& info) { return names::ReadableName(info.param.what); });

// Where a drawn part lies alone, the pixels of its colour within the search region must
// cover exactly its stated box: nothing outside, and touching every edge.
struct PartBounds {
  const char* picture;
  const char* part;
  QRgb colour;
  // Must hold the whole part with room around it, but no other part of the same colour, or the
  // bounds would grow to take that in.
  QRect searched;
  // The exact box, both corners included; QRect() when no pixel of the colour may be found.
  QRect expected;
};

void PrintTo(const PartBounds& bounds, std::ostream* out) {
  *out << bounds.picture << ' ' << bounds.part;
}

class PartBoundsTest : public testing::TestWithParam<PartBounds> {};

// A stray pixel within the searched region widens the bounds and a missing edge narrows them, so
// either one fails the comparison.
TEST_P(PartBoundsTest, FillsExactlyItsBox) {
  const PartBounds& part = GetParam();
  const QImage image = LoadCommittedPicture(part.picture);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(BoundsOf(image, part.colour, part.searched), part.expected);
}

// The regions are cut so that neighbours of the same black stay out. The generator is searched up
// to column 16, since the left wire starts at 17, and the letter R up to 128, since the resistor
// starts at 130. The coil's region begins and ends on the bottom wire, between the side wires, so
// its box reaches both sides of the region, while rows 90 to 101 come from the turns, as the wire
// fills only 96 to 98. The gap's region lies between the plates and must hold no black at all.
INSTANTIATE_TEST_SUITE_P(
    Circuit, PartBoundsTest,
    testing::Values(PartBounds{"circuit.bmp", "letter C", kBlack, Pixels(60, 42, 92, 70),
                               Pixels(72, 44, 84, 58)},
                    PartBounds{"circuit.bmp", "letter R", kBlack, Pixels(100, 45, 128, 75),
                               Pixels(115, 50, 125, 66)},
                    PartBounds{"circuit.bmp", "letter L", kBlack, Pixels(60, 65, 110, 88),
                               Pixels(76, 76, 82, 87)},
                    PartBounds{"circuit.bmp", "sine inside the generator", kBlack,
                               Pixels(10, 56, 27, 64), Pixels(11, 57, 25, 62)},
                    PartBounds{"circuit.bmp", "generator left of the wire", kBlack,
                               Pixels(0, 30, 16, 90), Pixels(6, 49, 16, 71)},
                    PartBounds{"circuit.bmp", "coil turns and bottom wire", kBlack,
                               Pixels(21, 88, 135, 110), Pixels(21, 90, 135, 101)},
                    PartBounds{"circuit.bmp", "capacitor gap", kBlack, Pixels(71, 5, 78, 42),
                               QRect()}),
    [](const auto& info) { return names::ReadableName(info.param.part); });

// A line and its label share a colour, so the picture is split between columns 89 and 90. The two
// halves also guard each other: a red line running on into column 90 would move the left edge of
// the label's box from 95 to 90 and fail there.
INSTANTIATE_TEST_SUITE_P(
    Legend, PartBoundsTest,
    testing::Values(
        PartBounds{"legend.bmp", "red line", kRed, Pixels(0, 0, 89, 121), Pixels(21, 25, 89, 27)},
        PartBounds{"legend.bmp", "red label", kRed, Pixels(90, 0, 160, 121),
                   Pixels(95, 11, 128, 34)},
        PartBounds{"legend.bmp", "green line", kGreen, Pixels(0, 0, 89, 121),
                   Pixels(21, 58, 89, 60)},
        PartBounds{"legend.bmp", "green label", kGreen, Pixels(90, 0, 160, 121),
                   Pixels(96, 44, 147, 68)},
        PartBounds{"legend.bmp", "blue line", kBlue, Pixels(0, 0, 89, 121), Pixels(22, 92, 89, 94)},
        PartBounds{"legend.bmp", "blue label", kBlue, Pixels(90, 0, 160, 121),
                   Pixels(97, 80, 134, 101)}),
    [](const auto& info) { return names::ReadableName(info.param.part); });

// Aliased drawing only: any other colour would be an antialiasing blend.
struct Palette {
  const char* picture;
  // The complete list for the picture. The check goes one way only: each pixel must be in the
  // list, but a listed colour need not occur.
  std::vector<QRgb> colours;
};

void PrintTo(const Palette& palette, std::ostream* out) {
  *out << palette.picture;
}

class PaletteTest : public testing::TestWithParam<Palette> {};

TEST_P(PaletteTest, UsesOnlyItsOwnColours) {
  const Palette& palette = GetParam();
  const QImage image = LoadCommittedPicture(palette.picture);
  ASSERT_FALSE(image.isNull());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // EXPECT lets the scan go on after a failure, so every pixel of a wrong colour is reported
      // with its position and its value in hexadecimal, alpha first.
      EXPECT_NE(std::find(palette.colours.begin(), palette.colours.end(), pixel),
                palette.colours.end())
          << "(" << x << ", " << y << ") is " << std::hex << pixel;
    }
  }
}

// White is listed for both pictures because the background is scanned as well.
INSTANTIATE_TEST_SUITE_P(Pictures, PaletteTest,
                         testing::Values(Palette{"circuit.bmp", {kWhite, kBlack}},
                                         Palette{"legend.bmp", {kWhite, kRed, kGreen, kBlue}}),
                         [](const auto& info) { return names::ReadableName(info.param.picture); });

}  // namespace
}  // namespace rlc
