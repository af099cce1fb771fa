/*
 * Draws the held energy as a fill and a count, and plays the loss of a round's charge over time.
 * AppearBar sets up a loss as startSize, finalSize and triggerRemoveEnergy. LateUpdate then
 * advances the current look, whose Appear case turns elapsed time into animBarProgress, and
 * ReduceBar turns that into the fill's right anchor. ReduceBar at full progress is the one place
 * that marks the charge as shown, whether the tween got there or NeedToReduceBar forced it. Init
 * has to run first, as the sizes are shares of the maxEnergy it reads.
 */
#include "level_ui/ZBUIEnergyBar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ZBUtils.h"
#include "engine/core/Transform.h"
#include "engine/loc/Format.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFx.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBEnergy.h"

ZB_REGISTER_COMPONENT(ZBUIEnergyBar);

namespace {

constexpr float kPi = 3.14159265f;
// 1.0 - 0.25 - 0.15 = 0.6, so the unit leaves between 0.25 s and 0.85 s of the Appear look. It
// must stay above zero, as AdvanceLook divides by it.
constexpr float kLossSeconds = ZBUIEnergyBar::kAppearSeconds - ZBUIEnergyBar::kLossStartSeconds - 0.15f;
const engine::Color kNoEnergyTint{1.0f, 0.35f, 0.3f, 1.0f};

int HeldEnergy() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile ? ZBEnergy::Held(*profile) : 0;
}

int MaxEnergy() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile ? ZBEnergy::Max(*profile) : 0;
}

}  // namespace

void ZBUIEnergyBar::Fields(engine::FieldVisitor& v) {
    // The squares in bars and the running values are not listed, because Init sets them up from
    // the profile and barTemplate.
    ZB_FIELD(v, energyCount);
    ZB_FIELD(v, energyBarRectTransform);
    ZB_FIELD(v, energyBarBackgroundRectTransform);
    ZB_FIELD(v, format);
    ZB_FIELD(v, energySquare);
    ZB_FIELD(v, limitEnergyBarSprite);
    ZB_FIELD(v, squareEnergyBarSprite);
    ZB_FIELD(v, barsContainer);
    ZB_FIELD(v, barTemplate);
    ZB_FIELD(v, group);
    ZB_FIELD(v, openButton);
    ZB_FIELD(v, explodeParticles);
    ZB_FIELD(v, loseEnergyParticles);
}

void ZBUIEnergyBar::Init(ZBGameManager* gm) {
    gameManager_ = gm;
    const int max = MaxEnergy();
    maxEnergy = static_cast<float>(max);
    // An economy without energy has nothing to show, nor has a level played without the map's
    // hand-off (`zb play`): its visit costs nothing, and an empty bar would read as none left.
    gameObject()->SetActive(max > 0 && gm && gm->visitAskedEnergy);
    if (ZBUIButton* button = openButton.Get()) button->Init();

    // On a repeated Init the squares of the last run go first, or they would pile up in the
    // container.
    for (const engine::Ref<engine::GameObject>& square : bars)
        if (engine::GameObject* go = square.Get()) engine::Destroy(go);
    bars.clear();
    const engine::GameObject* model = barTemplate.Get();
    engine::Transform* container = barsContainer.Get();
    if (model && container) {
        for (int i = 0; i < max; ++i) {
            engine::GameObject* square = engine::Instantiate(*model, container);
            if (!square) break;
            square->SetActive(true);
            if (auto* r = square->GetComponent<engine::ui::RectTransform>()) {
                // The anchors give each square an equal slice of the container: with a maximum of
                // 5, i = 1 spans 0.2 to 0.4. Zero position and size then clear whatever offset the
                // template had.
                r->anchorMin = {static_cast<float>(i) / maxEnergy, 0.0f};
                r->anchorMax = {static_cast<float>(i + 1) / maxEnergy, 1.0f};
                r->anchoredPosition = {};
                r->sizeDelta = {};
            }
            bars.emplace_back(square);
        }
    }

    // Set before UpdateData(true), which takes the old currentEnergy as its start: both sizes come
    // out equal and nothing moves.
    currentEnergy = static_cast<float>(HeldEnergy());
    if (engine::ui::Image* square = energySquare.Get()) square->gameObject()->SetActive(false);
    triggerRemoveEnergy = false;
    animBarProgress = 0.0f;
    Play(Look::Idle);
    UpdateData(true);
}

void ZBUIEnergyBar::UpdateData(bool needToUpdateBarSize) {
    const float e = static_cast<float>(HeldEnergy());
    // Worked out before currentEnergy is overwritten, as it still holds the last read. Going from
    // 4 to 3 of 5 gives startSize 0.8 and finalSize 0.6. With a maximum of zero both sizes stay as
    // they were.
    if (needToUpdateBarSize && maxEnergy > 0.0f) {
        startSize = currentEnergy / maxEnergy;
        finalSize = e / maxEnergy;
    }
    currentEnergy = e;
    if (!triggerRemoveEnergy) shownFrom_ = static_cast<int>(e);
}

