/*
 * Fills and drives a test panel whose rows are plain text objects under one parent transform.
 * SetApi supplies the API and the statistic map. The first SetActive(true) after that loads the
 * common fields, and later shows keep the rows until a button replaces them. The scene's buttons
 * and the debug GUI window call the same handlers, and the window draws its labels by reading the
 * row objects back, so both views show the same content. Start settles which instance survives and
 * attaches the click handlers. OnDestroy takes the window down and releases the cached instance.
 */
#include "services/analytics/QxAnalyticsModel.h"
#include "services/analytics/QxAnalyticsDebugger.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugGui.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "services/analytics/IQxAnalytics.h"
#include "services/analytics/StringUtils.h"
#include "services/logger/PWLogger.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {

ZB_REGISTER_COMPONENT(QxAnalyticsDebugger);

namespace {

using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;

void Colour(engine::ui::Button* button, bool disabled) {
    engine::ui::Graphic* image = button->targetGraphic.Get();
    // A button without a target graphic falls back to the Image on its own object; with neither,
    // it is left uncoloured.
    if (!image) image = button->GetComponent<engine::ui::Image>();
    if (image) image->color = disabled ? engine::Color::red : engine::Color::green;
}

}  // namespace

// These references are filled by the visitor. The API, the statistic map and dataLoaded are absent
// because SetApi sets them at run time.
void QxAnalyticsDebugger::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, container);
    ZB_FIELD(v, templateEntry);
    ZB_FIELD(v, fieldsContentParent);
    ZB_FIELD(v, deleteButton);
    ZB_FIELD(v, sessionButton);
    ZB_FIELD(v, fieldsButton);
    ZB_FIELD(v, logsButton);
    ZB_FIELD(v, resetMigration);
    ZB_FIELD(v, closeButton);
    ZB_FIELD(v, breakButton);
}

QxAnalyticsDebugger* QxAnalyticsDebugger::instance() {
    if (QxAnalyticsDebugger* cached = cachedInstance.Get()) return cached;
    QxAnalyticsDebugger* found = engine::SceneManager::FindObjectOfType<QxAnalyticsDebugger>(true);
    if (!found) {
        // No layout was made for it in a scene: a hidden panel holding the rows.
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        // The panel is a child object, so hiding it leaves the debugger's own object active.
        engine::GameObject* panel = engine::GameObject::Create("Panel", go->transform());
        // Hidden from the start, so IsActive() is false until SetActive(true) is called.
        panel->SetActive(false);
        found = go->AddComponent<QxAnalyticsDebugger>();
        found->container = panel;
        // Rows go straight under the panel. No template or button is assigned here, so SetField
        // builds bare Text rows and the debug GUI window provides the buttons.
        found->fieldsContentParent = panel->transform();
    }
    cachedInstance = found;
    return found;
}

// Goes through instance(), so even this query creates the object when there is none; Existing() is
// the lookup without that effect.
bool QxAnalyticsDebugger::IsActive() {
    const QxAnalyticsDebugger* me = instance();
    return me && me->container && me->container->activeSelf();
}

void QxAnalyticsDebugger::ToggleActive() { SetActive(!IsActive()); }

void QxAnalyticsDebugger::SetActive(bool active) {
    QxAnalyticsDebugger* me = instance();
    if (!me) return;
    if (me->container && me->container->activeSelf() != active) me->container->SetActive(active);
    me->ShowGuiPanel(active);
    if (me->qxAnalyticsApi) {
        // Loads once per SetApi. Hiding and showing again keeps the rows as they were, for example
        // a session view; the Fields button refreshes them.
        if (active && !me->dataLoaded) {
            me->dataLoaded = true;
            me->SetFields();
        }
        return;
    }
    // Without an API this runs on both show and hide. SetFields clears the rows first, so repeated
    // calls still leave a single row.
    me->SetFields();  // the disabled row
}

