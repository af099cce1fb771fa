/*
 * Pins the text format of a saved profile: what WriteDocument puts out, what ReadDocument accepts,
 * and how both deal with damaged input. Most checks are round trips that compare whole texts, so a
 * member lost or misplaced on reading appears as a difference without being named in the test. Map
 * buildings, upgrades and currencies are saved by name and looked up again on reading, so the
 * ProfileDocument fixture first points Resources at a small catalogue. The string, float and
 * enumeration tests need no assets and do without it.
 */
#include "profile/document/ZBProfileDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

namespace profile_document_test {

using ZBProfileDocument::ReadDocument;
using ZBProfileDocument::WriteDocument;

// Defined before kGoldenPath, which is built from it: globals of one source file are initialised
// in the order they are written.
const std::string kFixtures = std::string(ZB_FIXTURES_DIR) + "/profile_document";
const std::string kGoldenPath = kFixtures + "/full_profile.json";

// Binary mode keeps the bytes as they are, without line-end translation. A file that cannot be
// opened yields an empty string and no error, so the callers assert that the text is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The catalogue of the fixture: four currencies, two cards and one building of each kind.
class ProfileDocument : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(kFixtures);
        // Without this, assets cached from the previous root could answer for the fixture's.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        // Drops the fixture's assets so that they cannot be found under the restored root.
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }

    // Every record kind, with values away from their defaults, strings that need escaping
    // and floats that have no short decimal form.
    static ZBPlayerProfile FullProfile() {
        // Looks up upgrades, currencies and buildings, so it needs the catalogue set up by SetUp.
        // Changing a value here changes the written text, and the golden file has to follow.
        ZBPlayerProfile p;
        p.userName = "Gr\xC3\xB8nn \"Ug\" \\ \xF0\x9F\x97\xBF\n\t\x01";
        p.timePlayed = 12345.678f;
        p.buildVersion = 412;
        p.firstServerVersion = "1.4.2";
        // Too large for 32 bits, so a narrowed member or parser would damage it.
        p.lastSaveInMilliseconds = 1766102400123;
        p.sourveyAlreadySent = true;
        p.dailyChestStart = 1766016000000;
        p.dailyChestName = "DailyChest";
        p.weeklyChestStart = -1;
        p.weeklyChestName = "";
        p.lastVisitedBiome = 2;
        // The largest 64-bit value. A double cannot hold it exactly, so a reader that went through
        // floating point would change it.
        p.biomeSaleStart = std::numeric_limits<int64_t>::max();
        p.energyRefills = 3;
        p.currentAccountLevel = 7;
        p.timeFromLastLevelUp = 0.1f;
        p.starsClaimed = std::vector<int32_t>{1, 2, 5};

        ZBUpgradeProgress card;
        card.upgradeData = ZBUpgradeData::FromId("FireBall");
        card.name = "FireBall";
        card.currentLevel = 3;
        card.upgradeStartTime = 1766100000000;
        card.targetLevelAfterTimer = 4;
        card.hasPendingUpgrade = true;
        card.isNew = true;
        card.shards = 17;
        p.upgrades.push_back(card);
        // An upgrade with a name but no asset. The name is stored on its own, so the entry
        // survives the loss of its card.
        ZBUpgradeProgress lost;  // its card left the game: written as null
        lost.name = "Gone";
        p.upgrades.push_back(lost);

        ZBPlayerInventory& inventory = p.inventory;
        inventory.spellIds = std::vector<int32_t>{0, 3};
        // Null here and an empty list on the next line are different states, and the format has to
        // keep them apart.
        inventory.spellsCastedFirstTime = std::nullopt;
        inventory.boonsInInventory = std::vector<int32_t>{};
        inventory.freeChestLastClaimTime = 1766000000000;
        inventory.currencies = std::vector<ZBItem>{
            {ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins), 1500},
            {ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems), 5},
            {ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Energy), -2},
            {ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Stars), 0},
        };
        inventory.lastEnergyMillis = 1766100000001;
        inventory._shardsPerUpgradesFolder = std::vector<ZBShardStorage>{{"Spells/Fire", 9}};

        p.starRoad.claimed = std::vector<bool>{true, false, true};

        ZBQuestInventory quests;
        quests.lastDailyQuestStart = 1766000000002;
        quests.lastQuestStart = 1766000000003;
        quests.levelPerfectCombo = 2;
        quests.completeTutorialQuest = true;
        quests.dailyQuestsSelected = true;
        ZBQuestInventoryGod zeus;
        zeus.god = QuestGod::Zeus;
        ZBQuestInventoryChallenge challenge;
        challenge.questId = QuestChallenge::HitAllYourPawnsWithASingleCannonball;  // shares its value
        challenge.amount = 4;
        challenge.bigChestProgress = 2;
        challenge.goal = 2.5f;
        challenge.level = "Lvl3";
        challenge.spell = "FireBall";
        challenge.completed = true;
        challenge.showsInAfterAction = false;
        challenge.reward = 30;
        // A default challenge beside a filled one, so a value carried over from one array entry to
        // the next would be noticed.
        zeus.challenges = {challenge, ZBQuestInventoryChallenge{}};
        zeus.claimedQuestAmount = 1;
        zeus.bigClaimedQuestAmount = 2;
        zeus.completedQuestAmount = 3;
        ZBQuestInventoryGod hades;
        hades.god = QuestGod::Hades;
        quests.gods = {zeus, hades};
        p.questInventory = quests;

        ZBChestInMapProgress chest;
        chest.assignedChest = ZBChestInMapDefinition::GetChestInMap("chest_beach");
        chest.startUnlockTime = 1766000000004;
        chest.unlock = chest.openAnimationInMap = chest.newChest = true;
        p.chestInMapProgress.push_back(chest);

        ZBStatuesInMapProgress statue;
        statue.assignedStatue = ScriptableStatueData::GetStatueInMap("statue_zeus");
        statue.startUnlockTime = 1;
        statue.unlock = true;
        statue.upgradeStatueTime = 2;
        statue.lastClaimTime = 3;
        statue.currentGold = 250;
        statue.statueLevel = 1;
        statue.isBuilding = statue.wasSkipped = statue.wasLooked = true;
        statue.isNew = false;
        p.statuesInMapProgress.push_back(statue);

        ZBBonus3DMapProgress bridge;
        bridge.assignedBonus3DInMap = ScriptableBonus3DMapData::GetBonusInMap("bridge_north");
        bridge.startUnlockTime = 4;
        bridge.buildBridgeTime = 5;
        bridge.alreadyBuilt = bridge.showed = true;
        p.bonus3DInMapProgress.push_back(bridge);

        StormCloudBonusMapProgress board;
        board.bonusMapMinigameId = "bridge_north";
        board.stormCloudMinigameOptions.nextRewardsRewindTimeInMillis = 1766200000000;
        // The order of the entries carries meaning, as a cloud is addressed by its position.
        board.stormCloudMinigameOptions.rewardOptions = {{3, true}, {0, false}};
        board.stormCloudMinigameOptions.playerRemainingThunders = 2;
        p.stormCloudPlayerMinigames.firstInteraction = false;
        p.stormCloudPlayerMinigames.stormCloudBonusMapProgresses = {board};

        ZBBarrierInMapProgress barrier;
        barrier.assignedBarrier = ScriptableBarrierData::GetBarrierInMap("barrier_rocks");
        barrier.startUnlockTime = 6;
        barrier.pathsShowedQuantity = 2;
        barrier.isOpenToCross = barrier.isNew = true;
        p.barrierInMapProgress.push_back(barrier);

        ZBPlayerLevelProgression level;
        level.name = "Tutorial1";
        level.unlocked = level.completed = level.perfect = level.unlockedInMenu = true;
        // More digits than a float holds. What is stored is the nearest float, and that is what
        // the text has to give back.
        level.efficiency = 0.87654321f;
        level.stars = 3;
        level.gems = 2;
        level.maxGems = 3;
        level.targetIdsGems = {4, 9};
        level.completeLevelTime = 1766000000005;
        level.completeLevelInSecondPoolTime = 0;
        // Small enough to be written with an exponent, which the reader then has to understand.
        level.cumulativeTimeSpendedOnLevel = 1e-7f;
        level.specialStars = {false, true};
        level.cumulativePawnsAtGoal = 40;
        level.attempts = 6;
        level.amountHintsActives = 1;
        p.levelsProgress = {level, ZBPlayerLevelProgression{}};

        p.jsonStatisticValueContainerAnalitycs = R"({"levelsPlayed":3,"names":["a","b"]})";
        p.upgradesProgress = std::vector<ZBprofileUpdatesProgress>{{"Shield", "Shield", 2, 7, 3, true}};
        p.saveVersion = 2;
        p.hardReset = true;
        return p;
    }

    std::string previousRoot_;
};

