/*
 * Drives the pieces of the end-of-round report: single stars, the star row, the victory and defeat
 * cards and a stat line. The victory card's Show hides its parts, hands the star count to the
 * row's Setup and fills a label pair for each condition. The row then lights its stars in a
 * routine started by PlayStars, or at once through SkipAndShowStar, and can call back into the
 * card for the title and the confetti. Setup must come before either, because it fills the star
 * list and count they read. Clips go through ZBUIPlayClip, so a sequence moves on without art.
 */
#include "level_ui/ZBUIEndGameCards.h"

#include <cmath>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loc/Format.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"

ZB_REGISTER_COMPONENT(ZBUIEndGameStar);
ZB_REGISTER_COMPONENT(ZBUIEndGameStarsCard);
ZB_REGISTER_COMPONENT(ZBUIEndGameCardVictory);
ZB_REGISTER_COMPONENT(ZBUIEndGameCardDefeat);
ZB_REGISTER_COMPONENT(ZBUIAfterActionStat);

void ZBUIPlayClip(engine::AnimationPlayer* player, const engine::ClipTransition& clip, float normalizedTime,
                  engine::AnimationCallback onEnd) {
    // Here onEnd runs before the function returns, so a caller must have set whatever the callback
    // reads beforehand, as PlayClipBase does with rdn.
    if (!player || !clip.IsValid()) {
        if (onEnd) onEnd();
        return;
    }
    // The clip belongs to the caller, so a copy is changed. Without a fade the requested position
    // shows at once, and the speed of 1 replaces the clip's own.
    engine::ClipTransition at = clip;
    at.fadeDuration = 0.0f;
    at.speed = 1.0f;
    at.normalizedStartTime = normalizedTime;
    player->Play(at, engine::AnimationPlayer::kBaseLayer, std::move(onEnd));
}

std::string ZBUIFormatSeconds(float seconds) {
    // Tenths: a round's time reads at a glance, and the float's noise never shows.
    return engine::loc::FormatNumber(std::isfinite(seconds) ? seconds : 0.0f, 1) + "s";
}

// ---- star ----

void ZBUIEndGameStar::Fields(engine::FieldVisitor& v) {
    // The flags earned and shownFull are left out of this list: they are state of the running
    // report, written by SetEarned and ShowFull.
    ZB_FIELD(v, _image);
    ZB_FIELD(v, emptySprite);
    ZB_FIELD(v, fullSprite);
    ZB_FIELD(v, emptyColor);
    ZB_FIELD(v, fullColor);
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, offClip);
    ZB_FIELD(v, onClip);
    ZB_FIELD(v, emptyConfigs);
    ZB_FIELD(v, fullConfigs);
}

void ZBUIEndGameStar::ShowFull(bool full) {
    // Recorded before the image is looked up, so the flag also holds for a star that has no image.
    shownFull = full;
    engine::ui::Image* image = _image.Get();
    if (!image) return;
    image->color = full ? fullColor : emptyColor;
    const std::string& sprite = full ? fullSprite : emptySprite;
    // An empty sprite name keeps the sprite the image already has; the colour alone then tells
    // full from empty.
    if (!sprite.empty()) image->spriteName = sprite;
}

// Sets the image as well as the clip, so a star without clips still reads correctly. Only an
// animated call can turn a star off, which is why Setup clears the row with animate set to true.
void ZBUIEndGameStar::SetEarned(bool isEarned, bool animate) {
    earned = isEarned;
    if (animate) {
        ZBUIPlayClip(animPlayer.Get(), isEarned ? onClip : offClip, 0.0f);
        ShowFull(isEarned);
    } else if (isEarned) {
        ZBUIPlayClip(animPlayer.Get(), onClip, 1.0f);
        ShowFull(true);
    }
}

// Plays the clip only; the earned flag and the image stay as they were.
void ZBUIEndGameStar::SetEnabled(bool state) { ZBUIPlayClip(animPlayer.Get(), state ? onClip : offClip, 0.0f); }

const ZBUIEndGameStar::AnimConfig* ZBUIEndGameStar::GetConfigForEarnedStars(int n) const {
    // The star's current earned flag picks the list, so the flag has to be up to date before a
    // clip is asked for.
    const std::vector<AnimConfig>& configs = earned ? fullConfigs : emptyConfigs;
    for (const AnimConfig& config : configs)
        if (config.numEarnedStars == n) return &config;
    // Searched only after the whole list had no exact match, so an entry for 2 stars wins for n =
    // 2 even when the -1 entry stands before it. With neither, the result is null.
    for (const AnimConfig& config : configs)
        if (config.numEarnedStars == -1) return &config;
    return nullptr;
}

