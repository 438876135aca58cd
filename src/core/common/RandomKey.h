// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// Seeds the process-wide generator behind RandomKey. Called once at start; keys are only
// compared with keys of the same run, so any seed serves.
void seedRandomKey(std::uint32_t seed);
// The seed every program uses: the milliseconds of a monotonic clock.
void seedRandomKeyFromClock();

// A text of `length` letters (at least one), each drawn uniformly from a-z and A-Z.
// Main thread only: the generator is not shared with the workers.
QString RandomKey(int length);

// Like RandomKey, from the system's random source: for names in folders others may write,
// which nobody must be able to predict.
QString unpredictableKey(int length);