TEST_F(ProfileDocument, AFullProfileIsWrittenByteForByteAsTheGoldenFileAndReadsBackToTheSameBytes) {
    const std::string written = WriteDocument(FullProfile());
    // With the variable set, the golden file is overwritten before it is read, so the comparison
    // below passes by construction. Set it only for an intended change of format, and look at the
    // difference in the file afterwards.
    if (std::getenv("ZB_UPDATE_GOLDEN")) std::ofstream(kGoldenPath, std::ios::binary) << written;
    const std::string golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.empty()) << kGoldenPath;
    EXPECT_EQ(written, golden);
    // Another JSON reader sees the same document: the backend layer wraps it with one.
    const engine::Json parsed = engine::Json::parse(golden, nullptr, false);
    // The parser was told not to throw. Broken text gives a discarded value, which is not an
    // object and stops the test here.
    ASSERT_TRUE(parsed.is_object());
    // The number of keys at the top level. Adding or removing a saved profile member means
    // changing it together with the golden file.
    EXPECT_EQ(parsed.size(), 30u);
    EXPECT_EQ(parsed["userName"], FullProfile().userName);

    ZBPlayerProfile read;
    std::string error;
    ASSERT_TRUE(ReadDocument(golden, "profile", read, error)) << error;
    // Writing the profile just read is the real check of the reader: a member it skipped would
    // fall back to its default and change the text.
    EXPECT_EQ(WriteDocument(read), golden);
    // The references were found again in the catalogue, not merely copied as text.
    EXPECT_EQ(read.upgrades[0].upgradeData.Get(), ZBUpgradeData::FromId("FireBall"));
    // Index 1 is Gems because FullProfile lists the currencies in that order.
    EXPECT_EQ(read.inventory.currencies->at(1).itemDefinition.Get(),
              ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems));
    EXPECT_NE(read.chestInMapProgress[0].assignedChest.Get(), nullptr);
    EXPECT_NE(read.statuesInMapProgress[0].assignedStatue.Get(), nullptr);
    EXPECT_NE(read.bonus3DInMapProgress[0].assignedBonus3DInMap.Get(), nullptr);
    EXPECT_NE(read.barrierInMapProgress[0].assignedBarrier.Get(), nullptr);
    EXPECT_EQ(read.userName, FullProfile().userName);
}