// The pointer leads into this star's own config list, so it must not be kept across a change to
// that list.
const engine::ClipTransition* ZBUIEndGameStar::GetAnimClip(int n) const {
    const AnimConfig* config = GetConfigForEarnedStars(n);
    return config ? &config->clip : nullptr;
}

// ---- score line ----

void ZBUIEndGameTxtScoreCard::SetScore(float value) const {
    if (engine::ui::Text* label = txtScore.Get()) label->SetText(engine::loc::FormatNumber(value, -1) + "%");
}

// ---- stars card ----

void ZBUIEndGameStarsCard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, starConfigs);
    ZB_FIELD(v, _starsAudio);
    ZB_FIELD(v, _pawnSwingStarEffectAudio);
    ZB_FIELD(v, earnedStarAudios);
    ZB_FIELD(v, emptyStarAudios);
    ZB_FIELD(v, timeBetweenStars);
    ZB_FIELD(v, fullStarsVfxDelay);
    ZB_FIELD(v, notificationImproveDelay);
    ZB_FIELD(v, fullStarsVfx);
    ZB_FIELD(v, notificationImprove);
}

const ZBUIEndGameStarsCard::Config* ZBUIEndGameStarsCard::GetConfigStarsFor(int earnedStars) const {
    // An exact star count wins over the -1 entry wherever the two stand in the list. Null means
    // neither exists, and Setup then falls back to the first config.
    for (const Config& config : starConfigs)
        if (config.numEarnedStars == earnedStars) return &config;
    for (const Config& config : starConfigs)
        if (config.numEarnedStars == -1) return &config;
    return nullptr;
}

void ZBUIEndGameStarsCard::Setup(int numStars, int conditionCount, ZBUIEndGameCardVictory* parent) {
    numEarnedStars = numStars;
    victoryParent = parent;
    // One star more than there are conditions: 3 conditions make a row of 4. The lower bound keeps
    // one star for a level without conditions.
    starCount = std::max(1, conditionCount + 1);
    const Config* config = GetConfigStarsFor(numStars);
    if (!config && !starConfigs.empty()) config = &starConfigs.front();
    currentIndexStar = 0;
    // Both notification flags are cleared here, so a caller that wants the notice must set
    // showNotificationImprove after Setup, as the victory card does.
    showNotificationImprove = false;
    showNotificationImproveTimer = false;
    // A copy of the config's references; stars added below have to be written to both lists.
    currentStars = config ? config->orderStars : std::vector<engine::Ref<ZBUIEndGameStar>>{};
    // Copies of the last star beside it: the row's layout places them.
    if (!currentStars.empty())
        while (static_cast<int>(currentStars.size()) < starCount) {
            const ZBUIEndGameStar* last = currentStars.back().Get();
            if (!last) break;
            // The copy gets the same parent as the last star, so it joins the same row. A row of 3
            // that needs 4 stars goes through this once.
            ZBUIEndGameStar* copy = engine::Instantiate(*last, last->transform()->parent());
            // Leaving the loop matters here: the list would not grow, and its condition would stay
            // true forever.
            if (!copy) break;
            copy->earned = false;
            currentStars.emplace_back(copy);
            // Kept in the config too, so a second Setup reuses the copy.
            for (Config& c : starConfigs)
                if (&c == config) c.orderStars.emplace_back(copy);
        }
    // Every star starts empty: the row may be shown a second time.
    for (size_t i = 0; i < currentStars.size(); ++i)
        if (ZBUIEndGameStar* star = currentStars[i].Get()) {
            star->earned = false;
            // Must be the animated form, because SetEarned without animation leaves an unearned
            // star as it is and an old lit star would stay lit.
            star->SetEarned(false, true);
            // Hides the surplus: with 2 conditions starCount is 3, so a fourth star, at index 3,
            // is switched off.
            star->gameObject()->SetActive(static_cast<int>(i) < starCount);
        }
    for (const auto& ref : fullStarsVfx)
        if (engine::GameObject* vfx = ref.Get()) vfx->SetActive(false);
    if (engine::GameObject* notice = notificationImprove.Get()) notice->SetActive(false);
}

