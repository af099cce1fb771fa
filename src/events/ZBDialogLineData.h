#pragma once

#include <cstdint>
#include <string>

#include "engine/loc/LocalizedString.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBEventTargetInfo.h"

// The vocabulary of a dialog line; the numbers are what the sequence data stores.
enum class DialogTypes : int32_t { Text = 0, TextAndHand = 1, Hand = 2, Pointer = 3, TextAndPointer = 4 };
// Where the text goes: anchored on the screen, at a world point, or on the hand or the pointer.
enum class TextTypes : int32_t { UITextCanvasPosition = 0, WorldText = 1, AttachToPoint = 2 };
enum class TextTargetTypes : int32_t { AttachedToHand = 0, AttachedToPoint = 1 };
enum class TextSkinTypes : int32_t { OnlyText = 0, Description = 1, CharacterDialogDown = 2, CharacterDialogTop = 3 };
enum class TextPositions : int32_t {
    Center = 0,
    CenterTop = 1,
    CenterDown = 2,
    LeftCenter = 3,
    LeftTop = 4,
    LeftDown = 5,
    RightCenter = 6,
    RightTop = 7,
    RightDown = 8,
    DownFullScreen = 9,
    TopFullScreen = 10,
};
// Carried with a line; nothing reads it.
enum class DialogCanvasPosition : int32_t { backUI = 0, frontUI = 1, inUi = 2 };
enum class dialogLinesStates : int32_t { WaitingToEnter = 0, running = 1, ended = 2 };

inline bool ShowsText(DialogTypes t) {
    return t == DialogTypes::Text || t == DialogTypes::TextAndHand || t == DialogTypes::TextAndPointer;
}
inline bool ShowsHand(DialogTypes t) { return t == DialogTypes::TextAndHand || t == DialogTypes::Hand; }
inline bool ShowsPointer(DialogTypes t) { return t == DialogTypes::Pointer || t == DialogTypes::TextAndPointer; }

// One showing of a dialog line: a copy of the line's settings, so the player may rewrite
// the skin and the keep flag of this showing without touching the line.
struct ZBDialogLineData {
    // With at least one condition the line ends when the group holds; empty: a press ends it.
    ZBConditionsGroup endDialogCondition;
    bool dontCatchClicks = false;
    bool lookAtCamera = false;
    DialogTypes dialogType = DialogTypes::Text;
    float fontSize = 60.0f;  // world-space text
    float txtBubbleHorizontalSize = 600.0f;
    engine::loc::LocalizedString localizedString;
    TextTypes textType = TextTypes::UITextCanvasPosition;
    TextSkinTypes textSkin = TextSkinTypes::CharacterDialogDown;
    TextTargetTypes txtTargetType = TextTargetTypes::AttachedToHand;
    TextPositions txtPosition = TextPositions::Center;
    engine::Vector3 containerIconPositionOffset;
    engine::Vector3 iconSetScale = engine::Vector3::one;
    engine::Vector3 txtPositionOffset;
    engine::Vector3 txtRotationOffset;  // degrees
    engine::Vector2 worldSpacePivot;
    engine::Vector3 worldSpace;
    DialogCanvasPosition canvasPosition = DialogCanvasPosition::frontUI;
    bool animText = true;
    bool useAllScreenBlackFade = true;
    bool showBlackFade = true;
    bool useBubbleTail = false;
    bool keepDialogObjectEnable = false;
    std::string iconChat;  // a sprite texture name; empty: the skin's default icon
    ZBEventTargetInfo targetInfo;
    bool handParentToTarget = false;
    engine::Vector3 handOffsetFromTarget;
    engine::Vector3 handSizeMultiplier = engine::Vector3::one;
    engine::Vector3 handRotationOffset;  // degrees
    bool pointerParentToTarget = false;
    engine::Vector3 pointerOffsetFromTarget;
    engine::Vector3 pointerSizeMultiplier = engine::Vector3::one;
    engine::Vector3 pointerRotationOffset;  // degrees
    bool useDragHand = false;
    ZBEventTargetInfo dragTargetInfo;
    float dragDuration = 0.0f;  // seconds
    // Above zero the line also ends on its own after that many seconds, and a line that lets
    // presses through ends on the first press too: a passing hint that never holds the round up.
    float closeAfterSeconds = 0.0f;

    // The line's fields, flat in the step's data.
    void Fields(engine::FieldVisitor& v);
};