TEST_F(ProfileDocument, TheDefaultProfileRoundTripsAndRunTimeFieldsAreNotWritten) {
    ZBPlayerProfile defaults;
    const std::string written = WriteDocument(defaults);
    // rfind with start 0 can match only at the beginning, so this is a starts-with test.
    EXPECT_EQ(written.rfind(R"({"userName":"PLAYER",)", 0), 0u);
    EXPECT_TRUE(written.ends_with(R"(,"hardReset":false})")) << written;
    // The text is compact. The check works because no default string of the profile contains a
    // space.
    EXPECT_EQ(written.find(' '), std::string::npos);
    EXPECT_EQ(written.find("uploadTimeout"), std::string::npos);
    // An absent optional is written as null; its key is not left out.
    EXPECT_NE(written.find(R"("questInventory":null)"), std::string::npos);
    EXPECT_NE(written.find(R"("upgradesProgress":null)"), std::string::npos);

    // The target starts full, so the equality below also proves that reading replaces the old
    // contents and does not merge into them.
    ZBPlayerProfile read = FullProfile();
    // Run-time members are not in the text, yet reading puts them back to their defaults: 0.5
    // becomes 0, and the 4 pending stars become 0.
    read.uploadTimeout = 0.5f;
    read.pendingNormalStars = 4;
    std::string error;
    ASSERT_TRUE(ReadDocument(written, "profile", read, error)) << error;
    EXPECT_EQ(WriteDocument(read), written);
    EXPECT_EQ(read.uploadTimeout, 0.0f);
    EXPECT_EQ(read.pendingNormalStars, 0);
}

// Every scalar a record writes, recursing into nested records, given a value other than its
// constructor's: a flipped bool, another number, a longer string. Enumeration names stay.
void ChangeEveryScalar(engine::Json& value) {
    // An altered enumeration name would be no member of its enumeration, and the reader would
    // refuse the document.
    static const std::set<std::string> kEnumKeys = {"questId", "god", "challenge"};
    // Arrays and nulls match none of the branches and stay as they are. A record that appears only
    // inside an array is therefore covered only if it is tested as a record of its own.
    for (auto& [key, field] : value.items()) {
        if (field.is_object()) {
            ChangeEveryScalar(field);
        } else if (field.is_boolean()) {
            field = !field.get<bool>();
        } else if (field.is_number_integer()) {
            // A float written without a point, such as 0, parses as an integer and comes through
            // here too. It becomes 1, which a float holds exactly.
            field = field.get<int64_t>() + 1;
        } else if (field.is_number_float()) {
            // 2.5 is exact in binary, so passing through a float does not change it and the
            // documents can be compared for equality.
            field = 2.5;
        } else if (field.is_string() && !kEnumKeys.contains(key)) {
            field = field.get<std::string>() + "~";
        }
    }
}

