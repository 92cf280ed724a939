/*
 * Sends each log line to the open file, to standard error and to a bounded list in memory.
 * Repeated lines can be held by kind while a gather is open; closing the outermost gather passes
 * them to write() in shortened form.
 */
#include "host/services/log.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace town {

namespace {
bool quietFromEnvironment() { return std::getenv("TOWN_QUIET") != nullptr; }
}  // namespace

ReleaseLog::ReleaseLog() : quiet_(quietFromEnvironment()) {}

ReleaseLog::~ReleaseLog() { closeFile(); }

ReleaseLog& releaseLog() {
  static ReleaseLog log;
  return log;
}

bool ReleaseLog::openFile(const std::filesystem::path& file) {
  closeFile();
  if (!file_.open(file)) {
    write("[LOG] cannot open the release log file " + file.string() +
          "; lines stay in memory only");
    return false;
  }
  return true;
}

void ReleaseLog::closeFile() {
  file_.close();
}

// The move into lines_ comes last because the file and the echo still read the line.
void ReleaseLog::write(std::string line, bool echo) {
  if (file_.isOpen()) file_.append(line + "\n");
  if (echo && !quiet_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  lines_.push_back(std::move(line));
  while (lines_.size() > kMaxLines) {
    lines_.pop_front();
    ++dropped_;
  }
}

// Later lines of a held kind are discarded; only their item and the count survive.
void ReleaseLog::gathered(const std::string& kind, const std::string& item, std::string line) {
  if (gatherDepth_ == 0) {
    write(std::move(line));
    return;
  }
  for (auto& g : gathered_)
    if (g.kind == kind) {
      if (g.items.size() < kGatheredItemsShown) g.items.push_back(item);
      ++g.count;
      return;
    }
  gathered_.push_back(Gathered{kind, std::move(line), {item}, 1});
}

// Seven entries of one kind become a single line with "7 entries" and the first five items. After
// a reset() inside a gather the depth is already 0 and nothing is held, so the late call writes
// nothing.
void ReleaseLog::endGather() {
  if (gatherDepth_ > 0 && --gatherDepth_ > 0) return;
  std::vector<Gathered> held = std::move(gathered_);
  gathered_.clear();
  for (auto& g : held) {
    if (g.count == 1) {
      write(std::move(g.firstLine));
      continue;
    }
    std::string first;
    for (auto& item : g.items) first += (first.empty() ? "" : ", ") + item;
    write(g.kind + "\t" + std::to_string(g.count) + " entries, the first: " + first);
  }
}

void ReleaseLog::clear() {
  lines_.clear();
  dropped_ = 0;
}

// Lines still held by an open gather are dropped unwritten.
void ReleaseLog::reset() {
  closeFile();
  clear();
  gatherDepth_ = 0;
  gathered_.clear();
  quiet_ = quietFromEnvironment();
}

}  // namespace town
