/*
 * Makes the clip set and its nested records walkable by field visitors, and checks them in two
 * ways. Validate rejects delay lists and intervals that contradict each other. ReportMissingClips
 * sends a collecting visitor through the same Fields walk, then looks up each name it gathered in
 * the clip library. Because both loading and checking rest on Fields, a clip member must be listed
 * there to be covered.
 */
#include "presentation/animation/ZBAnimPlayerClips.h"

#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBAnimPlayerClips);

void ZBAnimationDeath::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeDeath);
    ZB_FIELD(v, typeDeathAnimation);
    ZB_FIELD(v, animAction);
    ZB_FIELD(v, animLoopAction);
}

void ZBAnimationVictory::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, clipBase);
    ZB_FIELD(v, clipLoop);
}

void AnimSpellConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, typeSpell);
    ZB_FIELD(v, locoMotionAnimation);
    ZB_FIELD(v, walkAnimationVariations);
}

void ZBAnimPlayerClips::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _ActionMask);
    ZB_FIELD(v, birthClip);
    ZB_FIELD(v, restIdleClip);
    ZB_FIELD(v, restToLocomotionClip);
    ZB_FIELD(v, DanceClip);
    ZB_FIELD(v, levelUpClip);
    ZB_FIELD(v, revealClip);
    ZB_FIELD(v, _locomotionBlendTree);
    ZB_FIELD(v, _locomotionBlendTreeAlternatives);
    ZB_FIELD(v, useSignForLocomotion);
    ZB_FIELD(v, _run);
    ZB_FIELD(v, _locomotionInjuredBlendTree);
    ZB_FIELD(v, _locomotionCelebration);
    ZB_FIELD(v, locomotionSpooked);
    ZB_FIELD(v, _walkNoBoard);
    ZB_FIELD(v, _walkBoard);
    ZB_FIELD(v, _walkDangerZone);
    ZB_FIELD(v, _walkBackDangerZone);
    ZB_FIELD(v, animationSpells);
    ZB_FIELD(v, startSpookClip);
    ZB_FIELD(v, delayStartSpookToLocomotion);
    ZB_FIELD(v, delayCrySpookToLocomotion);
    ZB_FIELD(v, crySpookOffsetDuration);
    ZB_FIELD(v, _startFall);
    ZB_FIELD(v, _fallLoop);
    ZB_FIELD(v, _endFall);
    ZB_FIELD(v, _endBigFall);
    ZB_FIELD(v, _cartoonFall);
    ZB_FIELD(v, cartoonFallWaterDelay);
    ZB_FIELD(v, _cartoonFallHeight);
    ZB_FIELD(v, cartoonFallHeightWaterDelay);
    ZB_FIELD(v, _startPool);
    ZB_FIELD(v, animDelayStartJumpToPool);
    ZB_FIELD(v, _startAscend);
    ZB_FIELD(v, _loopAscend);
    ZB_FIELD(v, animDelayStartAscendGoal);
    ZB_FIELD(v, animationDeaths);
    ZB_FIELD(v, crush);
    ZB_FIELD(v, delayStartFlatten);
    ZB_FIELD(v, _sharkScare);
    ZB_FIELD(v, _sacrificeDeath);
    ZB_FIELD(v, ragdollPose);
    ZB_FIELD(v, GetUpFaceUp);
    ZB_FIELD(v, GetUpFaceDown);
    ZB_FIELD(v, _dodge);
    ZB_FIELD(v, powerClip);
    ZB_FIELD(v, BrokeObjectClip);
    ZB_FIELD(v, startClimb);
    ZB_FIELD(v, loopClimb);
    ZB_FIELD(v, endClimb);
    ZB_FIELD(v, endSlipped);
    ZB_FIELD(v, loopSlipped);
    ZB_FIELD(v, startReactionSpikes);
    ZB_FIELD(v, loopReactionSpikes);
    ZB_FIELD(v, _startDefend);
    ZB_FIELD(v, _loopDefend);
    ZB_FIELD(v, _endDefend);
    ZB_FIELD(v, _stickAttack);
    ZB_FIELD(v, _arrowAttack);
    ZB_FIELD(v, _spearAttack);
    ZB_FIELD(v, TargetSideBlendTree);
    ZB_FIELD(v, receiveBigAttack);
    ZB_FIELD(v, _push);
    ZB_FIELD(v, _nothingToDo);
    ZB_FIELD(v, _barrelDestroy);
    ZB_FIELD(v, _barrelDestroyNoStick);
    ZB_FIELD(v, _pushFence);
    ZB_FIELD(v, _celebratePuzzleStep);
    ZB_FIELD(v, _groundLightningStart);
    ZB_FIELD(v, _groundLightning);
    ZB_FIELD(v, _groundLightningEnd);
    ZB_FIELD(v, _pickBoard);
    ZB_FIELD(v, _placeBoard);
    ZB_FIELD(v, _SpecialAnimation);
    ZB_FIELD(v, _shieldZoneSpecialAnim);
    ZB_FIELD(v, _shieldZoneSpecialLoop);
    ZB_FIELD(v, _activeIde);
    ZB_FIELD(v, _idleExpressions);
    ZB_FIELD(v, idleExpressionMinInterval);
    ZB_FIELD(v, idleExpressionMaxInterval);
    ZB_FIELD(v, _damageFaceExpresions);
    ZB_FIELD(v, _tapPawn);
    ZB_FIELD(v, _idleSpellCast);
    ZB_FIELD(v, _startChooseMe);
    ZB_FIELD(v, _loopChoseMe);
    ZB_FIELD(v, _cryChooseMe);
    ZB_FIELD(v, _celebrationChooseMe);
}

