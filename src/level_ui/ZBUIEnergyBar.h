#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"

namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ZBUIButton;
class ZBUIFx;

// The HUD's energy: one square per unit of the maximum, a fill, and the unit a round costs
// leaving it. The visit's charge is taken as the level loads, before the HUD exists, and
// restarts are free: so the bar shows that charge leaving in the visit's first round (from
// held + charge down to held) and nothing leaving after it. It reads the profile and never
// writes it. A tap on the bar asks for the energy window.
class ZBUIEnergyBar : public engine::Script {
    ZB_TYPE(ZBUIEnergyBar, engine::Script)
public:
    // The bar's looks, each a short tween; Appear is the one that moves the unit out.
    enum class Look { None, Appear, Idle, Disappear, NoEnergy, Refill };
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kLossStartSeconds = 0.25f;  // the bar is in before the unit leaves
    static constexpr float kDisappearSeconds = 0.4f;
    static constexpr float kNoEnergySeconds = 0.8f;
    static constexpr float kRefillSeconds = 0.5f;

    engine::Ref<engine::ui::Text> energyCount;
    engine::Ref<engine::ui::RectTransform> energyBarRectTransform;            // the fill: right anchor
    engine::Ref<engine::ui::RectTransform> energyBarBackgroundRectTransform;  // where the loss starts
    std::string format = "{0}";  // {0} the count, {1} the maximum
    engine::Ref<engine::ui::Image> energySquare;  // the unit being lost, spanning it on the track
    std::string limitEnergyBarSprite;             // the lost unit when the bar was full
    std::string squareEnergyBarSprite;
    engine::Ref<engine::Transform> barsContainer;
    engine::Ref<engine::GameObject> barTemplate;  // one unit's square
    std::vector<engine::Ref<engine::GameObject>> bars;
    engine::Ref<engine::ui::CanvasGroup> group;  // faded by the looks
    engine::Ref<ZBUIButton> openButton;
    // Burst where the lost unit leaves the bar, once the loss has been shown.
    engine::Ref<ZBUIFx> explodeParticles;
    engine::Ref<ZBUIFx> loseEnergyParticles;

    bool triggerRemoveEnergy = false;  // the loss is being shown
    float animBarProgress = 0.0f;      // 0..1 through the loss, driven by Appear
    float startSize = 0.0f, finalSize = 0.0f;
    float currentEnergy = 0.0f, maxEnergy = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGameManager* gm);
    // Re-reads the held energy; with needToUpdateBarSize the fill moves from the last read to it.
    void UpdateData(bool needToUpdateBarSize);
    void RefreshEnergyUI();
    // At a round's start and when it waits: prepares the round's loss, which is the visit's
    // charge in its first round and nothing after.
    void AppearBar();
    // The run starts: the loss, if one is still leaving, is done.
    void NeedToReduceBar();
    void NoEnergy();
    void EnergyRefilled();
    // Moves the fill through the loss; ends it when animBarProgress reaches 1.
    void ReduceBar();
    // Read and cleared: the player tapped the bar.
    bool CheckIfTapped();

    Look look() const { return look_; }
    // The count before the loss: the held energy plus what is shown leaving.
    int shownFrom() const { return shownFrom_; }

protected:
    // After the HUD's tick, so a round state seen this frame has prepared its loss.
    void LateUpdate() override;

private:
    int LossToShow() const;
    void Play(Look look);
    void AdvanceLook(float dt);
    void WriteCount(int count);
    void PlaceLostUnit();

    engine::Ref<ZBGameManager> gameManager_;
    Look look_ = Look::None;
    float lookTime_ = 0.0f;
    int shownFrom_ = 0;
    bool lossShown_ = false;  // the visit's charge has been seen leaving: it is not shown twice
    engine::Color countColor_ = engine::Color::white;  // the count's own, kept while NoEnergy tints it
};
