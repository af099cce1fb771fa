#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoonsType.h"
#include "core/ZBPawnType.h"

class HashChain;

// What a player's command does.
enum class ZBCommandKind : int32_t {
    None = 0,
    Select = 1,  // a tap on a special pawn: select it, or act where it stands when it already is
    Send = 2,    // the selected special pawn goes to a point, which starts the run
    Cast = 3,    // the spell of a slot of the spell bar lands at a point
    Press = 4,   // the selected special pawn is set on a level object
    Choose = 5,  // a card of the spell bar picks the pawns the next send or press acts on
    Boon = 6,    // an armed boon strikes the object tapped
    Skip = 7,    // a release during the level's intro ends it
    DebugSend = 8,  // the pawn inspector sends any pawn to a point (its AI's goal); developer builds only
};

// What a Choose picks.
enum class ZBChooseTarget : int32_t {
    None = 0,
    Spell = 1,   // the pawns of the spell bar's slot
    Kind = 2,    // every pawn of a kind (a card standing in for a waiting special pawn)
    Basics = 3,  // the basic pawns that carry no spell
};

// The level object a Press sets the pawn on.
enum class ZBPressTarget : int32_t {
    None = 0,
    Destructible = 1,
    Fence = 2,          // a rotating fence
    ButtonTrap = 3,     // the pawn standing on the button repeats its action
    PushableBlock = 4,
    BuilderGap = 5,     // planks are built over the gap
    BuilderPlanks = 6,  // laid planks are taken up
};

// One player action, resolved from a tap on the frame side and applied by the next fixed
// step in one place. Plain data: objects go by the pawn registry's index or by their path in
// the level scene, points by exact floats, so a command means the same thing whatever the
// camera or the screen's layout was when it was made.
struct ZBCommand {
    ZBCommandKind kind = ZBCommandKind::None;
    ZBPressTarget press = ZBPressTarget::None;  // Press
    ZBChooseTarget choose = ZBChooseTarget::None;  // Choose
    ZBPawnType pawnKind = ZBPawnType::Invalid;     // Choose Kind
    BoonsType boon = BoonsType::hint;              // Boon: thunderbolt or reinforcements
    int32_t pawn = -1;   // Select, Press: the acting pawn's index; Send, DebugSend: the pawn sent
    int32_t slot = -1;   // Cast, Choose Spell: the spell bar's slot
    float x = 0.0f, y = 0.0f, z = 0.0f;        // Send, Cast, DebugSend: the point
    float nx = 0.0f, ny = 1.0f, nz = 0.0f;     // Send: the surface's normal there
    float yOffset = 0.0f;                      // Send: the way-point's height over the point
    std::string object;     // Press, Boon: the object; Send: the object the pawn goes to act on
    std::string pushed;     // Send: the pushable hazard the way-point follows
    // Boon thunderbolt: the other objects the same tap struck, in the order the tap found them.
    std::vector<std::string> alsoStruck;

    // The words after "command" in an input script: "select 3", "send 3 x y z nx ny nz
    // yOffset object pushed", "cast 0 x y z", "press fence 3 Board/Fence", "choose spell 1",
    // "choose kind pawnBrute", "choose basics", "boon thunderbolt Hazards/Spikes [more objects]", "skip",
    // "debug-send 3 x y z" (refused by a build without the debug tools). Floats are
    // written to round-trip exactly; an absent object is "-", a space in a path "%20".
    std::string ToText() const;
    // False with the reason when the words are not a command.
    static bool Parse(std::span<const std::string> words, ZBCommand& out, std::string& error);

    // Into the run hash chain, under the step that applied it.
    void Fold(HashChain& chain) const;

    bool operator==(const ZBCommand&) const = default;
};

// The fewest significant digits (at most nine) that read back as exactly this float.
std::string ExactFloatText(float v);

const char* CommandKindName(ZBCommandKind kind);
const char* PressTargetName(ZBPressTarget target);
const char* ChooseTargetName(ZBChooseTarget target);