void QxAnalyticsDebugger::SetApi(IQxAnalytics* api, Tollivar::Statistics::StatisticMap* map) {
    QxAnalyticsDebugger* me = instance();
    if (!me) return;
    me->qxAnalyticsApi = api;
    me->statisticMap = map;
    // Rows already on screen came from the previous API, so the next SetActive(true) has to load
    // them again.
    me->dataLoaded = false;
}

void QxAnalyticsDebugger::Start() {
    logger = PWLogger::GetLogger<QxAnalyticsDebugger>();
    // The first to start is the instance, so "the second to start" is the one that goes.
    if (!cachedInstance) cachedInstance = this;
    // If A starts with an empty cache it becomes the instance; when B starts later, instance()
    // returns A and B destroys its own object. Returning here keeps B from attaching handlers or
    // being kept across scene loads.
    if (instance() != this) {
        logger->Debug("Multiple instances of type {0} found. Destroying the newest ones.", std::string(kObjectName));
        engine::Destroy(gameObject());
        return;
    }
    // The handlers hold a Ref and look the object up on each click, so a click after the debugger
    // is destroyed does nothing instead of using a dangling pointer.
    engine::Ref<QxAnalyticsDebugger> self(this);
    auto bind = [&](engine::ui::Button* button, void (QxAnalyticsDebugger::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (QxAnalyticsDebugger* me = self.Get()) (me->*action)();
        });
    };
    if (closeButton) closeButton->onClick.AddListener([] { ToggleActive(); });
    // Logs count as disabled unless Trace is enabled, so a click moves this logger between Info
    // and Trace. The call is made even without a scene button, since it also stores the callbacks
    // that ToggleLogs and DrawGui use.
    ConfigureButton(
        logsButton.Get(), [self] { return !self || !self->logger->IsEnabled(LogLevel::Trace); },
        [self](bool disabled) {
            if (self) self->logger->SetLevel(disabled ? LogLevel::Info : LogLevel::Trace);
        });
    bind(fieldsButton.Get(), &QxAnalyticsDebugger::SetFields);
    bind(sessionButton.Get(), &QxAnalyticsDebugger::SetSessionFields);
    bind(deleteButton.Get(), &QxAnalyticsDebugger::OnDeleteClick);
    bind(breakButton.Get(), &QxAnalyticsDebugger::OnBreakClick);
    bind(resetMigration.Get(), &QxAnalyticsDebugger::OnResetMigration);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void QxAnalyticsDebugger::OnDestroy() {
    ShowGuiPanel(false);
    // A duplicate destroyed by Start must not clear the cache, which still points at the surviving
    // instance.
    if (cachedInstance.Get() == this) cachedInstance = nullptr;
}

bool QxAnalyticsDebugger::NeedsApi(std::string_view what) const {
    if (qxAnalyticsApi) return true;
    // The panel has no guard of its own: without this the button would reach a null API.
    engine::Log::Error("QxAnalyticsDebugger: " + std::string(what) + " needs the API (SetApi)");
    return false;
}

void QxAnalyticsDebugger::SetFields() {
    DestroyChildContent();
    if (!qxAnalyticsApi) {
        SetField("SDK Disabled", FieldValue(std::string("SDK disabled")));
        return;
    }
    const FieldMap fields = qxAnalyticsApi->DumpAllCommonFields();
    // Sorts pointers to avoid copying the entries. They point into the local map above, which must
    // stay alive and unchanged until the last SetField. Keys compare byte by byte, so "Z" comes
    // before "a".
    std::vector<const FieldMap::Entry*> sorted;
    sorted.reserve(fields.Size());
    for (const FieldMap::Entry& entry : fields) sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    for (const FieldMap::Entry* entry : sorted) SetField(entry->first, entry->second);
}