// Each record reads every key it writes back into the member it came from: a row read into
// the wrong member, or not at all, changes what is written again.
TEST_F(ProfileDocument, EveryRecordReadsEachOfItsKeysBackIntoItsOwnField){
// Writes a default T, alters its scalars, reads that back and writes once more. Two members
// swapped in the reader would both hold the default in an unaltered document and go unnoticed;
// altered by type alone they may still agree, but a value that is not read at all falls back to
// its default and differs. The comparison is between parsed documents, so spacing plays no part.
#define ZB_ROUND_TRIP(T)                                                                \
    {                                                                                   \
        SCOPED_TRACE(#T);                                                               \
        engine::Json changed = engine::Json::parse(WriteDocument(T{}));                 \
        ChangeEveryScalar(changed);                                                     \
        T read;                                                                         \
        std::string error;                                                              \
        ASSERT_TRUE(ReadDocument(changed.dump(), #T, read, error)) << error;            \
        EXPECT_EQ(engine::Json::parse(WriteDocument(read)), changed) << changed.dump(); \
    }
    // The list applies the macro to each record type it names, so a type added there is tested
    // here without further work.
    ZB_PROFILE_DOCUMENT_RECORDS(ZB_ROUND_TRIP)
#undef ZB_ROUND_TRIP
}

// Documents of other versions and writers: keys in any order, white space, unknown keys,
// duplicates, keys that came later, old key names and shared enumeration names.
TEST_F(ProfileDocument, TheReaderIsTolerantOfOrderUnknownMissingAndRepeatedKeys) {
    // Each oddity in this text has its counterpart among the checks below. The inventory comes
    // twice with different currencies, to show whether the second replaces the first or adds to
    // it.
    const char* text = R"( {
        "hardReset" : true, "future": {"nested": [1, {"deep": null}, "x"]},
        "levelsProgress": [{"levelId": "Old"}, {"levelId": "Stale", "name": "Now", "stars": 1, "stars": 2}],
        "userName": "first", "userName": "second",
        "statuesInMapProgress": [{"statueMap": "statue_zeus"}, null],
        "questInventory": {"gods": [{"god": "Hades", "challenges": [{"extra": true}, {"questId": "CompleteTutorial"}]}]},
        "upgradesProgress": [{"upgrade": "Shield"}, {"upgrade": "Old", "name": "Renamed"}],
        "inventory": {"currencies": [{"type": "Favor", "amount": 2}, {"type": "Souls"}, {"amount": 1}]},
        "inventory": {"currencies": [{"type": "Favor", "amount": 3}]},
        "upgrades": [{"upgradeData": "Shield", "name": "Shield"}],
        "\u0074imePlayed": 1e2
    } )";
    ZBPlayerProfile p;
    std::string error;
    ASSERT_TRUE(ReadDocument(text, "profile", p, error)) << error;
    EXPECT_TRUE(p.hardReset);
    EXPECT_EQ(p.userName, "second");
    EXPECT_EQ(p.timePlayed, 100.0f);
    ASSERT_EQ(p.levelsProgress.size(), 2u);
    // levelId is accepted as another spelling of name. In the second entry, where a name follows
    // it, the name is what stays.
    EXPECT_EQ(p.levelsProgress[0].name, "Old");
    EXPECT_EQ(p.levelsProgress[1].name, "Now");
    // Of the two "stars" keys, 1 and then 2, the later one counts.
    EXPECT_EQ(p.levelsProgress[1].stars, 2);
    ASSERT_EQ(p.statuesInMapProgress.size(), 1u);  // a null entry is no entry
    // The entry names only its statue. Its other members keep the record's own defaults, which are
    // not simply zero: the level is -1 and isNew is true.
    EXPECT_EQ(p.statuesInMapProgress[0].statueLevel, -1);
    EXPECT_TRUE(p.statuesInMapProgress[0].isNew);
    ASSERT_TRUE(p.questInventory);
    const ZBQuestInventoryChallenge& challenge = p.questInventory->gods.at(0).challenges.at(0);
    EXPECT_EQ(p.questInventory->gods[0].god, QuestGod::Hades);
    EXPECT_EQ(challenge.reward, -1);
    EXPECT_EQ(challenge.bigChestProgress, 1);
    EXPECT_TRUE(challenge.showsInAfterAction);
    // The entry holds nothing but an unknown key, which leaves the default questId in place.
    EXPECT_EQ(challenge.questId, ZBQuestInventoryChallenge{}.questId);
    EXPECT_EQ(p.questInventory->gods[0].challenges.at(1).questId, QuestChallenge::CompleteTutorial);
    ASSERT_TRUE(p.upgradesProgress);
    // Without a name of its own the entry takes the one given as "upgrade"; the next entry shows
    // that an explicit name is preferred.
    EXPECT_EQ((*p.upgradesProgress)[0].name, "Shield");
    EXPECT_EQ((*p.upgradesProgress)[0].targetLevelAfterTimer, -1);
    EXPECT_EQ((*p.upgradesProgress)[1].name, "Renamed");
    ASSERT_EQ(p.inventory.currencies->size(), 1u);  // the later "inventory" wins whole
    EXPECT_EQ((*p.inventory.currencies)[0].amount, 3);
    // Favor and Energy are two names of one currency value, so both lead to the same definition.
    EXPECT_EQ((*p.inventory.currencies)[0].itemDefinition.Get(),
              ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Energy));
    EXPECT_EQ(p.upgrades.at(0).upgradeData.Get(), ZBUpgradeData::FromId("Shield"));
    EXPECT_TRUE(p.stormCloudPlayerMinigames.firstInteraction);
    EXPECT_FALSE(p.upgrades[0].isNew);

    const std::string rewritten = WriteDocument(p);
    // Unknown keys are accepted but not kept, so saving a document from a newer writer drops what
    // this reader does not know.
    EXPECT_EQ(rewritten.find("future"), std::string::npos);
    EXPECT_EQ(rewritten.find("levelId"), std::string::npos);
    EXPECT_NE(rewritten.find(R"({"type":"Energy","amount":3})"), std::string::npos);  // one name written
}

TEST_F(ProfileDocument, AnIdNoLongerInTheCatalogueLeavesTheEntryWithoutItsAssetAndSaysSo) {
    const char* text = R"({"chestInMapProgress":[{"chestMap":"chest_gone","unlock":true}],
                          "inventory":{"currencies":[{"type":"Devotion","amount":1}]},
                          "upgrades":[{"upgradeData":"NoSuchCard"}]})";
    ZBPlayerProfile p;
    std::string error;
    // Opened before the read, as the lookups and their messages happen while the document is being
    // read.
    engine::LogCapture log;
    // An unknown asset id is no reading error. Only the reference stays empty.
    ASSERT_TRUE(ReadDocument(text, "profile", p, error)) << error;
    EXPECT_EQ(p.chestInMapProgress.at(0).assignedChest.Get(), nullptr);
    // The rest of the entry is kept without its asset. The id itself is not: the next save writes
    // null for chestMap.
    EXPECT_TRUE(p.chestInMapProgress[0].unlock);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Failed loading ChestInMap progress for chest: chest_gone"), 1);
    EXPECT_EQ(p.inventory.currencies->at(0).itemDefinition.Get(), nullptr);
    // Devotion is a valid currency name that has no definition in this catalogue. A name outside
    // the enumeration, like 'Rubies' in the next test, makes the whole read fail instead.
    EXPECT_TRUE(log.Contains("Unable to find currency:Devotion"));
    EXPECT_EQ(p.upgrades.at(0).upgradeData.Get(), nullptr);
    // Written back with no asset to name.
    EXPECT_NE(WriteDocument(p).find(R"("chestInMapProgress":[{"chestMap":null,)"), std::string::npos);
}

// Each broken document fails, names where, and leaves the profile it was read into alone.
TEST_F(ProfileDocument, AMalformedDocumentFailsNamingTheKeyAndLeavesTheTargetUntouched) {
    // The error field is a piece of the expected message, so it may begin or end in the middle of
    // it.
    struct Case {
        std::string text;
        std::string error;
    };
    // The path in a message leads to the exact spot: [{},null] fails at index 1, and [1,2,] at
    // index 2, where a value had to follow. Errors under the unknown key "future" show that
    // skipped values are parsed as well. 3000000000 is a whole number but above 2147483647, so it
    // fails for its range. The run of 100000 brackets is listed twice to check two pieces of one
    // message, the place and the depth limit.
    const Case cases[] = {
        {R"({"inventory":null})", "profile: inventory: typecode is null, struct not supported"},
        {R"({"starRoad":null})", "profile: starRoad: typecode is null, struct not supported"},
        {R"({"inventory":{"currencies":[null]}})",
         "profile: inventory.currencies[0]: typecode is null, struct not supported"},
        {R"({"chestInMapProgress":[{},null]})", "profile: chestInMapProgress[1]: typecode is null"},
        {R"({"timePlayed":"12"})", "profile: timePlayed: expected a number"},
        {R"({"buildVersion":1.5})", "profile: buildVersion: expected a whole number"},
        {R"({"buildVersion":3000000000})", "profile: buildVersion: number out of the 32-bit range"},
        {R"({"lastSaveInMilliseconds":99999999999999999999})", "lastSaveInMilliseconds: number out of the 64-bit"},
        {R"({"buildVersion":01})", "profile: expected ',' or '}'"},
        {R"({"hardReset":1})", "profile: hardReset: expected true or false"},
        {R"({"hardReset":tru})", "profile: hardReset: not a JSON value"},
        {R"({"userName":5})", "profile: userName: expected a string"},
        {R"({"starsClaimed":{}})", "profile: starsClaimed: expected an array"},
        {R"({"questInventory":[]})", "profile: questInventory: expected an object"},
        {R"({"levelsProgress":[{"name":"a","stars":"3"}]})", "profile: levelsProgress[0].stars: expected a number"},
        {R"({"levelsProgress":[{"specialStars":[true,0]}]})", "profile: levelsProgress[0].specialStars[1]: expected"},
        {R"({"inventory":{"currencies":[{"type":"Rubies"}]}})",
         "profile: inventory.currencies[0].type: 'Rubies' is no member of CurrencyTypes"},
        {R"({"questInventory":{"gods":[{"god":"Thor"}]}})",
         "questInventory.gods[0].god: 'Thor' is no member of QuestGod"},
        {R"({"questInventory":{"gods":[{"challenges":[{"goal":1e999}]}]}})",
         "profile: questInventory.gods[0].challenges[0].goal: number out of the float range"},
        {R"({"stormCloudPlayerMinigames":{"stormCloudBonusMapProgresses":[{"stormCloudMinigameOptions":{"rewardOptions":[{"claimed":"no"}]}}]}})",
         "stormCloudBonusMapProgresses[0].stormCloudMinigameOptions.rewardOptions[0].claimed: expected true or false"},
        {R"({"future":[1,2,]})", "profile: future[2]: not a JSON value"},
        {R"({"future":{"a" 1}})", "profile: future: expected ':' after a key"},
        {R"({"userName":"a)", "profile: userName: unterminated string"},
        {R"({"userName":"a")", "profile: expected ',' or '}'"},
        {R"({"userName":"a",})", "profile: expected a key"},
        {"{\"userName\":\"a\x01\"}", "profile: userName: control character inside a string"},
        {R"({"userName":"\ud800"})", "profile: userName: lone high surrogate"},
        {R"({"userName":"\q"})", "profile: userName: unknown escape"},
        {R"({"userName":"\u12"})", "profile: userName: broken \\u escape"},
        {R"({"timePlayed":-})", "profile: timePlayed: expected a number"},
        {R"({"timePlayed":1.})", "profile: timePlayed: broken number"},
        {R"({"timePlayed":1e})", "profile: timePlayed: broken number"},
        {R"({"timePlayed":})", "profile: timePlayed: expected a number"},
        {R"({"userName":"a"} {})", "profile: text after the end of the document"},
        {R"([])", "profile: expected an object"},
        {"null", "profile: expected an object"},
        {"", "profile: unexpected end of the text"},
        {"{\"future\":" + std::string(100000, '['), "profile: future[0][0]"},
        {"{\"future\":" + std::string(100000, '['), "nested deeper than 64 levels"},
        {"{\"userName\":\"" + std::string(ZBJsonReader::kMaxSize, 'a') + "\"}", "profile: the document is larger than"},
    };
    const ZBPlayerProfile full = FullProfile();
    const std::string before = WriteDocument(full);
    for (const Case& c : cases) {
        // Cut to 120 characters because some texts run to many thousands.
        SCOPED_TRACE(c.text.substr(0, 120));
        ZBPlayerProfile target = full;
        std::string error;
        EXPECT_FALSE(ReadDocument(c.text, "profile", target, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Several cases fail late. In {"userName":"a"} {} the name has been parsed by the time the
        // trailing text is found, yet the target must still hold its old one, so nothing may reach
        // it before the whole document is accepted.
        EXPECT_EQ(WriteDocument(target), before);
    }
}

// Strict UTF-8, so a damaged text can be told apart from one that merely breaks a character
// (which our reader passes through and our writer replaces).
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the character. 0 marks a byte that cannot begin one:
        // 80 to BF, C0, C1 and F5 upwards.
        const size_t length = c < 0x80                 ? 1
                              : c >= 0xC2 && c <= 0xDF ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        // Leaves before the loop could read past the end of a sequence that was cut short.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Random damage to the golden text: nothing crashes, text that is not JSON is never taken,
// and whatever reads writes back to a text that reads to the same bytes.
TEST_F(ProfileDocument, RandomlyDamagedDocumentsFailCleanlyOrReadConsistently) {
    const std::string golden = ReadFile(kGoldenPath);
    ASSERT_FALSE(golden.empty());
    // Drawn from characters that JSON itself uses, so the damage hits the structure, numbers and
    // literals more often than random bytes would.
    constexpr std::string_view kBytes = "{}[]\",:0123456789-+.eEnultrfas\\ ";
    // A fixed seed. The standard defines this generator's sequence, so a failing text comes up
    // again on the next run with the same golden file.
    std::mt19937 generator(1812);
    engine::Log::SetQuiet(true);
    // Damage that still parses may name cards, barriers or chests the game does not know: the
    // read says so in the log, and the document is read on without them.
    engine::LogCapture log;
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = golden;
        const int edits = 1 + static_cast<int>(generator() % 3);
        for (int e = 0; e < edits; ++e) {
            // Needs a text that is not empty, as a remainder by zero is undefined. The check at
            // the end of the loop puts a "{" back when an erase has removed everything.
            const size_t at = generator() % text.size();
            switch (generator() % 3) {
                case 0:
                    text[at] = kBytes[generator() % kBytes.size()];
                    break;
                case 1:
                    // Erasing near the end is allowed: erase stops at the end of the string when
                    // fewer characters are left.
                    text.erase(at, 1 + generator() % 8);
                    break;
                default:
                    text.insert(at, 1, kBytes[generator() % kBytes.size()]);
            }
            if (text.empty()) text = "{";
        }
        ZBPlayerProfile read;
        std::string error;
        const bool ok = ReadDocument(text, "profile", read, error);
        // The other parser serves as the judge. Told not to throw, it returns a discarded value
        // for text that is not JSON.
        const bool isJson = !engine::Json::parse(text, nullptr, false).is_discarded();
        // The check runs one way only. Valid JSON may still be refused for a wrong type or an
        // unknown name, and text with broken UTF-8 is left out because the two readers judge it
        // differently.
        if (!isJson && IsUtf8(text)) {
            EXPECT_FALSE(ok) << text;
        }
        if (!ok) {
            // Each failure starts with the document name given to ReadDocument, so a log line can
            // be traced to its source.
            EXPECT_EQ(error.rfind("profile: ", 0), 0u) << error;
            continue;
        }
        ++accepted;
        const std::string rewritten = WriteDocument(read);
        ZBPlayerProfile again;
        ASSERT_TRUE(ReadDocument(rewritten, "profile", again, error)) << error;
        // Compared with the first rewriting and not with the damaged text, since reading drops
        // unknown and repeated keys. After one pass through the reader the text must no longer
        // change.
        EXPECT_EQ(WriteDocument(again), rewritten);
    }
    engine::Log::SetQuiet(false);
    // If no damaged text had been accepted, the consistency checks in the loop would not have run
    // at all.
    EXPECT_GT(accepted, 0);
    // Only messages about assets or entries that could not be found are expected from damaged
    // names. Another warning or error fails the test and shows its text.
    for (const engine::LogEntry& e : log.Entries())
        if (e.level != engine::LogLevel::Info) {
            EXPECT_TRUE(e.message.find("not found") != std::string::npos ||
                        e.message.find("no upgrade was found") != std::string::npos ||
                        e.message.find("Failed loading") != std::string::npos)
                << e.message;
        }
}

// Covers both directions of string handling: what the writer escapes or replaces, and which
// foreign escapes the reader understands.
TEST(ProfileDocumentWriter, StringsAreEscapedAndReadBackExactly) {
    struct Case {
        std::string value;
        std::string written;
    };
    // The string with \x00 is built with an explicit length, since a C string would end at that
    // byte. A slash and \x7f are written as they are.
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBF", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBF\""},  // UTF-8 as it is
    };
    // Bytes that are not UTF-8 (a stray continuation, a cut sequence, an overlong form, a
    // surrogate) would make the backend's JSON refuse the whole document.
    const std::string kReplacement = "\xEF\xBF\xBD";
    // The writer puts in one replacement character per bad byte, not per broken sequence: two for
    // \xE2\x82, three for the surrogate and four for \xF4\x90\x80\x80. The literal "a\x80" is
    // split from "b" because b is a hex digit and would be taken into the escape.
    const std::pair<std::string, std::string> invalid[] = {
        {"a\x80"
         "b",
         "a" + kReplacement + "b"},
        {"\xC3", kReplacement},
        {"\xE2\x82", kReplacement + kReplacement},
        {"\xC0\xAF", kReplacement + kReplacement},
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
    };
    for (const auto& [value, expected] : invalid) {
        std::string out;
        ZBJsonWriter(out).String(value);
        EXPECT_EQ(out, "\"" + expected + "\"");
        // dump throws on a string that is not valid UTF-8, so this shows that the written text
        // passes through the other library.
        EXPECT_NO_THROW(engine::Json::parse(out).dump());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::string out;
        ZBJsonWriter w(out);
        w.String(c.value);
        EXPECT_EQ(out, c.written);
        ZBJsonReader r(out, "test");
        std::string back;
        // Finish fails if text remains after the value, so the reader must have used up exactly
        // what was written.
        ASSERT_TRUE(r.ReadString(back) && r.Finish()) << r.error();
        EXPECT_EQ(back, c.value);
    }
    // Escapes other writers use: \/ and \u, surrogate pairs included.
    ZBJsonReader r(R"("\/\u00e9\u20AC\ud83d\uddff")", "test");
    std::string back;
    ASSERT_TRUE(r.ReadString(back)) << r.error();
    EXPECT_EQ(back, "/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBF");
}