void ZBUIEnergyBar::RefreshEnergyUI() {
    UpdateData(false);
    if (triggerRemoveEnergy) {
        // The count and the fill stay where the loss being shown has them.
        ReduceBar();
        return;
    }
    WriteCount(static_cast<int>(currentEnergy));
    ZBUtils::SetRightAnchor(energyBarRectTransform.Get(), finalSize);
    ZBUtils::SetRightAnchor(energyBarBackgroundRectTransform.Get(), finalSize);
}

int ZBUIEnergyBar::LossToShow() const {
    // Only the visit's first round paid, before this HUD was made.
    const ZBGameManager* gm = gameManager_.Get();
    if (lossShown_ || !gm || !gm->gameStats || gm->gameStats->numRounds > 1) return 0;
    return gm->visitEnergyCharge;
}

void ZBUIEnergyBar::AppearBar() {
    Play(Look::None);
    if (engine::ui::Image* square = energySquare.Get()) square->gameObject()->SetActive(false);
    animBarProgress = 0.0f;
    // Cleared first so that RefreshEnergyUI takes its plain path instead of moving a loss left
    // from before.
    triggerRemoveEnergy = false;
    RefreshEnergyUI();

    const int held = HeldEnergy();
    // The charge has already left the profile, so it is added back for the start. With 3 held, a
    // charge of 1 and a maximum of 5, the count opens at 4 and the fill runs from 0.8 to 0.6.
    shownFrom_ = held + LossToShow();
    currentEnergy = static_cast<float>(held);
    if (maxEnergy > 0.0f) {
        startSize = static_cast<float>(shownFrom_) / maxEnergy;
        finalSize = static_cast<float>(held) / maxEnergy;
    }
    if (engine::ui::Image* square = energySquare.Get())
        square->spriteName = static_cast<float>(shownFrom_) >= maxEnergy ? limitEnergyBarSprite : squareEnergyBarSprite;
    ZBUtils::SetRightAnchor(energyBarBackgroundRectTransform.Get(), startSize);
    WriteCount(shownFrom_);
    const ZBGameManager* gm = gameManager_.Get();
    // Only the Appear look moves animBarProgress. In other states it stays at 0, and ReduceBar
    // holds the fill at startSize.
    if (gm && gm->gameState == ZBGameState::Waiting) Play(Look::Appear);
    triggerRemoveEnergy = true;
    ReduceBar();
}

void ZBUIEnergyBar::ReduceBar() {
    const float amount = startSize + (finalSize - startSize) * animBarProgress;
    ZBUtils::SetRightAnchor(energyBarRectTransform.Get(), amount);
    if (animBarProgress < 1.0f) return;
    PlaceLostUnit();
    // A showing where nothing left does not use up the visit's one loss.
    if (startSize > finalSize) lossShown_ = true;
    triggerRemoveEnergy = false;
    shownFrom_ = static_cast<int>(currentEnergy);
    WriteCount(shownFrom_);
    if (look_ == Look::Appear) Play(Look::Idle);
    // Until now the background marked where the loss started; it joins the fill once the unit is
    // gone.
    ZBUtils::SetRightAnchor(energyBarBackgroundRectTransform.Get(), amount);
}

void ZBUIEnergyBar::PlaceLostUnit() {
    engine::ui::Image* square = energySquare.Get();
    if (!square) return;
    // Only a unit that really left is shown: none in a restart, none for an empty bar.
    const bool lost = startSize > finalSize && startSize > 0.0f;
    square->gameObject()->SetActive(lost);
    if (!lost) return;
    // Halfway across the lost piece: 0.8 down to 0.6 gives 0.7. The bursts below use the same
    // point.
    const float middle = 0.5f * (startSize + finalSize);
    if (auto* r = square->GetComponent<engine::ui::RectTransform>()) r->anchorMin.x = r->anchorMax.x = middle;
    // The Disappear look fades this to 0, so it is put back for the next loss.
    square->color.a = 1.0f;
    for (const engine::Ref<ZBUIFx>& burst : {explodeParticles, loseEnergyParticles}) {
        ZBUIFx* fx = burst.Get();
        if (!fx) continue;
        if (auto* r = fx->GetComponent<engine::ui::RectTransform>()) r->anchorMin.x = r->anchorMax.x = middle;
        fx->Play();
    }
}

