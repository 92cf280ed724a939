// Named body outlines read from shape files (property lists of bodies -> fixtures -> polygons
// or a circle), to be put on physics bodies by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/physics/physics_world.h"

namespace town {

struct ShapeFixture {
  enum class Kind { Polygon, Circle };
  Kind kind = Kind::Polygon;
  std::vector<Polygon> polygons;  // file units, relative to the anchor point
  Point circleCentre;
  float circleRadius = 0;
  FixtureDef fixture;  // density, friction, restitution, sensor and filter from the file
  std::string id;
};

struct BodyShape {
  std::string name;
  Point anchorPoint;        // in the picture's normalised space, (0.5, 0.5) its centre
  float unitsPerMetre = 0;  // the file's ratio; 0 when the file gives none
  std::vector<ShapeFixture> fixtures;
};

class ShapeCache {
 public:
  // The cache the game shares.
  static ShapeCache& shared();

  // Reads every body of the file; bodies already known under the same name are replaced.
  // A missing or unreadable file logs its path and adds nothing.
  bool addShapesWithFile(const std::string& path);
  const BodyShape* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  Point anchorPoint(const std::string& name) const;
  std::vector<std::string> names() const;
  void clear() { shapes_.clear(); }

  // Adds the fixtures of the named shape to the body, its points scaled by `scale`. Points
  // are converted with the file's ratio when it gives one, else with the world's.
  bool addFixturesTo(const PhysicsBody& body, const std::string& name, float scale = 1) const;

 private:
  std::map<std::string, BodyShape> shapes_;
};

}  // namespace town
