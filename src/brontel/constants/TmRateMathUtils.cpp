#include "brontel/constants/TmRateMathUtils.h"

#include <algorithm>

#include "platform/kiro/Assert.h"

namespace {

constexpr U32 coarseRateUnit = 64;
constexpr U16 coarseRateBurst = 320;

// The encoder holds its ratio in 64ths, and compares ratios in thousandths.
constexpr U32 ratioScale = 64;
constexpr U64 comparisonScale = 1000;

// Takes no odd mantissa, however wide the exponent field is.
constexpr U32 evenOnlyExponent = 15;

struct Pair {
  U32 mantissa;
  U32 exponent;
};

// value * 2^count modulo 2^32, for any count.
U32 shifted(U32 value, U64 count) { return count < 32 ? value << count : 0; }
U32 largestIn(U32 bits) { return shifted(1, bits) - 1; }
U32 saturated(U64 value) { return U32(std::min<U64>(value, Kiro::maxU32())); }

U32 fullRateOf(U32 unitBytes, U32 unitCycles, U32 clockHz) {
  constexpr U32 kilo = 1000;
  KIRO_ASSERT(unitCycles != 0);
  return unitBytes * 8 * (clockHz / kilo) / unitCycles * kilo;
}

// The pair of the next higher rate, if there is one.
Pair nextFaster(Pair pair, U32 mantissaBits) {
  if (pair.mantissa < largestIn(mantissaBits)) return {pair.mantissa + 1, pair.exponent};
  return pair.exponent > 0 ? Pair{shifted(1, mantissaBits - 1), pair.exponent - 1} : pair;
}

Pair encode(U32 rate, U32 fullRate, U32 mantissaBits, U32 exponentBits) {
  const U32 ratio = saturated(U64(fullRate) * ratioScale / rate);
  Pair pair;
  valueToResExpMnt(ratio, ratioScale, mantissaBits, exponentBits, fullRate, &pair.mantissa, &pair.exponent);

  // The mantissa was rounded down, which may have left the pair slower than the rate asked for.
  U32 value, divisor;
  expMntToResValue(mantissaBits, exponentBits, fullRate, pair.mantissa, pair.exponent, &value, &divisor);
  if (comparisonScale * value / divisor > comparisonScale * ratio / ratioScale) {
    pair = nextFaster(pair, mantissaBits);
  }

  if (pair.exponent == evenOnlyExponent && pair.mantissa % 2 != 0) {
    return {(pair.mantissa + 1) / 2, pair.exponent - 1};
  }
  return pair;
}

U16 burstInUnits(U16 burstBytes, U32 unitBytes, U32 burstBits) {
  KIRO_ASSERT(unitBytes != 0);
  const U16 units = U16((unitBytes + burstBytes - 1) / unitBytes);
  return U16(std::min<U32>(units, largestIn(burstBits)));
}

}  // namespace

void valueToResExpMnt(U32 value, U32 scale, U32 mantissaBits, U32 exponentBits, U32 limit, U32* mantissa,
                      U32* exponent) {
  const U32 maxMantissa = largestIn(mantissaBits);
  if (value <= scale) {
    *mantissa = std::min(maxMantissa, limit - 1);
    *exponent = 0;
    return;
  }

  Pair pair{0, largestIn(exponentBits)};
  const U32 divisor = U64(scale) * limit >= value ? value : limit;
  KIRO_ASSERT_AS(divisor != 0, "limit != 0");
  pair.mantissa = std::max<U32>(shifted(scale, U64(pair.exponent) + mantissaBits) / divisor, 1);
  while (pair.mantissa > maxMantissa && pair.exponent > 0) pair = {pair.mantissa / 2, pair.exponent - 1};
  *mantissa = std::min(pair.mantissa, maxMantissa);
  *exponent = pair.exponent;
}

void expMntToResValue(U32 mantissaBits, U32 exponentBits, U32 limit, U32 mantissa, U32 exponent, U32* value,
                      U32* divisor) {
  const U32 maxMantissa = largestIn(mantissaBits);
  const U32 maxExponent = largestIn(exponentBits);
  const U32 atMaxExponent = exponent < maxExponent ? shifted(mantissa, maxExponent - exponent) : mantissa;

  *divisor = 1;
  if (exponent == 0 && mantissa == maxMantissa) {
    *value = 1;
  } else if (atMaxExponent == 0) {
    *value = 0;
  } else {
    if (atMaxExponent > maxMantissa) *divisor = shifted(1, mantissaBits);
    *value = shifted(*divisor, U64(maxExponent) + mantissaBits) / atMaxExponent;
    if (*value / *divisor > limit) *value = *divisor * limit;
  }
}

void rateToPeakRateManAndExp(U32 rate, U32 unitBytes, U32 unitCycles, U8* mantissa, U16 mantissaBits,
                             U8* exponent, U16 exponentBits, U16* burst, U16 burstBits, U32 clockHz,
                             bool rateTimes64) {
  const U16 burstBytes = *burst;
  const U32 effectiveRate = rateTimes64 ? rate * coarseRateUnit : rate;
  const bool unlimited = effectiveRate == 0 || effectiveRate == Kiro::maxU32();
  const Pair pair = unlimited ? Pair{largestIn(mantissaBits), 0}
                              : encode(effectiveRate, fullRateOf(unitBytes, unitCycles, clockHz),
                                       mantissaBits, exponentBits);
  *mantissa = U8(pair.mantissa);
  *exponent = U8(pair.exponent);
  *burst = rateTimes64 ? coarseRateBurst : burstInUnits(burstBytes, unitBytes, burstBits);
}

U32 peakRateManAndExpToAbsRate(U32 unitBytes, U32 unitCycles, U8 mantissa, U16 mantissaBits, U8 exponent,
                               U16 exponentBits, U32 clockHz, bool rateTimes64) {
  const U32 fullRate = fullRateOf(unitBytes, unitCycles, clockHz);
  U32 value, divisor;
  expMntToResValue(mantissaBits, exponentBits, fullRate, mantissa, exponent, &value, &divisor);
  if (value == 0) return 0;
  const U32 rate = saturated(U64(fullRate) * divisor / value);
  return rateTimes64 ? rate / coarseRateUnit : rate;
}
