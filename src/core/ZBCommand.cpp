/*
 * Turns a player command into one line of words and back, and folds it into a hash chain. ToText
 * and Parse mirror each other: they share the name tables and the path and number helpers, and
 * must agree on word order and count for each kind. Parse takes the words after 'command',
 * starting with the verb, and reports a malformed line through its error text. Fold takes only the
 * fields that identify what was acted on, so commands that differ just in coordinates fold alike.
 */
#include "core/ZBCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/HashChain.h"

namespace {

// Used for both writing and parsing, so a new target needs only one entry here to be understood
// both ways. None has no entry: it is written as "none", which Parse then refuses.
constexpr std::pair<ZBPressTarget, const char*> kPressNames[] = {
    {ZBPressTarget::Destructible, "destructible"}, {ZBPressTarget::Fence, "fence"},
    {ZBPressTarget::ButtonTrap, "button"},         {ZBPressTarget::PushableBlock, "block"},
    {ZBPressTarget::BuilderGap, "gap"},            {ZBPressTarget::BuilderPlanks, "planks"},
};

constexpr std::pair<ZBChooseTarget, const char*> kChooseNames[] = {
    {ZBChooseTarget::Spell, "spell"}, {ZBChooseTarget::Kind, "kind"}, {ZBChooseTarget::Basics, "basics"},
};

// The boons that aim at a tapped object; the hint is spent from the panel alone.
constexpr std::pair<BoonsType, const char*> kBoonNames[] = {
    {BoonsType::thunderbolt, "thunderbolt"}, {BoonsType::reinforcements, "reinforcements"},
};

const char* BoonName(BoonsType boon) {
    for (const auto& [b, name] : kBoonNames)
        if (b == boon) return name;
    return "none";
}

bool ParsePawnKind(const std::string& word, ZBPawnType& out) {
    // Starts at 1, so the kind with value 0 is never matched by name, and COUNT is excluded.
    // Comparing with PawnTypeName, which ToText also writes, keeps both directions in step.
    for (int32_t i = 1; i < static_cast<int32_t>(ZBPawnType::COUNT); ++i)
        if (PawnTypeName(static_cast<ZBPawnType>(i)) == word) {
            out = static_cast<ZBPawnType>(i);
            return true;
        }
    return false;
}

std::string FloatText(float v) { return ExactFloatText(v); }

// Paths are one word: a space is "%20", a percent "%25"; none is "-".
std::string PathText(const std::string& path) {
    // An empty word would vanish between two spaces and shift the words after it, so an absent
    // path gets a visible mark.
    if (path.empty()) return "-";
    std::string out;
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return out;
}

// Inverse of PathText: "Wall%20A" becomes "Wall A". On failure out may hold the part decoded so
// far.
bool ParsePath(const std::string& word, std::string& out) {
    out.clear();
    if (word == "-") return true;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // substr cuts short at the end of the word, so a trailing "%" or "%2" gives a code that
        // matches neither case and the word is refused.
        const std::string code = word.substr(i + 1, 2);
        if (code == "20")
            out += ' ';
        else if (code == "25")
            out += '%';
        else
            return false;
        // Skips the two code characters; the loop's own step passes the percent sign.
        i += 2;
    }
    // An empty word is no path: absence has to be spelled "-".
    return !out.empty();
}

