#include "brontel/regmodel/Call.h"

#include <cstdio>

#include "platform/kiro/Exception.h"

namespace Hardware::RegModel {
namespace {

// "dcmIs", of "void Hardware::EgqDcm0::dcmIs(U16)".
Kiro::String shortName(std::string_view signature) {
  const std::string_view qualified = signature.substr(0, signature.find('('));
  return qualified.substr(qualified.rfind(':') + 1);
}

// The signature as a trace shows it, written only if the line is.
struct Signature {
  const char* pretty;
};

Kiro::String valueToStrep(Signature signature) { return Kiro::functionText(signature.pretty); }

}  // namespace

void Call::enterByName(const AsicBase& view, const Kiro::String& fieldName) const {
  trace(entryLevel, {Signature{signature}});
  trace(entryLevel, {"chipType: ", view.chipType(), " variant: ", view.variant(), " fieldName: ", fieldName});
}

void Call::traceCall(Call call, U32 level, U32 chipType, U8 variant, const char* ending) {
  call.trace(level, {Signature{call.signature}, " chipType: ", chipType, " variant: ", variant, ending});
}

void Call::trace(U32 level, Kiro::Pieces pieces) const {
  if (origin.traceHandle.enabled(level)) {
    origin.traceHandle.trace(level, pieces, shortName(signature).c_str(), origin.place);
  }
}

void Call::refuseScope(Variants served, VariantOf holder) const {
  if (served.count != 1) refuse("0");
  refuse(holder == VariantOf::object ? "variant_ == " : "variant == ", served.last);
}

void Call::refuseName(const char* message) const {
  reportUnknownName(message);
  throw Kiro::ReflectionException(
      Kiro::concat(Kiro::functionText(signature), ": \"false\" == nullptr: ", message));
}

void Call::stop(Call call, const char* condition) {
  Kiro::assertionFailed(condition, call.signature, call.origin.place);
}

void Call::stopAtLimit(Call call, const char* comparison, U32 limit) {
  stop(call, Kiro::concat(comparison, limit).c_str());
}

void Call::stopAtBound(Call call, const char* field, U64 bound) {
  stop(call, Kiro::concat(field, " <= ", Kiro::hex(bound)).c_str());
}

void reportUnknownName(const char* message) { std::fprintf(stderr, "Failed(false) %s", message); }

}  // namespace Hardware::RegModel
