#pragma once

#include <memory>
#include <string>

#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"
#include "events/ZBDialogLineData.h"

// A sequence step that shows one dialog line and waits until the dialog player has ended it.
class ZBDialogLine : public ZBAction {
    ZB_TYPE(ZBDialogLine, ZBAction)
public:
    // Of the legacy event definitions, which nothing uses: set by Init, never read.
    dialogLinesStates state = dialogLinesStates::WaitingToEnter;
    ZBDialogLineData line;
    bool waitForEnd = false;  // while the step waits for the player
    bool isPreviewingDialog = false;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    std::unique_ptr<ZBStepRoutine> DoAction() override;
    // "collection/key" of the text; empty without one.
    std::string Header() const override;

    // A fresh copy of the line's settings for one showing.
    ZBDialogLineData GetData() const { return line; }
    void ShowDialog(ZBDialogPlayer& player, const ZBEventContext& ctx) const;
    void Init() { state = dialogLinesStates::WaitingToEnter; }
};
