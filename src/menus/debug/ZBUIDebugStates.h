#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

#include "core/ZBTime.h"
#include "profile/save/ZBPlayerProgressSnapshot.h"

class ScriptableLevelData;
class ZBUIButton;
class ZBAppContext;

// The debug menu's yes-or-no question: whatever would write over the player's saved game
// (loading a snapshot, replacing one, a level played from the list, the cheats) waits for it.
class ZBUIDebugConfirm : public engine::Script {
    ZB_TYPE(ZBUIDebugConfirm, engine::Script)
public:
    enum class Answer { None, Yes, No };

    engine::Ref<engine::ui::Text> txtQuestion;
    engine::Ref<ZBUIButton> btnYes;
    engine::Ref<ZBUIButton> btnNo;
    bool asking = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, txtQuestion);
        ZB_FIELD(v, btnYes);
        ZB_FIELD(v, btnNo);
    }

    void Ask(const std::string& question);
    // None while it waits (or asks nothing); the answer once, which also hides it.
    Answer Tick();
    const std::string& question() const { return question_; }

private:
    void Hide();
    std::string question_;
};

// One row of the snapshot list or the level list.
class ZBUIDebugLoadEntry : public engine::Script {
    ZB_TYPE(ZBUIDebugLoadEntry, engine::Script)
public:
    engine::Ref<ZBUIButton> button;
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtDetail;
    ZBPlayerProgressSnapshot snapshot;
    engine::Ref<ScriptableLevelData> levelData;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, button);
        ZB_FIELD(v, txtTitle);
        ZB_FIELD(v, txtDetail);
    }

    void Setup(ScriptableLevelData& level, const std::string& islandName);
    void Setup(const ZBPlayerProgressSnapshot& saved, bool userSnapshot);
    std::string title() const;
    std::string detail() const;
};

// Saves the current profile as a named user snapshot (beside the profile, under "snapshots").
// A name already taken asks before that snapshot is replaced.
class ZBUIDebugSaveState : public engine::Script {
    ZB_TYPE(ZBUIDebugSaveState, engine::Script)
public:
    engine::Ref<engine::ui::InputField> saveName;
    engine::Ref<ZBUIButton> saveButton;
    engine::Ref<ZBUIButton> btnClose;
    engine::Ref<ZBUIDebugConfirm> confirm;
    bool active = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, saveName);
        ZB_FIELD(v, saveButton);
        ZB_FIELD(v, btnClose);
        ZB_FIELD(v, confirm);
    }

    // "<device> <local date and time, sortable>Z", the field's first text.
    static std::string DefaultName(const std::string& device, const ZBDateTimeOffset& now);

    // Opened by the hub, with its application: the snapshot is of that application's player.
    void StartSave(ZBAppContext& app);
    void Tick();
    void Close();

private:
    void Save(const std::string& name, bool replace);
    std::string pendingName_;
    ZBAppContext* app_ = nullptr;
};

// Lists the authored snapshots, then the player's own; choosing one asks, then makes it the
// profile (uploaded at once), restarts the automatic sequences and ends any dialog.
class ZBUIDebugLoadState : public engine::Script {
    ZB_TYPE(ZBUIDebugLoadState, engine::Script)
public:
    engine::Ref<ZBUIDebugLoadEntry> entryTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<ZBUIButton> btnClose;
    engine::Ref<ZBUIDebugConfirm> confirm;
    std::vector<engine::Ref<ZBUIDebugLoadEntry>> entries;
    float entryHeight = 130.0f;
    bool active = false;
    int firstRow = 0;  // the top row the wheel scrolled to

    void Fields(engine::FieldVisitor& v) override {
        v.Field("template", entryTemplate);
        ZB_FIELD(v, container);
        ZB_FIELD(v, btnClose);
        ZB_FIELD(v, confirm);
        ZB_FIELD(v, entryHeight);
    }

    void Refresh();
    // Opened by the hub, with its application: the snapshot becomes that application's profile.
    void StartLoad(ZBAppContext& app);
    void Tick();
    void Close();
    // The rows in use (the list keeps spare ones hidden).
    int shown() const { return shown_; }

private:
    int shown_ = 0;
    engine::Ref<ZBUIDebugLoadEntry> pending_;
    ZBAppContext* app_ = nullptr;
};

// Lists every island's main levels, then its test levels; choosing one asks, then fades to
// the level as a gameplay scene.
class ZBUIDebugGoToLevel : public engine::Script {
    ZB_TYPE(ZBUIDebugGoToLevel, engine::Script)
public:
    engine::Ref<ZBUIDebugLoadEntry> entryTemplate;
    engine::Ref<engine::ui::RectTransform> container;
    engine::Ref<ZBUIButton> btnClose;
    engine::Ref<ZBUIDebugConfirm> confirm;
    std::vector<engine::Ref<ZBUIDebugLoadEntry>> entries;
    float entryHeight = 130.0f;
    bool active = false;
    bool transitioning = false;  // a level was chosen
    int firstRow = 0;            // the top row the wheel scrolled to

    void Fields(engine::FieldVisitor& v) override {
        v.Field("template", entryTemplate);
        ZB_FIELD(v, container);
        ZB_FIELD(v, btnClose);
        ZB_FIELD(v, confirm);
        ZB_FIELD(v, entryHeight);
    }

    void Refresh();
    // The chosen level is played in the hub's application.
    void Activate(ZBAppContext& app);
    void Tick();
    void Close();

private:
    ZBAppContext* app_ = nullptr;
    engine::Ref<ZBUIDebugLoadEntry> pending_;
    size_t listed_ = 0;
};

// Rows a list shows at once: the panel holds nine.
inline constexpr int kDebugListRows = 9;
// The list's window of rows after this frame's mouse wheel: first is the top row shown, kept
// within the list; the rows in the window move up to the panel's places, the rest hide.
void ZBUIDebugScrollEntries(std::vector<engine::Ref<ZBUIDebugLoadEntry>>& entries, size_t count, float entryHeight,
                            int& first);

// Makes the rows a list needs from its template under the container, one step down each;
// rows past count are hidden. Null entries are made again.
void ZBUIDebugEnsureEntries(engine::Script& owner, const ZBUIDebugLoadEntry* original,
                            engine::ui::RectTransform* container, float entryHeight, size_t count,
                            std::vector<engine::Ref<ZBUIDebugLoadEntry>>& entries);
