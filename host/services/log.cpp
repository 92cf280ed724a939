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

void ReleaseLog::clear() {
  lines_.clear();
  dropped_ = 0;
}

void ReleaseLog::reset() {
  closeFile();
  clear();
  quiet_ = quietFromEnvironment();
}

}  // namespace town
