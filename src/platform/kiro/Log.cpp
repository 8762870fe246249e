#include "platform/kiro/Log.h"

#include <syslog.h>

#include <algorithm>
#include <cstdio>

#include "platform/kiro/ActivityLoop.h"
#include "platform/kiro/Sink.h"

namespace Kiro {

bool LogHandle::admit() const {
  if (interval_ <= 0) return true;
  const Seconds now = System::currentTime();
  allowance_ = std::min(burst_, allowance_ + std::max(0.0, now - lastAttempt_) / interval_);
  lastAttempt_ = now;
  if (allowance_ < 1) return false;
  allowance_ -= 1;
  return true;
}

void LogHandle::emit(Pieces arguments) const {
  if (!admit()) return;
  const LogMessage message{id_, severity_, Kiro::format(format_, arguments)};
  if (echo_) std::fprintf(stderr, "%s: %s\n", id_, message.text.c_str());
  if (!Sink<LogMessage>::divert(message)) syslog(severity_, "%s: %s", id_, message.text.c_str());
}

}  // namespace Kiro
