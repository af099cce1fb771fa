/*
 * Serializes a dialog line, checks its targets and condition, and runs it as one step of a
 * sequence. The step hands a copy of its settings to the dialog player once, then looks at the
 * player's isPlayingDialog on each further call and finishes when that flag has dropped. The
 * player alone decides when a line ends, so the step holds no timing or input logic.
 */
#include "events/ZBDialogLine.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "events/ZBDialogPlayer.h"

ZB_REGISTER_ASSET(ZBDialogLine);

void ZBDialogLineData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, endDialogCondition);
    ZB_FIELD(v, dontCatchClicks);
    ZB_FIELD(v, lookAtCamera);
    ZB_FIELD(v, dialogType);
    ZB_FIELD(v, fontSize);
    ZB_FIELD(v, txtBubbleHorizontalSize);
    ZB_FIELD(v, localizedString);
    ZB_FIELD(v, textType);
    ZB_FIELD(v, textSkin);
    ZB_FIELD(v, txtTargetType);
    ZB_FIELD(v, txtPosition);
    ZB_FIELD(v, containerIconPositionOffset);
    ZB_FIELD(v, iconSetScale);
    ZB_FIELD(v, txtPositionOffset);
    ZB_FIELD(v, txtRotationOffset);
    ZB_FIELD(v, worldSpacePivot);
    ZB_FIELD(v, worldSpace);
    ZB_FIELD(v, canvasPosition);
    ZB_FIELD(v, animText);
    ZB_FIELD(v, useAllScreenBlackFade);
    ZB_FIELD(v, showBlackFade);
    ZB_FIELD(v, useBubbleTail);
    ZB_FIELD(v, keepDialogObjectEnable);
    ZB_FIELD(v, iconChat);
    ZB_FIELD(v, targetInfo);
    ZB_FIELD(v, handParentToTarget);
    ZB_FIELD(v, handOffsetFromTarget);
    ZB_FIELD(v, handSizeMultiplier);
    ZB_FIELD(v, handRotationOffset);
    ZB_FIELD(v, pointerParentToTarget);
    ZB_FIELD(v, pointerOffsetFromTarget);
    ZB_FIELD(v, pointerSizeMultiplier);
    ZB_FIELD(v, pointerRotationOffset);
    ZB_FIELD(v, useDragHand);
    ZB_FIELD(v, dragTargetInfo);
    ZB_FIELD(v, dragDuration);
    ZB_FIELD(v, closeAfterSeconds);
}

void ZBDialogLine::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, state);
    line.Fields(v);  // flat: the line's keys sit beside the step's own
    ZB_FIELD(v, waitForEnd);
    ZB_FIELD(v, isPreviewingDialog);
}

void ZBDialogLine::Validate(engine::ValidationContext& ctx) {
    line.targetInfo.Validate(ctx, "targetInfo");
    // The drag target is checked only for a line that drags; without useDragHand an unfilled one
    // reports nothing here.
    if (line.useDragHand) line.dragTargetInfo.Validate(ctx, "dragTargetInfo");
    line.endDialogCondition.Validate(ctx, "endDialogCondition");
}

std::unique_ptr<ZBStepRoutine> ZBDialogLine::DoAction() {
    engine::Ref<ZBDialogPlayer> player;
    bool shown = false;
    // player and shown are copies owned by the routine, and mutable lets them persist between its
    // calls, so each DoAction starts afresh. The step itself is captured by pointer and must
    // outlive the routine.
    return std::make_unique<ZBStepRoutine>([this, player, shown](const ZBEventContext& ctx) mutable {
        if (!shown) {
            shown = true;
            // A player given in the context wins; otherwise the application's own is fetched or
            // made.
            ZBDialogPlayer* made = ctx.dialog ? ctx.dialog.Get() : ctx.app ? ZBDialogPlayer::Get(*ctx.app) : nullptr;
            if (!made) return ZBStepAnswer::Finished;  // logged by Get; nothing could show the line
            player = made;
            ShowDialog(*made, ctx);
            waitForEnd = true;
        }
        // A player destroyed under the line cannot end it any more: the line is over.
        const ZBDialogPlayer* live = player.Get();
        if (live && live->isPlayingDialog) return ZBStepAnswer::Continues;
        waitForEnd = false;
        return ZBStepAnswer::Finished;
    });
}

std::string ZBDialogLine::Header() const {
    // Only a reference with both parts empty counts as no text: table "Menu" with an empty entry
    // still gives "Menu/".
    if (line.localizedString.table.empty() && line.localizedString.entry.empty()) return {};
    return line.localizedString.table + "/" + line.localizedString.entry;
}

void ZBDialogLine::ShowDialog(ZBDialogPlayer& player, const ZBEventContext& ctx) const {
    // Ending a line can switch the player's object off, so it is switched on again before the next
    // line is handed over.
    player.gameObject()->SetActive(true);
    player.ShowDialog(GetData(), ctx);
}
