/*
 * Turns property-list shape files into named body outlines and puts them on physics bodies.
 * Loading walks the XML from bodies to fixtures to polygons or a circle, collects the result in a
 * local map and merges that into the cache at the end. Numbers keep the file's units while stored;
 * scaling happens when fixtures are added to a body, so one stored shape serves many scales.
 * Unusable pieces are dropped one at a time, with most drops reported on stderr.
 */
#include "engine/physics/shape_cache.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <pugixml.hpp>

namespace town {

namespace {

void logShape(const std::string& path, const std::string& message) {
  std::cerr << "physics: shape file \"" << path << "\": " << message << "\n";
}

// The value element following <key>key</key> in a property-list dict.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* key) {
  // Keys and values are siblings in a property list, so the value is whatever element comes right
  // after the matching key; the first match wins. A missing key gives an empty node, on which
  // pugixml lookups also come back empty, so calls can be nested without checks between them.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (std::strcmp(k.child_value(), key) == 0) return k.next_sibling();
  }
  return {};
}

// The whole text must be one finite number: " 12 " gives 12, while "12px", blank text and "inf"
// fail and leave *out untouched.
bool parseNumber(const char* text, double* out) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  if (!*text) return false;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // When strtod converts nothing, end stays on the first character, so this test rejects plain
  // words too.
  if (*end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// A property list writes booleans as empty <true/> and <false/> elements, so the tag name is
// checked before the text.
double numberValue(const pugi::xml_node& v, double fallback) {
  if (!v) return fallback;
  std::string kind = v.name();
  if (kind == "true") return 1;
  if (kind == "false") return 0;
  double d = 0;
  return parseNumber(v.child_value(), &d) ? d : fallback;
}

bool boolValue(const pugi::xml_node& v, bool fallback) {
  if (!v) return fallback;
  std::string kind = v.name();
  if (kind == "true") return true;
  if (kind == "false") return false;
  std::string text = v.child_value();
  if (text == "true" || text == "YES") return true;
  if (text == "false" || text == "NO") return false;
  // Other text counts as a number, nonzero meaning true; text that is no number comes back as the
  // fallback.
  return numberValue(v, fallback ? 1 : 0) != 0;
}

// "{x, y}" -> Point.
bool parsePoint(const std::string& text, Point* out) {
  // "{0.5, 0.25}" is reduced to "0.5,0.25" and split at the first comma; "{1,2,3}" fails because
  // "2,3" is not one number.
  std::string s;
  for (char c : text) {
    if (c != '{' && c != '}' && c != ' ' && c != '\t') s += c;
  }
  auto comma = s.find(',');
  if (comma == std::string::npos) return false;
  double x = 0, y = 0;
  if (!parseNumber(s.substr(0, comma).c_str(), &x) ||
      !parseNumber(s.substr(comma + 1).c_str(), &y)) {
    return false;
  }
  *out = Point(static_cast<float>(x), static_cast<float>(y));
  return true;
}

void readFixtureSettings(const pugi::xml_node& f, ShapeFixture* out) {
  // The definition's present values serve as fallbacks, so a key the file omits leaves its setting
  // as it was; only the sensor flag falls back to a fixed false.
  FixtureDef& d = out->fixture;
  d.density = static_cast<float>(numberValue(dictValue(f, "density"), d.density));
  d.friction = static_cast<float>(numberValue(dictValue(f, "friction"), d.friction));
  d.restitution = static_cast<float>(numberValue(dictValue(f, "restitution"), d.restitution));
  d.sensor = boolValue(dictValue(f, "isSensor"), false);
  d.filter.category =
      static_cast<uint16_t>(numberValue(dictValue(f, "filter_categoryBits"), d.filter.category));
  d.filter.mask =
      static_cast<uint16_t>(numberValue(dictValue(f, "filter_maskBits"), d.filter.mask));
  d.filter.group =
      static_cast<int16_t>(numberValue(dictValue(f, "filter_groupIndex"), d.filter.group));
  out->id = dictValue(f, "id").child_value();
}

// Returns false when the fixture has no usable geometry, and the caller then drops it. A type
// other than circle, even an unknown one, is read as polygons; a fixture without a type is a
// circle if it has a circle entry.
bool readFixture(const std::string& path, const std::string& body, const pugi::xml_node& f,
                 ShapeFixture* out) {
  readFixtureSettings(f, out);
  std::string type = dictValue(f, "fixture_type").child_value();
  // The cast matters because toupper is undefined for negative char values.
  for (auto& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  pugi::xml_node circle = dictValue(f, "circle");
  if (type == "CIRCLE" || (type.empty() && circle)) {
    out->kind = ShapeFixture::Kind::Circle;
    double r = numberValue(dictValue(circle, "radius"), 0);
    Point c;
    pugi::xml_node pos = dictValue(circle, "position");
    // An absent position keeps the default centre, but one that is present and unreadable rejects
    // the circle.
    if (r <= 0 || (pos && !parsePoint(pos.child_value(), &c))) {
      logShape(path, "body \"" + body + "\": circle without a usable radius or position");
      return false;
    }
    out->circleRadius = static_cast<float>(r);
    out->circleCentre = c;
    return true;
  }
  out->kind = ShapeFixture::Kind::Polygon;
  pugi::xml_node polygons = dictValue(f, "polygons");
  for (pugi::xml_node poly = polygons.child("array"); poly; poly = poly.next_sibling("array")) {
    Polygon points;
    bool ok = true;
    for (pugi::xml_node s = poly.child("string"); s; s = s.next_sibling("string")) {
      Point p;
      if (!parsePoint(s.child_value(), &p)) {
        logShape(path, "body \"" + body + "\": bad point \"" + s.child_value() + "\"");
        // One bad point discards its whole polygon, since leaving out a corner would change the
        // outline; the other polygons are still read.
        ok = false;
        break;
      }
      points.push_back(p);
    }
    if (ok && points.size() >= 3) {
      out->polygons.push_back(std::move(points));
    } else if (ok) {
      logShape(path, "body \"" + body + "\": polygon with fewer than three points skipped");
    }
  }
  return !out->polygons.empty();
}

}  // namespace

ShapeCache& ShapeCache::shared() {
  static ShapeCache cache;
  return cache;
}

// Returns true once the file has a bodies dict, even if some bodies were skipped. Both failing
// returns come before shapes_ is touched.
bool ShapeCache::addShapesWithFile(const std::string& path) {
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_file(path.c_str());
  if (!res) {
    logShape(path, std::string("cannot read: ") + res.description());
    return false;
  }
  pugi::xml_node root = doc.child("plist").child("dict");
  pugi::xml_node bodies = dictValue(root, "bodies");
  if (!root || std::strcmp(bodies.name(), "dict") != 0) {
    logShape(path, "no bodies");
    return false;
  }
  double ratio = numberValue(dictValue(dictValue(root, "metadata"), "ptm_ratio"), 0);

  std::map<std::string, BodyShape> loaded;
  for (pugi::xml_node k = bodies.child("key"); k; k = k.next_sibling("key")) {
    BodyShape shape;
    shape.name = k.child_value();
    // 0 marks a file without a usable ratio, and addFixturesTo then skips the conversion.
    shape.unitsPerMetre = ratio > 0 ? static_cast<float>(ratio) : 0.0f;
    pugi::xml_node b = k.next_sibling();
    if (std::strcmp(b.name(), "dict") != 0) {
      logShape(path, "body \"" + shape.name + "\" is not a dict");
      continue;
    }
    pugi::xml_node anchor = dictValue(b, "anchorpoint");
    if (anchor && !parsePoint(anchor.child_value(), &shape.anchorPoint)) {
      logShape(path, "body \"" + shape.name + "\": bad anchor point");
    }
    pugi::xml_node fixtures = dictValue(b, "fixtures");
    for (pugi::xml_node f = fixtures.child("dict"); f; f = f.next_sibling("dict")) {
      ShapeFixture fx;
      if (readFixture(path, shape.name, f, &fx)) shape.fixtures.push_back(std::move(fx));
    }
    // The body is stored all the same: find() returns it with its anchor point, while
    // addFixturesTo() returns false for it.
    if (shape.fixtures.empty()) logShape(path, "body \"" + shape.name + "\" has no fixtures");
    // std::move is only a cast here, so the name is still intact when it is used as the key. A
    // name repeated in the file keeps its last body.
    loaded[shape.name] = std::move(shape);
  }
  for (auto& [name, shape] : loaded) shapes_[name] = std::move(shape);
  return true;
}

// The pointer leads into the map. Loading more files does not move entries, though reloading the
// same name overwrites what it points to; clear() makes it dangle.
const BodyShape* ShapeCache::find(const std::string& name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : &it->second;
}

Point ShapeCache::anchorPoint(const std::string& name) const {
  const BodyShape* s = find(name);
  return s ? s->anchorPoint : Point{};
}

std::vector<std::string> ShapeCache::names() const {
  std::vector<std::string> out;
  for (const auto& [name, shape] : shapes_) out.push_back(name);
  return out;
}

// Returns true if at least one circle or polygon was accepted, so true does not mean that all
// were.
bool ShapeCache::addFixturesTo(const PhysicsBody& body, const std::string& name,
                               float scale) const {
  const BodyShape* shape = find(name);
  if (!shape) {
    std::cerr << "physics: no shape named \"" << name << "\"\n";
    return false;
  }
  if (!body.valid()) return false;
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  // File units -> metres with the file's ratio -> the world's design units.
  float factor = scale;
  // With 64 units per metre in the world, 32 in the file and a scale of 1, the factor is 2 and a
  // radius of 10 becomes 20.
  if (shape->unitsPerMetre > 0) factor *= body.unitsPerMetre() / shape->unitsPerMetre;
  PhysicsBody b = body;
  bool any = false;
  for (const ShapeFixture& f : shape->fixtures) {
    if (f.kind == ShapeFixture::Kind::Circle) {
      // The |= makes the call each time; a short-circuiting || would stop adding after the first
      // success.
      any |= b.addCircle(f.circleRadius * factor, f.circleCentre * factor, f.fixture);
      continue;
    }
    for (const Polygon& poly : f.polygons) {
      Polygon scaled;
      scaled.reserve(poly.size());
      for (const Point& p : poly) scaled.push_back(p * factor);
      any |= b.addPolygon(scaled, f.fixture);
    }
  }
  return any;
}

}  // namespace town
