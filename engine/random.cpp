/*
 * Supplies random numbers from one shared generator and the time from one shared clock, each
 * created on first use. An override set on the clock feeds both of its readings.
 */
#include "engine/random.h"

#include <algorithm>
#include <chrono>

namespace town {

Random& rng() {
  static Random r;
  return r;
}

int Random::random(int a, int b) {
  if (a > b) std::swap(a, b);
  std::uniform_int_distribution<int> d(a, b);
  return d(gen_);
}

int Random::randomExcept(int a, int b, const std::vector<int>& except) {
  if (a > b) std::swap(a, b);
  // Listing the allowed numbers first gives each an equal chance without retries: 1 to 5 except 2
  // and 4 draws from 1, 3, 5.
  std::vector<int> pool;
  for (int i = a; i <= b; ++i)
    if (std::find(except.begin(), except.end(), i) == except.end()) pool.push_back(i);
  if (pool.empty()) return a;
  return pool[size_t(random(0, int(pool.size()) - 1))];
}

double Random::uniform() {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return d(gen_);
}

Clock& deviceClock() {
  static Clock c;
  return c;
}

double Clock::epochSeconds() const {
  if (override_) return double(override_());
  using namespace std::chrono;
  return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

DeviceTime Clock::now() const {
  std::time_t t = override_ ? override_() : std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

}  // namespace town