engine::RoutineHandle ZBUIEndGameStarsCard::PlayStars() {
    // Ends a run still in progress, so two routines never advance currentIndexStar together.
    StopRoutine(starsRoutine);
    starsRoutine = StartRoutine(PlayStarsRoutine());
    return starsRoutine;
}

void ZBUIEndGameStarsCard::ShowFullStarsVfx() {
    for (const auto& ref : fullStarsVfx)
        if (engine::GameObject* vfx = ref.Get()) vfx->SetActive(true);
}

engine::Routine ZBUIEndGameStarsCard::PlayStarsRoutine() {
    const int last = starCount - 1;
    // The counter is a member because EventPlayAudioStar reads it to choose the sound. With the
    // default timings and 3 of 3 stars earned, the stars start at about 0, 0.5 and 1.0 seconds,
    // the full-row effects at 1.14, and an improvement notice follows at about 2.64.
    for (currentIndexStar = 0; currentIndexStar < starCount; ++currentIndexStar) {
        PlayStar(currentIndexStar, currentIndexStar < numEarnedStars, true);
        EventPlayAudioStar();
        // Reached only on the last star of a fully earned row. The notice is armed here too, so a
        // better result that still misses a star does not show it.
        if (currentIndexStar == last && numEarnedStars >= starCount) {
            if (showNotificationImprove) showNotificationImproveTimer = true;
            co_await engine::WaitForSeconds{fullStarsVfxDelay};
            ShowFullStarsVfx();
        }
        co_await engine::WaitForSeconds{timeBetweenStars};
    }
    // The notice waits until the loop is over, so it comes after the last star's own pause.
    if (showNotificationImproveTimer) {
        co_await engine::WaitForSeconds{notificationImproveDelay};
        if (engine::GameObject* notice = notificationImprove.Get()) notice->SetActive(true);
    }
}

void ZBUIEndGameStarsCard::PlayStar(int index, bool earned, bool animate) {
    // The first star also switches the row on, for callers that have not done so.
    if (index == 0) SetActive(true);
    // The bounds check covers a row shorter than starCount, which happens when no config has stars
    // or a copy could not be made. Such an index is logged and the remaining stars still play.
    ZBUIEndGameStar* star =
        index >= 0 && index < static_cast<int>(currentStars.size()) ? currentStars[index].Get() : nullptr;
    if (!star) {
        engine::Log::Error(
            "No star defined for " + std::to_string(index) + " and earned stars " + std::to_string(numEarnedStars),
            this);
        return;
    }
    star->SetEarned(earned, animate);
}

void ZBUIEndGameStarsCard::SkipAndShowStar(int index, bool earned) {
    PlayStar(index, earned, false);
    // Without animation there is no delay to wait for, so the full-row effects come on together
    // with the last star. Being earned, that star implies the whole row is, since stars are earned
    // from the left.
    if (index == starCount - 1 && earned) ShowFullStarsVfx();
}

void ZBUIEndGameStarsCard::EventPlayAudioStar() {
    // Unearned stars choose no sound, and lastStarSound then keeps its earlier value.
    if (currentIndexStar >= numEarnedStars || earnedStarAudios.empty()) return;
    // Stars past the end of the list take the first sound: with 2 sounds, the star at index 2 uses
    // entry 0. Only the name is stored here; nothing is played.
    const size_t i =
        static_cast<size_t>(currentIndexStar) < earnedStarAudios.size() ? static_cast<size_t>(currentIndexStar) : 0;
    lastStarSound = earnedStarAudios[i];
}

void ZBUIEndGameStarsCard::EventPlayClipTitle() {
    // The parent is looked up at each event and may be gone, in which case the event does nothing.
    if (ZBUIEndGameCardVictory* card = victoryParent.Get()) card->PlayClipTitle();
}

void ZBUIEndGameStarsCard::EventShowConfetti() {
    if (ZBUIEndGameCardVictory* card = victoryParent.Get()) card->ShowConfetti();
}

// ---- victory card ----

