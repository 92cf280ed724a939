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
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_ = std::fopen(file.c_str(), "a");
  if (!file_) {
    write("[LOG] cannot open the release log file " + file.string() +
          "; lines stay in memory only");
    return false;
  }
  path_ = file;
  return true;
}

void ReleaseLog::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
}

void ReleaseLog::write(std::string line) {
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  if (!quiet_) {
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
