#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "services/analytics/QxValue.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace PWTools::Logger {
class PWLogger;
}
namespace Tollivar::Statistics {
class StatisticMap;
}

namespace QxAnalytics {

class IQxAnalytics;

// The library's in-game test panel: the common fields an event would carry now (sorted by key)
// or the current session's data, one row each, and buttons that reset the statistics, prepare
// a migration test, corrupt the player id and switch the panel's own logging. One instance,
// kept across scene loads, made on demand; while shown it is also a window of the debug GUI.
// Without SetApi every view is the one "disabled" row.
class QxAnalyticsDebugger : public engine::Script {
    ZB_TYPE(QxAnalyticsDebugger, engine::Script)
public:
    static constexpr std::string_view kObjectName = "QxAnalyticsDebugger";
    static constexpr std::string_view kGuiPanelName = "Analytics";
    static constexpr std::string_view kSaveDataKey = "qx-analytics-save-data";
    static constexpr std::string_view kMigratedKey = "qx-analytics-save-data-migrated";

    engine::Ref<engine::GameObject> container;  // the panel; its active flag is the visibility
    engine::Ref<engine::ui::Text> templateEntry;
    engine::Ref<engine::Transform> fieldsContentParent;
    engine::Ref<engine::ui::Button> deleteButton;
    engine::Ref<engine::ui::Button> sessionButton;
    engine::Ref<engine::ui::Button> fieldsButton;
    engine::Ref<engine::ui::Button> logsButton;
    engine::Ref<engine::ui::Button> resetMigration;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> breakButton;

    IQxAnalytics* qxAnalyticsApi = nullptr;  // not owned; absent until SetApi
    bool dataLoaded = false;                 // the fields were shown once since the API was given
    std::shared_ptr<PWTools::Logger::PWLogger> logger;
    Tollivar::Statistics::StatisticMap* statisticMap = nullptr;  // not owned

    void Fields(engine::FieldVisitor& v) override;

    // The cached instance, else one found among the loaded objects, else a new object
    // "QxAnalyticsDebugger" with a plain panel of its own.
    static QxAnalyticsDebugger* instance();
    // The inspector when one was made, without making one.
    static QxAnalyticsDebugger* Existing() { return cachedInstance.Get(); }
    static bool IsActive();
    static void ToggleActive();
    static void SetActive(bool active);
    // Both outlive the inspector, or are taken back with SetApi(nullptr, nullptr).
    static void SetApi(IQxAnalytics* api, Tollivar::Statistics::StatisticMap* map);

    // The button targets.
    void SetFields();
    void SetSessionFields();
    void OnDeleteClick();
    void OnBreakClick();
    void OnResetMigration();
    void FlushToDisk();
    void QuitApplication();

    void SetField(std::string_view key, const FieldValue& value);
    void DestroyChildContent();
    // Red while isDisabled() holds, else green; a click sets the opposite and colours again.
    void ConfigureButton(engine::ui::Button* button, std::function<bool()> isDisabled,
                         std::function<void(bool)> setDisabled);

    static std::string RowText(std::string_view key, const FieldValue& value);
    // The rows' texts, in their order under fieldsContentParent.
    std::vector<std::string> Rows() const;
    // The debug GUI window: the rows, then the buttons.
    void DrawGui();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGuiPanel(bool shown);
    bool NeedsApi(std::string_view what) const;
    void ToggleLogs();

    static inline engine::Ref<QxAnalyticsDebugger> cachedInstance;
    int guiPanel_ = -1;
    std::function<bool()> logsDisabled_;
    std::function<void(bool)> setLogsDisabled_;
};

}  // namespace QxAnalytics
