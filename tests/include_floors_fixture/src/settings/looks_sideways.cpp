// Settings may use the map, the platform and the core: nothing to report.
#include "map/world_map.hpp"
#include "platform/platform.hpp"
#include <string>
