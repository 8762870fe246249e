// An agent asks how the two chips of a mixed system differ, and encodes a rate for their shapers.
#include <iostream>

#include "brontel/constants/BlockData.h"
#include "brontel/constants/BrontelOutlifUtils.h"
#include "brontel/constants/TmRateMathUtils.h"
#include "platform/chip/SystemDescription.h"

using namespace Hardware::Zodo;

int main() {
  const auto status =
      describeSystem({{0, FapRevision::fapRevJericho()}, {1, FapRevision(majorJericho2_, 1)}});
  const auto blocks = fapRevBlockNameToAddrFactory();
  bool right = true;

  for (const auto& [fapId, revision] : status->fapRevisionEntries()) {
    const U32 addr = blocks->blockNameToAddr(revision)->blockNameToAddr("epni0");
    // The name goes to an address by full revision and comes back by major revision alone, so the
    // two tables must agree for each chip. One mismatch leaves right false for good, and at()
    // throws if either key is absent.
    right &= fapRevBlockAddrToName.at(revision.fapRevMajorOnly()).at(addr) == "epni0";
    std::cout << revision.revString() << ": epni0 is block " << addr << ", tunnel outlifs start at "
              << globalOutlifIndex(status, fapId, outlifAppIdTunnel_) << '\n';
  }

  constexpr U32 rate = 300'000'000, clockHz = 512'000'000, unitBytes = 1, unitCycles = 2;
  constexpr U16 mantissaBits = 6, exponentBits = 4, burstBits = 12;
  U8 mantissa, exponent;
  U16 burst = 1500;
  rateToPeakRateManAndExp(rate, unitBytes, unitCycles, &mantissa, mantissaBits, &exponent, exponentBits,
                          &burst, burstBits, clockHz, false);
  // Decoding needs the same units, field widths and clock as the encoding above, or shaped could
  // not be compared with rate.
  const U32 shaped = peakRateManAndExpToAbsRate(unitBytes, unitCycles, mantissa, mantissaBits, exponent,
                                                exponentBits, clockHz, false);
  // The unary plus promotes each U8 to int, which would otherwise print as a character.
  std::cout << rate << " bit/s is mantissa " << +mantissa << " and exponent " << +exponent
            << ", which shape to " << shaped << '\n';

  // Rounding may only go up, by less than 300,000,000 / 32 = 9,375,000 bit/s. Testing shaped >=
  // rate first keeps the unsigned subtraction from wrapping.
  return right && shaped >= rate && shaped - rate < rate / 32 ? 0 : 1;
}
