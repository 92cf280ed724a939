/*
 * Holds one append-mode FILE and a byte count that open takes from the size on disk and append
 * keeps current. An append that would pass the limit rotates first.
 */
#include "host/services/rotating_file.h"

#include <system_error>

namespace town {

namespace fs = std::filesystem;

bool RotatingFile::open(const fs::path& file) {
  close();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  file_ = std::fopen(file.c_str(), "a");
  if (!file_) return false;
  path_ = file;
  auto n = fs::file_size(file, ec);
  size_ = ec ? 0 : n;
  return true;
}

void RotatingFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
  size_ = 0;
}

void RotatingFile::rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  auto old = [&](int i) { return fs::path(path_.string() + "." + std::to_string(i)); };
  fs::remove(old(keep_), ec);
  // Goes from the oldest down so no rename overwrites a file still to be moved.
  for (int i = keep_ - 1; i >= 1; --i)
    if (fs::exists(old(i), ec)) fs::rename(old(i), old(i + 1), ec);
  if (keep_ >= 1)
    fs::rename(path_, old(1), ec);
  else
    fs::remove(path_, ec);
  file_ = std::fopen(path_.c_str(), "a");
  size_ = 0;
}

void RotatingFile::append(const std::string& text) {
  if (!file_) return;
  // An empty file is never rotated, so a text longer than the limit is written whole.
  if (size_ > 0 && size_ + text.size() > limit_) rotate();
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
  size_ += text.size();
}

}  // namespace town
