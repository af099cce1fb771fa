/*
 * Runs the after-action report from the end of a round to the player's way out. ShowAfterAction
 * starts a routine that sets up the defeat texts or plays the victory card, its score count and
 * its stars, then sets interactable so that Tick accepts the exit buttons. A press on skip stops
 * that routine and brings the card to its finished state directly. Both paths work from the member
 * stats, refreshed from the round's manager when it has any, and both end by showing the quest
 * progress.
 */
#include "level_ui/ZBUIEndgame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/serialize/Register.h"
#include "engine/loc/LocalizedString.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBUIAfterActionQuestProgress.h"
#include "services/analytics/ZBAnalytics.h"

ZB_REGISTER_COMPONENT(ZBUIEndgame);

void ZBUIEndgame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, canShowAfterAction);
    ZB_FIELD(v, dontShowAfterActionOnDefeat);
    ZB_FIELD(v, showGoToMapBtn);
    ZB_FIELD(v, showRestartBtn);
    ZB_FIELD(v, showLoadoutBtn);
    ZB_FIELD(v, showLoseRestartBtn);
    ZB_FIELD(v, showLoseLoadoutBtn);
    ZB_FIELD(v, showLoseBackBtn);
    ZB_FIELD(v, victoryCard);
    ZB_FIELD(v, defeatCard);
    ZB_FIELD(v, defeatTitle);
    ZB_FIELD(v, defeatReasonText);
    ZB_FIELD(v, counterAudio);
    ZB_FIELD(v, counterSpeed);
    ZB_FIELD(v, buttRestart);
    ZB_FIELD(v, buttBack);
    ZB_FIELD(v, buttGo);
    ZB_FIELD(v, buttSkip);
    ZB_FIELD(v, questProgress);
}

namespace {
// Null without a manager or without its stats; callers then keep the copy they were given.
const ZBGameStats* RootStats(const ZBGameManager* gm) { return gm && gm->gameStats ? gm->gameStats.get() : nullptr; }
}  // namespace

// The manager is looked up at each use. Without one the report still runs, with no conditions and
// the stats passed to ShowAfterAction.
void ZBUIEndgame::Init(ZBGameManager* root) { root_ = root; }

std::string ZBUIEndgame::DefeatReasonText(const ZBGameStats& gameStats, int pawnsNeeded) {
    // Empty text tells the caller to hide the line. Otherwise defeatReason is the key in the
    // Endgame table, and the pawns at the goal and the number needed are its arguments.
    if (gameStats.victory || gameStats.defeatReason.empty()) return {};
    const int atGoal = gameStats.teamStats.empty() ? 0 : gameStats.teamStats[0].pawnsAtGoal;
    return engine::loc::LocalizedString("Endgame", gameStats.defeatReason).GetLocalizedString(atGoal, pawnsNeeded);
}

float ZBUIEndgame::ScoreTarget(const ZBGameStats& gameStats) {
    if (gameStats.teamStats.empty()) return 100.0f;
    const ZBTeamStats& team = gameStats.teamStats[0];
    const int atGoal = std::max(team.pawnsAtGoal, 0);
    // Negative counts are taken as 0. With 7 at the goal, 1 survivor and 4 dead, 12 were released
    // and the target is 700 / 12 rounded down, 58.
    const int released = atGoal + std::max(team.survivors, 0) + std::max(team.deadPawns, 0);
    // Avoids dividing by zero; a round that released nobody counts as 100.
    if (released <= 0) return 100.0f;
    return std::floor(100.0f * static_cast<float>(atGoal) / static_cast<float>(released));
}

// Callers add 1 for the full number of stars, the same sum the star row uses in Setup: 3
// conditions need 4 stars for the confetti.
int ZBUIEndgame::ConditionCount() const {
    const ZBGameManager* gm = root_.Get();
    return gm ? static_cast<int>(gm->rules().winStarCondition.size()) : 0;
}

