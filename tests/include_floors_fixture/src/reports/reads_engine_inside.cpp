// Reports may use the engine's entry, not its models.
#include "engine/engine.hpp"
#include "engine/maxi_muf.hpp"
