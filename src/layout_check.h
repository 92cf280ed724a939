// `town --check-layouts`: every package's layout tables, then every picture its places show.
#pragma once

#include <set>
#include <string>

namespace town {

// Checks every registered package. Per package: its tables (see checkPackageTables), then each
// floor of each of its places built as a first visit would build it, and every item of a
// furnishing bar built on the floor; a picture drawn as the default stand-in (no file, no size
// in the host's manifest or the package's own) is a fault, named with the floor or catalogue
// item it was found on. The hub and the capsule-toy pop-up are checked under the mall's
// package, the host's own scenes under "host". The pictures of a package in `sizesPending`
// ("host" for the host's scenes) are shown, marked "(pending)", but do not count. Answers the number of faults; `report` gets the text.
int checkLayoutsAndPictures(const std::set<std::string>& sizesPending, std::string* report);

}  // namespace town
