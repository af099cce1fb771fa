#include "core/ZBTypeSpells.h"

#include <gtest/gtest.h>

#include "pawns/ZBSpellsScores.h"

namespace {

// Spell data stores these as numbers: a renumbering would silently change every spell.
TEST(ZBTypeSpells, EachSpellKeepsTheNumberItsDefinitionsStore) {
    const struct {
        ZBTypeSpells type;
        int stored;
    } cases[] = {
        {ZBTypeSpells::Bomber, 0},    {ZBTypeSpells::Bridger, 1},   {ZBTypeSpells::ShieldBearer, 2},
        {ZBTypeSpells::Leap, 3},      {ZBTypeSpells::GodSpeed, 4},  {ZBTypeSpells::None, 5},
        {ZBTypeSpells::Metal, 6},     {ZBTypeSpells::Blink, 7},     {ZBTypeSpells::Golfer, 8},
        {ZBTypeSpells::Gorgon, 9},    {ZBTypeSpells::Brute, 10},    {ZBTypeSpells::Skeleton, 11},
        {ZBTypeSpells::Mirror, 12},   {ZBTypeSpells::LightningRod, 13},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.type), c.stored);
    EXPECT_EQ(ZBSpellsScores{}.typeSpell, ZBTypeSpells::None);  // not Bomber, the first
}

}  // namespace
