// The interactive program's sunspot number from the solar indices: the
// map's status line and the predictions take it for the map's month, the
// window title names it, QUORIX.DEF keeps the typed number, and a number
// typed in the options menu takes over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/headless/headless.hpp"
#include "platform/headless/screen_picture.hpp"
#include "shell/application.hpp"
#include "solar/solar_products.hpp"
#include "solar/solar_fixtures.hpp"
#include "support/file_text.hpp"
#include "support/loopback_http_server.hpp"
#include "support/scratch_dir.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = "{ENTER}x";  // title key, then any key accepts the menu
constexpr const char* kClock = "03-21-2027 07:00:00";

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The fixture's predicted number for a month, in the year the program takes for it.
int predictedFor(int month) {
  const YearMonth m = predictionMonth(monthAt(now()), month);
  return static_cast<int>(test::fixturePredictedSsn(m.year, month));
}

SolarIndices fixtureIndices() {
  SolarIndices in;
  for (SolarProduct p : {SolarProduct::observed, SolarProduct::predicted}) {
    EXPECT_EQ(readProduct(p, test::solarFixture(std::string(productFileName(p))), in), "");
    in.origin(p) = ProductOrigin{"fixture", now()};
  }
  return in;
}

class SolarSession : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : fs::directory_iterator(fs::path(QUORIX_SOURCE_DIR) / "data"))
      if (f.path().filename() != "README.md") fs::copy_file(f.path(), dir / f.path().filename());
  }
  void TearDown() override {
    app.reset();
    platform.reset();
    fs::remove_all(dir);
  }

  void run(const std::string& keys, SessionSunspots sunspots) {
    HeadlessOptions options;
    options.keys = keys;
    options.clock = kClock;
    options.shotsDir = dir.string();
    options.directory = dir.string();
    platform = makeHeadlessPlatform(options);
    app = std::make_unique<Application>(*platform, SpotSource{}, std::move(sunspots));
    try {
      app->run([this] {
        platform->waitKey();
        platform->clearScreen();
      });
    } catch (const ProgramExit&) {
    }
  }
  std::string shot(const std::string& name) { return test::slurp(dir / (name + ".txt")); }
  std::string savedSunspots() {
    const std::string def = test::slurp(dir / "QUORIX.DEF");
    const std::size_t line2 = def.find('\n') + 1;
    return def.substr(line2, def.find('\n', line2) - line2);
  }

  fs::path dir = test::scratchDir("solar-session");
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Application> app;
};

TEST_F(SolarSession, NowIsOnTheStatusLineAndInTheTitleWhileQuorixDefKeepsTheTypedNumber) {
  run(std::string(kStart) + "{SHOT map}{F3}45{ENTER}75{ENTER}{SHOT path}{F9}",
      SessionSunspots(SunspotSource::now, fixtureIndices(), now()));
  EXPECT_NE(shot("map").find("21 Mar  07:00 Local .. Sunspot Number =  137"), std::string::npos) << shot("map");
  EXPECT_NE(shot("path").find("Sunspot Number =  137"), std::string::npos) << shot("path");
  EXPECT_EQ(app->context().settings.sunspotNumber, 137.0f);
  EXPECT_EQ(app->context().sunspotNote, "SSN 137, observed in Dec 2026");
  EXPECT_NE(savedSunspots().find(" 100 "), std::string::npos) << savedSunspots();
}

TEST_F(SolarSession, PredictedFollowsTheMapsMonth) {
  run(std::string(kStart) + "{SHOT march}{F4}05-10{ENTER}12:00{ENTER}{SHOT may}{F9}",
      SessionSunspots(SunspotSource::predicted, fixtureIndices(), now()));
  EXPECT_NE(shot("march").find("Sunspot Number =  " + std::to_string(predictedFor(3))), std::string::npos)
      << shot("march");
  EXPECT_NE(shot("may").find("Sunspot Number =  " + std::to_string(predictedFor(5))), std::string::npos) << shot("may");
  EXPECT_NE(app->context().sunspotNote.find(", predicted for May "), std::string::npos) << app->context().sunspotNote;
}

TEST_F(SolarSession, ANumberTypedInTheMenuTakesOver) {
  // F7 the menu again, item 1: 42, any other key accepts.
  run(std::string(kStart) + "{SHOT before}{F7}142{ENTER}x{SHOT after}{F9}",
      SessionSunspots(SunspotSource::now, fixtureIndices(), now()));
  EXPECT_NE(shot("before").find("Sunspot Number =  137"), std::string::npos) << shot("before");
  EXPECT_NE(shot("after").find("Sunspot Number =   42"), std::string::npos) << shot("after");
  EXPECT_EQ(app->context().sunspotNote, "");
  EXPECT_NE(savedSunspots().find(" 42 "), std::string::npos) << savedSunspots();
}

TEST_F(SolarSession, WithoutTheIndicesTheTypedNumberStandsAndTheTitleSaysWhy) {
  run(std::string(kStart) + "{SHOT map}{F9}", SessionSunspots(SunspotSource::now, SolarIndices{}, now()));
  EXPECT_NE(shot("map").find("Sunspot Number =  100"), std::string::npos) << shot("map");
  EXPECT_EQ(app->context().sunspotNote, "SSN 100, typed (the observed monthly indices could not be had)");
}

// The built program against a loopback server: the status line and the
// cache it leaves, then the cache alone with the server gone.
TEST(SolarProgram, TakesTheSessionsNumberFromTheServerThenFromTheCache) {
  const fs::path dir = test::scratchDir("solar-program");
  for (const auto& f : fs::directory_iterator(fs::path(QUORIX_SOURCE_DIR) / "data"))
    if (f.path().filename() != "README.md") fs::copy_file(f.path(), dir / f.path().filename());
  std::ofstream(dir / "keys.txt") << kStart << "{SHOT map}{F9}";
  test::LoopbackHttpServer server(test::solarFixtures());
  const auto runProgram = [&](const std::string& base) {
    const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(QUORIX_BINARY_DIR) +
                            "/quorix87' --backend=headless --keys keys.txt --shots . --clock '" + kClock +
                            "' --ssn now --solar-source '" + base + "' 2> err.txt";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  ASSERT_EQ(runProgram(server.base("ok")), 0) << test::slurp(dir / "err.txt");
  EXPECT_NE(test::slurp(dir / "map.txt").find("Sunspot Number =  137"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "solar-indices.json"));
  EXPECT_EQ(test::slurp(dir / "err.txt"), "");
  server.stop();
  // Another base is not fresh in the cache: it is asked, fails, and the copy stands in.
  ASSERT_EQ(runProgram(server.base("ok") + "/mirror"), 0);
  EXPECT_NE(test::slurp(dir / "map.txt").find("Sunspot Number =  137"), std::string::npos);
  EXPECT_NE(test::slurp(dir / "err.txt").find("quorix87: solar indices: "), std::string::npos);
  EXPECT_NE(test::slurp(dir / "err.txt").find("; using the copy fetched "), std::string::npos)
      << test::slurp(dir / "err.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorix
