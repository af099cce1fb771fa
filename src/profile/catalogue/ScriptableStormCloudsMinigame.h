#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "profile/StormCloudPlayerMinigames.h"

class ZBStorePurchaseDefinition;

// A map minigame: the window it opens is the template at minigamePath.
class ZBScriptableMinigame : public engine::DataAsset {
    ZB_TYPE(ZBScriptableMinigame, engine::DataAsset)
public:
    std::string minigameId;
    std::string minigamePath;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, minigameId);
        ZB_FIELD(v, minigamePath);
    }
    virtual bool HasCountDownRunning(ZBPlayerProfile& /*profile*/, const ScriptableBonus3DMapData& /*bridge*/,
                                     int64_t /*now*/) {
        return false;
    }
    virtual std::string GetCountTimeLeftAsFormattedString(ZBPlayerProfile& /*profile*/,
                                                          const ScriptableBonus3DMapData& /*bridge*/,
                                                          int64_t /*now*/) {
        return "not implemented";
    }
};

// One of the nine rewards a board hides. The amount is drawn in [randomStart, randomEnd).
struct ZBStormCloudReward {
    engine::Ref<engine::DataAsset> stormCloudReward;  // an inventory item, or a store chest
    int32_t randomStart = 0;
    int32_t randomEnd = 0;
    int32_t lastCalculatedAmount = 0;  // the last draw, shown on revealed clouds

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, stormCloudReward);
        ZB_FIELD(v, randomStart);
        ZB_FIELD(v, randomEnd);
    }
    bool IsChest() const;
    int32_t GetNewRandomAmount();
};

// The storm-cloud minigame of the bonus bridges: each bridge has its own board of nine clouds
// and three bolts, dealt again a day after it was dealt.
class ScriptableStormCloudsMinigame : public ZBScriptableMinigame {
    ZB_TYPE(ScriptableStormCloudsMinigame, ZBScriptableMinigame)
public:
    static constexpr std::string_view kResourceName = "ScriptableStormCloudsMinigame";
    static constexpr int MAX_CLOUDS = 9;
    static constexpr int MAX_THUNDERS = 3;
    static constexpr int64_t kRefreshMillis = int64_t{24} * 3600 * 1000;
    static constexpr int32_t kRefreshNotificationId = 5;

    std::vector<ZBStormCloudReward> minigameRewards;
    engine::Ref<ZBStorePurchaseDefinition> chestRewards;  // the chest a chest reward gives
    int32_t refreshThundersPrice = 0;                     // gems for three more bolts
    int32_t refreshCloudsPrice = 0;                       // gems for a new board
    engine::loc::LocalizedString newRerollTitle;
    engine::loc::LocalizedString newRerollBody;
    float delayPopUpToContinue = 0.5f;  // seconds before the reward popup can be closed

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    static ScriptableStormCloudsMinigame* Get();

    // A board's reading. Every cloud revealed is true for an empty board too; the time left is
    // negative once the refresh is past.
    static bool RevealedAllClouds(const StormCloudRewardsOptions& board);
    static bool CountdownExpired(const StormCloudRewardsOptions& board, int64_t now) {
        return board.nextRewardsRewindTimeInMillis < now;
    }
    static int64_t TimeLeftMillis(const StormCloudRewardsOptions& board, int64_t now) {
        return board.nextRewardsRewindTimeInMillis - now;
    }

    // Deals the board: one cloud per reward, shuffled with the engine's shared generator (the
    // map is not replayed), three bolts, a refresh a day on, and its reminder.
    void RefreshPoolRewards(StormCloudRewardsOptions& board, int64_t now);
    // The bridge's board, dealt when it has none (no save: the caller's next save keeps it). The
    // reference lasts until another bridge's board is made.
    StormCloudRewardsOptions& GetPlayerProgressDataByBonusMap(ZBPlayerProfile& profile, std::string_view bridgeId,
                                                              int64_t now);
    // Deals again a board that is spent and past its refresh, or that holds a reward twice.
    bool VerifyPlayerPoolOfRewards(StormCloudRewardsOptions& board, int64_t now);
    ZBStormCloudReward* RewardOf(const RewardOption& cloud);
    const ZBStormCloudReward* RewardOf(const RewardOption& cloud) const;
    // The first reward whose item has that id; logged and null when none.
    ZBStormCloudReward* GetItemById(std::string_view id);

    bool HasCountDownRunning(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                             int64_t now) override;
    std::string GetCountTimeLeftAsFormattedString(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                                  int64_t now) override;

    // ---- The player's moves, each one call and one save ----
    enum class Refusal { None, NoBolts, AlreadyRevealed, NoCloud, NotEnoughGems };
    struct Reveal {
        Refusal refused = Refusal::None;
        int32_t rewardIndex = -1;
        int32_t amount = 0;
        bool chest = false;
        bool boardFinished = false;  // the last hidden cloud
        explicit operator bool() const { return refused == Refusal::None; }
    };
    using ChestGrant = std::function<void(const ZBStorePurchaseDefinition& chest)>;
    // Spends a bolt on the hidden cloud at that position and gives its reward.
    Reveal RevealCloud(ZBPlayerProfile& profile, StormCloudRewardsOptions& board, int position,
                       const ChestGrant& grantChest);
    // Out of bolts: three more; every cloud revealed: a new board, dealt by the window's next
    // frame. The price is the gem offer's.
    int32_t GemOfferPrice(const StormCloudRewardsOptions& board) const;
    Refusal BuyWithGems(ZBPlayerProfile& profile, StormCloudRewardsOptions& board);
};
