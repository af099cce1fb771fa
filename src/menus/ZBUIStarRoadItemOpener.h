#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "menus/ZBMenuPuppet.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"

namespace engine {
class GameObject;
}
class ZBPawnPuppet;
class ZBUIFx;
class ZBPawnTemplatesData;
class ZBUIPawnStage;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The full-screen reveal of one item the star road has just paid: its picture, "name xN", the
// holding after the grant and the reward counted up. A tap fills the count, the next tap
// dismisses; a card new to the player that brings a pawn of its own shows that pawn live
// instead, cheering, with its name. It only presents: the item is in the profile before the
// card shows. Made once from the resource "UIItem" and kept across scenes; reveals asked for
// while one shows wait their turn.
class ZBUIStarRoadItemOpener : public engine::Script {
    ZB_TYPE(ZBUIStarRoadItemOpener, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "UIItem";

    engine::Ref<engine::GameObject> itemsContainer;
    engine::Ref<engine::ui::Text> itemNameAndRewardAmount;
    engine::Ref<engine::ui::Text> itemAmountCurrency;  // the holding after the grant
    engine::Ref<engine::ui::Text> itemRewardAmount;    // the reward, counted up
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<engine::GameObject> itemNewLabel;
    engine::Ref<engine::ui::Text> tapHint;
    // The reveal's cues: as a card comes in, and as it is dismissed.
    engine::Ref<ZBUIFx> rewardFx;
    engine::Ref<ZBUIFx> endFx;
    float timeToStartShowingUpAmmount = 1.0f;  // seconds before the count starts
    float appearSeconds = 0.3f;                // before a tap may dismiss
    // The reveal of a new pawn.
    engine::Ref<ZBPawnTemplatesData> pawnTemplatesData;
    engine::Ref<engine::GameObject> newUpgradeContainer;
    engine::Ref<ZBUIPawnStage> pawnStage;
    engine::Ref<engine::ui::Text> newUpgradeName;
    engine::Ref<engine::ui::Text> newUpgradeDescription;
    engine::Ref<ZBPawnPuppet> pawnPuppet;  // while a reveal shows

    bool isOnExitSecuence = false;
    int rewardAmount = 0;
    int prevAmount = 0;
    int nextAmount = 0;
    float animRewardProgress = 0.0f;
    float currentTimeToStartShowingUpAmmount = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    static ZBUIStarRoadItemOpener* Get();
    // With create, made when missing and hidden at once; else null when never made.
    static ZBUIStarRoadItemOpener* GetInstance(bool create);

    // reward.itemToGive holds the granted asset; showButton is not used.
    void PlayItemAnimation(const ZBStarRoadPrizeReward& reward, bool showButton, std::function<void()> endAction);
    bool showing() const { return routine_.IsRunning(); }
    // A release of the pointer this frame.
    static bool CheckForTap();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        ZBStarRoadPrizeReward reward;
        std::function<void()> endAction;
    };
    engine::Routine Reveal();
    void SetupForReward(const ZBStarRoadPrizeReward& reward);
    void ShowCounters();
    // False when the reward brings no new pawn to show (then its card shows).
    ZBPawnReveal PawnReveal() const;
    bool StartPawnReveal(const ZBStarRoadPrizeReward& reward);
    void EndPawnReveal();

    std::vector<Pending> queue_;
    engine::RoutineHandle routine_;
    bool counting_ = false;
};
