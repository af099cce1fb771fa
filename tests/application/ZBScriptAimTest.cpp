/*
 * Checks input script aiming first on small text files and then on a played level. The file tests
 * write to the test temp folder, pass the path to ZBScriptAim and compare what comes back. The
 * last test plays a bundled level headless and looks at the points its input events left behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "application/ZBScriptAim.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace script_aim_test {

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before a reader gets the path.
std::string Temp(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ZBScriptAim, WritingMovesOnlyTheAimedLinesAndKeepsEveryOther) {
    const std::string from = Temp("zb_aim_from.txt", "# a comment\n2.00 press 160 160\n2.06 release 160 160\n"
                                                     "2.50 press 450 1271\n2.56 release 450 1271\n3.00 press end-game\n");
    const std::string to = testing::TempDir() + "zb_aim_to.txt";
    std::string error;
    // Keys are script lines counted from 1 with the comment included, so 4 and 5 are the press and
    // release at 450 1271. Coordinates are rounded to whole numbers: 300.4 becomes 300, 1200.6
    // becomes 1201 and 301.5 becomes 302.
    ASSERT_TRUE(ZBScriptAim::WriteScript(from, to, {{4, {300.4f, 1200.6f}}, {5, {301.5f, 1199.0f}}}, error)) << error;
    EXPECT_EQ(Read(to), "# a comment\n2.00 press 160 160\n2.06 release 160 160\n2.50 press 300 1201\n"
                        "2.56 release 302 1199\n3.00 press end-game\n");
    EXPECT_FALSE(ZBScriptAim::WriteScript(from + ".none", to, {}, error));
    EXPECT_EQ(error, from + ".none: cannot read");
}

TEST(ZBScriptAim, PointsRoundTripAndABadLineIsNamed) {
    const std::vector<ZBScriptAim::Point> points = {{5, false, {}}, {7, true, {22.0127f, 1.0f, 6.00796f}}};
    const std::string path = testing::TempDir() + "zb_aim_points.txt";
    std::string error;
    ASSERT_TRUE(ZBScriptAim::Save(path, points, error)) << error;
    std::vector<ZBScriptAim::Point> read;
    ASSERT_TRUE(ZBScriptAim::Load(path, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].line, 7);
    EXPECT_TRUE(read[1].world);
    EXPECT_EQ(read[1].at, points[1].at);
    const std::string bad = Temp("zb_aim_bad.txt", "5 0 0 0 0\n7 1 x 1 6\n");
    EXPECT_FALSE(ZBScriptAim::Load(bad, read, error));
    EXPECT_EQ(error, bad + ":2: expected 'line world x y z'");
}

class ZBScriptAimPlay : public LevelFixture {};

// The spell bar's press stays as written; the tap on the board records the ground it hit.
TEST_F(ZBScriptAimPlay, ARecordedPlayTellsInterfaceEventsFromWorldOnes) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.seconds = 4.0f;
    std::vector<ZBScriptAim::Point> points;
    // Recording is set up before Play and the run fills points, so the vector has to outlive the
    // run.
    ZBScriptAim::Record(settings, points);
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FALSE(points[0].world);
    EXPECT_FALSE(points[1].world);
    EXPECT_TRUE(points[2].world);
    EXPECT_TRUE(points[3].world);
    EXPECT_NEAR(points[3].at.y, 1.0f, 0.01f);  // the top of the board
}

}  // namespace
}  // namespace zbtest
