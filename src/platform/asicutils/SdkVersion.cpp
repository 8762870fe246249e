/*
 * Keeps the SDK generation in one process-wide atomic, whose relaxed accesses order no other
 * memory.
 */
#include "platform/asicutils/SdkVersion.h"

#include <atomic>

namespace AsicUtils {
namespace {

constinit std::atomic<int> served = defaultSdkVersion;

}  // namespace

int sdkVersion() { return served.load(std::memory_order_relaxed); }
void sdkVersionIs(int version) { served.store(version, std::memory_order_relaxed); }

}  // namespace AsicUtils