void ZBUIEndgame::SetButtonShown(const engine::Ref<ZBUIButton>& button, bool shown) {
    if (ZBUIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

void ZBUIEndgame::ShowAfterAction(const ZBGameStats& gameStats) {
    stats = gameStats;
    interactable = false;
    // Ends the sequence of an earlier report, which would otherwise go on changing the same cards
    // and buttons.
    StopAllRoutines();
    gameObject()->SetActive(true);
    sequence_ = StartRoutine(RutineAfterAction());
}

void ZBUIEndgame::Hide() {
    StopAllRoutines();
    gameObject()->SetActive(false);
    if (engine::GameObject* quest = questProgress.Get()) quest->SetActive(false);
    interactable = false;
}

engine::Routine ZBUIEndgame::RutineAfterAction() {
    // The manager's stats, read as the routine runs, take precedence over the copy handed in.
    if (const ZBGameStats* root = RootStats(root_.Get())) stats = *root;
    SetButtonShown(buttSkip, false);
    if (engine::GameObject* quest = questProgress.Get()) quest->SetActive(false);
    ZBUIEndGameCardVictory* card = victoryCard.Get();
    if (card) card->SetActive(false);
    if (engine::GameObject* title = defeatTitle.Get()) title->SetActive(canShowAfterAction && !stats.victory);
    if (engine::ui::Text* reason = defeatReasonText.Get()) {
        const ZBGameManager* gm = root_.Get();
        const std::string text =
            canShowAfterAction ? DefeatReasonText(stats, gm ? gm->rules().plodletsCountNeededToWin : 0) : std::string();
        reason->SetText(text);
        reason->gameObject()->SetActive(!text.empty());
    }
    SetButtonShown(buttGo, false);
    // Init drops any click the buttons hold from before the report.
    for (ZBUIButton* b : {buttRestart.Get(), buttBack.Get(), buttGo.Get()})
        if (b) b->Init();

    // A defeat, a missing card or a switched-off report passes this block without waiting, so the
    // buttons work at once; the go button then stays hidden.
    if (stats.victory && card && canShowAfterAction) {
        const ZBGameManager* gm = root_.Get();
        // A named empty list lets the reference below bind to either side without copying the
        // conditions.
        static const std::vector<ZBStarWinningCondition> kNone;
        const std::vector<ZBStarWinningCondition>& conditions = gm ? gm->rules().winStarCondition : kNone;
        const float savedEfficiency = gm ? gm->prevPlayerLevelData.efficiency : 0.0f;
        const int savedStars = gm ? gm->prevPlayerLevelData.stars : 0;
        // Show resets and activates the card, so it must come before the base clip and the title.
        card->Show(gm, stats.earnedStars, conditions, savedEfficiency, savedStars);
        SetButtonShown(buttSkip, true);
        card->PlayClipBase();

        co_await engine::WaitForSecondsRealtime{card->timeActiveTittle};
        card->PlayClipTitle();
        // Returns when the score has finished counting; the stars run on their own and may still
        // be playing.
        co_await RoutineRewards(*card);
        if (stats.earnedStars >= ConditionCount() + 1) card->ShowConfetti();
        co_await engine::WaitForSeconds{0.5f};
        SetButtonShown(buttGo, true);
    }
    if (card) card->EventPlayIdleMusic();
    SetButtonShown(buttSkip, false);
    interactable = true;
    ShowQuestProgress();
}

engine::Routine ZBUIEndgame::RoutineRewards(ZBUIEndGameCardVictory& card) {
    // The card may be destroyed during a wait, so it is looked up again through this reference
    // after each one.
    engine::Ref<ZBUIEndGameCardVictory> cardRef = &card;
    co_await engine::WaitForSecondsRealtime{card.timeActiveStars};
    if (ZBUIEndGameCardVictory* c = cardRef.Get())
        if (ZBUIEndGameStarsCard* starsCard = c->starsCard.Get()) starsCard->SetActive(true);
    co_await engine::WaitForSecondsRealtime{card.timeActiveScore};
    ZBUIEndGameCardVictory* c = cardRef.Get();
    if (!c) co_return;
    c->scoreCard.SetActive(true);
    // Ending here leaves the stars unplayed as well, since RoutineTextScore is what starts them.
    if (stats.teamStats.empty() || stats.teamStats[0].teamTotalScore < 0) co_return;
    co_await RoutineTextScore(*c, 0.0f, ScoreTarget(stats));
}

engine::Routine ZBUIEndgame::RoutineTextScore(ZBUIEndGameCardVictory& card, float startScore, float targetScore) {
    engine::Ref<ZBUIEndGameCardVictory> cardRef = &card;
    for (bool& played : bubblesPlay) played = false;
    float value = startScore;
    card.scoreCard.SetScore(0.0f);
    card.scoreCard.PlayAdd();
    // Not awaited: the stars card runs this routine itself, beside the count, and stopping this
    // object's routines does not stop it.
    if (ZBUIEndGameStarsCard* starsCard = card.starsCard.Get()) starsCard->PlayStars();
    bubblesPlay[0] = true;
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        ZBUIEndGameCardVictory* c = cardRef.Get();
        if (!c) co_return;
        if (value < targetScore) {
            // Unscaled time keeps the count at the same pace when the game's time is slowed. A
            // counterSpeed of 50 takes about 1.2 seconds to reach 58.
            value += engine::Time::UnscaledDeltaTime() * counterSpeed;
            c->scoreCard.SetScore(std::floor(value));
            ++counterTicks;
            continue;
        }
        // The last step can pass the target, so the exact value is written once the count is over.
        c->scoreCard.SetScore(targetScore);
        c->scoreCard.PlayIdle();
        co_await engine::WaitForEndOfFrame{};
        co_return;
    }
}

void ZBUIEndgame::Tick(float /*deltaTime*/) {
    if (interactable) {
        // Both are read, so a click on the other cannot linger into a later frame.
        const bool go = buttGo && buttGo->CheckIfClicked();
        const bool back = buttBack && buttBack->CheckIfClicked();
        const bool restart = buttRestart && buttRestart->CheckIfClicked();
        // Both buttons lead to the menu, and they win over a restart clicked in the same frame.
        if (go || back) {
            // One way out per report: a second press during the fade does nothing.
            interactable = false;
            ZBAnalytics::UiInteraction("back to map", "after action", "button home", "tap");
            ZBUIGame::ReturnToMenu(root_.Get(), false);
        } else if (restart) {
            interactable = false;
            ZBAnalytics::UiInteraction("restart round", "after action", "button restart", "tap");
            // The round is reported as left before DoRestart asks the manager for a new one.
            if (ZBGameManager* gm = root_.Get())
                gm->SendMissionAnalytics(MissionStatus::Exit, "victory_restart");
            DoRestart();
        }
    }
    // Checked outside the block above because skipping is meant for the time while interactable is
    // still false.
    if (buttSkip && buttSkip->CheckIfClicked()) SkipAfterActionAnim(stats);
}

void ZBUIEndgame::SkipAfterActionAnim(const ZBGameStats& gameStats) {
    // Tick passes this very member, so the copy matters only to a caller that brings its own
    // stats.
    stats = gameStats;
    if (const ZBGameStats* root = RootStats(root_.Get())) stats = *root;
    // The cards' own routines (the stars, the efficiency count) go on.
    StopAllRoutines();
    SetButtonShown(buttSkip, false);
    if (engine::GameObject* quest = questProgress.Get()) quest->SetActive(false);
    if (stats.victory && canShowAfterAction)
        if (ZBUIEndGameCardVictory* card = victoryCard.Get()) {
            card->StopThenResetAnimations();
            // Comes after the stop, which would otherwise end the loop that this starts.
            card->SkipClipBase();
            SkipRewards(stats, card->scoreCard, card->starsCard.Get());
            if (stats.earnedStars >= ConditionCount() + 1) card->ShowConfetti();
            card->SkipClipTitle();
            // Has to follow StopThenResetAnimations, which clears the flag this sets.
            card->EventPlayIdleMusic();
            SetButtonShown(buttGo, true);
        }
    interactable = true;
    ShowQuestProgress();
}

void ZBUIEndgame::ShowQuestProgress() {
    // Hidden while the cards play, then over the finished report: the quests the round completed.
    engine::GameObject* quest = questProgress.Get();
    // The object is not activated here; that is left to the panel's Show. Without the panel
    // component nothing happens.
    if (auto* panel = quest ? quest->GetComponent<ZBUIAfterActionQuestProgress>() : nullptr) {
        const ZBGameManager* root = root_.Get();
        panel->Show(root ? root->app : nullptr);
    }
}

void ZBUIEndgame::SkipRewards(const ZBGameStats& gameStats, const ZBUIEndGameTxtScoreCard& scoreCard,
                              ZBUIEndGameStarsCard* starsCard) {
    scoreCard.SetActive(true);
    // The same target the count would have reached, so skipping never changes the result shown.
    scoreCard.SetScore(ScoreTarget(gameStats));
    scoreCard.PlayIdle();
    ++counterTicks;
    if (!starsCard) return;
    // A skip before the stars card was due shows it too.
    starsCard->SetActive(true);
    // Stopped before the stars are set, or the running routine would play the remaining ones a
    // second time.
    starsCard->StopRoutine(starsCard->starsRoutine);
    // With 2 of 4 stars earned, the first two jump to their lit end and the others stay empty as
    // Setup left them. Only when the last is earned too do the full-row effects come on.
    for (int i = 0; i < starsCard->starCount; ++i) starsCard->SkipAndShowStar(i, i < gameStats.earnedStars);
}

void ZBUIEndgame::DoRestart() {
    if (ZBGameManager* gm = root_.Get()) gm->Restart(true, true);
}
