/*
 * Checks the corner CentredTopLeft gives an 808 by 600 window on screens of various sizes and
 * positions.
 */
#include "ui/outer_size_fit.h"

#include <gtest/gtest.h>

namespace rlc {
namespace {

struct Placement {
  const char* name;
  QRect screen;
  QRect available;
  QPoint topLeft;
};

class WindowPlacement : public testing::TestWithParam<Placement> {};

// The window is centred on the whole screen, then kept from starting left of or above the usable
// area.
TEST_P(WindowPlacement, CentresButKeepsTheTopLeftCornerOnTheUsableArea) {
  const Placement& p = GetParam();
  EXPECT_EQ(CentredTopLeft(p.screen, p.available, QSize(808, 600)), p.topLeft);
}

// On second_screen x is 1280 + (1024 - 808) / 2 = 1388. A top panel does not shift the centre, so
// y stays 212; on the small screen y would be -60 and becomes 24.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    testing::Values(
        Placement{"large", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {236, 212}},
        Placement{"just_large_enough", {0, 0, 808, 600}, {0, 0, 808, 600}, {0, 0}},
        Placement{"one_pixel_larger", {0, 0, 810, 602}, {0, 0, 810, 602}, {1, 1}},
        Placement{"one_pixel_smaller", {0, 0, 807, 599}, {0, 0, 807, 599}, {0, 0}},
        Placement{"small", {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0}},
        Placement{"small_with_a_top_panel", {0, 0, 640, 480}, {0, 24, 640, 456}, {0, 24}},
        Placement{"large_with_a_top_panel", {0, 0, 1280, 1024}, {0, 24, 1280, 1000}, {236, 212}},
        Placement{"second_screen", {1280, 0, 1024, 768}, {1280, 0, 1024, 768}, {1388, 84}},
        Placement{"small_second_screen", {1280, 0, 640, 480}, {1280, 0, 640, 480}, {1280, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rlc
