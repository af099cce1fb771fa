/*
 * Checks, against the game's own data directory, that a stats preset answers lookups from its own
 * list and that refreshing it fills a second list with the defaults it lacks. Stats are matched by
 * the identity of the loaded asset, while values are asked for by string key, so the tests cover
 * both the links and the spelling of the keys. The last test turns to pawn templates and how a
 * failed lookup or load is reported. Log output is part of the expected behaviour throughout,
 * captured in scopes narrow enough to tie each message to one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "profile/ZBPresetStats.h"
#include "support/EngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;

// The game's own data: the defaults asset and the stat ids it links.
class PresetStats : public zbtest::EngineFixture {
protected:
    PresetStats() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // The default preset is held in a static, so it is cleared before each test; otherwise
        // changes made to it in one test could be seen by the next.
        ZBPresetStats::instance = nullptr;
    }
    // The argument is the asset's file name, not its key: "PAWN_WEIGHT" loads
    // "StatsId/PAWN_WEIGHT". Comparisons below rely on repeated loads giving the same object.
    static ZBStatsId* Stat(std::string_view constantName) {
        return Resources::Load<ZBStatsId>("StatsId/" + std::string(constantName));
    }
};

TEST_F(PresetStats, DefaultsCarryEveryKeyThePawnReads) {
    ZBPresetStats* defaults = ZBPresetStats::GetDefault();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults, ZBPresetStats::GetDefault());
    for (std::string_view key :
         {ZBStatsList::PAWN_AFRAID_DISTANCE, ZBStatsList::PAWN_FEAR_RESISTANCE, ZBStatsList::PAWN_SAFE_TIME_AFTER_SPOOK_SHIELD,
          ZBStatsList::PAWN_STRENGTH, ZBStatsList::PROFILE_PAWNS_SCORE_VALUE, ZBStatsList::PAWN_CAMERA_WEIGHT,
          ZBStatsList::PAWN_ROTATIONSPEED, ZBStatsList::PAWN_INITIALTEMP, ZBStatsList::PAWN_COLDTHRESHOLD,
          ZBStatsList::PAWN_FROZEDTRESHOLD, ZBStatsList::PAWN_IGNITETRESHOLD, ZBStatsList::PAWN_OVERHEATEDTRESHOLD,
          ZBStatsList::PAWN_FOCUS_REGEN, ZBStatsList::PAWN_MAX_FOCUS, ZBStatsList::PAWN_WEIGHT,
          ZBStatsList::PAWN_RECEIVE_FORCES, ZBStatsList::PAWN_MAX_HEALTH}) {
        // A fresh capture per key ties a warning to the key that caused it. Since -1 is also the
        // answer for a missing stat, the value and the silent log are checked together.
        LogCapture capture;
        EXPECT_NE(defaults->GetValue(key), -1.0f) << key;
        EXPECT_TRUE(capture.Entries().empty()) << key;
    }
    // The template defaults the pawn is written with.
    EXPECT_EQ(defaults->GetValue(ZBStatsList::PAWN_WEIGHT), 50.0f);
    EXPECT_EQ(defaults->GetValue(ZBStatsList::PAWN_STRENGTH), 3.0f);
    // Exact comparison works here because 0.25, like the whole numbers around it, has an exact
    // float representation.
    EXPECT_EQ(defaults->GetValue(ZBStatsList::PAWN_ROTATIONSPEED), 0.25f);
    EXPECT_EQ(defaults->GetValue(ZBStatsList::PAWN_AFRAID_DISTANCE), 5.0f);
}

TEST_F(PresetStats, EveryStatIdAssetCarriesItsConstantsKey) {
    // Spot checks of the odd spellings: a file that drifted from the list would name no attribute.
    EXPECT_EQ(Stat("PAWN_GRAVITY")->id, "Panw.Movement.Gravity");
    EXPECT_EQ(Stat("PAWN_STEAR_LOSE_IGNITED")->id, "Pawn.Movement..StearLoseIgnited");
    EXPECT_EQ(Stat("PAWN_COLLECT_CURRENCY_CHANCE")->id, "Pawn_Collect_Currency_Chance");
    EXPECT_EQ(Stat("PROFILE_CURRENCY_REFILL_RATE")->id, "Profile.currency.RefillRate");
}

TEST_F(PresetStats, TakesFromTheDefaultsOnlyTheStatsItDoesNotList) {
    ZBPresetStats* defaults = ZBPresetStats::GetDefault();
    ASSERT_NE(defaults, nullptr);
    ZBPresetStats preset;
    // The 80 and 7 differ from the defaults of 50 and 3, so a lookup that returns 80 must have
    // used the preset's own entry.
    preset.statsValuesConections.push_back({"Weight", 80.0f, Stat("PAWN_WEIGHT"), false});
    preset.statsValuesConections.push_back({"Strength", 7.0f, Stat("PAWN_STRENGTH"), false});

    preset.RefreshDefaultValues();
    preset.RefreshDefaultValues();  // a second refresh starts over, it does not append
    // With 20 defaults, two of them listed here, 18 are taken; a refresh that appended would leave
    // 36.
    ASSERT_EQ(preset.statsTakenFromDefault.size(), defaults->statsValuesConections.size() - 2);
    for (const ZBStatValueConection& taken : preset.statsTakenFromDefault) {
        EXPECT_NE(taken.conectedStat.Get(), Stat("PAWN_WEIGHT"));
        EXPECT_NE(taken.conectedStat.Get(), Stat("PAWN_STRENGTH"));
        // A taken entry is named after its stat asset's staticName.
        EXPECT_EQ(taken.paramName, taken.conectedStat->staticName);
    }
    EXPECT_EQ(preset.GetValue(ZBStatsList::PAWN_WEIGHT), 80.0f);

    // Matching is by asset: a second asset with the same key is a different stat.
    ZBStatsId lookAlike;
    lookAlike.id = std::string(ZBStatsList::PAWN_MAX_HEALTH);
    preset.statsValuesConections.push_back({"Health", 1.0f, &lookAlike, false});
    // The preset now lists three entries, but only two share an asset with the defaults. Matching
    // by key would drop max health as well and give a count of size - 3.
    preset.RefreshDefaultValues();
    EXPECT_EQ(preset.statsTakenFromDefault.size(), defaults->statsValuesConections.size() - 2);
}

TEST_F(PresetStats, APresetListingEveryDefaultAndTheDefaultsThemselvesTakeNothing) {
    ZBPresetStats* defaults = ZBPresetStats::GetDefault();
    ASSERT_NE(defaults, nullptr);
    ZBPresetStats full;
    // The copied entries point at the same stat assets as the defaults, so each one matches by
    // identity.
    full.statsValuesConections = defaults->statsValuesConections;
    full.RefreshDefaultValues();
    EXPECT_TRUE(full.statsTakenFromDefault.empty());

    defaults->RefreshDefaultValues();
    EXPECT_TRUE(defaults->statsTakenFromDefault.empty());
}

TEST_F(PresetStats, AMissingValueIsMinusOneWithAWarning) {
    ZBPresetStats preset;
    LogCapture capture;
    // The preset is empty and was never refreshed, so neither list can supply a value.
    EXPECT_EQ(preset.GetValue("Pawn.Stats.Nothing"), -1.0f);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].message, "Value: Pawn.Stats.Nothing was not found");
}

TEST_F(PresetStats, TemplatesOfAnUnlistedKindAreEmptyAndLoggedOnce) {
    ZBPawnTemplatesData templates;
    // The path names no asset on purpose: looking up the entry still succeeds, and only loading
    // the template fails.
    templates.pawnTemplates.push_back({ZBPawnType::PawnBasic, "Pawns/NoSuchTemplate"});

    EXPECT_EQ(templates.GetTemplateDataForPawn(ZBPawnType::PawnBasic).templatePath, "Pawns/NoSuchTemplate");
    // Capture starts after the successful lookup, so the single entry expected below belongs to
    // the PawnGorgon one.
    LogCapture capture;
    const PawnTemplateData none = templates.GetTemplateDataForPawn(ZBPawnType::PawnGorgon);
    EXPECT_EQ(none.pawnType, ZBPawnType::Invalid);
    EXPECT_TRUE(none.templatePath.empty());
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "No template defined for pawn of type PawnGorgon");

    // A failed load is remembered: asked again, nothing is logged.
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnGorgon), nullptr);
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnBasic), nullptr);
    // The baseline is taken after both kinds have failed once, so the check holds however many
    // messages those first loads wrote.
    const size_t logged = capture.Entries().size();
    EXPECT_EQ(templates.GetTemplateForPawn(ZBPawnType::PawnGorgon), nullptr);
    EXPECT_EQ(capture.Entries().size(), logged);
}

}  // namespace
