// The supermarket's fixtures that stand and hold what the layout gives them, each with its
// pictures, category and extent; they take no drops yet (what is released on them lands in
// front). One class serves the names in its table; a name that gets a class of its own leaves it.
#pragma once

#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::supermarket {

class S_fixture : public StaticNode {
 public:
  struct Layer {
    std::string picture;  // below "supermarket/static/"
    int z = 0;
    Point pos{-1, -1};  // (-1, -1): over the main picture, same anchor
  };
  struct Look {
    const char* className;
    std::string category;
    std::string picture;  // below "supermarket/static/"; "" for none; "%d" takes the tag
    Size size;            // extent when there is no picture
    std::vector<Layer> layers;
  };
  // The look of a class name, or null.
  static const Look* lookOf(const std::string& className);
  // Every class name the table serves.
  static std::vector<std::string> classNames();

  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;

 private:
  const Look* look_ = nullptr;
};

}  // namespace town::supermarket
