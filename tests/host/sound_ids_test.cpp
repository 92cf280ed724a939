// Every sound id that the host's or a package's code or tables name is in the built-in sound
// catalogue: an id missing from it plays nothing and is recorded nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "host/services/sound.h"

namespace town {
namespace {

namespace fs = std::filesystem;

struct Named {
  std::map<std::string, std::set<std::string>> ids;       // full id -> files naming it
  std::map<std::string, std::set<std::string>> prefixes;  // a literal that code completes with a number
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Effect ids are "sfx" and eight digits. A shorter run of digits closing a string literal is a
// prefix to which the code appends a number.
void scan(const std::string& text, const std::string& file, Named& out) {
  static const std::regex id(R"(sfx([0-9]+)(")?)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::string digits = m[1].str();
    if (digits.size() == 8) out.ids["sfx" + digits].insert(file);
    else if (digits.size() < 8 && m[2].matched) out.prefixes["sfx" + digits].insert(file);
    else out.ids["sfx" + digits].insert(file);  // a malformed id: never in the catalogue
  }
}

Named scanSources() {
  Named out;
  const fs::path root = TOWN_SOURCE_DIR;
  for (const char* dir : {"host", "markets", "src"}) {
    for (auto& e : fs::recursive_directory_iterator(root / dir)) {
      if (!e.is_regular_file()) continue;
      std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
      if (e.path().filename() == "sound_catalogue.cpp") continue;
      scan(readFile(e.path()), fs::relative(e.path(), root).string(), out);
    }
  }
  return out;
}

std::string where(const std::set<std::string>& files) {
  std::string s;
  for (auto& f : files) s += (s.empty() ? "" : ", ") + f;
  return s;
}

TEST(SoundIds, TheScanFindsLiteralIdsAndPrefixes) {
  Named n;
  scan(R"(playEffect("sfx26102001"); x = "sfx2970100" + n; "playEffectsfx26105020"; sfx123)", "f", n);
  EXPECT_EQ(n.ids.count("sfx26102001"), 1u);
  EXPECT_EQ(n.ids.count("sfx26105020"), 1u);
  EXPECT_EQ(n.prefixes.count("sfx2970100"), 1u);
  EXPECT_EQ(n.prefixes.count("sfx123"), 0u) << "digits not closing a literal are no prefix";
}

TEST(SoundIds, EverySoundTheCodeAndTablesNameIsInTheCatalogue) {
  SoundSystem& sys = soundSystem();
  sys.reset();
  ASSERT_TRUE(sys.loadCatalogueText(builtinSoundCatalogue(), "built-in"));
  Named named = scanSources();
  ASSERT_GT(named.ids.size(), 100u) << "the scan found the sources";
  for (const char* known : {"sfx26102001", "sfx26102002", "sfx29701003"})
    EXPECT_TRUE(named.ids.count(known)) << known << " is named by the code";
  for (auto& [id, files] : named.ids) EXPECT_TRUE(sys.inCatalogue(id)) << id << " named in " << where(files);
  // A prefix that code completes: at least one catalogued id carries it.
  for (auto& [prefix, files] : named.prefixes) {
    size_t tail = 11 - prefix.size();
    if (tail > 4) continue;  // too short a prefix to say anything
    long count = 1;
    for (size_t k = 0; k < tail; ++k) count *= 10;
    bool any = false;
    for (long v = 0; v < count && !any; ++v) {
      std::string digits = std::to_string(v);
      any = sys.inCatalogue(prefix + std::string(tail - digits.size(), '0') + digits);
    }
    EXPECT_TRUE(any) << "no catalogued id starts with " << prefix << " (named in " << where(files) << ")";
  }
}

}  // namespace
}  // namespace town
