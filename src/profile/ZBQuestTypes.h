#pragma once

#include <cstdint>

enum class QuestGod : int32_t {
    Zeus = 0,
    Hades = 1,
};

// Every kind of quest challenge.
enum class QuestChallenge : int32_t {
    None = 0,
};
