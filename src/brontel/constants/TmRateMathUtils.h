// Rates as the traffic manager's fields take them: a mantissa and an exponent.
//
// The full rate, in bits a second, is that of one unit of `unitBytes` every `unitCycles` of the clock.
// A pair (M, E) stands for the ratio 2^(mantissaBits + E) / M of the full rate to the encoded one,
// except that the largest mantissa with exponent 0 stands for the full rate itself.
//
//   U8 mantissa, exponent;
//   U16 burst = 9000;
//   rateToPeakRateManAndExp(rate, 64, 2, &mantissa, 6, &exponent, 4, &burst, 12, clockHz, false);
//   peakRateManAndExpToAbsRate(64, 2, mantissa, 6, exponent, 4, clockHz, false);    // about `rate`
//
// With `rateTimes64` rates are given and returned in units of 64. The arithmetic is 32 bits wide and
// wraps, so the fields must be narrow enough for 2^(2 * mantissaBits + largest exponent) to fit.
#pragma once

#include "platform/kiro/Types.h"

// The pair whose ratio is about value / scale, bounded by `limit`.
void valueToResExpMnt(U32 value, U32 scale, U32 mantissaBits, U32 exponentBits, U32 limit, U32* mantissa,
                      U32* exponent);

// The pair's ratio as value / divisor, bounded by `limit`. A mantissa of 0 gives the value 0.
void expMntToResValue(U32 mantissaBits, U32 exponentBits, U32 limit, U32 mantissa, U32 exponent, U32* value,
                      U32* divisor);

// The rates 0 and 0xffffffff mean the full rate. The burst comes in as bytes and goes out as whole units.
void rateToPeakRateManAndExp(U32 rate, U32 unitBytes, U32 unitCycles, U8* mantissa, U16 mantissaBits,
                             U8* exponent, U16 exponentBits, U16* burst, U16 burstBits, U32 clockHz,
                             bool rateTimes64);

// Saturates. A mantissa of 0 gives 0.
U32 peakRateManAndExpToAbsRate(U32 unitBytes, U32 unitCycles, U8 mantissa, U16 mantissaBits, U8 exponent,
                               U16 exponentBits, U32 clockHz, bool rateTimes64);
