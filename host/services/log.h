// The release log: one line per `release_print` call, with its values joined by a tab as a
// script `print` would join them. Lines are kept in memory (for the state dump), appended to
// `<data>/logs/release.log` and echoed to standard error unless the log is quiet.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "host/services/rotating_file.h"
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/value.h"

namespace town {

// Text form of one logged value.
inline std::string logText(const std::string& s) { return s; }
inline std::string logText(std::string_view s) { return std::string(s); }
inline std::string logText(const char* s) { return s ? std::string(s) : std::string("nil"); }
inline std::string logText(std::nullptr_t) { return "nil"; }
inline std::string logText(bool b) { return b ? "true" : "false"; }
inline std::string logText(const Value& v) { return v.toString(); }
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) std::string logText(T n) {
  return formatNumber(static_cast<double>(n));
}
template <class T>
std::string logText(const std::optional<T>& o) {
  return o ? logText(*o) : std::string("nil");
}

class ReleaseLog {
 public:
  // At most this many lines stay in memory; older ones are dropped (the file keeps them).
  static constexpr size_t kMaxLines = 20000;

  // Appends future lines to `file` (its folder is created). Returns false when it can't be
  // opened; lines then stay in memory and on standard error only.
  bool openFile(const std::filesystem::path& file);
  void closeFile();
  const std::filesystem::path& filePath() const { return file_.path(); }
  RotatingFile& file() { return file_; }

  // Quiet by default when the environment has TOWN_QUIET.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  bool quiet() const { return quiet_; }

  // `echo` false keeps the line off standard error (the file and the lines in memory have it).
  void write(std::string line, bool echo = true);
  const std::deque<std::string>& lines() const { return lines_; }
  size_t droppedLines() const { return dropped_; }
  void clear();
  // Closes the file, clears the lines and takes the quiet setting from the environment again.
  void reset();

  // Lines of one kind said once (`LogGather`, `release_gathered`).
  void beginGather() { ++gatherDepth_; }
  void endGather();
  void gathered(const std::string& kind, const std::string& item, std::string line);

  ~ReleaseLog();

 private:
  ReleaseLog();
  friend ReleaseLog& releaseLog();

  struct Gathered {
    std::string kind;
    std::string firstLine;
    std::vector<std::string> items;  // the first few
    size_t count = 0;
  };
  int gatherDepth_ = 0;
  std::vector<Gathered> gathered_;  // in the order their kinds first came

  std::deque<std::string> lines_;
  size_t dropped_ = 0;
  bool quiet_ = false;
  RotatingFile file_;
};

ReleaseLog& releaseLog();

// Every line written so far that is still in memory.
inline const std::deque<std::string>& releaseLogLines() { return releaseLog().lines(); }
inline void clearReleaseLog() { releaseLog().clear(); }

// While one is open, lines of one kind (`release_gathered`) are held; when the outermost one
// closes, each kind is written once: a kind that came once as its own line, a kind that came
// more often as one line with its count and its first few items. So a list of many bad entries
// costs one line, not one per entry.
class LogGather {
 public:
  LogGather() { releaseLog().beginGather(); }
  ~LogGather() { releaseLog().endGather(); }
  LogGather(const LogGather&) = delete;
  LogGather& operator=(const LogGather&) = delete;
};
// Outside a gather the line is written at once. `kind` names what the lines share (tag, cause,
// place); `item` names this one ("12 S_cup").
inline void release_gathered(const std::string& kind, const std::string& item, std::string line) {
  releaseLog().gathered(kind, item, std::move(line));
}
// Items a gathered line names.
inline constexpr size_t kGatheredItemsShown = 5;

// The pieces of a log line, separated by tabs.
template <class... Args>
std::string logLine(const Args&... args) {
  std::string line;
  bool first = true;
  auto add = [&](std::string piece) {
    if (!first) line += '\t';
    first = false;
    line += piece;
  };
  (add(logText(args)), ...);
  return line;
}

template <class... Args>
void release_print(const Args&... args) {
  releaseLog().write(logLine(args...));
}

// A line for the log file and the lines in memory only: what would bury the terminal (one line
// a missing picture) is told there as a count instead.
template <class... Args>
void release_note(const Args&... args) {
  releaseLog().write(logLine(args...), false);
}

}  // namespace town