void ZBUIEndGameCardVictory::Fields(engine::FieldVisitor& v) {
    // Runtime state such as rdn, showedClipTitle, startScore and mainAudioIndex is not listed;
    // Show and the play methods set it.
    ZB_FIELD(v, _baseAnimPlayer);
    ZB_FIELD(v, animationVictories);
    ZB_FIELD(v, timeActiveStars);
    ZB_FIELD(v, timeActiveScore);
    ZB_FIELD(v, timeActiveTittle);
    ZB_FIELD(v, starsCard);
    ZB_FIELD(v, scoreCard);
    ZB_FIELD(v, titleObject);
    ZB_FIELD(v, _titleAnimPlayer);
    ZB_FIELD(v, clipTitle);
    ZB_FIELD(v, confettiSceneObject);
    ZB_FIELD(v, delayBetweenCards);
    ZB_FIELD(v, showQuest);
    ZB_FIELD(v, _mainAudio);
    ZB_FIELD(v, _startEffectAudio);
    ZB_FIELD(v, _pawnsEffectAudio);
    ZB_FIELD(v, _titleEffectAudio);
    ZB_FIELD(v, _perfectEffectAudio);
    ZB_FIELD(v, _idleLoopAudio);
    ZB_FIELD(v, txtConditions);
    ZB_FIELD(v, txtValueConditions);
    ZB_FIELD(v, spriteMedalOn);
    ZB_FIELD(v, spriteMedalOff);
    ZB_FIELD(v, conditionsAnimPlayer);
    ZB_FIELD(v, conditionsShowClip);
    ZB_FIELD(v, efficiencyInterval);
    ZB_FIELD(v, timeLabel);
    ZB_FIELD(v, demigodDeathsLabel);
    ZB_FIELD(v, plodletDeathsLabel);
    ZB_FIELD(v, efficiencyLabel);
    ZB_FIELD(v, actionsLabel);
}

void ZBUIEndGameCardVictory::EnsureConditionRows(size_t count) {
    // A row is the object holding a label and its value label as children; a copy of the
    // last row goes below it (the rows' layout places it) and its labels are taken by index.
    while (txtConditions.size() < count && !txtConditions.empty() &&
           txtValueConditions.size() == txtConditions.size()) {
        // The last pair is the template for the next row. Each pass adds one entry to both lists,
        // keeping them equal in length so that an index means the same condition in both.
        const engine::ui::Text* label = txtConditions.back().Get();
        const engine::ui::Text* value = txtValueConditions.back().Get();
        if (!label || !value) return;
        engine::Transform* row = label->transform()->parent();
        // Label and value must be direct children of the same row, because their copies are found
        // through their sibling indices under it.
        if (!row || value->transform()->parent() != row) return;
        engine::GameObject* copy = engine::Instantiate(*row->gameObject(), row->parent());
        if (!copy) return;
        engine::Transform* labelCopy = copy->transform()->GetChild(label->transform()->GetSiblingIndex());
        engine::Transform* valueCopy = copy->transform()->GetChild(value->transform()->GetSiblingIndex());
        // A child that is not found is still added, as null, to keep the lists in step; the next
        // pass then stops at the null check.
        txtConditions.emplace_back(labelCopy ? labelCopy->GetComponent<engine::ui::Text>() : nullptr);
        txtValueConditions.emplace_back(valueCopy ? valueCopy->GetComponent<engine::ui::Text>() : nullptr);
    }
}

// The row a condition's labels live in, or the label itself when it has no row.
static engine::GameObject* ConditionRow(engine::ui::Text* label) {
    if (!label) return nullptr;
    engine::Transform* row = label->transform()->parent();
    return row ? row->gameObject() : label->gameObject();
}

void ZBUIEndGameCardVictory::Show(const ZBGameManager* root, int numStars,
                                  const std::vector<ZBStarWinningCondition>& conditions, float savedEfficiency,
                                  int savedStars) {
    // The parts are hidden before the card itself is switched on, so nothing from an earlier
    // report appears; the report's routine brings them back one at a time.
    if (engine::GameObject* title = titleObject.Get()) title->SetActive(false);
    if (ZBUIEndGameStarsCard* stars = starsCard.Get()) stars->SetActive(false);
    scoreCard.SetActive(false);
    if (engine::GameObject* confetti = confettiSceneObject.Get()) confetti->SetActive(false);

    if (ZBUIEndGameStarsCard* stars = starsCard.Get()) {
        stars->Setup(numStars, static_cast<int>(conditions.size()), this);
        // Set after Setup, which clears it. Going from 2 saved stars to 3 sets it, while repeating
        // 3 does not.
        stars->showNotificationImprove = savedStars < numStars;
    }
    startScore = false;
    showedClipTitle = false;
    SetActive(true);

    if (engine::AnimationPlayer* player = conditionsAnimPlayer.Get()) player->Stop();
    ZBUIPlayClip(conditionsAnimPlayer.Get(), conditionsShowClip, 0.0f);

    // The rows must exist before the loop below pairs each condition with labels by index.
    EnsureConditionRows(conditions.size());
    for (size_t i = 0; i < txtConditions.size(); ++i) {
        engine::ui::Text* label = txtConditions[i].Get();
        engine::ui::Text* value = i < txtValueConditions.size() ? txtValueConditions[i].Get() : nullptr;
        // Rows beyond the level's conditions stay hidden.
        if (engine::GameObject* row = ConditionRow(label)) row->SetActive(i < conditions.size());
        if (i < conditions.size()) DrawCondition(root, conditions[i], label, value, savedEfficiency);
    }
    // Maps the star count to an index from 0 to 2: 0 or 1 star gives 0, 2 stars give 1, and 3 or
    // more give 2.
    mainAudioIndex = numStars <= 1 ? 0 : std::min(numStars, 3) - 1;
}

