// Where a kind of diagnostic record goes.
#pragma once

namespace Kiro {

// While a Sink<Record> exists, it takes every Record in place of the usual destination. Sinks nest,
// so the one made last must end first.
template <class Record>
class Sink {
 public:
  Sink() : outer_(current_) { current_ = this; }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  virtual ~Sink() { current_ = outer_; }

  virtual void write(const Record& record) = 0;

  // False if there is no sink to take the record. The sink is asked once, as one that ends while it takes
  // the record has taken it.
  static bool divert(const Record& record) {
    Sink* const sink = current_;
    if (sink) sink->write(record);
    return sink != nullptr;
  }

 private:
  static inline Sink* current_ = nullptr;
  Sink* outer_;
};

}  // namespace Kiro
