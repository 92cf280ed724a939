/*
 * Hands the preloader one flat list of the nursery's media, built afresh on each call and owned by
 * the caller.
 */
#include "app/nursery/ResConfig.h"

#include <string>

namespace town::nursery {

Value resConfig() {
  Value out = Value::table();
  // Captures the list by reference, so the order of the calls below is the order of the entries;
  // nothing here filters duplicates.
  auto add = [&](const char* kind, const std::string& path) {
    out.push(Value::object({{"kind", kind}, {"path", path}}));
  };
  // The same tracks in the same order as MainLayer::kTrackFiles, which names them with .mp3 added.
  for (const char* m : {"music/bgm26108001", "music/bgm26108004", "music/bgm26108005", "music/bgm26108006"})
    add("sound", m);
  // Paths must match the names MainLayer::loadScreen1 to loadScreen4 and the show stage ask for,
  // less the .png they append; a renamed picture has to change in both places.
  for (const char* p :
       {"nursery/background/screen1/wall1", "nursery/background/screen1/wall2",
        "nursery/background/screen1/wall3", "nursery/background/screen1/wall4",
        "nursery/background/screen1/1_1", "nursery/background/screen1/1_2", "nursery/background/screen1/3",
        "nursery/background/screen2/floor", "nursery/background/screen2/2", "nursery/background/screen2/1",
        "nursery/background/screen2/bar", "nursery/background/screen3/2", "nursery/background/screen3/3_1",
        "nursery/background/screen3/3_2", "nursery/background/screen3/1", "nursery/background/screen3/1_2",
        "nursery/background/screen4/1", "nursery/background/screen4/1_1", "nursery/background/screen4/2",
        "nursery/background/screen4/3", "nursery/background/screen4/4", "nursery/background/screen4/mask",
        "nursery/background/screen4/6", "nursery/background/mask", "nursery/static/ufo/1",
        "nursery/static/ufo/3", "nursery/static/ufo/4", "nursery/static/starlamp/1", "nursery/static/starlamp/2",
        "nursery/static/cloud/1", "nursery/static/bathtub/1_1", "nursery/static/bathtub/2_1",
        "nursery/static/bathtub/wave2", "nursery/static/washstand/1", "nursery/static/dustbin/open",
        "nursery/static/dustbin/close", "nursery/static/curtain/pole", "nursery/static/lamp/1",
        "nursery/static/lamp/2", "nursery/static/cabinet2/door"})
    add("image", p);
  return out;
}

}  // namespace town::nursery