TEST(ProfileDocumentWriter, FloatsTakeTheirShortestFormAndReadBackToTheSameBits) {
    struct Case {
        float value;
        const char* written;
    };
    // JSON has no NaN or infinity, so the writer puts out 0 and the largest finite float of the
    // same sign. Minus zero keeps its sign, and 16777216 is written in full without an exponent.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
    };
    for (const Case& c : cases) {
        std::string out;
        ZBJsonWriter(out).Float(c.value);
        EXPECT_EQ(out, c.written);
    }
    std::mt19937 generator(18);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach tiny, huge and negative values alike, where random numbers
        // from a range would cluster in a few exponents.
        const uint32_t bits = static_cast<uint32_t>(generator());
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof(value));
        // The substitutes written for NaN and infinity cannot read back to the same bits.
        if (!std::isfinite(value)) continue;
        std::string out;
        ZBJsonWriter(out).Float(value);
        ZBJsonReader r(out, "test");
        // Starts at 1 so that a read which leaves it untouched does not look like a correct zero.
        float back = 1.0f;
        ASSERT_TRUE(r.ReadFloat(back)) << out << ": " << r.error();
        uint32_t backBits = 0;
        std::memcpy(&backBits, &back, sizeof(back));
        // Bits are compared because == would take 0 and -0 for equal.
        EXPECT_EQ(backBits, bits) << out;
    }
    std::string out;
    ZBJsonWriter w(out);
    // The smallest 64-bit value has no positive counterpart in the type, so a writer that negated
    // it first would overflow.
    w.Int(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(out, "-9223372036854775808");
}

// Two names of one value both read; the first is the one written. A number reads as the
// value it names and a value without a name is written as its number.
TEST(ProfileDocumentEnums, SharedValuesReadByEitherNameAndWriteTheFirst) {
    const char* texts[] = {R"({"questId":"HitAllYourPawnsWithASingleCannonball"})",
                           R"({"questId":"HitXPawnsWithACannonball"})", R"({"questId":6})"};
    for (std::string_view one : texts) {
        ZBQuestInventoryChallenge read;
        std::string error;
        ASSERT_TRUE(ReadDocument(one, "challenge", read, error)) << one << ": " << error;
        // The three texts, two names and the number 6, end in one value. It is written under one
        // name, so documents that began with different spellings come out alike.
        EXPECT_EQ(read.questId, QuestChallenge::HitXPawnsWithACannonball);
        EXPECT_EQ(WriteDocument(read).rfind(R"({"questId":"HitXPawnsWithACannonball",)", 0), 0u);
    }
    ZBQuestInventoryChallenge unnamed;
    // 900 has no name in the enumeration. Written as a number it is kept, whereas a missing name
    // could not be read back.
    unnamed.questId = static_cast<QuestChallenge>(900);
    EXPECT_EQ(WriteDocument(unnamed).rfind(R"({"questId":900,)", 0), 0u);

    ZeusRewards zeus;
    zeus.challenge = ZeusChallenges::BuildXBridges;
    zeus.reward = 12;
    // The full text is compared, which also fixes the order of the keys. The next document is
    // given in the opposite order to show that reading does not depend on it.
    EXPECT_EQ(WriteDocument(zeus), R"({"challenge":"BuildXBridges","reward":12})");
    HadesRewards hades;
    std::string error;
    ASSERT_TRUE(ReadDocument(R"({"reward":3,"challenge":"ThrowOneXPawnsAFromACliff"})", "rewards", hades, error));
    EXPECT_EQ(hades.challenge, HadesChallenges::ThrowOneXPawnsAFromACliff);
    EXPECT_EQ(hades.reward, 3);
    // Names are looked up in the enumeration of the member being read. BuildXBridges is a Zeus
    // challenge and so is unknown here.
    EXPECT_FALSE(ReadDocument(R"({"challenge":"BuildXBridges"})", "rewards", hades, error));
    EXPECT_NE(error.find("rewards: challenge: 'BuildXBridges' is no member of HadesChallenges"), std::string::npos);
}

