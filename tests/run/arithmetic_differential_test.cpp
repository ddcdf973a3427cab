// Whole runs and field texts, worked out with the x87's extended type and with the software one in
// the same program: every state, peak, fault, pixel and read value must be the same bits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/arithmetic_side.h"

namespace {

using arithmetic_side::Circuit;

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A run that faults before its first point has no states, and memcmp may not see their null data.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return SameBits(x, y); });
}

// A value of either sign spread over decades, now and then zero or a whole number.
double Spread(std::mt19937_64& random, double lowDecade, double highDecade) {
  std::uniform_real_distribution<double> decade(lowDecade, highDecade);
  switch (random() % 8) {
    case 0:
      return 0;
    case 1:
      return static_cast<double>(random() % 10);
    default:
      return (random() % 2 == 0 ? 1 : -1) * std::pow(10.0, decade(random));
  }
}

std::vector<Circuit> Circuits() {
  std::vector<Circuit> circuits{
      {2, 1, 1, 1, 5, 30, 10},          {2, 1, 1, 1, 5, 201, 10},
      {2, 1, 1, 1, -5, 30, 10},         {2, 1, 1e-4, 1e-4, 5, 10, 10},  // faults mid-run
      {1e300, 1, 1e-300, 1, 5, 10, 10},  // faults before the first point
      {2, 0, 1, 1, 0, 10, 10},           // no drive, no damping
  };
  std::mt19937_64 random(20261216);
  for (int k = 0; k < 40; ++k) {
    Circuit c;
    c.U0 = Spread(random, -3, 3);
    c.R = Spread(random, -3, 3);
    c.L = Spread(random, -4, 2);
    c.C = Spread(random, -4, 2);
    c.Period = Spread(random, -4, 2);
    c.TimeSpan = 1 + static_cast<int>(random() % 201);
    c.Imax = 1 + static_cast<int>(random() % 100);
    if (c.L == 0) c.L = 1;  // the window refuses a zero L or C before it runs
    if (c.C == 0) c.C = 1;
    circuits.push_back(c);
  }
  return circuits;
}

TEST(BothArithmetics, GiveTheSameWholeRuns) {
  const auto hardware = rlc::NewArithmeticRunner();
  const auto software = rlc_software::NewArithmeticRunner();
  int faulted = 0;
  for (const Circuit& c : Circuits()) {
    const arithmetic_side::Run expected = hardware->Record(c);
    const arithmetic_side::Run actual = software->Record(c);
    const std::string circuit = "U0 " + std::to_string(c.U0) + " R " + std::to_string(c.R) + " L " +
                                std::to_string(c.L) + " C " + std::to_string(c.C) + " T " +
                                std::to_string(c.Period) + " span " + std::to_string(c.TimeSpan);
    EXPECT_TRUE(SameBits(actual.States, expected.States)) << circuit;
    EXPECT_TRUE(SameBits(actual.Peak, expected.Peak)) << circuit;
    EXPECT_EQ(actual.Fault, expected.Fault) << circuit;
    EXPECT_TRUE(actual.Pixels == expected.Pixels) << circuit;
    faulted += !expected.Fault.empty();
  }
  EXPECT_GE(faulted, 2) << "the faults of both kinds of run must be among the circuits";
}

// Texts of up to 40 digits, with or without a point and an exponent, many near the ends of the
// range and near ties of the 64th bit.
std::string RandomText(std::mt19937_64& random) {
  std::string text = random() % 4 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % 40);
  const int point = static_cast<int>(random() % (digits + 1));
  for (int k = 0; k < digits; ++k) {
    if (k == point && k > 0) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  const int kind = static_cast<int>(random() % 4);
  if (kind == 0) return text;
  const int exponent = kind == 1   ? static_cast<int>(random() % 81) - 40
                       : kind == 2 ? 4900 + static_cast<int>(random() % 40)
                                   : -4900 - static_cast<int>(random() % 80);
  text += 'e';
  text += std::to_string(exponent);
  return text;
}

TEST(BothArithmetics, ReadTheSameFieldTexts) {
  const auto hardware = rlc::NewArithmeticRunner();
  const auto software = rlc_software::NewArithmeticRunner();
  std::mt19937_64 random(4932);
  std::vector<std::string> texts{"1.00000000000000011102230246251566",
                                 "-0",
                                 "0.2",
                                 "1e-4951",
                                 "1.18973149535723176502e4932",
                                 "1e4933",
                                 "3.6451995318824746e-4951"};
  for (int k = 0; k < 20000; ++k) texts.push_back(RandomText(random));
  for (const std::string& text : texts) {
    const arithmetic_side::Field expected = hardware->Read(text);
    const arithmetic_side::Field actual = software->Read(text);
    EXPECT_EQ(actual.Significand, expected.Significand) << text;
    EXPECT_EQ(actual.SignExponent, expected.SignExponent) << text;
    EXPECT_TRUE(SameBits(actual.Stored, expected.Stored)) << text;
    EXPECT_EQ(actual.Error, expected.Error) << text;
  }
}

}  // namespace
