/*
 * Gives sequence steps their fallback behaviour: the serialized base fields, a placeholder routine
 * and the texts that label a step. The names build on each other: GetTypeName strips the class
 * prefix, GetInstanceName puts the padded order before it, and GetAnalyticsId puts the parent
 * sequence's id before that. A derived step overrides what it needs.
 */
#include "events/ZBAction.h"

#include <cstdio>

#include "core/ZBDebug.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "events/ZBEventSequence.h"

// The sign is written outside the padding: 4 gives "004", -4 gives "-004" and 1234 stays "1234".
std::string ZBPadded3(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, value < 0 ? "-%03d" : "%03d", value < 0 ? -value : value);
    return text;
}

void ZBAction::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, order);
    ZB_FIELD(v, triggerAnalytic);
}

std::unique_ptr<ZBStepRoutine> ZBAction::DoAction() {
    int advances = 0;
    // The counter lives in the routine, so each run warns on its first advance and finishes on its
    // second.
    return std::make_unique<ZBStepRoutine>([this, advances](const ZBEventContext&) mutable {
        if (advances++ == 0) {
            ZBDebug::New("ZBAction")
                .Warn("DoAction Not implemented yet for: " + name + " (" + std::string(TypeName()) + ")");
            return ZBStepAnswer::Continues;
        }
        return ZBStepAnswer::Finished;
    });
}

std::string ZBAction::GetTypeName() const {
    std::string type(TypeName());
    constexpr std::string_view prefix = "ZBAction";
    if (type.starts_with(prefix)) type.erase(0, prefix.size());
    return type;
}

std::string ZBAction::Summary() const { return "TODO: implement ZBAction.Summary in " + std::string(TypeName()); }

void ZBAction::GUIDebug() { engine::DebugGui::Label(Summary()); }

std::string ZBAction::HeaderDim() const { return "#" + ZBPadded3(order) + "_" + GetTypeName(); }

std::string ZBAction::GetInstanceName() const { return ZBPadded3(order) + "_" + GetTypeName(); }

std::string ZBAction::GetAnalyticsId() const {
    const ZBEventSequence* parent = parentSequence.Get();
    return (parent ? parent->analyticsId : std::string()) + "-" + GetInstanceName();
}
