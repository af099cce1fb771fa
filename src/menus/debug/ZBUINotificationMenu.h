#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;
class ZBUIButton;

// Schedules the statue reminder 30 s, 60 s or 5 minutes ahead, to test the local
// notifications; closing it shows the debug hub again. Made once from "NotificationMenu".
class ZBUINotificationMenu : public engine::Script {
    ZB_TYPE(ZBUINotificationMenu, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "NotificationMenu";
    static constexpr std::string_view kResourceName = ASSET_PATH;

    engine::Ref<ZBUIButton> statue30sBtn;
    engine::Ref<ZBUIButton> statue60sBtn;
    engine::Ref<ZBUIButton> statue5minBtn;
    engine::Ref<ZBUIButton> back;

    static inline engine::Ref<ZBUINotificationMenu> instance;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, statue30sBtn);
        ZB_FIELD(v, statue60sBtn);
        ZB_FIELD(v, statue5minBtn);
        ZB_FIELD(v, back);
    }

    static ZBUINotificationMenu* Get();
    // Shown for the hub's application, which closing it shows the hub again for.
    void Activate(ZBAppContext* app);
    void Deactivate();

protected:
    void Update() override;

private:
    ZBAppContext* app_ = nullptr;
};
