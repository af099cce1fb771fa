/*
 * Fills the dialog box with a line in one of several skins and places it where the line asks. The
 * base Show sets the text, the font size and the animation and switches the skin's container on.
 * The derived skins call it first, then fit the bubble to the line's width and place the view's
 * container, so that they measure the new text and not the previous one. That container is shared
 * between the skins through the view, so each of them sets its size anew.
 */
#include "events/ZBDialogSkinHandler.h"

#include "core/ZBDebug.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogView.h"

ZB_REGISTER_COMPONENT(ZBDialogSkinHandler);
ZB_REGISTER_COMPONENT(ZBDialogDescriptionSkinHandler);
ZB_REGISTER_COMPONENT(ZBDialogPetSkinHandler);

namespace {

engine::ui::RectTransform* RectOf(engine::Component* c) {
    return c ? c->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void ShowBackground(ZBDialogView& view, const ZBDialogLineData& line) {
    // A line that lets presses through gets no full-screen background, whatever its fade flag
    // says.
    if (engine::ui::Image* bg = view.bgColor.Get())
        bg->gameObject()->SetActive(!line.dontCatchClicks && line.useAllScreenBlackFade);
}

}  // namespace

void ZBDialogSkinHandler::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, mainContainer);
    ZB_FIELD(v, textBubbleRTransform);
    v.Field("skinType", type);  // "type" names the component in data
    ZB_FIELD(v, mainText);
    ZB_FIELD(v, bgButtonColor);
    ZB_FIELD(v, animate);
    ZB_FIELD(v, animator);
    ZB_FIELD(v, localizeString);
}

void ZBDialogSkinHandler::Show(ZBDialogView& view, const ZBDialogLineData& line) {
    engine::ui::Text* text = mainText.Get();
    // With a binding the reference goes to it and the text is not written here; without one the
    // string is looked up once, at this moment.
    if (engine::loc::LocalizeStringEvent* binding = localizeString.Get())
        binding->SetStringReference(line.localizedString);
    else if (text)
        text->SetText(line.localizedString.GetLocalizedString());
    if (text) {
        // Text attached to a world-space target counts as world text and takes the line's own
        // fontSize. Screen text takes the player's common size, and falls back to the line's when
        // the view has no player.
        const bool worldText = line.textType == TextTypes::WorldText ||
                               (line.textType == TextTypes::AttachToPoint && line.targetInfo.IsWorldSpace());
        const ZBDialogPlayer* player = view.player.Get();
        text->fontSize = worldText || !player ? line.fontSize : player->uiDialogsFontSize;
    }
    if (engine::Animator* anim = animator.Get()) {
        // The line's choice overwrites the value loaded from the skin's data.
        animate = line.animText;
        if (animate) anim->SetTrigger("Show");
    }
    if (engine::ui::RectTransform* container = mainContainer.Get()) container->gameObject()->SetActive(true);
}

void ZBDialogSkinHandler::Hide() {
    if (engine::ui::RectTransform* container = mainContainer.Get()) container->gameObject()->SetActive(false);
}

void ZBDialogSkinHandler::FitBubble(float width) {
    engine::ui::RectTransform* bubble = textBubbleRTransform.Get();
    engine::ui::RectTransform* textRect = RectOf(mainText.Get());
    if (bubble) bubble->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, width);
    if (textRect) textRect->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, width);
    // The width is set first because the height of wrapped text depends on it, and the text is
    // rebuilt before the bubble so that the bubble is laid out around its new size. Callers read
    // the bubble's rectangle right afterwards, so the rebuild cannot wait for the next canvas
    // update.
    if (textRect) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(textRect);
    if (bubble) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(bubble);
}

void ZBDialogDescriptionSkinHandler::Fields(engine::FieldVisitor& v) {
    ZBDialogSkinHandler::Fields(v);
    ZB_FIELD(v, bubbleTail);
}

void ZBDialogDescriptionSkinHandler::Show(ZBDialogView& view, const ZBDialogLineData& line) {
    ZBDialogSkinHandler::Show(view, line);
    if (engine::GameObject* tail = bubbleTail.Get()) tail->SetActive(line.useBubbleTail);
    FitWidth(view, line.txtBubbleHorizontalSize);
    ZBDebug::New("ZBDialogDescriptionSkinHandler").Debug("Selected skin had description");
    ShowBackground(view, line);
    engine::ui::RectTransform* container = view.dialogContainer.Get();
    if (!container) return;
    engine::Transform* ct = container->transform();
    const engine::Vector2 offset{line.txtPositionOffset.x, line.txtPositionOffset.y};
    switch (line.textType) {
        case TextTypes::AttachToPoint:
            if (line.txtTargetType == TextTargetTypes::AttachedToPoint) {
                view.SetAttachToPointerPosition(line);
            } else if (line.txtTargetType == TextTargetTypes::AttachedToHand) {
                view.SetAttachToHandPosition(line);
            } else {
                // Leaves the switch: a stored value outside the two known kinds gets no offset,
                // though the rotation below still applies.
                break;
            }
            container->anchoredPosition += offset;
            if (line.handParentToTarget) view.faceCamera = false;
            break;
        case TextTypes::WorldText:
            view.SetTextSpace(true, &line);
            view.SetTxtPositionToPoint(line.worldSpace, line);
            break;
        case TextTypes::UITextCanvasPosition:
            view.SetTextSpace(false);
            ZBDialogView::SetContainerAnchor(line.txtPosition, *container);
            // Added after the anchor is set, so the offset counts from there: (0, 40) raises the
            // box by 40.
            container->anchoredPosition += offset;
            break;
    }
    // Added to the angles the container has once it is placed, so this comes last: 90 degrees and
    // an offset of 10 give 100.
    ct->SetLocalEulerAngles(ct->localEulerAngles() + line.txtRotationOffset);
}

