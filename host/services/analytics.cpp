/*
 * Turns calls on the two stateless facades into events of one shared recorder. Both facades end in
 * `add`, which appends a JSON line to the open file and keeps the event in a bounded queue that
 * `dumpJson` reads back. The module timer and the guide timer run independently on the clock given
 * to `setClock`; starting either one while it runs first records the end of the old run, so a
 * single call can add two events.
 */
#include "host/services/analytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/services/log.h"

namespace town {

Analytics& analytics() {
  static Analytics a;
  return a;
}

Analytics::~Analytics() { closeFile(); }

bool Analytics::openFile(const std::filesystem::path& file) {
  closeFile();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!file_.open(file)) release_print("[ANALYTICS] cannot open", file.string(), "; events stay in memory");
  return file_.isOpen();
}

void Analytics::closeFile() {
  file_.close();
}

// The clock goes too, so `now` answers 0 until `setClock` is called again.
void Analytics::reset() {
  closeFile();
  events_.clear();
  module_.reset();
  guide_.reset();
  clock_ = nullptr;
}

const std::vector<std::string>& Analytics::catalogue() const {
  // Built once, on first use, and sorted because `has` searches it by halves. The three timer
  // names are put in by hand: their facade methods are written out rather than generated from the
  // event list.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v = {"recordModuleTimeStart", "recordGuideMoudleBegin",
                                  "recordGuideMoudleEnd"};
#define TOWN_STATS_NAME(name) v.push_back(#name);
    TOWN_STATS_EVENTS(TOWN_STATS_NAME)
#undef TOWN_STATS_NAME
    std::sort(v.begin(), v.end());
    return v;
  }();
  return names;
}

bool Analytics::has(const std::string& member) const {
  auto& c = catalogue();
  return std::binary_search(c.begin(), c.end(), member);
}

namespace {
nlohmann::json eventJson(const AnalyticsEvent& e) {
  nlohmann::json args = nlohmann::json::array();
  for (auto& a : e.args) args.push_back(a.toJson());
  nlohmann::json j = {{"time", e.time}, {"name", e.name}, {"args", std::move(args)}};
  // The key is present only where a running timer was ended; readers must not expect it on other
  // events.
  if (e.duration) j["duration"] = *e.duration;
  return j;
}
}  // namespace

void Analytics::add(AnalyticsEvent e) {
  // Written before the event is moved into the queue, which would leave `e` empty. The `replace`
  // handler swaps invalid UTF-8 for a substitute character, where the default handler would throw
  // and lose the event.
  if (file_.isOpen())
    file_.append(eventJson(e).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  events_.push_back(std::move(e));
  while (events_.size() > kMaxEvents) events_.pop_front();
}

// One clock reading serves both events, so the old run ends exactly where the new one starts. With
// "a" started at 10, a start of "b" at 14 records `moduleTimeEnd` "a" with duration 4, then the
// start of "b", both at time 14.
void Analytics::moduleTimeStart(const std::string& text) {
  double t = now();
  if (module_) add({t, "moduleTimeEnd", {Value(module_->text)}, t - module_->start});
  add({t, "recordModuleTimeStart", {Value(text)}, std::nullopt});
  module_ = Timer{text, t};
}

void Analytics::guideBegin(const std::string& text) {
  double t = now();
  // A guide cut short by the next one ends under this name, a guide ended by `guideEnd` under
  // `recordGuideMoudleEnd`.
  if (guide_) add({t, "guideMoudleEnd", {Value(guide_->text)}, t - guide_->start});
  add({t, "recordGuideMoudleBegin", {Value(text)}, std::nullopt});
  guide_ = Timer{text, t};
}

// With no guide running the event is still recorded, without text or duration.
void Analytics::guideEnd() {
  double t = now();
  AnalyticsEvent e{t, "recordGuideMoudleEnd", {}, std::nullopt};
  if (guide_) {
    e.args.push_back(Value(guide_->text));
    e.duration = t - guide_->start;
  }
  guide_.reset();
  add(std::move(e));
}

std::optional<std::string> Analytics::runningModule() const {
  return module_ ? std::optional<std::string>(module_->text) : std::nullopt;
}

std::optional<std::string> Analytics::runningGuide() const {
  return guide_ ? std::optional<std::string>(guide_->text) : std::nullopt;
}

nlohmann::json Analytics::dumpJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (auto& e : events_) out.push_back(eventJson(e));
  return out;
}

namespace {
// Both spellings lead to one member: "zvtwhm027" becomes "recordzvtwhm027", which itself passes
// unchanged.
std::string memberName(const std::string& name) {
  return name.rfind("record", 0) == 0 ? name : "record" + name;
}
}  // namespace

bool StatsFacade::has(const std::string& name) const { return analytics().has(memberName(name)); }

void StatsFacade::record(const std::string& name, std::vector<Value> args) const {
  const std::string member = memberName(name);
  // The timer names are in the catalogue as well, so they must be caught before the general path,
  // which would record them without moving a timer.
  if (member == "recordModuleTimeStart") {
    recordModuleTimeStart(args.empty() ? "" : args[0].toString());
    return;
  }
  if (member == "recordGuideMoudleBegin") {
    recordGuideMoudleBegin(args.empty() ? "" : args[0].toString());
    return;
  }
  if (member == "recordGuideMoudleEnd") {
    recordGuideMoudleEnd();
    return;
  }
  if (!analytics().has(member)) {
    release_print("[ANALYTICS] unknown event " + member + "; not recorded");
    return;
  }
  // The generated members pass a nil when called without an argument; it is dropped here so that
  // such a call records an empty list. Later arguments move up: nil, 5 is recorded as 5 alone.
  args.erase(std::remove_if(args.begin(), args.end(), [](const Value& v) { return v.isNil(); }),
             args.end());
  analytics().add({analytics().now(), member, std::move(args), std::nullopt});
}

void StatsFacade::recordModuleTimeStart(const std::string& text) const {
  analytics().moduleTimeStart(text);
}

void StatsFacade::recordGuideMoudleBegin(const std::string& text) const {
  analytics().guideBegin(text);
}

void StatsFacade::recordGuideMoudleEnd() const { analytics().guideEnd(); }

// Goes straight to `add`, since this name is not in the catalogue that `record` checks.
void PageStatsFacade::markPageStatisticContinue(const std::string& moduleName) const {
  analytics().add(
      {analytics().now(), "markPageStatisticContinue", {Value(moduleName)}, std::nullopt});
}

}  // namespace town
