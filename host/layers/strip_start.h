// Where a place's strip starts: an x more than a screen beyond the strip's scroll ends (or not a
// number) would show nothing of the place, so it is brought to the nearest end, with a log line.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "host/life_tool.h"
#include "host/services/log.h"
#include "host/value.h"

namespace town {

inline float stripStartX(float x, const Strip& strip) {
  float lo = std::min(strip.minX, strip.maxX), hi = std::max(strip.minX, strip.maxX);
  if (x >= lo - V.fullSize.width && x <= hi + V.fullSize.width) return x;
  float at = std::isnan(x) ? hi : std::clamp(x, lo, hi);
  release_print("[SCENE] strip x " + formatNumber(x) + " beyond the place; shown at " + formatNumber(at));
  return at;
}

}  // namespace town
