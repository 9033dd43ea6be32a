#include "solar/solar_update.hpp"

#include <ctime>

#include "host/file_store.hpp"
#include "solar/solar_cache.hpp"
#include "solar/solar_products.hpp"
#include "solar/solar_source.hpp"

namespace quorix {

namespace {

std::string plural(std::int64_t n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }

SolarIndices cachedIndices(const std::string& path, std::vector<std::string>& notes) {
  const DataFileRead file = readDataFile(path, kSolarCacheMaxBytes);
  if (file.problem == DataFileProblem::missing) return {};
  if (!file.bytes) {
    notes.push_back("the cache " + path + " is " + dataFileProblemText(file.problem, kSolarCacheMaxBytes) +
                    "; it is not used");
    return {};
  }
  std::string fault;
  SolarIndices cached = readSolarCache(*file.bytes, fault);
  if (!fault.empty()) notes.push_back("the cache " + path + " is damaged (" + fault + "); what it holds whole is used");
  return cached;
}

// Takes product p from `from` into `to`.
void copyProduct(SolarProduct p, const SolarIndices& from, SolarIndices& to) {
  switch (p) {
    case SolarProduct::observed: to.observed = from.observed; break;
    case SolarProduct::predicted: to.predicted = from.predicted; break;
    case SolarProduct::dailyFlux: to.dailyFlux = from.dailyFlux; break;
    case SolarProduct::kIndex: to.kIndex = from.kIndex; break;
  }
  to.origin(p) = from.origin(p);
}

}  // namespace

std::string utcTimeText(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &tm);
  return buf;
}

std::string ageText(std::int64_t then, std::int64_t now) {
  const std::int64_t seconds = now > then ? now - then : 0;
  if (seconds < std::int64_t{2} * 3600) return plural(seconds / 60, "minute");
  if (seconds < std::int64_t{2} * 86400) return plural(seconds / 3600, "hour");
  return plural(seconds / 86400, "day");
}

SolarOutcome obtainSolarIndices(const SolarRequest& request) {
  SolarOutcome outcome;
  const SolarIndices cached = cachedIndices(request.cacheFile, outcome.notes);
  std::vector<SolarProduct> stale;
  std::vector<std::string> addresses;
  for (SolarProduct p : request.products) {
    const std::string address = productAddress(request.base, p);
    const std::optional<ProductOrigin>& origin = cached.origin(p);
    // A copy from the future (a clock set back) is not trusted as fresh.
    const bool fresh = origin && origin->address == address && origin->fetchedAt <= request.now &&
                       request.now - origin->fetchedAt < request.freshSeconds;
    if (fresh) {
      copyProduct(p, cached, outcome.indices);
    } else {
      stale.push_back(p);
      addresses.push_back(address);
    }
  }
  if (stale.empty()) return outcome;

  const std::vector<FetchAnswer> answers = fetchAll(addresses, request.limits);
  bool fetchedAny = false;
  SolarIndices toCache = cached;
  for (std::size_t i = 0; i < stale.size(); ++i) {
    const SolarProduct p = stale[i];
    std::string fault = answers[i].fault;
    if (answers[i].bytes) {
      SolarIndices read;
      fault = readProduct(p, *answers[i].bytes, read);
      if (fault.empty()) {
        read.origin(p) = ProductOrigin{addresses[i], request.now};
        copyProduct(p, read, outcome.indices);
        copyProduct(p, read, toCache);
        fetchedAny = true;
        continue;
      }
      fault.insert(0, "refused: ");
    }
    std::string note = addresses[i] + ": " + fault;
    if (const std::optional<ProductOrigin>& origin = cached.origin(p)) {
      copyProduct(p, cached, outcome.indices);
      note += "; using the copy fetched " + utcTimeText(origin->fetchedAt) + " (" +
              ageText(origin->fetchedAt, request.now) + " old)";
      if (origin->address != addresses[i]) note += " from " + origin->address;
    } else {
      note += "; no copy is cached";
    }
    outcome.notes.push_back(note);
  }
  if (fetchedAny && !writeFileReplacing(request.cacheFile, solarCacheJson(toCache)))
    outcome.notes.push_back("cannot write " + request.cacheFile + ": the indices fetched are not kept");
  return outcome;
}

}  // namespace quorix
