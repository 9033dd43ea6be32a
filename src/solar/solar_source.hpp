#pragma once
// Where the products are read from: their published addresses, or one base
// beneath which each is read by its file name alone (a mirror, or a folder
// of downloaded files): `--solar-source BASE`.
#include <optional>
#include <string>

#include "solar/solar_indices.hpp"

namespace quorix {

// Why `base` cannot be a source, or empty: it must be an http://, https://
// or file:// URL, or a folder that exists.
std::string solarSourceProblem(const std::string& base);

// BASE/FILE for the product, or its published address without a base.
std::string productAddress(const std::optional<std::string>& base, SolarProduct p);

}  // namespace quorix