TEST_F(ProfileDocument, SnapshotsAreStoredAsOneDocumentOfNamedProfileTexts) {
    ZBPlayerProgressSnapshot unnamed;
    EXPECT_EQ(unnamed.name, "NAN");
    EXPECT_EQ(unnamed.savedJson, "Non assigned json");

    ZBPlayerProfileSnapshots snapshots;
    // A list that was not set is null, which is different from an empty one.
    EXPECT_EQ(WriteDocument(snapshots), R"({"snapshots":null})");
    const std::string profile = WriteDocument(FullProfile());
    // The profile's document is stored as a string inside another document, so its quotes and
    // backslashes are escaped a second time. The checks below unwrap it and compare it with the
    // original text.
    snapshots.snapshots = std::vector<ZBPlayerProgressSnapshot>{{"Island 2", profile}, unnamed};
    const std::string written = WriteDocument(snapshots);

    ZBPlayerProfileSnapshots read;
    std::string error;
    ASSERT_TRUE(ReadDocument(written, "snapshots", read, error)) << error;
    ASSERT_EQ(read.snapshots->size(), 2u);
    EXPECT_EQ((*read.snapshots)[0].name, "Island 2");
    EXPECT_EQ((*read.snapshots)[0].savedJson, profile);
    ZBPlayerProfile restored;
    ASSERT_TRUE(ReadDocument((*read.snapshots)[0].savedJson, "snapshot", restored, error)) << error;
    EXPECT_EQ(WriteDocument(restored), profile);
    // Read into the same object as before: the two earlier entries give way to one, whose missing
    // text takes the default.
    ASSERT_TRUE(ReadDocument(R"({"snapshots":[{}]})", "snapshots", read, error)) << error;
    EXPECT_EQ((*read.snapshots)[0].savedJson, "Non assigned json");

    EXPECT_FALSE(ReadDocument("null", "snapshots", read, error));
    // The whole message is compared here, including the position. After the four letters of null
    // the reader stands at byte 4.
    EXPECT_EQ(error, "snapshots: typecode is null, struct not supported (byte 4)");
}

// The edits are made on the loaded asset in memory, and TearDown clears the cache, so later tests
// do not see them.
TEST_F(ProfileDocument, TheAuthoredSnapshotListReplacesByNameAppendsOtherwiseAndEmptiesOnRequest) {
    ZBPlayerProgressSnapshotList* list = ZBPlayerProgressSnapshotList::Get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->savedSnapshotList.list.size(), 1u);
    // The fixture's single entry already has this name, so the size stays at 1 and only its text
    // changes. "Later" is unknown and goes to the end.
    list->CreateOrReplaceSnapshot("Fresh", R"({"userName":"x"})");
    ASSERT_EQ(list->savedSnapshotList.list.size(), 1u);
    EXPECT_EQ(list->savedSnapshotList.list[0].savedJson, R"({"userName":"x"})");
    list->CreateOrReplaceSnapshot("Later", "{}");
    ASSERT_EQ(list->savedSnapshotList.list.size(), 2u);
    EXPECT_EQ(list->savedSnapshotList.list[1].name, "Later");

    // An edit without the request must leave the list alone. Both states of the flag are tried on
    // the same two entries.
    list->OnEdited();
    EXPECT_EQ(list->savedSnapshotList.list.size(), 2u);
    list->deleteAll = true;
    list->OnEdited();
    EXPECT_TRUE(list->savedSnapshotList.list.empty());
    // The flag is cleared once it has been acted on. Left set, it would empty the list again at
    // the next edit.
    EXPECT_FALSE(list->deleteAll);
}

// Uses the bundled data and not the fixture's catalogue, so it changes the root and clears the
// cache by itself, and puts both back at the end.
TEST(ProfileSnapshotList, TheBundledListLoads) {
    const std::string previousRoot = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    engine::Resources::ClearCache();
    engine::LogCapture log;
    EXPECT_NE(ZBPlayerProgressSnapshotList::Get(), nullptr);
    // A list that is not null could still have lost something on loading, so the log has to be
    // free of errors as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::Resources::ClearCache();
    engine::Resources::SetDataRoot(previousRoot);
}

}  // namespace
