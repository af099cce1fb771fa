/*
 * Gives factions readable names and shows a team's faction and pawn limit in the debug GUI.
 */
#include "pawns/Team.h"

#include <string>

#include "engine/debug/DebugGui.h"

const char* ZBFactionName(ZBFaction faction) {
    switch (faction) {
        case ZBFaction::None: return "None";
        case ZBFaction::Friendly: return "Friendly";
        case ZBFaction::Hostile: return "Hostile";
        case ZBFaction::COUNT: return "COUNT";
        case ZBFaction::Monster: return "Monster";
    }
    // Reached by a number outside the enum, which a faction field can still hold.
    return "Unknown";
}

void Team::GUIDebug() const {
    engine::DebugGui::Label(ZBFactionName(faction));
    engine::DebugGui::Label("Max Pawns: " + std::to_string(maxPawns));
}
