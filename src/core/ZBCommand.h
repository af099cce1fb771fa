#pragma once

// One player action, resolved from a tap on the frame side and applied by the next fixed
// step in one place.
struct ZBCommand {
};
