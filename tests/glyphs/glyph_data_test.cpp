#include "glyphs/glyph_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rlc {
namespace {

// Facts of Liberation Sans that any rendering at the plot's sizes shows, checked apart from the
// tool that made the data.

const GlyphSet* SetAt(int points) {
  for (const GlyphSet& set : CarriedGlyphSets())
    if (set.points == points) return &set;
  return nullptr;
}

const Glyph& GlyphOf(const GlyphSet& set, char c) {
  return set.glyphs[static_cast<std::size_t>(c - kFirstGlyph)];
}

std::set<int> Rows(const Glyph& glyph) {
  std::set<int> rows;
  for (const InkPixel& ink : glyph.ink) rows.insert(ink.row);
  return rows;
}

std::set<int> Columns(const Glyph& glyph) {
  std::set<int> columns;
  for (const InkPixel& ink : glyph.ink) columns.insert(ink.column);
  return columns;
}

bool Inked(const Glyph& glyph, int column, int row) {
  return std::any_of(glyph.ink.begin(), glyph.ink.end(),
                     [&](const InkPixel& ink) { return ink.column == column && ink.row == row; });
}

// A column inked in every row of the glyph's ink, as a stem is.
bool HasStem(const Glyph& glyph) {
  const std::set<int> rows = Rows(glyph);
  for (const int column : Columns(glyph))
    if (std::all_of(rows.begin(), rows.end(), [&](int row) { return Inked(glyph, column, row); }))
      return true;
  return false;
}

TEST(CarriedGlyphs, AreTheTwoSizesThePlotWritesIn) {
  std::vector<int> points;
  for (const GlyphSet& set : CarriedGlyphSets()) points.push_back(set.points);
  EXPECT_EQ(points, (std::vector<int>{8, 12}));
}

TEST(CarriedGlyphs, TwelvePointCellsAreTallerThanEightPointCells) {
  ASSERT_NE(SetAt(8), nullptr);
  ASSERT_NE(SetAt(12), nullptr);
  EXPECT_GT(SetAt(12)->height, SetAt(8)->height);
}

struct SizeCase {
  int points;
  int pixels;  // at 96 dots per inch
};

class EachCarriedSize : public ::testing::TestWithParam<SizeCase> {
 protected:
  const GlyphSet& Set() const { return *SetAt(GetParam().points); }
  void SetUp() override { ASSERT_NE(SetAt(GetParam().points), nullptr); }
};

TEST_P(EachCarriedSize, TheSpaceAdvancesWithoutInk) {
  EXPECT_TRUE(GlyphOf(Set(), ' ').ink.empty());
  EXPECT_GT(GlyphOf(Set(), ' ').advance, 0);
}

// An empty glyph is what a machine without the face used to draw.
TEST_P(EachCarriedSize, EveryVisibleCharacterHasInk) {
  for (char c = '!'; c <= kLastGlyph; ++c) EXPECT_FALSE(GlyphOf(Set(), c).ink.empty()) << c;
}

TEST_P(EachCarriedSize, InkLiesInsideTheCellOncePerPixel) {
  for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
    std::set<std::pair<int, int>> seen;
    for (const InkPixel& ink : GlyphOf(Set(), c).ink) {
      EXPECT_LT(ink.row, Set().height) << c;
      EXPECT_TRUE(seen.insert({ink.column, ink.row}).second) << c;
    }
  }
}

// Liberation Sans has tabular figures, so numbers line up in columns.
TEST_P(EachCarriedSize, DigitsShareOneAdvance) {
  for (char c = '1'; c <= '9'; ++c)
    EXPECT_EQ(GlyphOf(Set(), c).advance, GlyphOf(Set(), '0').advance) << c;
  EXPECT_GT(GlyphOf(Set(), '0').advance, GlyphOf(Set(), ' ').advance);
}

// Figures stand about 0.72 em tall.
TEST_P(EachCarriedSize, DigitsStandAboutThreeQuartersOfThePixelSize) {
  for (char c = '0'; c <= '9'; ++c) {
    const std::set<int> rows = Rows(GlyphOf(Set(), c));
    ASSERT_FALSE(rows.empty()) << c;
    const int height = *rows.rbegin() - *rows.begin() + 1;
    EXPECT_GE(height, 0.6 * GetParam().pixels) << c;
    EXPECT_LE(height, 0.8 * GetParam().pixels) << c;
  }
}

TEST_P(EachCarriedSize, TheOneHasAStemAndTheZeroAHole) {
  EXPECT_TRUE(HasStem(GlyphOf(Set(), '1')));
  EXPECT_FALSE(HasStem(GlyphOf(Set(), '0')));
}

TEST_P(EachCarriedSize, TheBarIsOneColumnAndTheDashesOneRow) {
  EXPECT_EQ(Columns(GlyphOf(Set(), '|')).size(), 1u);
  EXPECT_EQ(Rows(GlyphOf(Set(), '-')).size(), 1u);
  EXPECT_EQ(Rows(GlyphOf(Set(), '_')).size(), 1u);
}

// The minus sign of a negative tick number sits between the top and the foot of the digits; the
// underscore hangs below them.
TEST_P(EachCarriedSize, TheMinusSitsAmidTheDigitsAndTheUnderscoreBelow) {
  const std::set<int> digit = Rows(GlyphOf(Set(), '8'));
  const std::set<int> minus = Rows(GlyphOf(Set(), '-'));
  const std::set<int> underscore = Rows(GlyphOf(Set(), '_'));
  ASSERT_FALSE(digit.empty() || minus.empty() || underscore.empty());
  EXPECT_GT(*minus.begin(), *digit.begin());
  EXPECT_LT(*minus.rbegin(), *digit.rbegin());
  EXPECT_GT(*underscore.begin(), *digit.rbegin());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EachCarriedSize,
                         ::testing::Values(SizeCase{8, 11}, SizeCase{12, 16}),
                         [](const auto& info) { return std::to_string(info.param.points) + "pt"; });

}  // namespace
}  // namespace rlc
