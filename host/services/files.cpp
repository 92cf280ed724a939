#include "host/services/files.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/services/globals.h"
#include "host/services/log.h"

namespace town {

namespace fs = std::filesystem;

bool FileFacade::exists(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileFacade::remove(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  auto st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st)) return false;
  if (fs::is_directory(st)) {
    release_print("[IO] refused to remove a folder:", path);
    return false;
  }
  bool removed = fs::remove(path, ec);
  if (ec) release_print("[IO] cannot remove", path, ec.message());
  return removed && !ec;
}

bool FileFacade::makeDirs(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

namespace {
std::optional<std::string> refuse(const std::string& dir, const std::string& rel, const char* why) {
  release_print("[PH] refused to join", rel, "under", dir, std::string(why));
  return std::nullopt;
}
}  // namespace

std::optional<std::string> PathFacade::combine(const std::string& dir,
                                               const std::string& rel) const {
  if (rel.find('\0') != std::string::npos) return refuse(dir, rel, "(NUL byte)");
  size_t start = 0;
  while (start < rel.size() && rel[start] == '/') ++start;  // "/x" is "x" inside the folder
  std::string_view rest(rel.data() + start, rel.size() - start);
  if (!rest.empty() && rest[0] == '\\') return refuse(dir, rel, "(absolute path)");
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
    return refuse(dir, rel, "(absolute path)");

  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && rest[j] != '/' && rest[j] != '\\') ++j;
    std::string_view part = rest.substr(i, j - i);
    if (part == "..") return refuse(dir, rel, "(leaves the folder)");
    if (!part.empty() && part != ".") parts.push_back(part);
    i = j + 1;
  }

  std::string out = dir;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  for (auto part : parts) {
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

std::string cameraPhotoPath() { return globals.text("CAMERA_PHOTO_PATH"); }

}  // namespace town
