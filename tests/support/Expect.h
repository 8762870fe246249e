// Expectations about refusals. Texts are matched as they stand, not as patterns.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/kiro/Exception.h"

// The statement aborts the process, having written `text` to standard error.
#define EXPECT_STOPS(statement, text) \
  EXPECT_EXIT(statement, testing::KilledBySignal(SIGABRT), testing::HasSubstr(text))

// The statement aborts with exactly this assertion.
#define EXPECT_ASSERTS(statement, condition) \
  EXPECT_STOPS(statement, Kiro::concat("Assertion `", condition, "' failed."))

// The statement throws an Error whose message has `text` in it.
#define EXPECT_THROWS(statement, Error, text) \
  EXPECT_THAT([&] { statement; }, testing::ThrowsMessage<Error>(testing::HasSubstr(text)))
