/*
 * Runs the debug panels for saving a snapshot, loading one and opening a level, each polled
 * through its Tick. Opening a panel stores the application, prepares its widgets and raises
 * active; Close hides it and drops active. Both lists share two helpers: ZBUIDebugEnsureEntries
 * makes the rows, Setup fills them, and ZBUIDebugScrollEntries places the visible window. A choice
 * that needs consent is parked in a pending field while ZBUIDebugConfirm asks, and the panel's
 * Tick polls only that box until it answers.
 */
#include "menus/debug/ZBUIDebugStates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"

#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventsSystem.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"

ZB_REGISTER_COMPONENT(ZBUIDebugConfirm);
ZB_REGISTER_COMPONENT(ZBUIDebugLoadEntry);
ZB_REGISTER_COMPONENT(ZBUIDebugSaveState);
ZB_REGISTER_COMPONENT(ZBUIDebugLoadState);
ZB_REGISTER_COMPONENT(ZBUIDebugGoToLevel);

namespace {

// Made at first use, so it does not depend on the order in which other files initialize their
// statics.
const ZBDebug& Channel() {
    static const ZBDebug channel = ZBDebug::New("ZBUIDebugMenu");
    return channel;
}

// An unset button counts as not clicked, so a panel with a missing reference can still be polled.
bool StateButtonClicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->text = text;
}

// Folds three cases into one null: no application, no accounts manager, or a manager without a
// profile. Callers need to test only the result.
ZBGameAccountsManager* Accounts(const ZBAppContext* app) {
    ZBGameAccountsManager* accounts = app ? app->gameAccounts.Get() : nullptr;
    return accounts && accounts->HasProfile() ? accounts : nullptr;
}

}  // namespace

// Rows are reused between openings. With 12 rows made and a count of 5, rows 5 to 11 stay in the
// vector, inactive, ready for a longer list.
void ZBUIDebugEnsureEntries(engine::Script& owner, const ZBUIDebugLoadEntry* original,
                            engine::ui::RectTransform* container, float entryHeight, size_t count,
                            std::vector<engine::Ref<ZBUIDebugLoadEntry>>& entries) {
    // Without a container the rows hang under the owner itself.
    engine::Transform* parent = container ? container->transform() : owner.transform();
    if (entries.size() < count) entries.resize(count);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i] && i < count) {
            if (!original) {
                Channel().Error(owner.gameObject()->name + ": template: no entry to list with");
                // The list is cut at the first row that cannot be made, so entries may end up
                // shorter than count. Callers must bound their loops by both.
                entries.resize(i);
                return;
            }
            ZBUIDebugLoadEntry* entry = engine::Instantiate(*original, parent);
            // A failed copy leaves this slot null. The loops over entries skip it, and the next
            // call tries it again.
            if (!entry) continue;
            entry->gameObject()->name = "Entry " + std::to_string(i);
            // With a height of 130, row 2 starts at y = -260. Scrolling rewrites these places
            // later.
            if (engine::ui::RectTransform* rect = entry->GetComponent<engine::ui::RectTransform>())
                rect->anchoredPosition.y = -entryHeight * static_cast<float>(i);
            if (ZBUIButton* b = entry->button.Get()) b->Init();
            entries[i] = entry;
        }
        // Reaches old rows as well as new ones, so a row hidden by scrolling or by a shorter list
        // is switched on again here.
        if (ZBUIDebugLoadEntry* entry = entries[i].Get()) entry->gameObject()->SetActive(i < count);
    }
}

