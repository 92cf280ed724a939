// An append-only text file that is rotated at a size: past the limit it becomes "<file>.1"
// ("<file>.1" becomes "<file>.2" and so on, the oldest dropped) and a new file is started.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace town {

class RotatingFile {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 4u << 20;  // 4 MB
  static constexpr int kDefaultKeep = 2;                     // old files kept

  ~RotatingFile() { close(); }
  bool open(const std::filesystem::path& file);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  // Appends the text and flushes it; rotates first when the file is full.
  void append(const std::string& text);
  void setLimit(std::uintmax_t bytes, int keep) {
    limit_ = bytes;
    keep_ = keep;
  }

 private:
  void rotate();
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::uintmax_t size_ = 0;
  std::uintmax_t limit_ = kDefaultLimit;
  int keep_ = kDefaultKeep;
};

}  // namespace town