void ZBDialogDescriptionSkinHandler::FitWidth(ZBDialogView& view, float width) {
    FitBubble(width);
    engine::ui::RectTransform* container = view.dialogContainer.Get();
    if (!container) return;
    container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, width);
    // FitBubble has just rebuilt the layout, so this height belongs to the new text at the new
    // width.
    if (const engine::ui::RectTransform* bubble = textBubbleRTransform.Get())
        container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Vertical, bubble->rect().height);
}

void ZBDialogPetSkinHandler::Fields(engine::FieldVisitor& v) {
    ZBDialogSkinHandler::Fields(v);
    ZB_FIELD(v, defaultSpriteIcon);
    ZB_FIELD(v, iconChatImage);
    ZB_FIELD(v, petFade);
    ZB_FIELD(v, petOriginalSize);
    ZB_FIELD(v, petOriginalPosition);
    ZB_FIELD(v, txtBubbleBigContainerRTransform);
    ZB_FIELD(v, txtBubbleOriginalPosition);
}

void ZBDialogPetSkinHandler::Show(ZBDialogView& view, const ZBDialogLineData& line) {
    ZBDialogSkinHandler::Show(view, line);
    engine::ui::RectTransform* portrait = RectOf(iconChatImage.Get());
    // Back to the stored place before the icon offset is added further down; without this the
    // offsets of successive lines would add up.
    if (portrait) portrait->anchoredPosition = petOriginalPosition;
    if (engine::ui::Image* icon = iconChatImage.Get()) {
        icon->spriteName = line.iconChat.empty() ? defaultSpriteIcon : line.iconChat;
        icon->transform()->SetLocalScale(line.iconSetScale);
    }
    // Separate from the full-screen background: showBlackFade switches this image's component,
    // while useAllScreenBlackFade decides over the background's object.
    if (engine::ui::Image* fade = petFade.Get()) fade->SetEnabled(line.showBlackFade);
    // Has to come before the bubble's rectangle is read below, because the shift there is half of
    // the fitted size.
    FitBubble(line.txtBubbleHorizontalSize);
    ShowBackground(view, line);
    if (engine::ui::RectTransform* bubble = textBubbleRTransform.Get()) {
        const engine::Rect r = bubble->rect();
        const float h = r.height;
        const float w = r.width;
        engine::Vector2& at = bubble->anchoredPosition;
        // Moves the bubble inward from the named edge by half its size along each axis concerned:
        // a bubble 600 wide and 200 high at RightTop moves by (-300, -100), at LeftCenter by (300,
        // 0).
        switch (line.txtPosition) {
            case TextPositions::CenterTop:
                at.y -= h / 2;
                break;
            case TextPositions::LeftTop:
                at.y -= h / 2;
                at.x += w / 2;
                break;
            case TextPositions::RightTop:
                at.y -= h / 2;
                at.x -= w / 2;
                break;
            case TextPositions::CenterDown:
                at.y += h / 2;
                break;
            case TextPositions::LeftDown:
                at.y += h / 2;
                at.x += w / 2;
                break;
            case TextPositions::RightDown:
                at.y += h / 2;
                at.x -= w / 2;
                break;
            case TextPositions::LeftCenter:
                at.x += w / 2;
                break;
            case TextPositions::RightCenter:
                at.x -= w / 2;
                break;
            default:
                break;  // centre and the full-screen bands stay
        }
    }
    if (engine::ui::RectTransform* container = view.dialogContainer.Get()) {
        // The description skin shrinks or stretches this shared container to its bubble and may
        // turn it, so the original size is put back here and the rotation is cleared below.
        container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, view.originalDialogSize.x);
        container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Vertical, view.originalDialogSize.y);
        view.SetTextSpace(false);
        ZBDialogView::SetContainerAnchor(line.txtPosition, *container);
        container->transform()->SetLocalRotation(engine::Quaternion::identity);
    }
    const engine::Vector2 iconOffset{line.containerIconPositionOffset.x, line.containerIconPositionOffset.y};
    // The portrait moves by the icon offset alone; the big bubble container moves by the icon and
    // text offsets together.
    if (portrait) portrait->anchoredPosition += iconOffset;
    // Computed from the stored original, so repeated lines do not drift: original (0, 50), text
    // offset (10, 0) and icon offset (5, 5) give (15, 55).
    if (engine::ui::RectTransform* big = txtBubbleBigContainerRTransform.Get())
        big->anchoredPosition = txtBubbleOriginalPosition +
                                engine::Vector2{line.txtPositionOffset.x, line.txtPositionOffset.y} + iconOffset;
}