void QxAnalyticsDebugger::SetSessionFields() {
    // Checked before the rows are cleared, so a refused click leaves the current view in place.
    // Unlike SetFields, this view keeps the map's own order.
    if (!NeedsApi("the session view")) return;
    DestroyChildContent();
    for (const FieldMap::Entry& entry : qxAnalyticsApi->SessionManager().CurrentSessionData())
        SetField(entry.first, entry.second);
}

void QxAnalyticsDebugger::OnDeleteClick() {
    if (!NeedsApi("delete")) return;
    qxAnalyticsApi->ForceDeleteFilesThenReset();
    // Reads the fields again after the reset, since the rows on screen still show the values from
    // before it.
    SetFields();
}

void QxAnalyticsDebugger::OnBreakClick() {
    if (statisticMap) {
        if (Tollivar::Statistics::StatisticString* id = statisticMap->GetString("player_id"))
            id->Set(std::string("BadPlayer"));
    } else {
        engine::Log::Error("QxAnalyticsDebugger: break needs the statistic map (SetApi)");
    }
    // Quits in either case, even when there was no map or no "player_id" statistic to change.
    QuitApplication();
}

void QxAnalyticsDebugger::OnResetMigration() {
    if (!NeedsApi("reset migration")) return;
    // A migration counts as pending when this preference is missing and an old record exists.
    // Deleting the key meets the first condition and FlushToDisk writes the record for the second.
    engine::Prefs::DeleteKey(kMigratedKey);
    engine::Prefs::Save();
    FlushToDisk();
    // Must come after FlushToDisk, which builds the old record from the statistics as they are
    // before this reset.
    qxAnalyticsApi->ForceDeleteFilesThenReset();
    QuitApplication();
}

void QxAnalyticsDebugger::FlushToDisk() {
    if (!statisticMap) {
        engine::Log::Error("QxAnalyticsDebugger: nothing to flush (no statistic map)");
        return;
    }
    // The key has to match QxAnalyticsDataStore::kSaveDataKey, and the text is the JSON that
    // QxAnalyticsModel::FromJson reads. A record already under the key is replaced.
    engine::Prefs::SetString(kSaveDataKey, QxAnalyticsModel::FromStatisticMap(*statisticMap).ToJson());
    engine::Prefs::Save();
}

void QxAnalyticsDebugger::QuitApplication() { engine::Application::Quit(); }

std::string QxAnalyticsDebugger::RowText(std::string_view key, const FieldValue& value) {
    return "[QX] " + std::string(key) + ": " + StringUtils::ToText(value);
}

// Appends one row and never clears, so callers run DestroyChildContent first. Without a parent for
// the rows it does nothing.
void QxAnalyticsDebugger::SetField(std::string_view key, const FieldValue& value) {
    engine::Transform* parent = fieldsContentParent.Get();
    if (!parent) return;
    engine::ui::Text* row = nullptr;
    if (const engine::ui::Text* entry = templateEntry.Get()) {
        engine::GameObject* copy = engine::Instantiate(*entry->gameObject(), parent, false);
        if (copy) {
            copy->SetActive(true);  // the template is usually kept hidden
            // Null when the copied object carries no Text; the copy then stays without a text of
            // its own from here.
            row = copy->GetComponent<engine::ui::Text>();
        }
    } else {
        row = engine::GameObject::Create("Row", parent)->AddComponent<engine::ui::Text>();
    }
    if (row) row->text = RowText(key, value);
}

