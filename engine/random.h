// The one seeded random source and the device clock, both replaceable in tests.
#pragma once

#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace town {

class Random {
 public:
  void seed(unsigned s) { gen_.seed(s); }
  // Whole number in [a, b], both ends included (the ends may come in either order).
  int random(int a, int b);
  // Whole number in [a, b] that is not in `except`; a when every number is excluded.
  int randomExcept(int a, int b, const std::vector<int>& except);
  // Real number in [0, 1).
  double uniform();
  std::mt19937& engine() { return gen_; }

 private:
  std::mt19937 gen_{1};
};

Random& rng();

struct DeviceTime {
  int year, month, day, hour, minute, second, weekday;  // month 1-12, weekday 0 = Sunday
};

class Clock {
 public:
  DeviceTime now() const;
  // Seconds since the epoch.
  double epochSeconds() const;
  void setOverride(std::function<std::time_t()> fn) { override_ = std::move(fn); }
  void clearOverride() { override_ = nullptr; }

 private:
  std::function<std::time_t()> override_;
};

Clock& deviceClock();

}  // namespace town
