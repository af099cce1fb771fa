#pragma once

#include <cstdint>

// Round state of a level. Paused is never entered: pausing is ZBGameManager::paused.
enum class ZBGameState : int32_t { GameIntro = 0, Waiting = 1, Running = 2, Ended = 3, Paused = 4 };

// How spawners release their pawns, written by the game mode's rules.
enum class SpawnTypes : int32_t { AtRoundStart = 0, PerSecond = 1 };