void ZBUIEndGameCardVictory::DrawCondition(const ZBGameManager* root, const ZBStarWinningCondition& condition,
                                           engine::ui::Text* text, engine::ui::Text* valueText,
                                           float savedEfficiency) {
    const float value = condition.GetConditionValue(root);
    const engine::loc::LocalizedString* label = nullptr;
    std::string shown;
    bool setValue = true;
    switch (condition.type) {
        case ZBStarWinConditionTypes::Time:
            label = &timeLabel;
            shown = ZBUIFormatSeconds(value);
            break;
        case ZBStarWinConditionTypes::EspecialPawnDeath:
            label = &demigodDeathsLabel;
            shown = engine::loc::FormatNumber(value, -1);
            // This condition also decides which of the two medal sprites is shown, besides its own
            // number.
            ShowMedalDemigod(value);
            break;
        case ZBStarWinConditionTypes::PlodletDeath:
            label = &plodletDeathsLabel;
            shown = engine::loc::FormatNumber(value, -1);
            break;
        case ZBStarWinConditionTypes::Efficiency:
            label = &efficiencyLabel;
            // The counting routine writes this value itself; the empty text in shown must not
            // replace it.
            setValue = false;
            // An earlier count would otherwise go on writing to the label alongside the new one.
            StopRoutine(efficiencyRoutine);
            // The saved efficiency is a fraction and the new value already a percent, so only the
            // first is scaled. Saved 0.5 and a value of 53 count 50, 51, 52, 53; both casts drop
            // any fraction.
            efficiencyRoutine = StartRoutine(
                CountToEfficiency(static_cast<int>(savedEfficiency * 100.0f), static_cast<int>(value), valueText));
            break;
        case ZBStarWinConditionTypes::Actions:
            label = &actionsLabel;
            shown = engine::loc::FormatNumber(value, -1);
            break;
        default:
            setValue = false;
            break;
    }
    if (text) text->SetText(label ? label->GetLocalizedString() : std::string());
    if (setValue && valueText) valueText->SetText(shown);
}

engine::Routine ZBUIEndGameCardVictory::CountToEfficiency(int startValue, int targetValue,
                                                          engine::Ref<engine::ui::Text> valueTxt) {
    // Below the saved best the label is left alone.
    for (int current = startValue; current <= targetValue; ++current) {
        // The label is looked up again at each step because it may be destroyed during the wait
        // between steps.
        if (engine::ui::Text* label = valueTxt.Get())
            label->SetText(engine::loc::FormatText("{0}%", {{engine::loc::FormatArg(current)}}));
        co_await engine::WaitForSeconds{efficiencyInterval};
    }
}

void ZBUIEndGameCardVictory::ShowMedalDemigod(float conditionValue) {
    // Only a count of exactly zero deaths gives the medal; the two sprites are always set to
    // opposite states.
    const bool on = conditionValue == 0.0f;
    if (engine::GameObject* medal = spriteMedalOn.Get()) medal->SetActive(on);
    if (engine::GameObject* medal = spriteMedalOff.Get()) medal->SetActive(!on);
}

void ZBUIEndGameCardVictory::PlayClipBase() {
    if (animationVictories.empty()) return;
    // Stored in a member so that PlayClipLoop later takes the loop belonging to the same entry.
    // The index is used unchecked below, so it has to stay under the list's size.
    rdn = engine::Random::Range(0, static_cast<int>(animationVictories.size()));
    // The callback may run long after this call, so it holds a reference it can test instead of a
    // bare pointer. With no player or base clip, the loop starts right away.
    engine::Ref<ZBUIEndGameCardVictory> self = this;
    ZBUIPlayClip(_baseAnimPlayer.Get(), animationVictories[rdn].clipBase, 0.0f, [self] {
        if (ZBUIEndGameCardVictory* card = self.Get()) card->PlayClipLoop();
    });
}

