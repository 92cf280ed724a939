// File checks and safe path joining for picture files under the data folder.
#pragma once

#include <optional>
#include <string>

namespace town {

struct FileFacade {
  bool exists(const std::string& path) const;
  // Deletes one file (never a folder). False when nothing was deleted.
  bool remove(const std::string& path) const;
  // Creates a folder and its parents; true when it exists afterwards.
  bool makeDirs(const std::string& path) const;
};
inline constexpr FileFacade IO{};

struct PathFacade {
  // Joins `rel` under `dir`. Leading "/" of `rel` means "inside the folder". An empty or
  // relative `dir` (no usable picture folder), or a part that would leave the folder ("..", a
  // drive or backslash-rooted absolute path, a NUL byte) is refused: a release-log line and
  // nothing returned.
  std::optional<std::string> combine(const std::string& dir, const std::string& rel) const;
};
inline constexpr PathFacade PH{};

// The picture folder (the global CAMERA_PHOTO_PATH), a folder under the data folder.
std::string cameraPhotoPath();

// Whether a picture path named by saved data may be opened: a resource path (relative, never
// leaving its folder) or a file inside the picture or data folder.
bool isReadablePicturePath(const std::string& path);
// Whether a path names a file inside the picture folder (CAMERA_PHOTO_PATH), written as the
// folder joins it (no "." or ".." parts).
bool isInPictureFolder(const std::string& path);
// The same for a PNG file (".png" at the end): the pictures that plays write.
bool isPictureFolderPng(const std::string& path);

// Deletes the pictures in `subfolder` of the picture folder that no stored value names (the
// plays' pictures whose entries are gone). Returns how many were deleted.
int removeUnnamedPictures(const std::string& subfolder);

}  // namespace town
