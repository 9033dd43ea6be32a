#include "prediction/time_rules.hpp"

#include "core/numeric.hpp"

namespace quorix {

float localTimeAtUtcHour(float homeLonEast, float utcHour) {
  const double local = positiveModD(static_cast<double>(homeLonEast) / 15.0 + static_cast<double>(utcHour), 24.0);
  return positiveMod(static_cast<float>(local), 24.0f);
}

}  // namespace quorix