void ZBUIEndGameCardVictory::PlayClipLoop() {
    // Covers the starting value of -1, when no entry has been chosen yet.
    if (rdn < 0 || rdn >= static_cast<int>(animationVictories.size())) return;
    ZBUIPlayClip(_baseAnimPlayer.Get(), animationVictories[rdn].clipLoop, 0.0f);
}

void ZBUIEndGameCardVictory::SkipClipBase() {
    if (animationVictories.empty()) return;
    // Chooses an entry afresh, so the loop shown after a skip may belong to another entry than the
    // base clip that was playing.
    rdn = engine::Random::Range(0, static_cast<int>(animationVictories.size()));
    PlayClipLoop();
}

void ZBUIEndGameCardVictory::PlayClipTitle() {
    // The report's routine and the star row's event can both ask for the title; the first one
    // plays it and the other is ignored until Show clears the flag.
    if (showedClipTitle) return;
    if (engine::GameObject* title = titleObject.Get()) title->SetActive(true);
    ZBUIPlayClip(_titleAnimPlayer.Get(), clipTitle, 0.0f);
    showedClipTitle = true;
}

void ZBUIEndGameCardVictory::SkipClipTitle() {
    // A title that has already started is left to finish; otherwise it appears in its end pose.
    if (showedClipTitle) return;
    if (engine::GameObject* title = titleObject.Get()) title->SetActive(true);
    ZBUIPlayClip(_titleAnimPlayer.Get(), clipTitle, 1.0f);
    showedClipTitle = true;
}

void ZBUIEndGameCardVictory::ShowConfetti() {
    if (engine::GameObject* confetti = confettiSceneObject.Get()) confetti->SetActive(true);
}

void ZBUIEndGameCardVictory::StopThenResetAnimations() {
    if (engine::AnimationPlayer* player = _baseAnimPlayer.Get()) player->Stop();
    // Clears the music flag too, so EventPlayIdleMusic has to come after this call when both are
    // used.
    idleMusicPlaying = false;
}

// ---- defeat card ----

void ZBUIEndGameCardDefeat::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _baseAnimPlayer);
    ZB_FIELD(v, clipBase);
    ZB_FIELD(v, clipLoop);
    ZB_FIELD(v, scoreCard);
    ZB_FIELD(v, showScore);
    ZB_FIELD(v, delayBetweenCards);
    ZB_FIELD(v, showQuest);
    ZB_FIELD(v, _mainAudio);
    ZB_FIELD(v, _effectsBaseAudio);
}

void ZBUIEndGameCardDefeat::Show() {
    // Clears what the last defeat left behind before the card is switched on. The base clip is not
    // started here; that takes PlayClipBase or SkipClipBase.
    scoreCard.SetActive(false);
    startScore = false;
    endedBase = false;
    SetActive(true);
}

void ZBUIEndGameCardDefeat::PlayClipBase() {
    endedBase = false;
    // As on the victory card, the reference lets the callback find out that the card is gone.
    engine::Ref<ZBUIEndGameCardDefeat> self = this;
    ZBUIPlayClip(_baseAnimPlayer.Get(), clipBase, 0.0f, [self] {
        if (ZBUIEndGameCardDefeat* card = self.Get()) card->PlayClipLoop();
    });
}

void ZBUIEndGameCardDefeat::SkipClipBase() {
    endedBase = true;
    // Moves to the end of the base clip first, so its final pose is what remains when there is no
    // loop clip to play.
    ZBUIPlayClip(_baseAnimPlayer.Get(), clipBase, 1.0f);
    PlayClipLoop();
}

// ---- stat line ----

void ZBUIAfterActionStat::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtName);
    ZB_FIELD(v, txtValue);
    ZB_FIELD(v, txtSecondValue);
    ZB_FIELD(v, label);
}

void ZBUIAfterActionStat::SetValue(float value, float secondValue) {
    if (engine::ui::Text* t = txtValue.Get())
        t->SetText(engine::loc::FormatText("{0:0}", {{engine::loc::FormatArg(value)}}));
    if (engine::ui::Text* t = txtSecondValue.Get())
        t->SetText(secondValue == -1.0f ? std::string()
                                        : engine::loc::FormatText("(+{0:0})", {{engine::loc::FormatArg(secondValue)}}));
}
