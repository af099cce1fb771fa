/*
 * Steps through a god's finished quests on a single line of text when a round's events carry quest
 * progress. Show resets the run and puts up the first quest. After then stores a wait and the step
 * that follows it, and Advance, fed by Update, takes that step once the wait is over. Showing and
 * hiding alternate this way until a challenge does not qualify, which schedules nothing and so
 * ends the run.
 */
#include "menus/ZBUIAfterActionQuestProgress.h"

#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "profile/ZBQuestInventory.h"

ZB_REGISTER_COMPONENT(ZBUIAfterActionQuestProgressItem);
ZB_REGISTER_COMPONENT(ZBUIAfterActionQuestProgress);

namespace {

// QualifyingQuests and the live run both choose through this test, so the list one returns and the
// quests the other shows follow the same rule.
const QuestData* Qualifying(const ZBQuestInventoryChallenge& challenge, const QuestGodData* godData) {
    if (!challenge.completed || challenge.claimed || !challenge.showsInAfterAction || !godData) return nullptr;
    return godData->GetQuest(challenge.questId);
}

// Quest progress of a round reaches the panel after the steps that made it, on the frame side.
void ShowOnQuestProgress(const ZBStepEvents& events, ZBGameManager& root) {
    if (events.quests.empty()) return;
    const ZBUIGame* ui = root.uiGame.Get();
    const ZBUIEndgame* endgame = ui ? ui->uiEndgame.Get() : nullptr;
    // Each link from the level's root to the panel may be missing; the events are then passed
    // over.
    engine::GameObject* panelObject = endgame ? endgame->questProgress.Get() : nullptr;
    if (auto* panel = panelObject ? panelObject->GetComponent<ZBUIAfterActionQuestProgress>() : nullptr)
        panel->Show(root.app);
}

// Initialising this constant adds the reader, so nothing has to call this file to connect the
// panel.
[[maybe_unused]] const bool kRegistered = ZBFrameEventReaders::Add(ZBFrameEventReaders::Hud, ShowOnQuestProgress);

}  // namespace

void ZBUIAfterActionQuestProgressItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, questName);
    ZB_FIELD(v, showClipDuration);
    ZB_FIELD(v, hideClipDuration);
}

float ZBUIAfterActionQuestProgressItem::Show() {
    gameObject()->SetActive(true);
    return showClipDuration;
}

float ZBUIAfterActionQuestProgressItem::Hide() {
    // The line is switched off here already; the time returned is the gap before the next quest.
    // With both durations at 1, a quest takes two seconds.
    gameObject()->SetActive(false);
    return hideClipDuration;
}

void ZBUIAfterActionQuestProgress::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, item);
    ZB_FIELD(v, notificationIcons);
}

std::vector<std::string> ZBUIAfterActionQuestProgress::QualifyingQuests(const ZBQuestInventoryGod& god,
                                                                        const QuestGodData* godData) {
    std::vector<std::string> texts;
    for (const ZBQuestInventoryChallenge& challenge : god.challenges) {
        const QuestData* definition = Qualifying(challenge, godData);
        // The first that does not qualify ends the run.
        if (!definition) break;
        texts.push_back(definition->GetDescription());
    }
    return texts;
}

void ZBUIAfterActionQuestProgress::Show(ZBAppContext* app) {
    app_ = app;
    Init();
    const ZBQuestInventoryGod* god = GodEntry();
    const bool claimable = god && god->HasReadyToClaimChallenges();
    for (const engine::Ref<engine::GameObject>& icon : notificationIcons)
        if (engine::GameObject* o = icon.Get()) o->SetActive(claimable);
    numChallenges = god ? static_cast<int>(god->challenges.size()) : 0;
    questIdx = 0;
    shown_.clear();
    // Drops a step still waiting from an earlier run, which would otherwise cut into the new one.
    next_ = Next::None;
    // Has to come before the call below, which returns at once while the panel is inactive.
    gameObject()->SetActive(true);
    ShowNextCompletedQuest();
}

void ZBUIAfterActionQuestProgress::Hide() {
    gameObject()->SetActive(false);
    next_ = Next::None;
}

void ZBUIAfterActionQuestProgress::ShowNextCompletedQuest() {
    if (!gameObject()->activeInHierarchy()) return;
    const ZBQuestInventoryGod* god = GodEntry();
    ZBUIAfterActionQuestProgressItem* line = item.Get();
    // numChallenges was taken when the run began, so the list's present size is checked too in
    // case it has shrunk between steps.
    if (god && questIdx < numChallenges && questIdx < static_cast<int>(god->challenges.size())) {
        const ZBQuestInventoryChallenge& challenge = god->challenges[static_cast<size_t>(questIdx)];
        // Moved on before the test, so the next call takes the following challenge. If the third
        // of four does not qualify, the first two are shown and the fourth is never reached.
        ++questIdx;
        if (const QuestData* definition = Qualifying(challenge, godData); definition && line) {
            const std::string text = definition->GetDescription();
            if (engine::ui::Text* name = line->questName.Get()) name->SetText(text);
            shown_.push_back(text);
            showing = true;
            After(line->Show(), Next::HideCompleted);
            return;
        }
    }
    // This matters when Show restarts a run midway and the first quest no longer qualifies:
    // showing is still set from the old run, whose line is put away here.
    if (showing && line) line->Hide();
    showing = false;
}

void ZBUIAfterActionQuestProgress::HideCompletedQuest() {
    ZBUIAfterActionQuestProgressItem* line = item.Get();
    // Without a line the wait is 0, so the next Advance goes straight on.
    After(line ? line->Hide() : 0.0f, Next::ShowNext);
}

void ZBUIAfterActionQuestProgress::After(float seconds, Next next) {
    wait_ = seconds;
    next_ = next;
}

// The report and the pause run on unscaled time: so does the panel.
void ZBUIAfterActionQuestProgress::Update() { Advance(engine::Time::UnscaledDeltaTime()); }

void ZBUIAfterActionQuestProgress::Advance(float seconds) {
    if (next_ == Next::None) return;
    wait_ -= seconds;
    if (wait_ > 0.0f) return;
    const Next next = next_;
    // Cleared before the step runs, because the step may schedule its successor through After and
    // clearing later would erase it. Time beyond the wait is not carried over: with 0.1 left, a
    // frame of 0.5 takes one step and drops 0.4.
    next_ = Next::None;
    if (next == Next::HideCompleted)
        HideCompletedQuest();
    else
        ShowNextCompletedQuest();
}