void ZBUIEnergyBar::NeedToReduceBar() {
    // A loss still under way jumps to its end, so its burst and lossShown_ are not missed. This
    // comes before UpdateData, which overwrites the sizes ReduceBar works from.
    if (triggerRemoveEnergy) {
        animBarProgress = 1.0f;
        ReduceBar();
    }
    UpdateData(true);
    WriteCount(static_cast<int>(currentEnergy));
    ZBUtils::SetRightAnchor(energyBarRectTransform.Get(), finalSize);
    // Played last, since ReduceBar may just have switched to Idle. This look fades the lost unit,
    // not the bar.
    Play(Look::Disappear);
}

void ZBUIEnergyBar::NoEnergy() { Play(Look::NoEnergy); }

void ZBUIEnergyBar::EnergyRefilled() {
    // Cleared before UpdateData so that shownFrom_ follows the new energy and LateUpdate stops
    // moving the old loss.
    triggerRemoveEnergy = false;
    if (engine::ui::Image* square = energySquare.Get()) square->gameObject()->SetActive(false);
    Play(Look::Refill);
    UpdateData(true);
    WriteCount(static_cast<int>(currentEnergy));
    ZBUtils::SetRightAnchor(energyBarRectTransform.Get(), finalSize);
    ZBUtils::SetRightAnchor(energyBarBackgroundRectTransform.Get(), finalSize);
}

bool ZBUIEnergyBar::CheckIfTapped() {
    ZBUIButton* button = openButton.Get();
    return button && button->CheckIfClicked();
}

void ZBUIEnergyBar::WriteCount(int count) {
    engine::ui::Text* label = energyCount.Get();
    if (!label) return;
    const std::array<engine::loc::FormatArg, 2> args{count, static_cast<int>(maxEnergy)};
    std::string text = engine::loc::FormatText(format, args);
    if (text != label->GetText()) label->SetText(std::move(text));
}

void ZBUIEnergyBar::Play(Look look) {
    // A look cut short leaves nothing of itself behind.
    if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = look == Look::Appear ? 0.0f : 1.0f;
    transform()->SetLocalScale(engine::Vector3::one);
    // Restoring comes before saving: when NoEnergy is played again while the label is tinted, the
    // next line would otherwise keep the tint as the label's own colour.
    if (engine::ui::Text* label = energyCount.Get(); label && look_ == Look::NoEnergy) label->color = countColor_;
    if (engine::ui::Text* label = energyCount.Get(); label && look == Look::NoEnergy) countColor_ = label->color;
    look_ = look;
    lookTime_ = 0.0f;
}

void ZBUIEnergyBar::AdvanceLook(float dt) {
    lookTime_ += dt;
    const float t = lookTime_;
    switch (look_) {
        case Look::Appear:
            if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = std::min(1.0f, t / kLossStartSeconds);
            // Stays 0 while the bar fades in, reaches 0.5 at 0.55 s and 1 at 0.85 s.
            animBarProgress = std::clamp((t - kLossStartSeconds) / kLossSeconds, 0.0f, 1.0f);
            // Nothing leaving: the look ends on its own.
            if (t >= kAppearSeconds && !triggerRemoveEnergy) Play(Look::Idle);
            break;
        case Look::Disappear:
            if (engine::ui::Image* square = energySquare.Get(); square && square->gameObject()->activeSelf()) {
                square->color.a = std::max(0.0f, 1.0f - t / kDisappearSeconds);
                if (t >= kDisappearSeconds) square->gameObject()->SetActive(false);
            }
            if (t >= kDisappearSeconds) Play(Look::Idle);
            break;
        case Look::NoEnergy:
            // The tint peaks three times a second, first at about 0.17 s. The look ends at 0.8 s
            // in mid-pulse, and Play puts the label's colour back.
            if (engine::ui::Text* label = energyCount.Get())
                label->color = engine::Color::Lerp(countColor_, kNoEnergyTint, std::fabs(std::sin(t * kPi * 3.0f)));
            if (t >= kNoEnergySeconds) Play(Look::Idle);
            break;
        case Look::Refill: {
            // Half a sine wave: the bar swells to 1.12 at 0.25 s and is back at 1 at 0.5 s. The
            // min keeps a long frame from shrinking it below 1.
            const float s = 1.0f + 0.12f * std::sin(kPi * std::min(1.0f, t / kRefillSeconds));
            transform()->SetLocalScale({s, s, 1.0f});
            if (t >= kRefillSeconds) Play(Look::Idle);
            break;
        }
        case Look::None:
        case Look::Idle:
            break;
    }
}

void ZBUIEnergyBar::LateUpdate() {
    // Unscaled time keeps the looks at their pace when game time is slowed. The look advances
    // before ReduceBar so the fill uses this frame's progress.
    AdvanceLook(engine::Time::UnscaledDeltaTime());
    if (triggerRemoveEnergy) ReduceBar();
}