void QxAnalyticsDebugger::DestroyChildContent() {
    engine::Transform* parent = fieldsContentParent.Get();
    if (!parent) return;
    const engine::GameObject* keep = templateEntry ? templateEntry->gameObject() : nullptr;
    // A row template kept among the rows is not a row.
    for (int i = 0; i < parent->childCount();) {
        engine::Transform* child = parent->GetChild(i);
        if (child->gameObject() == keep) {
            ++i;
            continue;
        }
        // Detaching shrinks the child list, which is why i does not advance here. With children
        // [template, A, B], i passes the template, A is removed at index 1, B moves into index 1
        // and is removed, and the loop ends with one child left.
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
}

void QxAnalyticsDebugger::ConfigureButton(engine::ui::Button* button, std::function<bool()> isDisabled,
                                          std::function<void(bool)> setDisabled) {
    // Kept for the debug GUI's button, which has no scene button behind it.
    logsDisabled_ = isDisabled;
    setLogsDisabled_ = setDisabled;
    if (!button) return;
    Colour(button, isDisabled());
    engine::Ref<engine::ui::Button> ref(button);
    // The callbacks are captured by copy because the listener outlives this call. The colour is
    // taken from isDisabled() after the change, so it shows the state actually reached.
    button->onClick.AddListener([ref, isDisabled, setDisabled] {
        setDisabled(!isDisabled());
        if (engine::ui::Button* b = ref.Get()) Colour(b, isDisabled());
    });
}

void QxAnalyticsDebugger::ToggleLogs() {
    // Both callbacks are empty until Start has run ConfigureButton.
    if (!logsDisabled_ || !setLogsDisabled_) return;
    setLogsDisabled_(!logsDisabled_());
    // Recolours the scene's button too, so it agrees with a change made from the debug GUI window.
    if (engine::ui::Button* button = logsButton.Get()) Colour(button, logsDisabled_());
}

std::vector<std::string> QxAnalyticsDebugger::Rows() const {
    std::vector<std::string> rows;
    const engine::Transform* parent = fieldsContentParent.Get();
    if (!parent) return rows;
    const engine::GameObject* skip = templateEntry ? templateEntry->gameObject() : nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        const engine::GameObject* child = parent->GetChild(i)->gameObject();
        // Skips the same template that DestroyChildContent keeps, so its placeholder text is not
        // listed as a row.
        if (child == skip) continue;
        if (const engine::ui::Text* text = child->GetComponent<engine::ui::Text>()) rows.push_back(text->text);
    }
    return rows;
}

void QxAnalyticsDebugger::ShowGuiPanel(bool shown) {
    // guiPanel_ is -1 while no window exists and otherwise holds its handle. Repeating the current
    // state returns here, so a second show cannot add a second window.
    if (shown == (guiPanel_ >= 0)) return;
    if (!shown) {
        engine::DebugGui::RemovePanel(guiPanel_);
        guiPanel_ = -1;
        return;
    }
    engine::Ref<QxAnalyticsDebugger> self(this);
    guiPanel_ = engine::DebugGui::AddPanel(std::string(kGuiPanelName), [self] {
        if (QxAnalyticsDebugger* me = self.Get()) me->DrawGui();
    });
}

void QxAnalyticsDebugger::DrawGui() {
    using engine::DebugGui;
    DebugGui::BeginScrollView({0.0f, 0.0f}, 480.0f);
    for (const std::string& row : Rows()) DebugGui::Label(row);
    DebugGui::EndScrollView();
    DebugGui::BeginHorizontal();
    // Clicks act after the row walk above, so no row is destroyed while it is drawn.
    if (DebugGui::Button("Fields")) SetFields();
    if (DebugGui::Button("Session")) SetSessionFields();
    if (DebugGui::Button("Delete")) OnDeleteClick();
    const engine::Color previous = DebugGui::GetColor();
    if (logsDisabled_) DebugGui::SetColor(logsDisabled_() ? engine::Color::red : engine::Color::green);
    // The click is remembered and acted on after the colour is restored, so the tint applies to
    // this one button and the next ones keep the previous colour.
    const bool logs = DebugGui::Button("Logs");
    DebugGui::SetColor(previous);
    if (logs) ToggleLogs();
    if (DebugGui::Button("Reset migration")) OnResetMigration();
    if (DebugGui::Button("Break")) OnBreakClick();
    if (DebugGui::Button("Close")) ToggleActive();
    DebugGui::EndHorizontal();
}

}  // namespace QxAnalytics
