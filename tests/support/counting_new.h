#pragma once

namespace rlc {

// How many times operator new has been called in this program so far. Only a test program that
// links tests/support/counting_new.cpp has it.
long AllocationsSoFar();

}  // namespace rlc
