/*
 * Checks the text form of player commands and their share in the run hash. ToText writes a command
 * as words separated by spaces, Words splits such a line again, and Parse rebuilds the command or
 * fills in an error. The first test sends commands through that circle, the second feeds Parse
 * broken lines, and the last folds commands into a HashChain and compares the results. Send
 * supplies the command with the most awkward values to both the first and the last test.
 */
#include "core/ZBCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/HashChain.h"

namespace {

// Splits at whitespace and drops empty words, so a space inside an object name survives only if
// ToText escapes it.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

ZBCommand Send() {
    ZBCommand c;
    c.kind = ZBCommandKind::Send;
    c.pawn = 7;
    // Values whose shortest decimal is long: a text with fewer digits would not give them back.
    c.x = 0.1f;
    // The extremes of float: this is the lowest finite value, nx is the smallest normal one and ny
    // is the last value below 1.
    c.y = -3.4028235e38f;
    c.z = 1.0f / 3.0f;
    c.nx = 1.17549435e-38f;
    c.ny = 0.99999994f;
    // Negative zero compares equal to zero, so its sign needs the separate signbit check in the
    // round trip.
    c.nz = -0.0f;
    c.yOffset = 1.0f;
    // The names hold a space, a '#' and a '%'. The '%' must itself be escaped, or "%1" would be
    // taken for the start of an escape when read back.
    c.object = "Board/Fence 2#1";
    c.pushed = "Hazards/Box%1";
    return c;
}

}  // namespace

// Every kind reads back from its own text as the same command, bit for bit.
TEST(ZBCommandText, EveryKindRoundTrips) {
    ZBCommand select;
    select.kind = ZBCommandKind::Select;
    select.pawn = 3;
    ZBCommand cast;
    cast.kind = ZBCommandKind::Cast;
    cast.slot = 1;
    // The float right after 12; printed with too few digits it would come back as plain 12.
    cast.x = 12.000001f;
    cast.z = -4.0f;
    ZBCommand press;
    press.kind = ZBCommandKind::Press;
    press.press = ZBPressTarget::BuilderGap;
    // Pawn 0 is a valid number and must not be mistaken for an absent one.
    press.pawn = 0;
    press.object = "Board/Gap";
    ZBCommand spell;
    spell.kind = ZBCommandKind::Choose;
    spell.choose = ZBChooseTarget::Spell;
    spell.slot = 2;
    ZBCommand kind;
    kind.kind = ZBCommandKind::Choose;
    kind.choose = ZBChooseTarget::Kind;
    kind.pawnKind = ZBPawnType::pawnBrute;
    ZBCommand basics;
    basics.kind = ZBCommandKind::Choose;
    basics.choose = ZBChooseTarget::Basics;
    ZBCommand boon;
    boon.kind = ZBCommandKind::Boon;
    boon.boon = BoonsType::reinforcements;
    boon.object = "Spawners/Spawner 1";
    ZBCommand bolt;
    bolt.kind = ZBCommandKind::Boon;
    bolt.boon = BoonsType::thunderbolt;
    bolt.object = "Hazards/Spikes";
    // Further struck objects follow the main one as extra words, each escaped on its own.
    bolt.alsoStruck = {"Ghost/Body", "Enemies/Spook 1"};
    ZBCommand skip;
    skip.kind = ZBCommandKind::Skip;
    for (const ZBCommand& c : {select, Send(), cast, press, spell, kind, basics, boon, bolt, skip}) {
        ZBCommand back;
        std::string error;
        // ASSERT ends the test at the first refusal, since comparing a command that wasn't parsed
        // would say nothing. The text and the error go into the message.
        ASSERT_TRUE(ZBCommand::Parse(Words(c.ToText()), back, error)) << c.ToText() << ": " << error;
        EXPECT_EQ(back, c) << c.ToText();
        EXPECT_EQ(std::signbit(back.nz), std::signbit(c.nz));
    }
    // The literal texts pin the written format. The circle above would still pass if ToText and
    // Parse changed together, and stored lines would then stop reading.
    EXPECT_EQ(select.ToText(), "select 3");
    EXPECT_EQ(press.ToText(), "press gap 0 Board/Gap");
    EXPECT_EQ(spell.ToText(), "choose spell 2");
    EXPECT_EQ(kind.ToText(), "choose kind pawnBrute");
    EXPECT_EQ(basics.ToText(), "choose basics");
    // The space in "Spawner 1" becomes %20, so the text reads Spawner%201: the escape followed by
    // the digit 1.
    EXPECT_EQ(boon.ToText(), "boon reinforcements Spawners/Spawner%201");
    EXPECT_EQ(bolt.ToText(), "boon thunderbolt Hazards/Spikes Ghost/Body Enemies/Spook%201");
}

