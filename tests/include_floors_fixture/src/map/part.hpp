#pragma once
// A part that includes its owner's header instead of a header of shared values.
#include "map/owner.hpp"
