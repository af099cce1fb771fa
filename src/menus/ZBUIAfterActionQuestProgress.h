#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/ZBUiQuestBase.h"

namespace engine::ui {
class Text;
}
struct ZBQuestInventoryGod;

// One line of the level's quest panel: a quest's text that slides in, stays and slides out.
class ZBUIAfterActionQuestProgressItem : public engine::Script {
    ZB_TYPE(ZBUIAfterActionQuestProgressItem, engine::Script)
public:
    engine::Ref<engine::ui::Text> questName;
    float showClipDuration = 1.0f;  // seconds of unscaled time
    float hideClipDuration = 1.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Each returns how long until its end, when the panel takes its next step.
    float Show();
    float Hide();
    void Idle() {}
};

// The level's quest panel: the current god's completed, unclaimed quests, one after another,
// from the first held challenge until one that does not qualify. Shown when a round's quest
// progress moves and again over the end report. It never changes quest data.
class ZBUIAfterActionQuestProgress : public ZBUiQuestBase {
    ZB_TYPE(ZBUIAfterActionQuestProgress, ZBUiQuestBase)
public:
    engine::Ref<ZBUIAfterActionQuestProgressItem> item;
    std::vector<engine::Ref<engine::GameObject>> notificationIcons;  // shown while something can be claimed
    int numChallenges = 0;
    int questIdx = 0;
    bool showing = false;

    void Fields(engine::FieldVisitor& v) override;

    // Starts over from the god's first challenge, also while a run is going, on the quests of
    // the application the level was played in (its root's).
    void Show(ZBAppContext* app);
    void Hide();
    void ShowNextCompletedQuest();
    void HideCompletedQuest();

    // Moves the run on by this much unscaled time; Update calls it every frame.
    void Advance(float seconds);
    // The texts this run has shown so far, in order.
    const std::vector<std::string>& ShownQuests() const { return shown_; }
    // What a run would show now, without showing it.
    static std::vector<std::string> QualifyingQuests(const ZBQuestInventoryGod& god, const QuestGodData* godData);

protected:
    void Update() override;

private:
    enum class Next { None, HideCompleted, ShowNext };
    void After(float seconds, Next next);

    Next next_ = Next::None;
    float wait_ = 0.0f;
    std::vector<std::string> shown_;
};