bool ParseFloatWord(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(word.c_str(), &end);
    // The end check refuses trailing characters, as in "1.5x". strtof also accepts "inf" and
    // "nan", which isfinite turns away, so no such value enters a command.
    if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseIntWord(const std::string& word, int32_t& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    // Checked while still a long, before narrowing. -1 is let through; callers that need an index
    // of 0 or more test for it themselves.
    if (end != word.c_str() + word.size() || errno == ERANGE || v < -1 || v > 1000000) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// Tries 6 digits first: 0.1f gives "0.1" and stops there. 16777216 needs 8, since 6 and 7 digits
// read back as 16777200 and 16777220. If no try compares equal, as with NaN, the nine-digit text
// is returned.
std::string ExactFloatText(float v) {
    // The fewest digits that read back as the same float; nine always do.
    char buf[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

const char* CommandKindName(ZBCommandKind kind) {
    switch (kind) {
        case ZBCommandKind::Select: return "select";
        case ZBCommandKind::Send: return "send";
        case ZBCommandKind::Cast: return "cast";
        case ZBCommandKind::Press: return "press";
        case ZBCommandKind::Choose: return "choose";
        case ZBCommandKind::Boon: return "boon";
        case ZBCommandKind::Skip: return "skip";
        case ZBCommandKind::DebugSend: return "debug-send";
        // No default label, so a compiler that warns about unhandled enum values can point at a
        // new kind missing here.
        case ZBCommandKind::None: break;
    }
    return "none";
}

const char* PressTargetName(ZBPressTarget target) {
    for (const auto& [t, name] : kPressNames)
        if (t == target) return name;
    return "none";
}

const char* ChooseTargetName(ZBChooseTarget target) {
    for (const auto& [t, name] : kChooseNames)
        if (t == target) return name;
    return "none";
}

// Writes the verb and then the fields that kind uses, without the leading 'command'. A selection
// of pawn 3 gives "select 3". A field added here must be read at the same position in Parse.
std::string ZBCommand::ToText() const {
    std::string out = CommandKindName(kind);
    auto add = [&](const std::string& word) { out += " " + word; };
    switch (kind) {
        case ZBCommandKind::Select: add(std::to_string(pawn)); break;
        case ZBCommandKind::Send:
            add(std::to_string(pawn));
            // The order must match the floats array in the send branch of Parse, which assigns by
            // position.
            for (float v : {x, y, z, nx, ny, nz, yOffset}) add(FloatText(v));
            add(PathText(object));
            add(PathText(pushed));
            break;
        case ZBCommandKind::Cast:
            add(std::to_string(slot));
            for (float v : {x, y, z}) add(FloatText(v));
            break;
        case ZBCommandKind::Press:
            add(PressTargetName(press));
            add(std::to_string(pawn));
            add(PathText(object));
            break;
        case ZBCommandKind::Choose:
            add(ChooseTargetName(choose));
            // Only these two choices carry a third word; basics ends after its name, and Parse
            // refuses extra words.
            if (choose == ZBChooseTarget::Spell) add(std::to_string(slot));
            if (choose == ZBChooseTarget::Kind) add(PawnTypeName(pawnKind));
            break;
        case ZBCommandKind::Boon:
            add(BoonName(boon));
            add(PathText(object));
            // Further objects follow the first as plain words with no count; Parse takes the rest
            // of the line as objects.
            for (const std::string& more : alsoStruck) add(PathText(more));
            break;
        case ZBCommandKind::DebugSend:
            add(std::to_string(pawn));
            for (float v : {x, y, z}) add(FloatText(v));
            break;
        case ZBCommandKind::Skip:
        case ZBCommandKind::None: break;
    }
    return out;
}

bool ZBCommand::Parse(std::span<const std::string> w, ZBCommand& out, std::string& error) {
    // Clears anything left from an earlier parse, so fields the verb does not set keep their
    // defaults. After a failure out may be partly filled; only a true return makes it usable. On
    // success error is left untouched.
    out = ZBCommand{};
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    if (w.empty()) return fail("expected select, send, cast, press, choose, boon or skip after 'command'");
    const std::string& verb = w[0];
    if (verb == "select") {
        out.kind = ZBCommandKind::Select;
        // The size is tested first, which keeps w[1] within range.
        if (w.size() != 2 || !ParseIntWord(w[1], out.pawn) || out.pawn < 0)
            return fail("expected 'command select <pawn>'");
        return true;
    }
    if (verb == "send") {
        out.kind = ZBCommandKind::Send;
        float* floats[] = {&out.x, &out.y, &out.z, &out.nx, &out.ny, &out.nz, &out.yOffset};
        // Eleven words: the verb, the pawn, seven floats and two paths. A wrong count makes ok
        // false, which also stops the loop and the path reads below from indexing past the end. A
        // pawn of -1 is accepted here, unlike in select.
        bool ok = w.size() == 11 && ParseIntWord(w[1], out.pawn);
        for (size_t i = 0; ok && i < 7; ++i) ok = ParseFloatWord(w[2 + i], *floats[i]);
        ok = ok && ParsePath(w[9], out.object) && ParsePath(w[10], out.pushed);
        if (!ok) return fail("expected 'command send <pawn> <x> <y> <z> <nx> <ny> <nz> <y offset> <object|-> <pushed|->'");
        return true;
    }
    if (verb == "cast") {
        out.kind = ZBCommandKind::Cast;
        float* floats[] = {&out.x, &out.y, &out.z};
        // Five words: the verb, the slot and three coordinates; the slot must not be negative.
        bool ok = w.size() == 5 && ParseIntWord(w[1], out.slot) && out.slot >= 0;
        for (size_t i = 0; ok && i < 3; ++i) ok = ParseFloatWord(w[2 + i], *floats[i]);
        if (!ok) return fail("expected 'command cast <slot> <x> <y> <z>'");
        return true;
    }
    if (verb == "press") {
        out.kind = ZBCommandKind::Press;
        if (w.size() >= 2)
            for (const auto& [t, name] : kPressNames)
                if (w[1] == name) out.press = t;
        // An unknown target name leaves press at None from the reset above, so it fails here along
        // with a wrong count. The pawn may be -1 and the object may be "-".
        if (w.size() != 4 || out.press == ZBPressTarget::None || !ParseIntWord(w[2], out.pawn) ||
            !ParsePath(w[3], out.object))
            return fail("expected 'command press destructible|fence|button|block|gap|planks <pawn> <object>'");
        return true;
    }
    if (verb == "choose") {
        out.kind = ZBCommandKind::Choose;
        const char* form = "expected 'command choose spell <slot>', 'command choose kind <pawn kind>' or 'command choose basics'";
        if (w.size() >= 2)
            for (const auto& [t, name] : kChooseNames)
                if (w[1] == name) out.choose = t;
        // An unmatched or missing name leaves None and falls through to the general form error.
        switch (out.choose) {
            case ZBChooseTarget::Spell:
                if (w.size() != 3 || !ParseIntWord(w[2], out.slot) || out.slot < 0) return fail(form);
                return true;
            case ZBChooseTarget::Kind:
                if (w.size() != 3) return fail(form);
                // Basic pawns have their own form, 'choose basics', so naming them as a kind is
                // refused. This gets its own message because the shape of the line was right and
                // only the word was not.
                if (!ParsePawnKind(w[2], out.pawnKind) || out.pawnKind == ZBPawnType::PawnBasic)
                    return fail("unknown special pawn kind '" + w[2] + "' in 'command choose kind'");
                return true;
            case ZBChooseTarget::Basics:
                if (w.size() != 2) return fail(form);
                return true;
            case ZBChooseTarget::None: break;
        }
        return fail(form);
    }
    if (verb == "boon") {
        out.kind = ZBCommandKind::Boon;
        // Kept apart from out.boon, which holds some boon value even when no name matched.
        bool named = false;
        if (w.size() >= 2)
            for (const auto& [b, name] : kBoonNames)
                if (w[1] == name) {
                    out.boon = b;
                    named = true;
                }
        // One tap may strike several objects with a thunderbolt; a reinforcement has one spawner.
        const size_t most = out.boon == BoonsType::thunderbolt ? w.size() : 3;
        // Three words are the verb, the boon and one object. So "boon reinforcements A B" has four
        // and is refused, while "boon thunderbolt A B" passes. ParsePath accepts "-" as an empty
        // path, hence the extra test: a boon must have an object.
        bool ok = named && w.size() >= 3 && w.size() <= most && ParsePath(w[2], out.object) && !out.object.empty();
        // Objects from the fourth word on go to alsoStruck in the order written, each held to the
        // same rule as the first.
        for (size_t i = 3; ok && i < w.size(); ++i)
            ok = ParsePath(w[i], out.alsoStruck.emplace_back()) && !out.alsoStruck.back().empty();
        if (!ok)
            return fail("expected 'command boon thunderbolt <object> [<object>...]' or "
                        "'command boon reinforcements <object>'");
        return true;
    }
    if (verb == "debug-send") {
        // Refused before any field is read, so a line recorded with the debug tools fails with a
        // clear reason in a build without them.
        if (!ZB_DEBUG_TOOLS) return fail("'command debug-send' needs a build with the debug tools");
        out.kind = ZBCommandKind::DebugSend;
        float* floats[] = {&out.x, &out.y, &out.z};
        bool ok = w.size() == 5 && ParseIntWord(w[1], out.pawn) && out.pawn >= 0;
        for (size_t i = 0; ok && i < 3; ++i) ok = ParseFloatWord(w[2 + i], *floats[i]);
        if (!ok) return fail("expected 'command debug-send <pawn> <x> <y> <z>'");
        return true;
    }
    if (verb == "skip") {
        out.kind = ZBCommandKind::Skip;
        if (w.size() != 1) return fail("expected 'command skip'");
        return true;
    }
    return fail("unknown command '" + verb + "' (commands: select, send, cast, press, choose, boon, skip)");
}

void ZBCommand::Fold(HashChain& chain) const {
    // What the command acts on, not the tap's raw hit: where a ray meets a face carries the
    // camera's rounding, which the round does not depend on (a replay under other frames, or
    // after a restart, taps the same cell a hair apart). Where the pawns go shows in their
    // positions.
    chain.Push(hash_keys::Of("command", 1), static_cast<int32_t>(kind));
    // These five go in for every kind, with defaults where the kind does not use them. Adding a
    // field here unconditionally would change the fold of all commands, so new ones belong under a
    // test of their kind, as below.
    chain.Push(hash_keys::Of("press", 2), static_cast<int32_t>(press));
    chain.Push(hash_keys::Of("pawn", 2), pawn);
    chain.Push(hash_keys::Of("slot", 2), slot);
    chain.Push(hash_keys::Of("object", 2), HashBlock::StringHash(object));
    chain.Push(hash_keys::Of("pushed", 2), HashBlock::StringHash(pushed));
    // Only the kinds that have them: the older kinds fold as they always did.
    if (kind == ZBCommandKind::Choose) {
        chain.Push(hash_keys::Of("choose", 2), static_cast<int32_t>(choose));
        chain.Push(hash_keys::Of("kind", 2), static_cast<int32_t>(pawnKind));
    }
    if (kind == ZBCommandKind::Boon) {
        chain.Push(hash_keys::Of("boon", 2), static_cast<int32_t>(boon));
        // Only when there are: a strike on one object folds as it always did.
        if (!alsoStruck.empty()) chain.Push(hash_keys::Of("alsoStruck", 2), static_cast<int32_t>(alsoStruck.size()));
        // The extra objects reuse the key of the first; the count pushed just before tells how
        // many follow.
        for (const std::string& more : alsoStruck) chain.Push(hash_keys::Of("object", 2), HashBlock::StringHash(more));
    }
}
