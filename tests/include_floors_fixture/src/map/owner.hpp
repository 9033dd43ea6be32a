#pragma once
// The owner of a part that includes the owner back: the loop check must name both.
#include "map/part.hpp"