// Only the lengths are compared, so two empty lists pass. With three clips and two delays, the
// clip at index 2 would have no delay to read, hence the rejection.
void ZBAnimPlayerClips::Validate(engine::ValidationContext& ctx) {
    // The falls pick a delay by the clip's index.
    if (cartoonFallWaterDelay.size() != _cartoonFall.size())
        ctx.Reject("cartoonFallWaterDelay", "needs one value per _cartoonFall clip");
    if (cartoonFallHeightWaterDelay.size() != _cartoonFallHeight.size())
        ctx.Reject("cartoonFallHeightWaterDelay", "needs one value per _cartoonFallHeight clip");
    // Equal bounds are accepted and give a fixed interval: 4 and 4 pass, while a minimum of 5 with
    // a maximum of 4 is rejected.
    if (idleExpressionMaxInterval < idleExpressionMinInterval)
        ctx.Reject("idleExpressionMaxInterval", "must not be below idleExpressionMinInterval");
}

namespace {

// Collects every clip name with the path of its field ("animationDeaths[1].animAction.clip").
class ClipNames : public engine::FieldVisitor {
public:
    // Pairs of field path and clip name, in the order Fields visits them; the same clip used by
    // two fields appears twice.
    std::vector<std::pair<std::string, std::string>> found;

    // Values of the other kinds hold no clip name, so these overrides leave them untouched and
    // record nothing.
    void Value(bool&) override {}
    void Value(int32_t&) override {}
    void Value(uint32_t&) override {}
    void Value(int64_t&) override {}
    void Value(float&) override {}
    void Value(double&) override {}
    void Value(std::string& v) override {
        // An empty name means no clip is set, which is not an error to report. The path test also
        // protects the back() call below, which needs at least one element.
        if (v.empty() || path_.empty()) return;
        const std::string& leaf = path_.back();
        // Inside a list the last path part is the index, such as "[2]", so the list's own name has
        // to be read one step before it.
        const bool inClips = path_.size() >= 2 && path_[path_.size() - 2] == "clips";
        // A string counts as a clip name when its field is called "clip", when it is an element of
        // a "clips" list, or when it is the top-level ragdollPose. The size test keeps a nested
        // field that happens to be called ragdollPose from matching.
        if (leaf == "clip" || inClips || (path_.size() == 1 && leaf == "ragdollPose")) found.emplace_back(Path(), v);
    }
    void Value(engine::Vector2&) override {}
    void Value(engine::Vector3&) override {}
    void Value(engine::Vector4&) override {}
    void Value(engine::Quaternion&) override {}
    void Value(engine::Color&) override {}
    void Value(engine::LayerMask&) override {}
    void Value(engine::AnimationCurve&) override {}
    void Value(engine::EventList&) override {}
    // References are not followed, so clips named inside a referenced asset are not collected
    // here.
    void Reference(engine::RefAccess&) override {}
    void EnumValue(int64_t&, std::string_view) override {}
    using FieldVisitor::Value;

protected:
    // Each part pushed here or in EnterIndex must be matched by one Leave, otherwise later fields
    // would be recorded under a wrong path.
    bool Enter(std::string_view name) override {
        path_.emplace_back(name);
        return true;
    }
    void EnterIndex(size_t index) override { path_.push_back("[" + std::to_string(index) + "]"); }
    void Leave() override { path_.pop_back(); }
    size_t BeginArray(size_t currentLength) override { return currentLength; }

private:
    std::string Path() const {
        std::string out;
        for (const std::string& part : path_) {
            // Names are joined with dots but index parts attach directly: "animationDeaths",
            // "[1]", "animAction", "clip" becomes "animationDeaths[1].animAction.clip".
            if (!out.empty() && part[0] != '[') out += '.';
            out += part;
        }
        return out;
    }
    std::vector<std::string> path_;
};

}  // namespace

// Scans once per object and remembers the count. Later calls return that number without logging
// again, so clip names changed after the first call are not rechecked.
int ZBAnimPlayerClips::ReportMissingClips() {
    if (reported_) return missing_;
    reported_ = true;
    ClipNames names;
    // The visitor receives the members by reference but only reads them, so the walk leaves the
    // asset unchanged.
    Fields(names);
    const std::string file =
        resourceName().empty() ? std::string("(made in code)") : "data/resources/" + resourceName() + ".asset.json";
    for (const auto& [field, clip] : names.found) {
        if (engine::ClipLibrary::Find(clip)) continue;
        // Counts fields rather than distinct clips: one absent clip named by two fields adds two
        // and logs two warnings, each with its own path.
        ++missing_;
        engine::Log::Warning(file + ": " + field + ": no clip '" + clip + "'; it ends at once");
    }
    return missing_;
}
