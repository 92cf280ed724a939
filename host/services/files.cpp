/*
 * Wraps file operations so that they answer with plain results, and decides which paths count as
 * lying in the picture or data folder. `combine` works on the text of a path alone, while `inside`
 * resolves links on disk; `isInPictureFolder` asks both. `removeUnnamedPictures` builds on these
 * and on a scan of the whole store to delete pictures that no stored text mentions.
 */
#include "host/services/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/storage.h"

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
  // Looks at the link itself, not at its target: a link to a folder is not taken for a folder, and
  // removing it leaves the target alone.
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
  // The disk is asked for the result because `create_directories` answers false for a folder that
  // already exists.
  return fs::is_directory(path, ec);
}

namespace {
std::optional<std::string> refuse(const std::string& dir, const std::string& rel, const char* why) {
  release_print("[PH] refused to join", rel, "under", dir, std::string(why));
  return std::nullopt;
}
}  // namespace

// Touches no disk, so the result need not exist and links in it are not followed. "/a/" with
// "/b//./c" gives "/a/b/c"; an empty `rel` gives the folder itself.
std::optional<std::string> PathFacade::combine(const std::string& dir,
                                               const std::string& rel) const {
  if (dir.empty() || dir[0] != '/') return refuse(dir, rel, "(no absolute folder to write in)");
  if (rel.find('\0') != std::string::npos) return refuse(dir, rel, "(NUL byte)");
  size_t start = 0;
  while (start < rel.size() && rel[start] == '/') ++start;  // "/x" is "x" inside the folder
  std::string_view rest(rel.data() + start, rel.size() - start);
  if (!rest.empty() && rest[0] == '\\') return refuse(dir, rel, "(absolute path)");
  // Catches drive forms such as "C:x", which hold no leading slash for the checks above to see.
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
    return refuse(dir, rel, "(absolute path)");

  std::vector<std::string_view> parts;
  size_t i = 0;
  // The `<=` allows a last pass at the very end, where `substr` still gives an empty part.
  // Backslashes split as well, so "a\..\b" is refused just like "a/../b".
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && rest[j] != '/' && rest[j] != '\\') ++j;
    std::string_view part = rest.substr(i, j - i);
    if (part == "..") return refuse(dir, rel, "(leaves the folder)");
    if (!part.empty() && part != ".") parts.push_back(part);
    i = j + 1;
  }

  // A root folder keeps its single slash, and the loop below adds a slash only where none stands,
  // so "/" with "x" gives "/x".
  std::string out = dir;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  for (auto part : parts) {
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

std::string cameraPhotoPath() { return globals.text("CAMERA_PHOTO_PATH"); }

// `weakly_canonical` resolves the part of a path that exists, so a file not yet written can be
// tested too. Comparing part by part keeps "/a/bc" out of "/a/b", which a comparison of text would
// let in. The folder itself does not count as inside.
static bool inside(const fs::path& file, const std::string& folder) {
  if (folder.empty() || folder[0] != '/') return false;
  std::error_code ec;
  fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  fs::path d = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto fi = f.begin();
  for (auto di = d.begin(); di != d.end(); ++di, ++fi)
    if (di->empty()) continue;
    else if (fi == f.end() || *fi != *di) return false;
  return fi != f.end();
}

bool isInPictureFolder(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  std::string dir = cameraPhotoPath();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The slash must follow the folder's name directly, so "/pics2/x" is not under "/pics", and
  // something must come after it.
  if (dir.empty() || path.size() <= dir.size() + 1 || path.compare(0, dir.size(), dir) != 0 ||
      path[dir.size()] != '/')
    return false;
  // Joined again the rest must give the same path: no "..", no doubled or odd parts.
  auto joined = PH.combine(dir, path.substr(dir.size() + 1));
  // With the folder "/p", "/p/a//b.png" joins to "/p/a/b.png" and is refused for the difference.
  // `inside` comes last and catches links that lead out, which the text cannot show.
  return joined && *joined == path && inside(path, dir);
}

// The ending is compared exactly, so ".PNG" does not pass.
bool isPictureFolderPng(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 && isInPictureFolder(path);
}

// A relative path passes when no part of it is "..", whether or not the file exists; an absolute
// one must lie in the picture or the data folder.
bool isReadablePicturePath(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  if (path[0] != '/') {
    for (auto& part : fs::path(path))
      if (part == "..") return false;
    return true;
  }
  return inside(path, cameraPhotoPath()) || inside(path, servicesDataDir().string());
}

namespace {

// The file names a text gives after `marker` ("/zvCake/"); a name the text's end cuts off is
// kept as a beginning (`cut`), since a whole name may have stood there.
void namesAfter(const std::string& text, const std::string& marker, std::set<std::string>& named,
                std::set<std::string>& cut) {
  // A text may name several files, so the search goes on after each find. A text ending in
  // "/zvCake/ab" puts "ab" among the cut names, which later keeps each picture whose name begins
  // with "ab".
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    size_t from = at + marker.size(), to = from;
    while (to < text.size() && text[to] != '"' && text[to] != '/' && text[to] != '\\') ++to;
    (to < text.size() ? named : cut).insert(text.substr(from, to - from));
  }
}

}  // namespace

// Answers how many pictures were removed. Each check before the scan answers 0 and keeps
// everything, because a picture once deleted cannot be had back from the store.
int removeUnnamedPictures(const std::string& subfolder) {
  auto dir = PH.combine(cameraPhotoPath(), subfolder);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return 0;
  auto& store = storageBackend();
  // Only a store read whole says what nothing names: a store that could not be read keeps
  // every picture.
  if (!store.fileReadWhole()) {
    release_print("[IO] pictures in", *dir, "kept: the store was not read");
    return 0;
  }
  // A store set aside as unusable may have named any of them, in what can no longer be read.
  if (auto aside = store.setAsideFiles(); !aside.empty()) {
    release_print("[IO] pictures in", *dir, "kept: the store set aside as", aside.front().string(), "may name them");
    return 0;
  }
  // Never through a link that leads out of the data folder.
  if (!inside(*dir, servicesDataDir().string())) {
    release_print("[IO] pictures in", *dir, "kept: the folder lies outside the data folder");
    return 0;
  }
  // Every file name under the folder that a stored text mentions (texts kept aside too).
  std::string marker = "/" + subfolder + "/";
  while (marker.size() > 1 && marker[1] == '/') marker.erase(0, 1);
  std::set<std::string> named, cut;
  store.forEachEntry([&](const StorageBackend::Entry& e) { namesAfter(e.text, marker, named, cut); });
  // Paths are gathered first and deleted afterwards, so the folder does not change while it is
  // being walked.
  std::vector<fs::path> unnamed;
  for (auto& f : fs::directory_iterator(*dir, ec)) {
    // Only regular ".png" files directly in the folder are considered; links and subfolders are
    // left alone.
    if (f.is_symlink(ec) || !f.is_regular_file(ec) || f.path().extension() != ".png") continue;
    std::string name = f.path().filename().string();
    if (named.count(name)) continue;
    bool maybe = false;
    // A cut name that is empty, from a text ending right after the marker, is a beginning of every
    // name and so keeps all pictures.
    for (auto& c : cut) maybe |= name.rfind(c, 0) == 0;
    if (!maybe) unnamed.push_back(f.path());
  }
  int removed = 0;
  for (auto& p : unnamed)
    if (IO.remove(p.string())) ++removed;
  if (removed) release_print("[IO] removed", removed, "pictures in", *dir, "that no saved entry names");
  return removed;
}

}  // namespace town
