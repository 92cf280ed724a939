// Analytics: the event recorder `statsOP` and the page statistics `corvinaData`.
// The recorder knows a fixed set of event names ("record" + name); markets ask `has(name)`
// before calling a built name. Every call goes to `<data>/analytics.jsonl` (one JSON object a
// line) and into memory for the state dump. Module and guide timers measure how long a play
// or a guide ran, on the services clock.
#pragma once

#include "host/services/rotating_file.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"

namespace town {

struct AnalyticsEvent {
  double time = 0;
  std::string name;  // member name, "recordzvtwhm027", "markPageStatisticContinue" ...
  std::vector<Value> args;
  std::optional<double> duration;  // timer ends
};

class Analytics {
 public:
  static constexpr size_t kMaxEvents = 20000;

  bool openFile(const std::filesystem::path& file);
  void closeFile();
  void reset();
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double now() const { return clock_ ? clock_() : 0; }

  // Every member name of the recorder.
  const std::vector<std::string>& catalogue() const;
  bool has(const std::string& member) const;
  void add(AnalyticsEvent e);

  // Timers: a new start ends the one running.
  void moduleTimeStart(const std::string& text);
  void guideBegin(const std::string& text);
  void guideEnd();
  std::optional<std::string> runningModule() const;
  std::optional<std::string> runningGuide() const;

  const std::deque<AnalyticsEvent>& events() const { return events_; }
  nlohmann::json dumpJson() const;

  ~Analytics();

 private:
  Analytics() = default;
  friend Analytics& analytics();
  struct Timer {
    std::string text;
    double start = 0;
  };
  std::deque<AnalyticsEvent> events_;
  std::optional<Timer> module_, guide_;
  std::function<double()> clock_;
  RotatingFile file_;
};

Analytics& analytics();

// The events the recorder knows (member names).
// clang-format off
#define TOWN_STATS_EVENTS(X) \
  X(recordzvmkfst021) \
  X(recordzvmkfst069) \
  X(recordzvmkfst076) \
  X(recordzvmkfst080) \
  X(recordzvmkfst081) \
  X(recordzvmkfst082) \
  X(recordzvmkfst083) \
  X(recordzvmkfst147) \
  X(recordzvmkfst148) \
  X(recordzvmkfst149) \
  X(recordzvmkfst150) \
  X(recordzvmkfst151) \
  X(recordzvmkfst153) \
  X(recordzvmkfst260) \
  X(recordzvtwhm008) \
  X(recordzvtwhm009) \
  X(recordzvtwhm009End) \
  X(recordzvtwhm010) \
  X(recordzvtwhm027) \
  X(recordzvtwmk005) \
  X(recordZvhomeFloor1Begin) \
  X(recordZvhomeFloor2Begin) \
  X(recordLuxurymall1End) \
  X(recordLuxurymall2End) \
  X(recordLuxurymall3End)
// clang-format on

struct StatsFacade {
  // "recordzvtwhm027" or "zvtwhm027".
  bool has(const std::string& name) const;
  // A known event with its arguments (nil arguments are left out); an unknown name records
  // nothing and writes a log line.
  void record(const std::string& name, std::vector<Value> args = {}) const;
  void record(const std::string& name, const Value& arg) const {
    record(name, std::vector<Value>{arg});
  }
  void record(const std::string& name, const char* text) const { record(name, Value(text)); }
  void record(const std::string& name, const std::string& text) const { record(name, Value(text)); }

  void recordModuleTimeStart(const std::string& text) const;
  void recordGuideMoudleBegin(const std::string& text) const;
  void recordGuideMoudleEnd() const;

#define TOWN_STATS_MEMBER(name) \
  void name(const Value& arg = Value()) const { record(#name, arg); }
  TOWN_STATS_EVENTS(TOWN_STATS_MEMBER)
#undef TOWN_STATS_MEMBER
};
inline constexpr StatsFacade statsOP{};

struct PageStatsFacade {
  void markPageStatisticContinue(const std::string& moduleName) const;
};
inline constexpr PageStatsFacade corvinaData{};

}  // namespace town
