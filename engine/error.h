// Script errors: exceptions that escape game callbacks. Every dispatch boundary of the engine
// catches them and hands them to the installed error hook, so the game goes on.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace town {

// The stack at the point of the call, one frame a line, skipping `skip` innermost frames.
std::string captureStackTrace(int skip = 1);

// An error raised by game code. The stack trace is taken where it is constructed.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message);
  // Error values that are not text keep their text form (a table prints as "table: 0x...").
  ScriptError(const std::string& message, bool isText);
  const std::string& trace() const { return trace_; }
  bool isText() const { return isText_; }

 private:
  std::string trace_;
  bool isText_ = true;
};

// What reaches the hook: the error value as text and the stack trace where it arose.
struct ErrorReport {
  std::string message;
  std::string trace;      // from the level of the function in which the error arose
  std::string fullTrace;  // from the hook's own level down
  std::string where;      // the dispatch boundary that caught it ("touch", "timer", ...)
};

using ErrorHook = std::function<void(const ErrorReport&)>;

// Installs the hook that every dispatch boundary calls; returns the previous one.
ErrorHook setErrorHook(ErrorHook hook);
// Number of errors that reached the hook since start (or the last reset).
int errorCount();
void resetErrorCount();

// Hands the exception in flight to the hook. Call only inside a catch block.
void reportCurrentException(const char* where);
void reportError(const std::string& message, const std::string& trace, const char* where);

// Runs fn; an escaping exception goes to the hook. Returns false when fn raised.
template <class F>
bool guarded(const char* where, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    reportCurrentException(where);
    return false;
  }
}

}  // namespace town
