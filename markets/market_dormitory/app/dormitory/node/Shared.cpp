#include "app/dormitory/node/Shared.h"

#include "host/package.h"

namespace town::dormitory {

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_computer", S_computer);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_clock", S_clock);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_chair1", S_chair1);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_chair_top", S_chair_top);

}  // namespace town::dormitory
