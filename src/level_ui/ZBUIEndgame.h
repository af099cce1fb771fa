#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/LevelFwd.h"
#include "level/ZBGameStats.h"
#include "level_ui/ZBUIEndGameCards.h"
#include "menus/ZBUIButton.h"
#include "presentation/audio/ZBAudioController.h"

// The end-of-level report: on a victory a sequence of cards (the celebration with the star
// conditions, the stars one by one, the score counting to 100%, confetti for every star),
// then the button that leads on; on a defeat only its buttons. Skip jumps to the end state.
// The buttons act only once the report is interactable, and one press leaves or restarts:
// never both.
class ZBUIEndgame : public engine::Script {
    ZB_TYPE(ZBUIEndgame, engine::Script)
public:
    engine::Ref<engine::ui::Canvas> canvas;  // optional: the report may draw on the HUD's canvas
    // False hides the cards; the buttons still show, so the round's end always has a way out.
    bool canShowAfterAction = true;
    // Written by the scripted after-action configuration; the report reads none of them.
    bool dontShowAfterActionOnDefeat = false;
    bool showGoToMapBtn = true;
    bool showRestartBtn = true;
    bool showLoadoutBtn = true;
    bool showLoseRestartBtn = true;
    bool showLoseLoadoutBtn = true;
    bool showLoseBackBtn = true;
    engine::Ref<ZBUIEndGameCardVictory> victoryCard;
    engine::Ref<ZBUIEndGameCardDefeat> defeatCard;  // not used by the sequence
    // The title the defeat shows instead of the victory card (optional).
    engine::Ref<engine::GameObject> defeatTitle;
    // Why the round was lost, under the defeat title (optional).
    engine::Ref<engine::ui::Text> defeatReasonText;
    engine::Ref<ZBAudioController> counterAudio;
    float counterSpeed = 20.0f;  // score points a second of unscaled time
    engine::Ref<ZBUIButton> buttRestart;
    engine::Ref<ZBUIButton> buttBack;
    engine::Ref<ZBUIButton> buttGo;
    engine::Ref<ZBUIButton> buttSkip;
    engine::Ref<engine::GameObject> questProgress;  // the after-action quest panel, when there is one
    bool interactable = false;
    ZBGameStats stats;
    bool bubblesPlay[5] = {};
    int counterTicks = 0;  // the count's tick sounds so far

    void Fields(engine::FieldVisitor& v) override;

    // The level root whose stats, rules and restart the report uses.
    void Init(ZBGameManager* root);
    void ShowAfterAction(const ZBGameStats& gameStats);
    void Hide();
    // Every frame while the round is Ended.
    void Tick(float deltaTime);
    void SkipAfterActionAnim(const ZBGameStats& gameStats);
    void SkipRewards(const ZBGameStats& gameStats, const ZBUIEndGameTxtScoreCard& scoreCard,
                     ZBUIEndGameStarsCard* starsCard);
    void DoRestart();
    // The after-action quest panel, shown once the report has finished.
    void ShowQuestProgress();

    bool IsRunningSequence() const { return sequence_.IsRunning(); }
    // The defeat line for a lost round's stats: the reason's text, with the pawns at the goal and
    // those needed as its arguments.
    static std::string DefeatReasonText(const ZBGameStats& gameStats, int pawnsNeeded);
    // What the score line counts to: the share of the pawns released this round (home, still
    // out, dead) that reached the goal, in whole percent; 100 when none were released.
    static float ScoreTarget(const ZBGameStats& gameStats);

private:
    engine::Routine RutineAfterAction();
    engine::Routine RoutineRewards(ZBUIEndGameCardVictory& card);
    engine::Routine RoutineTextScore(ZBUIEndGameCardVictory& card, float startScore, float targetScore);
    void SetButtonShown(const engine::Ref<ZBUIButton>& button, bool shown);
    int ConditionCount() const;

    engine::RoutineHandle sequence_;
    engine::Ref<ZBGameManager> root_;
};
