// The expected quotients, remainders and fractions were worked out with Python's integers and
// fractions.

#include "numbers/big_unsigned.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace rlc {

// Found by GoogleTest through the enumeration's namespace.
void PrintTo(DroppedPart fraction, std::ostream* out) {
  // Indexed by the enumerator's numeric value, so the names must stand in the order of the
  // enumerators' values, 0 to 3. An enumerator added or moved in the header needs the same change
  // here, or failures would be reported under the wrong name.
  constexpr const char* kNames[] = {"zero", "below half", "half", "above half"};
  *out << kNames[static_cast<int>(fraction)];
}

namespace {

// Builds the number digit by digit from the left, multiplying by ten and adding: "120" goes 0, 1,
// 12, 120. Leading zeros leave the value at zero and so have no effect. The characters are not
// checked, so the text must hold decimal digits only, with no sign, blank or separator. Nearly
// every test here makes its input this way and therefore leans on MultiplyAdd as well.
BigUnsigned FromDecimal(const std::string& digits) {
  BigUnsigned value;
  for (const char digit : digits) value.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
  return value;
}

// One row of the division table, where Dividend = Divisor * Quotient + Remainder and Remainder <
// Divisor. The numbers are decimal texts because they outgrow the built-in integers. The two
// results are compared with DecimalDigits as text, so they must be written without leading zeros,
// and zero as "0".
struct Division {
  const char* Dividend;
  const char* Divisor;
  const char* Quotient;
  const char* Remainder;
};

// Shows a failing row by its operands; without it GoogleTest would fall back to dumping the bytes
// of the struct, which here are only pointers.
void PrintTo(const Division& d, std::ostream* out) {
  *out << d.Dividend << " / " << d.Divisor;
}

// Holds no state of its own: it ties the rows to the test body, which GoogleTest runs once per
// row.
class DivisionTest : public testing::TestWithParam<Division> {};

TEST_P(DivisionTest, GivesQuotientAndRemainder) {
  const Division& d = GetParam();
  BigUnsigned value = FromDecimal(d.Dividend);
  // The call returns the quotient and leaves the remainder in value, so value no longer holds the
  // dividend afterwards. For 12345 over 10^20 the quotient is 0 and value still reads 12345.
  const BigUnsigned quotient = value.DivideWithRemainder(FromDecimal(d.Divisor));
  EXPECT_EQ(quotient.DecimalDigits(), d.Quotient);
  EXPECT_EQ(value.DecimalDigits(), d.Remainder);
}

// Among the short rows, 2^128 - 1 over 2^64 + 1 gives 2^64 - 1 with nothing left, because (2^64 -
// 1)(2^64 + 1) = 2^128 - 1: the quotient is a single limb with all its bits set. The rows of 10^20
// have a dividend smaller than the divisor, which comes back whole as the remainder, and one equal
// to it.
INSTANTIATE_TEST_SUITE_P(
    Knuth, DivisionTest,
    testing::Values(
        // Each of the first four overestimates one quotient limb by one even after the test on
        // the divisor's two top limbs, so the product is added back.
        Division{
            "394020061963944792133470336181040688464509382574061970183944177955401600393962199352"
            "75187994226840795104454028809607",
            "115792089237316195423570985008687907853099843482180094807762790192344664637438",
            "340282366920938463472597979468622987265",
            "115792089237316195422001709574841237662651319676759585898873580421650312582537"},
        Division{
            "394020061963944792080070660283017936404054879473636586341790095480118775009835585357"
            "31501292500138667234544781885438",
            "6277101735386680763155224689365789489203276345711062417408",
            "6277101735386680763835789423207666416093132072427179737089",
            "425352958651173079338441631326565040126"},
        Division{
            "197010030981972396072075135680322619436215883990801831958550665291601927032509441608"
            "47666728733131046548940374671360",
            "115792089237316195417293883273301227089774477609353836086818603170880863338495",
            "170141183460469231750134047789593657343",
            "57896044618658097702369839901263932781561872931850659322548124912308323352575"},
        Division{
            "363419362147803445314063910140396746391235707479723554028219860566954642839253098140"
            "565593238707782753145890147774996202873058436417103",
            "6277101735386680764176071790128604879547283307822093172736",
            "57896044618658097714924043372037294308893169411345053691234120961583495512065",
            "6277101735386680763155224689365789489225607831325619357263"},
        // One limb of divisor, 2^64 - 1 the largest, and the least of two limbs.
        Division{"1000000000000000000000000000007", "97", "10309278350515463917525773195", "92"},
        Division{"10000000000000000000000000000000000000007", "18446744073709551615",
                 "542101086242752217033", "2098486950404341712"},
        Division{"10000000000000000000000000000000000000000", "18446744073709551616",
                 "542101086242752217003", "13399722918938673152"},
        Division{"340282366920938463463374607431768211455", "18446744073709551617",
                 "18446744073709551615", "0"},
        Division{"12345", "100000000000000000000", "0", "12345"},
        Division{"100000000000000000000", "100000000000000000000", "1", "0"},
        // A divisor whose top bit is set needs no normalising shift.
        Division{"3138550867693340381917894711603833208051177722232017256448",
                 "170141183460469231731687303715884105728", "18446744073709551616", "0"},
        Division{"1606938044258990275541962092341162602522202993782792835313721",
                 "1267650600228229401496703205375", "1267650600228229401496703205377", "12346"},
        // 3 * 5^700 + 1 over 5^300: a quotient of many limbs.
        Division{
            "57032746988854794705452172175053093277946136191205570973252381726975627478324166106716"
            "04491157865589607831888509894566024334787331365870510633873751557583934563541243095203"
            "77873707308615438584102652835476512062332314648059689156845457654627147997395280700126"
            "76090758642021072624211560550600529468781492584549476053304267478911707747194656662116"
            "76420188375779985755591839787969478915003971555510199279729605484407689090176028609528"
            "273521124228331749365927816342036749119870364665985107421876",
            "49090934652977265530957719549862756429752155124994495651115491171871052547217158564600"
            "97884037331952277183571565131878513167918610424718902807514824108963452253105464459861"
            "92853894181098439730703830718994140625",
            "11617775744547954818454091899859055542710657576146372596463288824033249044293057894588"
            "04670283104379072417262752266340261811250919697705094656695415196005147600730819581159"
            "24082152961151195242622724281029393648272005438104877369065404487833911839622658135340"
            "31622111797332763671875",
            "1"}));

// One row of the scaling table: Value * 5^Fives * 2^Twos, split into its whole part, Quotient, and
// the class of the fraction left over, Dropped. A negative exponent divides, so equal exponents
// scale by a power of ten: 25 with -1 and -1 is 2.5, giving "2" and kHalf.
struct Scaling {
  const char* Value;
  int Fives;
  int Twos;
  const char* Quotient;
  DroppedPart Dropped;
  bool Quick;  // within 128 bits, so the quick form must take it
};

void PrintTo(const Scaling& s, std::ostream* out) {
  *out << s.Value << " * 5^" << s.Fives << " * 2^" << s.Twos;
}

class ScalingTest : public testing::TestWithParam<Scaling> {};

TEST_P(ScalingTest, FloorsAndTellsTheFraction) {
  const Scaling& s = GetParam();
  BigUnsigned value = FromDecimal(s.Value);
  // Scales value in place and returns only the class of the fraction, so the quotient is read from
  // value after this call.
  EXPECT_EQ(ScaleExactly(value, s.Fives, s.Twos), s.Dropped);
  EXPECT_EQ(value.DecimalDigits(), s.Quotient);
}

// Runs the same rows through the overload on Uint128, which may decline. Quick set to true demands
// an answer; false merely permits a refusal, and an answer given anyway must still be right.
TEST_P(ScalingTest, QuickFormAgreesWhereItFits) {
  const Scaling& s = GetParam();
  const std::optional<Uint128> start = FromDecimal(s.Value).ToUint128();
  // The value alone needs more than 128 bits, as 3 * 5^300 does, so there is nothing to hand to
  // the quick form and the row must not claim that it is taken.
  if (!start) {
    EXPECT_FALSE(s.Quick);
    return;
  }
  Uint128 value = *start;
  const std::optional<DroppedPart> dropped = ScaleExactly(value, s.Fives, s.Twos);
  if (!dropped) {
    EXPECT_FALSE(s.Quick);
    // A refusal must leave the number as it was, so that a caller can still go on to the exact
    // form with the same value.
    EXPECT_EQ(value, *start);
    return;
  }
  EXPECT_EQ(*dropped, s.Dropped);
  EXPECT_EQ(BigUnsigned(value).DecimalDigits(), s.Quotient);
}

// A half can occur only when Twos is negative: otherwise the denominator is a power of five, which
// is odd, and no such fraction equals 1/2. Thus 1/5 and 3/5 fall on either side of it, while 5/10
// hits it. A refusal is allowed even where the result would fit: 5^28 takes just 66 bits, yet its
// row is marked false.
INSTANTIATE_TEST_SUITE_P(
    Fractions, ScalingTest,
    testing::Values(
        Scaling{"3", 0, -1, "1", DroppedPart::kHalf, true},
        Scaling{"5", 0, -2, "1", DroppedPart::kBelowHalf, true},
        Scaling{"7", 0, -2, "1", DroppedPart::kAboveHalf, true},
        Scaling{"12", 0, -2, "3", DroppedPart::kZero, true},
        Scaling{"1", 3, 2, "500", DroppedPart::kZero, true},
        Scaling{"1", -1, 0, "0", DroppedPart::kBelowHalf, true},
        Scaling{"3", -1, 0, "0", DroppedPart::kAboveHalf, true},
        Scaling{"5", -1, -1, "0", DroppedPart::kHalf, true},
        Scaling{"25", -1, -1, "2", DroppedPart::kHalf, true},
        Scaling{"0", 5, -3, "0", DroppedPart::kZero, true},
        // Every bit shifted out, on the 128th bit and beside it.
        Scaling{"340282366920938463463374607431768211455", 0, -128, "0", DroppedPart::kAboveHalf,
                true},
        Scaling{"170141183460469231731687303715884105728", 0, -128, "0", DroppedPart::kHalf, true},
        Scaling{"170141183460469231731687303715884105729", 0, -128, "0", DroppedPart::kAboveHalf,
                true},
        Scaling{"170141183460469231731687303715884105727", 0, -128, "0", DroppedPart::kBelowHalf,
                true},
        Scaling{"1", 0, -200, "0", DroppedPart::kBelowHalf, true},
        // 5^27 is the last power of five in 64 bits.
        Scaling{"1", 27, 64, "137438953472000000000000000000000000000", DroppedPart::kZero, true},
        Scaling{"1", 28, 0, "37252902984619140625", DroppedPart::kZero, false},
        Scaling{"18446744073709551615", 27, 0, "137438953471999999992549419403076171875",
                DroppedPart::kZero, true},
        Scaling{"1", -27, 100, "170141183460", DroppedPart::kBelowHalf, true},
        Scaling{"1", -28, 100, "34028236692", DroppedPart::kBelowHalf, false},
        Scaling{"10000000000000000000", -27, -37, "0", DroppedPart::kBelowHalf, true},
        Scaling{"12345678901234567890123", -30, 70, "15650007269374987633354",
                DroppedPart::kBelowHalf, false},
        Scaling{"17", 400, -900, "7788513162", DroppedPart::kAboveHalf, false},
        Scaling{"17", -300, 700, "182", DroppedPart::kBelowHalf, false},
        // 3 * 5^300 / (5^300 * 2) = 1.5.
        Scaling{"1472728039589317965928731586495882692892564653749834869533464735156131576416514756"
                "9380293652111995856831550714695395635539503755831274156708422544472326890356759316"
                "3933795857856168254329531919211149215698242187"
                "5",
                -300, -1, "1", DroppedPart::kHalf, false}));

// One row of the shift table: Kept is Value divided by 2^Bits and rounded down, and Dropped
// classes the bits shifted out against half of 2^Bits. Bits may exceed the length of Value, which
// then leaves zero.
struct Shift {
  const char* Value;
  int Bits;
  const char* Kept;
  DroppedPart Dropped;
};

void PrintTo(const Shift& s, std::ostream* out) {
  *out << s.Value << " >> " << s.Bits;
}

class ShiftTest : public testing::TestWithParam<Shift> {};

TEST_P(ShiftTest, KeepsHighBitsAndTellsTheFraction) {
  const Shift& s = GetParam();
  BigUnsigned value = FromDecimal(s.Value);
  // The highest bit shifted out decides between below half and the rest, and the bits under it
  // tell an exact half from more. In 2^64 + 2^31 + 1 shifted by 32, bit 31 is set and so is bit 0:
  // above half. Without the final 1 it is exactly half.
  EXPECT_EQ(value.ShiftRight(s.Bits), s.Dropped);
  EXPECT_EQ(value.DecimalDigits(), s.Kept);
}

// 2^128 + 2^63 + 1 and neighbours: the half bit and the sticky bits in other limbs than the kept
// ones, and shifts of whole limbs, of all bits and of more; 2^64 + 2^31 + 1 within a limb.
INSTANTIATE_TEST_SUITE_P(
    Bits, ShiftTest,
    testing::Values(
        Shift{"340282366920938463472597979468622987265", 64, "18446744073709551616",
              DroppedPart::kAboveHalf},
        Shift{"340282366920938463472597979468622987264", 64, "18446744073709551616",
              DroppedPart::kHalf},
        Shift{"340282366920938463463374607431768211457", 64, "18446744073709551616",
              DroppedPart::kBelowHalf},
        Shift{"340282366920938463463374607431768211456", 64, "18446744073709551616",
              DroppedPart::kZero},
        Shift{"340282366920938463463374607431768211456", 128, "1", DroppedPart::kZero},
        Shift{"340282366920938463463374607431768211456", 129, "0", DroppedPart::kHalf},
        Shift{"340282366920938463463374607431768211457", 129, "0", DroppedPart::kAboveHalf},
        Shift{"340282366920938463463374607431768211456", 130, "0", DroppedPart::kBelowHalf},
        Shift{"340282366920938463463374607431768211456", 1000, "0", DroppedPart::kBelowHalf},
        Shift{"18446744075857035265", 32, "4294967296", DroppedPart::kAboveHalf},
        Shift{"18446744075857035264", 32, "4294967296", DroppedPart::kHalf},
        Shift{"0", 5, "0", DroppedPart::kZero}, Shift{"12345", 0, "12345", DroppedPart::kZero}));

TEST(BigUnsigned, ShiftsLeftAcrossLimbs) {
  // Shifts inside a limb, by whole limbs (64 and 128) and by both at once (65 and 191). The start,
  // 2^64 - 1, has every bit of its limb set, so a bit lost at a limb boundary changes the result.
  for (const int bits : {1, 63, 64, 65, 128, 191}) {
    BigUnsigned value = FromDecimal("18446744073709551615");
    value.ShiftLeft(bits);
    EXPECT_EQ(value.BitLength(), 64 + bits) << bits;
    // The left shift brought in zeros alone, so shifting back by the same count must drop nothing
    // and restore the start.
    EXPECT_EQ(value.ShiftRight(bits), DroppedPart::kZero) << bits;
    EXPECT_EQ(value.DecimalDigits(), "18446744073709551615") << bits;
  }
}

// Long runs of inner and trailing zeros must survive when the digits are written in chunks, for a
// chunk that is zero or small still stands for its full width. Only zeros at the very front are
// left out, and a default-constructed number reads "0".
TEST(BigUnsigned, WritesChunksWithTheirZeros) {
  EXPECT_EQ(BigUnsigned().DecimalDigits(), "0");
  EXPECT_EQ(FromDecimal("10000000000000000000").DecimalDigits(), "10000000000000000000");
  EXPECT_EQ(FromDecimal("100000000000000000000000000000000000001").DecimalDigits(),
            "100000000000000000000000000000000000001");
  EXPECT_EQ(FromDecimal("000120").DecimalDigits(), "120");
}

// The two texts are 2^128 - 1, the largest number that fits, and 2^128, the first that does not.
// Only the presence of a result is checked here, not its value.
TEST(BigUnsigned, FitsUint128UpToItsLastBit) {
  EXPECT_TRUE(FromDecimal("340282366920938463463374607431768211455").ToUint128());
  EXPECT_FALSE(FromDecimal("340282366920938463463374607431768211456").ToUint128());
}

// The exponents lie on and beside multiples of thirteen: 13 is one full step, 14 a step and a
// single five, 26 two steps, and 100 seven steps with nine fives left over. 5^13 is the last power
// of five within 32 bits. 5^27 still fits one limb, while 5^100 has 233 bits and spreads over
// four.
TEST(BigUnsigned, MultipliesByPowersOfFive) {
  // Thirteen fives fill a limb's factor; the rest go in one more.
  const std::pair<int, const char*> powers[] = {
      {0, "1"},
      {1, "5"},
      {12, "244140625"},
      {13, "1220703125"},
      {14, "6103515625"},
      {26, "1490116119384765625"},
      {27, "7450580596923828125"},
      {100, "7888609052210118054117285652827862296732064351090230047702789306640625"}};
  for (const auto& [exponent, digits] : powers) {
    // Starts again from one on each pass, since the multiplication works in place and the powers
    // would otherwise pile up.
    BigUnsigned value(1);
    value.MultiplyByPowerOfFive(exponent);
    EXPECT_EQ(value.DecimalDigits(), digits) << exponent;
  }
}

}  // namespace
}  // namespace rlc
