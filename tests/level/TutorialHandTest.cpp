#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "events/ZBDialogPlayer.h"
#include "level/ZBPlayReport.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

// A new player who does only what the screen shows: once the hand has stood still a moment,
// taps where it points; a line that waits for a press is tapped in the middle of the screen.
// Every tap is written down as an input script line, so the round can be played again.
class ScreenReader {
public:
    static constexpr float kFrame = 0.02f;  // the play's frame, so frame n is at n * kFrame seconds
    static constexpr int kLookFrames = 15;  // how long the hand must stand before the tap
    static constexpr int kHoldFrames = 3;
    static constexpr int kPauseFrames = 25;  // after a tap, time for the screen to answer

    void Frame() {
        ++frame_;
        if (releaseAt_ == frame_) {
            engine::Input::PointerUp(held_);
            Write("release", held_);
            return;
        }
        if (releaseAt_ > frame_ || frame_ < quietUntil_) return;
        const ZBDialogPlayer* dialog = ZBDialogPlayer::Instance();
        std::optional<engine::Vector2> at = dialog ? dialog->HandScreenPoint() : std::nullopt;
        if (at) ++handSeen_;
        else handSeen_ = 0;
        if (at && handSeen_ < kLookFrames) return;
        if (!at && dialog && dialog->WaitsForPress())
            at = engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
        if (!at) return;
        // Whole pixels, as a script writes them, so the replay taps the very same point.
        held_ = engine::Vector2(std::round(at->x), std::round(at->y));
        engine::Input::PointerDown(held_);
        Write("press", held_);
        ++taps;
        releaseAt_ = frame_ + kHoldFrames;
        quietUntil_ = frame_ + kPauseFrames;
        handSeen_ = 0;
    }

    std::string script;
    int taps = 0;

private:
    void Write(const char* verb, const engine::Vector2& p) {
        char line[96];
        std::snprintf(line, sizeof line, "%.2f %s %d %d\n", frame_ * kFrame, verb, static_cast<int>(p.x),
                      static_cast<int>(p.y));
        script += line;
    }

    int frame_ = 0;
    int releaseAt_ = -1;
    int quietUntil_ = 0;
    int handSeen_ = 0;
    engine::Vector2 held_;
};

class TutorialHand : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialHand, APlayerWhoTapsWhereTheHandPointsWinsAndTheTapsReplayAlike) {
    const std::string level = GetParam();
    ScreenReader reader;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = level;
    settings.seconds = 60.0f;
    settings.frameTime = ScreenReader::kFrame;
    // The player's input goes in at each frame's start, where a script's would.
    settings.onRoundSetUp = [&reader] { engine::Application::SetFrameStartHook([&reader] { reader.Frame(); }); };
    ZBPlayReport live;
    std::string error;
    const ZBHeadlessRun::PlayStatus status = ZBHeadlessRun::Play(settings, live, error);
    engine::Application::SetFrameStartHook(nullptr);
    ASSERT_EQ(status, ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_TRUE(live.won) << live.ToText() << reader.script;
    // The card, then the cell: nothing else asked for a tap.
    EXPECT_EQ(reader.taps, 2) << reader.script;
    engine::Application::End();

    const std::string path = testing::TempDir() + "zb_tutorial_hand_" + level + ".txt";
    std::ofstream(path) << "# " << level << ", as the screen reader tapped it\n" << reader.script;
    settings.onRoundSetUp = nullptr;
    settings.inputScript = path;
    ZBPlayReport replayed;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, replayed, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_EQ(replayed.ToText(), live.ToText()) << reader.script;
    EXPECT_EQ(replayed.runHash, live.runHash);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialHand, ::testing::Values("Tutorial1", "Tutorial2", "Tutorial3"));

// --- The one-line introductions ------------------------------------------------------------------

// Each level that brings a new pawn, spell or hazard says what it does as its round starts,
// and the line goes by itself without a tap.
class LevelIntroduction : public LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelIntroduction, ShowsItsLineAtTheStartAndClosesItByItself) {
    const std::string level = GetParam();
    std::string upper = level;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string shown;
    int firstStep = -1, step = 0;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = level;
    settings.seconds = 6.0f;
    settings.afterStep = [&] {
        ++step;
        const ZBDialogPlayer* dialog = ZBDialogPlayer::Instance();
        if (!dialog || !dialog->isPlayingDialog || !dialog->currentLineData || !shown.empty()) return;
        shown = dialog->currentLineData->localizedString.entry;
        firstStep = step;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    EXPECT_EQ(shown, "INTRO_" + upper);
    EXPECT_GE(firstStep, 1);
    EXPECT_LE(firstStep, 5) << "the line should show as the round starts";
    const ZBDialogPlayer* dialog = ZBDialogPlayer::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isPlayingDialog) << "still showing after " << settings.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelIntroduction,
                         ::testing::Values("ShieldWall", "GorgonFreeze", "ClimbUp", "BomberWall", "CrackedFloor",
                                           "BruteBlock", "BuilderBridge", "BruteHole", "GorgonSpook", "StrikeWall",
                                           "SpellTiming", "TrapButton", "RollingStone", "Portals", "Spooks",
                                           "GiantGhost", "Coins", "Cannons", "Sharks", "Temperature", "Pinatas",
                                           "HintPath", "SharkBridge", "Lightning", "LeapGap", "FanPush",
                                           "SlidingBlock", "LeverHole", "GuardZone", "HoldPlate", "FrostLever",
                                           "FenceTurn", "Harpies", "FogBridge",
                                           "PowderKeg", "LogSweep",
                                           "WindBoulder",
                                           "SpookRoam",
                                           "BarrierPlate",
                                           "BellAltar",
                                           "SeesawBell",
                                           "RamSweep",
                                           "CloudSocket",
                                           "PlankPile",
                                           "TrapDoor",
                                           "CannonPlate",
                                           "PlateAgain",
                                           "ShelfStone",
                                           "CampBridge"));

}  // namespace
}  // namespace zbtest
