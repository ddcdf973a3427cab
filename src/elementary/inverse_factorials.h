/*
 * A compile-time table that spares the series evaluators a division per term. They index it by the
 * power n and work by Horner's scheme from the highest power down to 0: ExpReduced starts at entry
 * 19, SinCosReduced at 25 for the sine and 24 for the cosine.
 */
#pragma once

// 1/n! for n = 0 to 25, each rounded to the extended format's 64-bit significand: the Taylor
// coefficients of e^x, sin x and cos x.

#include <array>

#include "extended/extended.h"

namespace rlc::elementary {

// The index is n itself, so 0! and 1! each need their entry of 1. SinCosReduced reads up to the
// last entry; a higher power there needs a longer table. Entry 3 as an example: the significand
// 0xAAAAAAAAAAAAAAAB is 1.333..., the exponent 0x3FFC lies 3 below 0x3FFF, and 1.333... / 8 = 1/6.
inline constexpr std::array<Extended, 26> kInverseFactorials = {
    Extended::FromBits({0x8000000000000000, 0x3FFF}),
    Extended::FromBits({0x8000000000000000, 0x3FFF}),
    Extended::FromBits({0x8000000000000000, 0x3FFE}),
    Extended::FromBits({0xAAAAAAAAAAAAAAAB, 0x3FFC}),
    Extended::FromBits({0xAAAAAAAAAAAAAAAB, 0x3FFA}),
    Extended::FromBits({0x8888888888888889, 0x3FF8}),
    Extended::FromBits({0xB60B60B60B60B60B, 0x3FF5}),
    Extended::FromBits({0xD00D00D00D00D00D, 0x3FF2}),
    Extended::FromBits({0xD00D00D00D00D00D, 0x3FEF}),
    Extended::FromBits({0xB8EF1D2AB6399C7D, 0x3FEC}),
    Extended::FromBits({0x93F27DBBC4FAE397, 0x3FE9}),
    Extended::FromBits({0xD7322B3FAA271C7F, 0x3FE5}),
    Extended::FromBits({0x8F76C77FC6C4BDAA, 0x3FE2}),
    Extended::FromBits({0xB092309D43684BE5, 0x3FDE}),
    Extended::FromBits({0xC9CBA54603E4E906, 0x3FDA}),
    Extended::FromBits({0xD73F9F399DC0F88F, 0x3FD6}),
    Extended::FromBits({0xD73F9F399DC0F88F, 0x3FD2}),
    Extended::FromBits({0xCA963B81856A5359, 0x3FCE}),
    Extended::FromBits({0xB413C31DCBECBBDE, 0x3FCA}),
    Extended::FromBits({0x97A4DA340A0AB926, 0x3FC6}),
    Extended::FromBits({0xF2A15D201011283D, 0x3FC1}),
    Extended::FromBits({0xB8DC77B6E7AB8C5F, 0x3FBD}),
    Extended::FromBits({0x8671CB6DBFC294A3, 0x3FB9}),
    Extended::FromBits({0xBB0DA098B1C0CECC, 0x3FB4}),
    Extended::FromBits({0xF96780CB97ABBE65, 0x3FAF}),
    Extended::FromBits({0x9F9E66E8B2FD46A7, 0x3FAB}),
};

}  // namespace rlc::elementary
