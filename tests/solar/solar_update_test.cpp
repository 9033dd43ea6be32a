// The fetch and the cache against a server on the loopback address: a
// fetch fills the cache, a fresh cache is used without asking, a stale one
// stands in when the server is down, slow or answers wrong, and a refused
// answer never replaces what the cache holds.
#include <gtest/gtest.h>

#include <chrono>

#include "solar/solar_cache.hpp"
#include "solar/solar_products.hpp"
#include "solar/solar_update.hpp"
#include "solar_fixtures.hpp"
#include "support/loopback_http_server.hpp"
#include "support/scratch_dir.hpp"

namespace quorix {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kMonday = 1799056800;  // 2027-01-04 10:00 UTC
constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;

class SolarUpdate : public testing::Test {
 protected:
  std::filesystem::path dir = test::scratchDir("solar");
  test::LoopbackHttpServer server{test::solarFixtures()};

  SolarRequest request(const std::string& route, std::int64_t now = kMonday) const {
    SolarRequest r;
    r.products = {kSolarProducts.begin(), kSolarProducts.end()};
    r.base = server.base(route);
    r.now = now;
    r.limits.connect = 500ms;
    r.limits.total = 500ms;
    r.limits.maxBytes = std::size_t{1} << 20;
    r.cacheFile = (dir / kSolarCacheFile).string();
    return r;
  }
  std::string cacheBytes() const { return test::slurp(dir / kSolarCacheFile); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SolarUpdate, AFetchReadsEveryProductAndCachesIt) {
  const SolarOutcome got = obtainSolarIndices(request("ok"));
  EXPECT_TRUE(got.notes.empty()) << got.notes.front();
  for (SolarProduct p : kSolarProducts) {
    ASSERT_TRUE(got.indices.has(p));
    EXPECT_EQ(got.indices.origin(p)->address, server.base("ok") + "/" + std::string(productFileName(p)));
    EXPECT_EQ(got.indices.origin(p)->fetchedAt, kMonday);
  }
  EXPECT_EQ(server.requests(), 4);
  std::string fault;
  const SolarIndices cached = readSolarCache(cacheBytes(), fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(cached.predicted.size(), got.indices.predicted.size());
  EXPECT_EQ(cached.origin(SolarProduct::kIndex)->fetchedAt, kMonday);
}

TEST_F(SolarUpdate, AFreshCacheIsUsedWithoutAskingAndAStaleOneIsRefreshed) {
  obtainSolarIndices(request("ok"));
  ASSERT_EQ(server.requests(), 4);
  const SolarOutcome fresh = obtainSolarIndices(request("ok", kMonday + 2 * kHour));
  EXPECT_EQ(server.requests(), 4);
  EXPECT_TRUE(fresh.notes.empty());
  EXPECT_TRUE(fresh.indices.has(SolarProduct::observed));

  const SolarOutcome stale = obtainSolarIndices(request("ok", kMonday + 4 * kHour));
  EXPECT_EQ(server.requests(), 8);
  EXPECT_EQ(stale.indices.origin(SolarProduct::observed)->fetchedAt, kMonday + 4 * kHour);

  // Another source is another copy: the cached one is not taken for it.
  SolarRequest other = request("ok", kMonday + 4 * kHour + 60);
  other.base = server.base("ok") + "/";
  other.products = {SolarProduct::predicted};
  obtainSolarIndices(other);
  EXPECT_EQ(server.requests(), 8) << "a trailing slash names the same source";
}

TEST_F(SolarUpdate, OnlyTheProductsAskedForAreFetched) {
  SolarRequest r = request("ok");
  r.products = {SolarProduct::predicted};
  const SolarOutcome got = obtainSolarIndices(r);
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(got.indices.has(SolarProduct::predicted));
  EXPECT_FALSE(got.indices.has(SolarProduct::observed));
}

TEST_F(SolarUpdate, WithTheServerDownTheStaleCacheIsUsedAndSaysItsAge) {
  obtainSolarIndices(request("ok"));
  const std::string before = cacheBytes();
  server.stop();
  SolarRequest r = request("ok", kMonday + 6 * kHour + 15 * kMinute);
  r.products = {SolarProduct::observed};
  const SolarOutcome got = obtainSolarIndices(r);
  ASSERT_EQ(got.notes.size(), 1u);
  EXPECT_NE(got.notes[0].find(server.base("ok") + "/observed-solar-cycle-indices.json: no connection to the server"),
            std::string::npos)
      << got.notes[0];
  EXPECT_NE(got.notes[0].find("using the copy fetched 2027-01-04 10:00 UTC (6 hours old)"), std::string::npos)
      << got.notes[0];
  ASSERT_TRUE(got.indices.has(SolarProduct::observed));
  EXPECT_FLOAT_EQ(*latestObservedSunspots(got.indices)->ssn, 137.4f);
  EXPECT_EQ(cacheBytes(), before);
}

TEST_F(SolarUpdate, WithNoCacheAFailedFetchSaysSo) {
  server.stop();
  SolarRequest r = request("ok");
  r.products = {SolarProduct::predicted};
  const SolarOutcome got = obtainSolarIndices(r);
  ASSERT_EQ(got.notes.size(), 1u);
  EXPECT_NE(got.notes[0].find("; no copy is cached"), std::string::npos) << got.notes[0];
  EXPECT_FALSE(got.indices.has(SolarProduct::predicted));
  EXPECT_FALSE(std::filesystem::exists(dir / kSolarCacheFile));
}

TEST_F(SolarUpdate, WrongAnswersAreRefusedAndTheCacheKept) {
  obtainSolarIndices(request("ok"));
  const std::string before = cacheBytes();
  struct Case {
    std::string route;
    std::string says;
  };
  const Case cases[] = {
      {"slow", "no whole answer within 0.5 seconds"},
      {"cut", "the answer was cut short"},
      {"html", "refused: not JSON"},
      {"503", "HTTP 503"},
      {"huge", "the answer is larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SolarRequest r = request(c.route, kMonday + 5 * kHour);
    r.products = {SolarProduct::observed};
    // Only the slow server meets the time limit: the others must fail by
    // their own fault however loaded the machine is (a sanitizer build, CI).
    if (c.route != "slow") r.limits.total = 3000ms;
    if (c.route == "huge") r.limits.maxBytes = std::size_t{64} << 10;
    const auto start = std::chrono::steady_clock::now();
    const SolarOutcome got = obtainSolarIndices(r);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(got.notes.size(), 1u) << c.route;
    EXPECT_NE(got.notes[0].find(c.says), std::string::npos) << got.notes[0];
    EXPECT_NE(got.notes[0].find("(5 hours old) from " + server.base("ok")), std::string::npos) << got.notes[0];
    EXPECT_TRUE(got.indices.has(SolarProduct::observed)) << c.route;
    EXPECT_EQ(cacheBytes(), before) << c.route;
    EXPECT_LT(took, r.limits.total + 900ms) << c.route << ": the limits bound every fetch";
  }
}

TEST_F(SolarUpdate, AFolderOrAFileUrlIsReadLikeTheServer) {
  for (const std::string& base : {test::solarFixtures().string(), "file://" + test::solarFixtures().string()}) {
    std::filesystem::remove(dir / kSolarCacheFile);
    SolarRequest r = request("ok");
    r.base = base;
    const SolarOutcome got = obtainSolarIndices(r);
    EXPECT_TRUE(got.notes.empty()) << base << ": " << got.notes.front();
    EXPECT_TRUE(got.indices.has(SolarProduct::kIndex)) << base;
    EXPECT_EQ(got.indices.origin(SolarProduct::kIndex)->address, base + "/planetary_k_index_1m.json");
  }
  SolarRequest r = request("ok");
  r.base = (dir / "nowhere").string();
  r.products = {SolarProduct::observed};
  const SolarOutcome missing = obtainSolarIndices(r);
  ASSERT_EQ(missing.notes.size(), 1u);
  EXPECT_NE(missing.notes[0].find("nowhere/observed-solar-cycle-indices.json: no such file"), std::string::npos);
}

TEST(SolarAges, SayHowLongAgoInTheLargestWholeUnit) {
  EXPECT_EQ(ageText(0, 25 * kMinute), "25 minutes");
  EXPECT_EQ(ageText(0, 60), "1 minute");
  EXPECT_EQ(ageText(0, 6 * kHour + 59 * kMinute), "6 hours");
  EXPECT_EQ(ageText(0, 3 * kDay), "3 days");
  EXPECT_EQ(ageText(100, 0), "0 minutes");
  EXPECT_EQ(utcTimeText(kMonday), "2027-01-04 10:00 UTC");
}

}  // namespace
}  // namespace quorix
