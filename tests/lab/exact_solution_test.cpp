#include "lab/exact_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "numbers/field_conversion.h"

namespace rlc {
namespace {

using X = Extended;

struct ExactCase {
  std::string_view Name;
  LabCircuit Circuit;
  std::array<double, 3> Times;
  // i at those times, integrated by mpmath's Taylor method (odefun) at 40 digits from the
  // equation itself, not from the closed form.
  std::array<std::string_view, 3> Expected;
};

// U0, R, L, C, omega, di/dt(0).
const ExactCase kCases[] = {
    {"Underdamped",
     {2, 10, 0.01, 1e-6, 10053.125, -200},
     {0.001, 0.0037, 0.01},
     {"0.05245497725749089444031918", "0.09222432526489003951052292",
      "0.02005860478638502113126509"}},
    {"Overdamped",
     {2, 1000, 0.01, 1e-6, 5000, -200},
     {1e-5, 1e-4, 1e-3},
     {"-0.001298920217942576359813197", "-0.002682076584047248291592881",
      "0.001193402503491474053001306"}},
    {"Critical",
     {2, 20, 0.01, 1e-4, 50, -200},
     {1e-4, 1e-3, 5e-3},
     {"-0.01814353666222150821900131", "-0.07621758742101652908494585",
      "-0.01619794264704603388503862"}},
    // zeta = 1 +- 1e-9, where the textbook forms lose half their digits.
    {"AboveCritical",
     {2, 20.00000002, 0.01, 1e-4, 50, -200},
     {1e-4, 1e-3, 5e-3},
     {"-0.0181435366604691396117601", "-0.07621758737073988541563508",
      "-0.01619794266677000059164828"}},
    {"BelowCritical",
     {2, 19.99999998, 0.01, 1e-4, 50, -200},
     {1e-4, 1e-3, 5e-3},
     {"-0.01814353666397387682647216", "-0.07621758747129317280919318",
      "-0.01619794262732206712220282"}},
    {"NoResistance",
     {2, 0, 1, 1, 0.5, -2},
     {1, 10, 60},
     {"-2.132648977645437011592131", "-0.4089360642741653288245088",
      "-0.8659313315325537132986727"}},
    {"NoGenerator",
     {0, 1, 1, 1, 0, -2},
     {0.5, 3, 20},
     {"-0.7546904069498136540884256", "-0.2664852880360823101653939",
      "0.0001047552894688174532630791"}},
    {"Resonance",
     {2, 1, 1, 1, 1, -2},
     {1, 10, 50},
     {"-1.682941969615793013305005", "1.088042221778739626809495", "0.5247497074078575718287873"}},
    // Undamped at resonance the amplitude grows without bound.
    {"LosslessResonance",
     {2, 0, 1, 1, 1, -2},
     {1, 10, 60},
     {"-2.524412954423689519957507", "6.528253330672437760856972", "18.89825850833743574879027"}},
};

class ExactSolutionOf : public testing::TestWithParam<ExactCase> {
 protected:
  // The largest |i| of the case's references: the scale its accuracy is measured against.
  static X Scale(const ExactCase& c) {
    X scale{};
    for (std::string_view e : c.Expected) scale = std::max(scale, Abs(StrToFloat(e, '.')));
    return scale;
  }
};

TEST_P(ExactSolutionOf, MatchesTheEquationIntegratedAtHighPrecision) {
  const ExactCase& c = GetParam();
  const ExactSolution solution(c.Circuit);
  EXPECT_EQ(solution.CurrentAt(X{}), X{});
  for (std::size_t k = 0; k < c.Times.size(); ++k) {
    const X expected = StrToFloat(c.Expected[k], '.');
    EXPECT_LE(Abs(solution.CurrentAt(X{c.Times[k]}) - expected), Scale(c) * X{1e-15})
        << "t = " << c.Times[k];
  }
}

// The quick rotations between fresh values, over a run's own times: 12000 running sums of h.
TEST_P(ExactSolutionOf, KeepsItsAccuracyAlongARun) {
  const ExactCase& c = GetParam();
  const ExactSolution solution(c.Circuit);
  const double h = c.Times.back() / 12000;
  std::vector<double> times(12000);
  double t = 0;
  for (double& each : times) {
    each = t;
    t = (X{t} + X{h}).ToDouble();
  }
  std::vector<double> currents(times.size());
  solution.Currents(times, currents);
  EXPECT_EQ(currents[0], 0);
  double worst = 0;
  for (std::size_t k = 0; k < times.size(); ++k)
    worst = std::max(worst, std::fabs(currents[k] - solution.CurrentAt(X{times[k]}).ToDouble()));
  EXPECT_LE(worst, (Scale(c) * X{1e-13}).ToDouble());
}

INSTANTIATE_TEST_SUITE_P(Modes, ExactSolutionOf, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExactCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace rlc
