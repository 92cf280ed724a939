// Identity of the generic props and characters, and that every registered name builds.
#include "host/props/prop_catalogue.h"
#include "props_fixture.h"

namespace town {

namespace {
// Gives an entry the node and params keys only: no child list, and no position unless the caller
// puts one in params.
Value entryOf(const std::string& cls, Value params = Value::table()) {
  return Value::object({{"node", Value(cls)}, {"params", params}});
}
}  // namespace

// Nodes built outside a place, under a plain root.
class PropsIdentityTest : public PropsTest {
 protected:
  // Goes through loadUI alone, so nothing is entered, saved or added to a layout, unlike put(),
  // which needs a strip and calls saveData.
  LifeNode* build(const Value& entry) { return LifeTool.loadUI(entry, root_.get()); }
  // Google Test makes a new fixture object for each test, so every test starts with an empty root.
  // As a member it is released after TearDown has run.
  NodePtr root_ = Node::create();
};

// Props keep their whole class name with only the first letter lowered, so D_foodRaw gives
// d_foodRaw. Characters lose the R_ prefix and have an empty type name.
TEST_F(PropsIdentityTest, CategoryAndTypeNamesFollowTheClassName) {
  struct Case {
    const char* cls;
    const char* myType;
    const char* category;
    const char* typeName;
  };
  const Case cases[] = {
      {"D_cup", "DynamicNode", "d_cup", "d_cup"},
      {"D_foodRaw", "DynamicNode", "d_foodRaw", "d_foodRaw"},  // case kept
      {"D_plant_pot3", "DynamicNode", "d_plant_pot3", "d_plant_pot3"},
      {"D_dog", "DynamicNode", "d_pet", "d_dog"},  // pets share one category
      {"D_pet_spider", "DynamicNode", "d_pet", "d_pet_spider"},
      {"R_baby", "RoleNode", "baby", ""},
      {"R_zvFather", "RoleNode", "zvFather", ""},  // exact case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    LifeNode* n = build(entryOf(c.cls));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->_myType, c.myType);
    EXPECT_EQ(n->_categoryName, c.category);
    EXPECT_EQ(n->_typeName, c.typeName);
    // The entries carry no tag, so this is the default one.
    EXPECT_EQ(n->_tag, 1);
  }
  // No name is given in the entry, so it comes from the class name: D_pet_spider without D_pet_
  // leaves spider.
  LifeNode* spider = build(entryOf("D_pet_spider"));
  EXPECT_EQ(spider->_name.asString(), "spider");

  // The entry names the character but lists no parts, and loadUI is given no child list to build,
  // so the head and hands checked below are made by the character itself.
  auto* role =
      dynamic_cast<GenericRole*>(build(entryOf("R_child", Value::object({{"name", "dd"}}))));
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->_name.asString(), "dd");
  ASSERT_NE(role->getHead(), nullptr);
  ASSERT_NE(role->getLeftHand(), nullptr);
  ASSERT_NE(role->getRightHand(), nullptr);
  EXPECT_EQ(role->getHead()->_myType, "PartNode");
  EXPECT_EQ(role->getHead()->_categoryName, "head");
  EXPECT_EQ(role->getLeftHand()->_categoryName, "hand");
  EXPECT_EQ(role->getRightHand()->_categoryName, "hand");
  EXPECT_EQ(role->getLeftHand()->getRole(), role);
}

TEST_F(PropsIdentityTest, EveryRegisteredNameBuildsThroughTheRegistry) {
  auto& reg = PackageRegistry::instance();
  std::vector<std::string> names = hostPropClassNames();
  names.insert(names.end(), hostRoleClassNames().begin(), hostRoleClassNames().end());
  for (const std::string& cls : names) {
    SCOPED_TRACE(cls);
    const ClassInfo* info = reg.resolve(cls);
    ASSERT_NE(info, nullptr);
    // A tag other than the default is used for every class, so no class may depend on being built
    // with tag 1.
    LifeNode* n = build(entryOf(cls, Value::object({{"tag", 3}})));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->className(), cls);
    // The first letter of the class name decides the expected type, so a name added to either list
    // must begin with D for a prop; any other letter is expected to be a character.
    EXPECT_EQ(n->_myType, cls[0] == 'D' ? "DynamicNode" : "RoleNode");
    EXPECT_FALSE(n->_categoryName.empty());
  }
  EXPECT_NE(reg.resolve(kPartClassName), nullptr);
  // Layout names of the kinds the places test for.
  for (const char* cls : {"D_cd", "D_clothes", "D_umbrella", "D_clean_tool", "D_packingbox3",
                          "R_adult", "R_zvMother", "R_capsule", "R_bread", "R_cat", "R_icecream"})
    EXPECT_NE(reg.resolve(cls), nullptr) << cls;
}

TEST_F(PropsIdentityTest, PicturesComeFromTheEntryOrTheTag) {
  struct Case {
    const char* cls;
    Value params;
    const char* picture;
  };
  // The tag fills in whatever the path leaves open. A prefix ending in a slash gets tag and
  // extension, so common/ball/ with tag 8 gives common/ball/8.png. An imgPath that already ends in
  // .png is used whole and tag 47 adds nothing, pathName only gains .png, and imgName is taken as
  // it is.
  const Case cases[] = {
      {"D_ball", Value::object({{"tag", 3}}), "common/ball/3.png"},
      {"D_ball", Value::object({{"tag", 8}, {"prePath", "common/ball/"}}), "common/ball/8.png"},
      {"D_book", Value::object({{"tag", 6}, {"imgPath", "common/book/"}}), "common/book/6.png"},
      {"D_normal", Value::object({{"tag", 47}, {"imgPath", "common/seasioning/47.png"}}),
       "common/seasioning/47.png"},
      {"D_towel", Value::object({{"pathName", "common/towel/2"}}), "common/towel/2.png"},
      {"D_normal", Value::object({{"imgName", "common/food/2/27.png"}}), "common/food/2/27.png"},
      {"R_baby", Value::table(), "common/role/baby/1.png"},
  };
  for (const Case& c : cases) {
    // Traced by picture because D_ball and D_normal each appear in more than one row.
    SCOPED_TRACE(c.picture);
    LifeNode* n = build(entryOf(c.cls, c.params));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getPicture(), c.picture);
  }
}

}  // namespace town
