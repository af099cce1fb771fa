#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class Mesh;
class MeshRenderer;
}  // namespace engine
class ZBTileGroup;
class ZBUIGameplay;

// Keeps the HUD's texts over a round off what the player has to see: the board's cells and
// objects as the level camera shows them, the boon button, and each other, between the spell
// bar's cards and the top bar. Each frame, in this order: the boon panel (its open button kept
// off the board's cells and objects, where the pawns land before the run), the energy bar, a
// screen dialog line
// (the intro, a tutorial's line), the star bar, the hint to begin; each one placed is kept clear
// by the next.
// Each stays at its own place when that is clear, and at its own place when nothing is.
// When nothing shows, only taps read the places: they are worked out before a frame that may
// bring one.
class ZBHudLayout {
public:
    // After every script's update, so a dialog line shown this frame is already placed.
    void Place(ZBUIGameplay& hud);
    // What the texts keep clear of this frame: the board's cells and objects, then the HUD's own
    // boxes. Reads the HUD and the board and writes neither; false without a level camera.
    bool GatherBlocked(ZBUIGameplay& hud);
    // The board's part of the last gathering, as ZBHudClearSpot's rectangles give it.
    std::span<const engine::Rect> boardRects() const { return {blocked_.data(), boardRects_}; }

private:
    void PlaceBoonButton(ZBUIGameplay& hud);
    void PlaceEnergyBar(ZBUIGameplay& hud);
    void PlaceDialog(const ZBUIGameplay& hud);
    void PlaceStarBar(ZBUIGameplay& hud);
    void PlaceTapToBegin(ZBUIGameplay& hud);

    engine::Rect band_;                  // between the spell bar's cards and the top bar
    std::vector<engine::Rect> blocked_;  // screen pixels, y up
    size_t boardRects_ = 0;
    float step_ = 6.0f;                  // the search grid, in screen pixels
    bool gathered_ = false;
    std::vector<engine::Ref<ZBTileGroup>> cells_;  // a cell may go (a cracked floor)
    std::vector<engine::Ref<engine::MeshRenderer>> objects_;
    std::vector<ZBTileGroup*> liveCells_;
    // Each object's world box and rectangle as last worked out, and what they were worked out
    // from: most of a board stands still, so only a box that moved is worked out again, and
    // the boxes are projected again when it or the camera moved.
    struct ObjectSeen {
        uint64_t chain = 0;  // the mesh transform's chain stamp
        engine::Bounds local, world;
        bool known = false, seen = false;
        engine::Rect rect;
    };
    std::vector<ObjectSeen> objectsSeen_;
    struct CameraSeen {
        const engine::Camera* cam = nullptr;
        engine::Vector3 position;
        engine::Quaternion rotation;
        float fieldOfView = 0.0f;
        int width = 0, height = 0;
        bool Same(const CameraSeen& o) const;
    } cameraSeen_;

    // The dialog line as its view placed it, the widths it is tried at and its boxes at them.
    std::string dialogKey_;  // the line's string entry
    engine::Vector2 dialogAt_, dialogWritten_;
    float dialogWidth_ = 0.0f, dialogFitted_ = 0.0f;
    bool dialogMeasured_ = false;
    size_t fitSettled_ = 0;  // the width shown since the last frame
    std::vector<float> dialogWidths_;
    std::vector<engine::Vector2> dialogSizes_;
    engine::Vector2 dialogHome_;  // its centre at its own place and width

    bool starBarHome_ = false;
    engine::Vector2 starBarAt_, starLinesSize_;
    float starFont_ = 0.0f;
    std::string starSizedFor_;
    std::vector<engine::Vector2> starSizes_;  // canvas units, with the font of each
    std::vector<float> starFonts_;
    std::vector<engine::Vector2> starScaled_;  // this frame's, in screen pixels

    bool boonPanelHome_ = false;
    engine::Vector2 boonPanelAt_;

    bool energyBarHome_ = false;
    engine::Vector2 energyBarAt_;

    bool tapToBeginHome_ = false;
    engine::Vector2 tapToBeginAt_, tapToBeginSize_;
};
