// Collects diagnostics for as long as it exists.
#pragma once

#include <vector>

#include "platform/kiro/Log.h"
#include "platform/kiro/Sink.h"
#include "platform/kiro/Trace.h"
#include "platform/skimlog/Skimlog.h"

namespace Testing {

template <class Record>
class Capture : private Kiro::Sink<Record> {
 public:
  const std::vector<Record>& records() const { return records_; }

  // The texts since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> texts;
    for (const Record& record : records_) texts.push_back(record.text);
    records_.clear();
    return texts;
  }

 private:
  void write(const Record& record) override { records_.push_back(record); }

  std::vector<Record> records_;
};

using LogCapture = Capture<Kiro::LogMessage>;
using SkimlogCapture = Capture<Skimlog::Message>;

// Also switches the facility on: all its levels, or a set such as `1 << 8`.
class TraceCapture : public Capture<Kiro::TraceLine> {
 public:
  explicit TraceCapture(Kiro::String facility, Kiro::TraceLevels levels = Kiro::allTraceLevels)
      : facility_(std::move(facility)) {
    Kiro::traceLevelsIs(facility_, levels);
  }
  ~TraceCapture() override { Kiro::traceLevelsDel(facility_); }

 private:
  Kiro::String facility_;
};

}  // namespace Testing
