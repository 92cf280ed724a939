/*
 * Turns exceptions into reports for one process-wide hook and records stack traces as text. A
 * ScriptError captures its trace while being constructed; reportCurrentException rethrows the
 * exception in flight to find its type, then reportError counts it and calls the hook.
 */
#include "engine/error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace town {

namespace {
ErrorHook& hookSlot() {
  static ErrorHook hook;
  return hook;
}
int g_errorCount = 0;

// For "game(_ZN4town3fooEv+0x1f) [0x1]", open is 4 and plus is 19, so the 14 characters between
// them become "town::foo()". A frame without a name, such as "game(+0x1f)", comes back unchanged.
std::string demangleFrame(const char* frame) {
  // Frames look like "binary(mangled+0x1f) [0x...]".
  std::string s(frame);
  auto open = s.find('(');
  auto plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                             std::free);
  if (status != 0 || !dem) return s;
  return s.substr(0, open + 1) + dem.get() + s.substr(plus);
}
}  // namespace

std::string captureStackTrace(int skip) {
  void* frames[64];
  int n = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, n);
  std::ostringstream os;
  os << "stack traceback:";
  for (int i = skip; i < n; ++i) {
    os << "\n\t" << (symbols ? demangleFrame(symbols[i]) : std::string("?"));
  }
  // backtrace_symbols allocates one block for the whole array, so a single free releases the
  // strings too.
  std::free(symbols);
  return os.str();
}

ScriptError::ScriptError(const std::string& message)
    : std::runtime_error(message), trace_(captureStackTrace(2)) {}

ScriptError::ScriptError(const std::string& message, bool isText)
    : std::runtime_error(message), trace_(captureStackTrace(2)), isText_(isText) {}

ErrorHook setErrorHook(ErrorHook hook) {
  ErrorHook old = std::move(hookSlot());
  hookSlot() = std::move(hook);
  return old;
}

int errorCount() { return g_errorCount; }
void resetErrorCount() { g_errorCount = 0; }

void reportError(const std::string& message, const std::string& trace, const char* where) {
  // Counted before the hook is looked up, so errors are counted even with no hook installed.
  ++g_errorCount;
  ErrorReport r;
  r.message = message;
  r.trace = trace;
  r.fullTrace = captureStackTrace(2) + "\n" + trace;
  r.where = where ? where : "";
  auto& hook = hookSlot();
  if (hook) {
    // The hook must never take the game down; an error inside it is dropped.
    try {
      hook(r);
    } catch (...) {
    }
  }
}

void reportCurrentException(const char* where) {
  try {
    // With no exception in flight this rethrow would end the program.
    throw;
  } catch (const ScriptError& e) {
    // ScriptError must be caught before its base std::exception, or its own trace would be lost.
    reportError(e.what(), e.trace(), where);
  } catch (const std::exception& e) {
    // The stack has already unwound to the catch block, so this trace shows the catching boundary,
    // not the throw.
    reportError(e.what(), captureStackTrace(2), where);
  } catch (...) {
    reportError("unknown error", captureStackTrace(2), where);
  }
}

}  // namespace town
