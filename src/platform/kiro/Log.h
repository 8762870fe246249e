// Syslog messages. Each is declared once, as a handle, and raised with Kiro::log:
//
//   Kiro::log(linkFailed, localSerdes, peerName, peerSerdes);
//
// The format is filled with the arguments' texts, never through printf. Messages go to syslog, or
// to a Sink<LogMessage>.
#pragma once

#include "platform/kiro/String.h"

namespace Kiro {

inline constexpr const char* NoActionRequired = "No action is required.";
inline constexpr const char* CallSupportIfPersists =
    "If the condition persists, contact your support representative.";

struct LogMessage {
  String id;
  int severity;
  String text;
};

class LogHandle {
 public:
  // The rate limit lets `burst` messages through at once and one more every `interval`; an
  // interval of 0 is no limit. With `echo` a message is also written to standard error.
  constexpr LogHandle(const char* id, int severity, const char* format, const char* explanation,
                      const char* recommendedAction, Seconds interval = 0.0, double burst = 1.0,
                      bool echo = false)
      : id_(id),
        severity_(severity),
        format_(format),
        explanation_(explanation),
        recommendedAction_(recommendedAction),
        interval_(interval),
        burst_(burst),
        echo_(echo),
        allowance_(burst) {}

  const char* id() const { return id_; }
  int severity() const { return severity_; }
  const char* format() const { return format_; }
  const char* explanation() const { return explanation_; }
  const char* recommendedAction() const { return recommendedAction_; }

  void emit(Pieces arguments) const;

 private:
  bool admit() const;

  const char* id_;
  int severity_;
  const char* format_;
  const char* explanation_;
  const char* recommendedAction_;
  Seconds interval_;
  double burst_;
  bool echo_;
  mutable double allowance_;
  mutable Seconds lastAttempt_ = 0;
};

template <class... Arguments>
void log(const LogHandle& handle, const Arguments&... arguments) {
  handle.emit({Piece(arguments)...});
}

}  // namespace Kiro
