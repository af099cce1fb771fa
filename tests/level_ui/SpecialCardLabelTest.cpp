// The special pawn's card names the pawn the level gives, not the spell bar's default.
#include <gtest/gtest.h>

#include <string>

#include "application/ZBHeadlessRun.h"
#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiQuery.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIGame.h"
#include "support/LevelFixture.h"

namespace {

// One run of the test: the level to load and the text its special card must show. The level name
// also becomes the test's name suffix, see the instantiation.
struct Card {
    const char* level;
    const char* label;
};

class SpecialCardLabel : public zbtest::LevelFixture, public ::testing::WithParamInterface<Card> {};

TEST_P(SpecialCardLabel, TheCardNamesTheLevelsSpecialPawn) {
    std::string label;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = GetParam().level;
    settings.seconds = 0.5f;
    // The text is copied into a local string while the level is up, so the comparison after
    // Application::End touches no scene object. When the manager, the HUD or the Label is not
    // found, the string keeps its last value; a label never found stays empty and fails against
    // the non-empty expected names.
    settings.afterStep = [&label] {
        const ZBGameManager* gm = ZBGameManager::Instance();
        const ZBUIGame* hud = gm ? gm->uiGame.Get() : nullptr;
        if (const engine::Transform* text = hud ? hud->transform()->Find("UIGameplay/SafeArea/SpellBar/BomberButton/Label") : nullptr)
            label = engine::ui::UiQuery::TextOf(text->gameObject());
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    engine::Application::End();
    EXPECT_EQ(label, GetParam().label);
}

// GoogleTest accepts only unique names of letters, digits and underscores here, so a level can be
// listed once.
INSTANTIATE_TEST_SUITE_P(Levels, SpecialCardLabel,
                         ::testing::Values(Card{"Tutorial1", "Bomber"}, Card{"BruteBlock", "Brute"},
                                           Card{"Spooks", "Light"}, Card{"ShieldWall", "Shield"},
                                           Card{"ClimbUp", "Climber"}, Card{"SpookRoam", "Mirror"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