TEST(ZBCommandText, MalformedWordsAreRefusedWithTheExpectedForm) {
    // Each row pairs a line with a part of the error it must produce. 1e39 is refused because
    // float ends near 3.4e38. A full send has ten words after its name: the first send row has
    // nine, while the second has all ten and fails on the cut-off escape "%2" alone.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected select, send, cast, press, choose, boon or skip"},
        {"jump 1", "unknown command 'jump'"},
        {"select", "expected 'command select <pawn>'"},
        {"select x", "expected 'command select <pawn>'"},
        {"select -1", "expected 'command select <pawn>'"},
        {"cast 0 1 2", "expected 'command cast <slot> <x> <y> <z>'"},
        {"cast 0 1 2 nan", "expected 'command cast <slot> <x> <y> <z>'"},
        {"cast 0 1 2 1e39", "expected 'command cast <slot> <x> <y> <z>'"},
        {"send 1 0 0 0 0 1 0 0 -", "expected 'command send"},
        {"send 1 0 0 0 0 1 0 0 Board%2 -", "expected 'command send"},
        {"press lever 1 Board/Lever", "expected 'command press"},
        {"press fence 1", "expected 'command press"},
        {"choose", "expected 'command choose spell <slot>'"},
        {"choose spell", "expected 'command choose spell <slot>'"},
        {"choose spell -1", "expected 'command choose spell <slot>'"},
        {"choose spell 1 2", "expected 'command choose spell <slot>'"},
        {"choose basics 1", "expected 'command choose spell <slot>'"},
        {"choose kind", "expected 'command choose spell <slot>'"},
        {"choose kind PawnDragon", "unknown special pawn kind 'PawnDragon'"},
        {"choose kind PawnBasic", "unknown special pawn kind 'PawnBasic'"},
        {"boon hint Board/Spikes", "expected 'command boon thunderbolt <object> [<object>...]'"},
        {"boon thunderbolt -", "expected 'command boon"},
        {"boon thunderbolt Board/Spikes -", "expected 'command boon"},
        {"boon reinforcements Spawners/A Spawners/B", "'command boon reinforcements <object>'"},
        {"boon thunderbolt", "expected 'command boon"},
        {"skip now", "expected 'command skip'"},
    };
    for (const auto& [text, expected] : cases) {
        ZBCommand c;
        std::string error;
        EXPECT_FALSE(ZBCommand::Parse(Words(text), c, error)) << text;
        // A substring is enough, so a row can give just the start of a longer message.
        EXPECT_NE(error.find(expected), std::string::npos) << text << ": " << error;
    }
}

// The run hash tells commands apart by what they act on, and not by the tap's raw point.
TEST(ZBCommandFold, WhatTheCommandActsOnMovesTheChain) {
    // Joins the hash of each link into one string, so a different number of links shows up as well
    // as a different value. The comma keeps neighbouring hashes from running together.
    auto hashOf = [](const ZBCommand& c) {
        HashChain chain;
        c.Fold(chain);
        std::string all;
        for (int i = 0; i < chain.Count(); ++i) all += std::to_string(chain.HashAt(i)) + ",";
        return all;
    };
    const ZBCommand base = Send();
    ZBCommand otherPoint = base;
    // One coordinate moves by the smallest possible step and the normal changes too, yet the hash
    // must stay the same: two runs with slightly different taps on the same object count as equal.
    otherPoint.x = std::nextafter(base.x, 1.0f);
    otherPoint.nz = 1e-6f;
    ZBCommand otherObject = base;
    // This and the next two variants change a single field of the base command, so a difference in
    // hash can come from that field alone.
    otherObject.object = "Board/Fence 2#2";
    ZBCommand otherPawn = base;
    otherPawn.pawn = 8;
    ZBCommand otherKind = base;
    otherKind.kind = ZBCommandKind::Select;
    EXPECT_EQ(hashOf(otherPoint), hashOf(base));
    for (const ZBCommand& c : {otherObject, otherPawn, otherKind}) EXPECT_NE(hashOf(c), hashOf(base));

    // Choices apart by what they pick, boons by which boon.
    ZBCommand brute;
    brute.kind = ZBCommandKind::Choose;
    brute.choose = ZBChooseTarget::Kind;
    brute.pawnKind = ZBPawnType::pawnBrute;
    // A copy of brute that differs in pawnKind only, which shows that the picked kind is folded in
    // and not just the fact of a choice.
    ZBCommand builder = brute;
    builder.pawnKind = ZBPawnType::PawnBuilder;
    ZBCommand basics = brute;
    basics.choose = ZBChooseTarget::Basics;
    basics.pawnKind = ZBPawnType::Invalid;
    ZBCommand bolt;
    bolt.kind = ZBCommandKind::Boon;
    bolt.boon = BoonsType::thunderbolt;
    bolt.object = "Hazards/Spikes";
    ZBCommand more = bolt;
    more.boon = BoonsType::reinforcements;
    ZBCommand twice = bolt;
    // The boon and its main object stay the same; one more struck object alone has to change the
    // hash.
    twice.alsoStruck = {"Ghost/Body"};
    EXPECT_NE(hashOf(brute), hashOf(builder));
    EXPECT_NE(hashOf(brute), hashOf(basics));
    EXPECT_NE(hashOf(bolt), hashOf(more));
    EXPECT_NE(hashOf(bolt), hashOf(twice));
}
