// Nodes that cleaning props wipe (stains): a cleaning prop (kinds "clean_tool", "sweeper",
// "duster") dragged over such a node calls its cleanWeb once per node per drag.
#pragma once

#include <string>

namespace town {

class LifeNode;

class CleanTarget {
 public:
  virtual ~CleanTarget() = default;
  virtual void cleanWeb(LifeNode* tool) = 0;
};

inline bool isCleaningKind(const std::string& kind) {
  return kind == "clean_tool" || kind == "sweeper" || kind == "duster";
}

}  // namespace town