// The count is the list's length, not the vector's size; passing the size would bring spare rows
// into the window. It may exceed the rows that exist, and then the smaller number is used.
void ZBUIDebugScrollEntries(std::vector<engine::Ref<ZBUIDebugLoadEntry>>& entries, size_t count, float entryHeight,
                            int& first) {
    const int rows = static_cast<int>(std::min(count, entries.size()));
    // A notch away from the player scrolls up the list, one row a notch.
    first -= static_cast<int>(std::lround(engine::Input::scrollDelta()));
    // The highest start that still fills the window: 20 rows allow 0 to 11, while 5 rows allow
    // only 0. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    first = std::clamp(first, 0, std::max(0, rows - kDebugListRows));
    for (int i = 0; i < rows; ++i) {
        ZBUIDebugLoadEntry* entry = entries[static_cast<size_t>(i)].Get();
        if (!entry) continue;
        // With first = 3, rows 3 to 11 are shown; row 3 lands at y = 0 and row 4 one entryHeight
        // below it.
        const bool shown = i >= first && i < first + kDebugListRows;
        // The lists' Tick methods call this again and again, so SetActive is used only on a
        // change.
        if (entry->gameObject()->activeSelf() != shown) entry->gameObject()->SetActive(shown);
        if (engine::ui::RectTransform* rect = entry->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.y = -entryHeight * static_cast<float>(i - first);
    }
}

// ---- Confirmation ----

void ZBUIDebugConfirm::Ask(const std::string& question) {
    question_ = question;
    SetText(txtQuestion, question);
    // A click left from before the question is no answer to it.
    for (ZBUIButton* b : {btnYes.Get(), btnNo.Get()})
        if (b) b->Init();
    // From here on the owning panel's Tick hands its turn to this box.
    asking = true;
    gameObject()->SetActive(true);
}

ZBUIDebugConfirm::Answer ZBUIDebugConfirm::Tick() {
    if (!asking) return Answer::None;
    // Yes is tested first, so it wins if both buttons report a click in the same tick.
    if (StateButtonClicked(btnYes)) {
        Hide();
        return Answer::Yes;
    }
    if (StateButtonClicked(btnNo)) {
        Hide();
        return Answer::No;
    }
    return Answer::None;
}

void ZBUIDebugConfirm::Hide() {
    asking = false;
    gameObject()->SetActive(false);
}

// ---- Entries ----

void ZBUIDebugLoadEntry::Setup(ScriptableLevelData& level, const std::string& islandName) {
    // Refers to the level instead of copying it. The level list reads it back when the row is
    // clicked and once more after the answer.
    levelData = &level;
    SetText(txtTitle, level.lvlName);
    SetText(txtDetail, islandName);
}

void ZBUIDebugLoadEntry::Setup(const ZBPlayerProgressSnapshot& saved, bool userSnapshot) {
    // A full copy is needed: Refresh passes elements of local vectors, which are gone when it
    // returns.
    snapshot = saved;
    levelData.Reset();
    SetText(txtTitle, saved.name);
    SetText(txtDetail, userSnapshot ? "User Snapshot" : "Builtin Snapshot");
}

std::string ZBUIDebugLoadEntry::title() const { return txtTitle ? txtTitle->text : std::string(); }
std::string ZBUIDebugLoadEntry::detail() const { return txtDetail ? txtDetail->text : std::string(); }

// ---- Save ----

std::string ZBUIDebugSaveState::DefaultName(const std::string& device, const ZBDateTimeOffset& now) {
    const ZBDateTimeOffset::Civil c = now.Local();
    // A four-digit year gives 20 characters plus the terminator, which fits; snprintf would cut
    // anything longer.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return device + " " + stamp;
}

void ZBUIDebugSaveState::StartSave(ZBAppContext& app) {
    app_ = &app;
    gameObject()->SetActive(true);
    // The name is refilled at each opening, so one typed earlier is not kept.
    if (engine::ui::InputField* field = saveName.Get()) {
        field->SetText(DefaultName(ZBGameAccountsManager::DeviceModel(), ZBTime::Now()));
        field->ActivateInputField();
    }
    for (ZBUIButton* b : {saveButton.Get(), btnClose.Get()})
        if (b) b->Init();
    pendingName_.clear();
    active = true;
}

void ZBUIDebugSaveState::Tick() {
    // While the box asks it takes the whole tick. Close and Save are not polled, so the pending
    // name cannot change under the question.
    if (ZBUIDebugConfirm* box = confirm.Get(); box && box->asking) {
        const ZBUIDebugConfirm::Answer answer = box->Tick();
        if (answer == ZBUIDebugConfirm::Answer::Yes) Save(pendingName_, true);
        // Must come after Save, which receives pendingName_ by reference; clearing it first would
        // pass on an empty name. After No the panel stays open with the typed name.
        if (answer != ZBUIDebugConfirm::Answer::None) pendingName_.clear();
        return;
    }
    if (StateButtonClicked(btnClose)) {
        Close();
        return;
    }
    if (!StateButtonClicked(saveButton)) return;
    const std::string name = saveName ? saveName->text : std::string();
    // An empty name is ignored and the panel stays open.
    if (name.empty()) return;
    ZBGameAccountsManager* accounts = Accounts(app_);
    // Without a profile this test fails and control falls through to Save, which warns and closes.
    if (accounts && accounts->HasSnapshot(name)) {
        if (ZBUIDebugConfirm* box = confirm.Get()) {
            pendingName_ = name;
            box->Ask("A snapshot named \"" + name + "\" exists. Replace it?");
        } else {
            Channel().Warn("no confirmation box: the snapshot \"" + name + "\" is kept as it was");
        }
        return;
    }
    Save(name, false);
}

// Both branches hand over the same serialized profile; replace only picks which manager call
// receives it. The panel closes on every path, even without a profile.
void ZBUIDebugSaveState::Save(const std::string& name, bool replace) {
    ZBGameAccountsManager* accounts = Accounts(app_);
    if (!accounts) {
        Channel().Warn("no profile to save a snapshot of");
    } else if (replace) {
        accounts->ReplaceSnapshotFromString(name, accounts->RetrieveStringFromProfile(false));
    } else {
        accounts->AddSnapshotFromString(name, accounts->RetrieveStringFromProfile(false));
    }
    Close();
}

void ZBUIDebugSaveState::Close() {
    // Ends the text entry begun in StartSave before the field is hidden with its panel.
    if (engine::ui::InputField* field = saveName.Get()) field->DeactivateInputField();
    gameObject()->SetActive(false);
    active = false;
}

// ---- Load ----

void ZBUIDebugLoadState::Refresh() {
    // A missing source counts as an empty list, so either kind of snapshot can be listed alone.
    std::vector<ZBPlayerProgressSnapshot> builtin;
    if (const ZBPlayerProgressSnapshotList* list = ZBPlayerProgressSnapshotList::Get()) builtin = list->savedSnapshotList.list;
    std::vector<ZBPlayerProgressSnapshot> user;
    // Reads the manager directly and not through Accounts, so stored snapshots are listed even
    // when there is no profile.
    if (const ZBGameAccountsManager* accounts = app_ ? app_->gameAccounts.Get() : nullptr)
        if (accounts->snapshots().snapshots) user = *accounts->snapshots().snapshots;
    const size_t count = builtin.size() + user.size();
    ZBUIDebugEnsureEntries(*this, entryTemplate.Get(), container.Get(), entryHeight, count, entries);
    // ZBUIDebugEnsureEntries may have stopped short of count, so the rows in use are bounded by
    // what exists.
    shown_ = static_cast<int>(std::min(count, entries.size()));
    for (size_t i = 0; i < static_cast<size_t>(shown_); ++i)
        if (ZBUIDebugLoadEntry* entry = entries[i].Get()) {
            // With 3 builtin and 2 user snapshots, row 3 takes user[0] and row 4 takes user[1].
            if (i < builtin.size()) entry->Setup(builtin[i], false);
            else entry->Setup(user[i - builtin.size()], true);
        }
    firstRow = 0;
    // Has to follow ZBUIDebugEnsureEntries, which switched on every row up to count; this leaves
    // at most nine of them on.
    ZBUIDebugScrollEntries(entries, count, entryHeight, firstRow);
    if (ZBUIButton* b = btnClose.Get()) b->Init();
    gameObject()->SetActive(true);
}

void ZBUIDebugLoadState::StartLoad(ZBAppContext& app) {
    app_ = &app;
    Refresh();
    pending_.Reset();
    active = true;
}

void ZBUIDebugLoadState::Tick() {
    if (ZBUIDebugConfirm* box = confirm.Get(); box && box->asking) {
        const ZBUIDebugConfirm::Answer answer = box->Tick();
        if (answer == ZBUIDebugConfirm::Answer::None) return;
        // Taken out before the reset, which happens for No as well as Yes. After No the list stays
        // open for another choice.
        ZBUIDebugLoadEntry* entry = pending_.Get();
        pending_.Reset();
        if (answer != ZBUIDebugConfirm::Answer::Yes || !entry) return;
        Channel().Log("Loading " + entry->snapshot.name);
        if (ZBGameAccountsManager* accounts = Accounts(app_)) {
            std::string error;
            // Events and dialog are touched only after a successful load. app_ needs no test of
            // its own here, since Accounts gives null for a null application.
            if (accounts->LoadSnapshot(entry->snapshot, error)) {
                if (ZBEventsSystem* events = ZBEventsSystem::Existing()) events->Init();
                if (ZBDialogPlayer* dialog = app_->dialogPlayer.Get()) dialog->EndedSecuence();
            }
        } else {
            Channel().Warn("no profile to load the snapshot into");
        }
        // Once a valid row was confirmed the list closes, even if the load failed or there was no
        // profile.
        Close();
        return;
    }
    if (StateButtonClicked(btnClose)) {
        Close();
        return;
    }
    // Scrolling comes before the click test, so clicks are checked against the rows as they are
    // now placed.
    ZBUIDebugScrollEntries(entries, static_cast<size_t>(shown_), entryHeight, firstRow);
    for (int i = 0; i < shown_ && i < static_cast<int>(entries.size()); ++i) {
        ZBUIDebugLoadEntry* entry = entries[static_cast<size_t>(i)].Get();
        if (!entry || !entry->gameObject()->activeSelf() || !StateButtonClicked(entry->button)) continue;
        pending_ = entry;
        if (ZBUIDebugConfirm* box = confirm.Get())
            box->Ask("Load \"" + entry->snapshot.name + "\"? It writes over the player's saved game.");
        else
            Channel().Warn("no confirmation box: the snapshot \"" + entry->snapshot.name + "\" is not loaded");
        return;
    }
}

void ZBUIDebugLoadState::Close() {
    gameObject()->SetActive(false);
    active = false;
}

// ---- Go to level ----

void ZBUIDebugGoToLevel::Refresh() {
    std::vector<std::pair<ScriptableLevelData*, std::string>> levels;
    // Null islands and null levels are dropped while collecting, so they leave no gaps in the
    // list. Each level is paired with the detail text of its row.
    if (const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get())
        for (const engine::Ref<ZBMap3DBiomeData>& ref : islands->biomes) {
            const ZBMap3DBiomeData* island = ref.Get();
            if (!island) continue;
            for (const engine::Ref<ScriptableLevelData>& level : island->mainLevels)
                if (level) levels.emplace_back(level.Get(), island->biomeName);
            for (const engine::Ref<ScriptableLevelData>& level : island->testLevels)
                if (level) levels.emplace_back(level.Get(), island->biomeName + " - Testing");
        }
    ZBUIDebugEnsureEntries(*this, entryTemplate.Get(), container.Get(), entryHeight, levels.size(), entries);
    for (size_t i = 0; i < levels.size() && i < entries.size(); ++i)
        if (ZBUIDebugLoadEntry* entry = entries[i].Get()) entry->Setup(*levels[i].first, levels[i].second);
    // May exceed the number of rows made; the scroll helper takes the smaller of the two.
    listed_ = levels.size();
    firstRow = 0;
    ZBUIDebugScrollEntries(entries, listed_, entryHeight, firstRow);
    if (ZBUIButton* b = btnClose.Get()) b->Init();
    gameObject()->SetActive(true);
}

void ZBUIDebugGoToLevel::Activate(ZBAppContext& app) {
    app_ = &app;
    Refresh();
    pending_.Reset();
    active = true;
    transitioning = false;
}

void ZBUIDebugGoToLevel::Tick() {
    if (ZBUIDebugConfirm* box = confirm.Get(); box && box->asking) {
        const ZBUIDebugConfirm::Answer answer = box->Tick();
        if (answer == ZBUIDebugConfirm::Answer::None) return;
        ZBUIDebugLoadEntry* entry = pending_.Get();
        pending_.Reset();
        // If the row or its level no longer resolves, a Yes does nothing and the list stays open.
        const ScriptableLevelData* level = entry ? entry->levelData.Get() : nullptr;
        if (answer != ZBUIDebugConfirm::Answer::Yes || !level) return;
        // Close leaves this set; the next Activate clears it.
        transitioning = true;
        Channel().Log("Loading level " + level->lvlName);
        if (app_) ZBUITransitionFadePanel::StartFadeToScene(*app_, level->sceneRef.scenePath, true);
        Close();
        return;
    }
    if (StateButtonClicked(btnClose)) {
        Close();
        return;
    }
    ZBUIDebugScrollEntries(entries, listed_, entryHeight, firstRow);
    for (const engine::Ref<ZBUIDebugLoadEntry>& ref : entries) {
        ZBUIDebugLoadEntry* entry = ref.Get();
        // Spare rows past listed_ are inactive, so this test also keeps them out of the loop.
        if (!entry || !entry->gameObject()->activeSelf() || !StateButtonClicked(entry->button)) continue;
        const ScriptableLevelData* level = entry->levelData.Get();
        if (!level) continue;
        pending_ = entry;
        if (ZBUIDebugConfirm* box = confirm.Get())
            box->Ask("Play \"" + level->lvlName + "\"? What happens there is saved in the player's game.");
        else
            Channel().Warn("no confirmation box: the level \"" + level->lvlName + "\" is not opened");
        return;
    }
}

void ZBUIDebugGoToLevel::Close() {
    gameObject()->SetActive(false);
    active = false;
}
