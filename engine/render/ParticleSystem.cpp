/*
 * Simulates particles on the CPU and draws them as camera-facing squares. AdvanceAll walks the
 * live systems, starts those that have just come awake and gives each enabled one a Step, which
 * moves and expires particles, then runs the clock through delay and cycles. EmitOver works out
 * which births fall in a stretch of that clock, and EmitAt makes each particle, already aged by
 * the time since its birth. Stop actions wait until the walk is over. Collect sorts the particles
 * and rewrites the system's own mesh for one draw item. Random numbers come from a single seeded
 * state per system, so adding or removing a draw changes everything after it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

namespace engine {

ZB_REGISTER_COMPONENT(ParticleSystem);

namespace {

// The physics layer's gravity, kept here as a constant: particles must not read (or
// depend on the order of) anything the simulation owns.
constexpr Vector3 kGravity(0.0f, -9.81f, 0.0f);
// A cycle shorter than this would spin the clock loop for nothing.
constexpr float kMinDuration = 0.001f;
// Keeps the due times of a repeating burst moving forward, which is what ends the burst loop in
// EmitOver when cycleCount is 0.
constexpr float kMinRepeatInterval = 0.0001f;
// Caps the clock loop of one step (a huge step over a short looping cycle).
constexpr int kMaxClockSegments = 1024;
// Simulate advances in steps no longer than a frame at 30 Hz, as play would.
constexpr float kSimulateStep = 1.0f / 30.0f;
// Bounds maxParticles and burst counts in Validate, and keeps the float to int conversion in
// EmitOver within range.
constexpr int32_t kMaxParticlesLimit = 100000;

uint32_t HashName(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
    // Unsigned, so that a byte above 127 is not sign-extended into the upper bits of the hash. The
    // multiplication wraps at 32 bits, as the hash expects.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
    ZB_FIELD(v, duration);
    ZB_FIELD(v, looping);
    ZB_FIELD(v, startDelay);
    ZB_FIELD(v, startLifetime);
    ZB_FIELD(v, startSpeed);
    ZB_FIELD(v, startSize);
    ZB_FIELD(v, startColor);
    ZB_FIELD(v, gravityModifier);
    ZB_FIELD(v, simulationSpeed);
    ZB_FIELD(v, maxParticles);
    ZB_FIELD(v, playOnAwake);
    ZB_FIELD(v, stopAction);
    ZB_FIELD(v, simulationSpace);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
    ZB_FIELD(v, enabled);
    ZB_FIELD(v, rateOverTime);
    ZB_FIELD(v, bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
    ZB_FIELD(v, enabled);
    ZB_FIELD(v, shapeType);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, angle);
    ZB_FIELD(v, boxSize);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(FieldVisitor& v) {
    ZB_FIELD(v, enabled);
    ZB_FIELD(v, size);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(FieldVisitor& v) { ZB_FIELD(v, enabled); }

void ParticleSystem::ExternalForcesModule::Fields(FieldVisitor& v) {
    ZB_FIELD(v, enabled);
    ZB_FIELD(v, influencers);
}

// Base fields come first, then the modules. Running state such as particles_, time_ and rng_ is
// not listed, so a visitor sees settings only.
void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    ZB_FIELD(v, main);
    ZB_FIELD(v, emission);
    ZB_FIELD(v, shape);
    ZB_FIELD(v, sizeOverLifetime);
    ZB_FIELD(v, colorOverLifetime);
    ZB_FIELD(v, externalForces);
    ZB_FIELD(v, randomSeed);
}

void ParticleSystem::Validate(ValidationContext& ctx) {
    // A refused value goes back to what it was; a list entry the read added has nothing to go
    // back to and takes the default.
    auto refuse = [&ctx](const std::string& field, const std::string& why, auto& value, auto fallback) {
        ctx.Reject(field, why);
        if (!ctx.Restore(field, value)) value = fallback;
    };
    auto notNegative = [&](const char* field, float& value, float fallback) {
        // Written as a negated >= so that NaN, which fails every comparison, is refused too; value
        // < 0 would let it through. The other float checks here follow the same form.
        if (!(value >= 0.0f)) refuse(field, "must not be negative, got " + FieldNumber(value), value, fallback);
    };
    if (!(main.duration >= kMinDuration))
        refuse("main.duration", "must be positive, got " + FieldNumber(main.duration), main.duration, 5.0f);
    notNegative("main.startDelay", main.startDelay, 0.0f);
    notNegative("main.startLifetime", main.startLifetime, 5.0f);
    notNegative("main.startSize", main.startSize, 1.0f);
    notNegative("main.simulationSpeed", main.simulationSpeed, 1.0f);
    if (main.maxParticles < 0 || main.maxParticles > kMaxParticlesLimit)
        refuse("main.maxParticles", "must be 0 to " + std::to_string(kMaxParticlesLimit) + ", got " +
                                        std::to_string(main.maxParticles),
               main.maxParticles, 1000);
    // An enum read from data can hold any integer. The range test depends on None being the lowest
    // value and Callback the highest.
    if (main.stopAction < StopAction::None || main.stopAction > StopAction::Callback)
        refuse("main.stopAction", "must be 0 to 3, got " + std::to_string(static_cast<int32_t>(main.stopAction)),
               main.stopAction, StopAction::None);
    if (main.simulationSpace != SimulationSpace::Local && main.simulationSpace != SimulationSpace::World)
        refuse("main.simulationSpace", "must be 0 or 1, got " + std::to_string(static_cast<int32_t>(main.simulationSpace)),
               main.simulationSpace, SimulationSpace::Local);
    notNegative("emission.rateOverTime", emission.rateOverTime, 10.0f);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        ParticleBurst& b = emission.bursts[i];
        // Gives each message and Restore call the path of its own entry, such as
        // "emission.bursts[2].count".
        const std::string at = "emission.bursts[" + std::to_string(i) + "].";
        notNegative((at + "time").c_str(), b.time, 0.0f);
        if (b.count < 0 || b.count > kMaxParticlesLimit)
            refuse(at + "count", "must be 0 to " + std::to_string(kMaxParticlesLimit) + ", got " + std::to_string(b.count),
                   b.count, 30);
        if (b.cycleCount < 0)
            refuse(at + "cycleCount", "must not be negative, got " + std::to_string(b.cycleCount), b.cycleCount, 1);
        // Checked after cycleCount has been settled, because the interval matters only to a burst
        // that repeats. A cycleCount of 0 repeats without end and so needs an interval as well.
        if (b.cycleCount != 1 && !(b.repeatInterval >= kMinRepeatInterval))
            refuse(at + "repeatInterval", "must be positive when the burst repeats, got " + FieldNumber(b.repeatInterval),
                   b.repeatInterval, 0.01f);
        if (!(b.probability >= 0.0f && b.probability <= 1.0f))
            refuse(at + "probability", "must be 0 to 1, got " + FieldNumber(b.probability), b.probability, 1.0f);
    }
    if (shape.shapeType < ShapeType::Sphere || shape.shapeType > ShapeType::Box)
        refuse("shape.shapeType", "must be 0 to 3, got " + std::to_string(static_cast<int32_t>(shape.shapeType)),
               shape.shapeType, ShapeType::Cone);
    notNegative("shape.radius", shape.radius, 1.0f);
    if (!(shape.angle >= 0.0f && shape.angle <= 90.0f))
        refuse("shape.angle", "must be 0 to 90 degrees, got " + FieldNumber(shape.angle), shape.angle, 25.0f);
    // One bad component refuses the whole vector, and all three go back together.
    if (!(shape.boxSize.x >= 0.0f && shape.boxSize.y >= 0.0f && shape.boxSize.z >= 0.0f))
        refuse("shape.boxSize", "must not be negative", shape.boxSize, Vector3(1.0f, 1.0f, 1.0f));
}

// Runs f on this system alone, or on the systems of its object and descendants. A system without
// an object has no hierarchy to walk and is handled alone.
template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    // Inactive descendants too: a child switched on later starts in the state it was given.
    std::vector<ParticleSystem*> systems;
    gameObject()->VisitDepthFirst(true, [&](const GameObject& go) {
        go.GetComponents(systems);
        return true;
    });
    // The list is complete before the first call, so f does not run in the middle of the hierarchy
    // walk. It holds plain pointers, so f must not destroy any of the systems.
    for (ParticleSystem* s : systems) f(*s);
}

// Rewinds the clock, the emission carry, the burst counts and the random state, so the same seed
// gives the same sequence again. Particles and state_ are left to the caller.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    delayLeft_ = main.startDelay;
    rateCarry_ = 0.0f;
    burstCycles_.assign(emission.bursts.size(), 0);
    // A randomSeed of 0 means a seed taken from the object's name: the same name gives the same
    // sequence on every run, and two objects of one name share it.
    uint32_t seed = randomSeed != 0 ? randomSeed : HashName(gameObject() ? gameObject()->name : std::string());
    rng_ = seed != 0 ? seed : 0x9E3779B9u;  // xorshift never leaves 0
}

// A stopped system starts from the beginning, a paused one goes on where it was. Particles still
// alive from an earlier run are kept in both cases.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Leaves the lambda only; the remaining systems are still handled.
        if (s.state_ == State::Playing) return;
        if (s.state_ == State::Stopped) {
            s.Restart();
            s.emitting_ = true;
        }
        s.state_ = State::Playing;
        // Arms the end report of Step, which fires once for each time this is set.
        s.wasActive_ = true;
    });
}

// Unless told to clear, it ends emission only: Step goes on moving a stopped system's particles
// until they die. wasActive_ stays set, so the stop action still follows once none are left.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.state_ = State::Stopped;
        s.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

// Only a playing system can be paused, so a stopped one keeps its state. Step returns at once
// while paused, which freezes living particles along with the clock.
void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
            // Play rewinds only from Stopped; without this a playing or paused system would go on
            // from its present time.
            s.state_ = State::Stopped;
        }
        // Children are not passed on here, because ForEachSystem already visits each of them.
        s.Play(false);
        // Fast-forwarding runs no stop action: the caller asked for a state, not an ending.
        for (float left = t; left > 0.0f;) {
            // The last step takes what is left: a t of 0.05 is run as about 0.0333 and then
            // 0.0167.
            const float step = std::min(left, kSimulateStep);
            // A Step that reports the end also clears wasActive_, so the stop action dropped here
            // does not come up later.
            s.Step(step);
            left -= step;
        }
        // Holds the state that was reached, as Step does nothing while paused. A system that ended
        // on the way stays stopped.
        if (s.state_ == State::Playing) s.state_ = State::Paused;
    });
}

// Works whatever the play state and whether or not emission is enabled; only maxParticles limits
// it. The particles are born at this moment, with their whole lifetime ahead.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitAt(0.0f);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isEmitting() || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    std::vector<ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    for (const ParticleSystem* s : systems)
        if (s->isEmitting() || !s->particles_.empty()) return true;
    return false;
}

// A 32-bit xorshift, which needs a state other than 0. A float holds 24 bits exactly, so the
// largest result stays below 1 instead of rounding up to it.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);  // 24 bits: [0, 1)
}

// Velocity is updated first and the new value moves the particle: from rest, 0.1 s of a gravity of
// -9.81 gives a speed of -0.981 and a move of -0.0981. Gravity must be in the same space as the
// particle, which the callers see to.
void ParticleSystem::UpdateParticle(Particle& p, float dt, const Vector3& gravity) const {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
}

// Runs after the particles have moved, so a field's push shows in their positions from the next
// step on. Fields are asked in world space; for local particles the position is taken out to it
// and the acceleration turned back.
void ParticleSystem::ApplyForceFields(float dt) {
    if (!externalForces.enabled || externalForces.influencers.empty()) return;
    const bool local = main.simulationSpace == SimulationSpace::Local && transform();
    for (const Ref<ParticleSystemForceField>& ref : externalForces.influencers) {
        const ParticleSystemForceField* field = ref.Get();
        // An influencer that is unset or gone is passed over.
        if (!field) continue;
        for (Particle& p : particles_) {
            const Vector3 world = local ? transform()->TransformPoint(p.position) : p.position;
            const Vector3 a = field->AccelerationAt(world);
            p.velocity += (local ? transform()->InverseTransformDirection(a) : a) * dt;
        }
    }
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    return p.startSize * sizeOverLifetime.size.Evaluate(p.age01());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    // Fades alpha evenly with age and leaves the colour itself: at an age of 0.25 a start alpha of
    // 0.8 becomes 0.6.
    if (colorOverLifetime.enabled) c.a *= 1.0f - Mathf::Clamp01(p.age01());
    return c;
}

// Makes one particle that was born lateBy seconds ago. At maxParticles it returns before drawing a
// random number, so refused births do not move the sequence.
void ParticleSystem::EmitAt(float lateBy) {
    if (particleCount() >= main.maxParticles) return;
    Vector3 pos = Vector3::zero;
    Vector3 dir = Vector3::forward;
    auto unitVector = [this] {
        for (int tries = 0; tries < 16; ++tries) {
            // Picks points in a cube and keeps those inside the unit ball, which makes all
            // directions equally likely; normalizing every point would favour the corners. About
            // half are kept, so 16 tries very rarely run out.
            const Vector3 v(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
            const float m2 = Vector3::Dot(v, v);
            // The lower limit keeps the division away from a length near zero.
            if (m2 > 1e-6f && m2 <= 1.0f) return v * (1.0f / std::sqrt(m2));
        }
        return Vector3::forward;
    };
    if (!shape.enabled) {
        dir = unitVector();
    } else {
        switch (shape.shapeType) {
            case ShapeType::Sphere:
            case ShapeType::Hemisphere: {
                dir = unitVector();
                // Folds the back half of the sphere onto the front, so every direction has z of at
                // least 0.
                if (shape.shapeType == ShapeType::Hemisphere) dir.z = Mathf::Abs(dir.z);
                // The cube root spreads points evenly through the volume: a draw of 0.125 lands at
                // half the radius, inside which lies an eighth of the ball. Without it they would
                // crowd at the centre.
                pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ShapeType::Cone: {
                // A point of the base disc; the farther out, the more the direction leans out,
                // up to the cone's angle at the rim.
                const float phi = Random01() * (2.0f * Mathf::PI);
                // The square root does the same for the area of a disc: a draw of 0.25 gives half
                // the radius.
                const float r = std::sqrt(Random01());
                pos = Vector3(std::cos(phi), std::sin(phi), 0.0f) * (r * shape.radius);
                // With an angle of 25, a particle halfway out leans 12.5 degrees and one at the
                // centre goes straight ahead.
                const float theta = shape.angle * Mathf::Deg2Rad * r;
                dir = Vector3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
                break;
            }
            case ShapeType::Box:
                // Spreads positions evenly around the centre, within half of boxSize on each side.
                // The direction stays forward.
                pos = Vector3((Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                              (Random01() - 0.5f) * shape.boxSize.z);
                break;
        }
    }
    Particle p;
    p.velocity = dir * main.startSpeed;
    p.position = pos;
    // World particles are placed once, at birth, so the emitter can move on without dragging them
    // along. Local ones stay in its space and follow it.
    if (main.simulationSpace == SimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * main.startSpeed;
    }
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    // Kept with the particle so that Collect can make the same choice about it every frame at
    // lower quality.
    p.randomSeed = rng_;
    Random01();  // the next particle gets the next seed
    // Born during the step: it has lived the rest of it already.
    if (lateBy > 0.0f) {
        Vector3 g = kGravity * main.gravityModifier;
        // Gravity is a world direction while a local particle's velocity is not, so it is turned
        // into the system's space first.
        if (main.simulationSpace == SimulationSpace::Local && transform()) g = transform()->InverseTransformDirection(g);
        UpdateParticle(p, lateBy, g);
    }
    // A particle whose life was used up within the step is never added, nor is one with a
    // startLifetime of 0.
    if (p.remainingLifetime > 0.0f) particles_.push_back(p);
}

// Covers the cycle times from and to; afterSegment is how much of the step remains after to. That
// remainder is added to each particle's age, so all births of a step end up at the same moment.
void ParticleSystem::EmitOver(float from, float to, float afterSegment) {
    if (emission.enabled && emission.rateOverTime > 0.0f) {
        const float rate = emission.rateOverTime;
        const float before = rateCarry_;
        // The fraction left from earlier steps is carried, so low rates still emit: a rate of 10
        // with 0.5 carried over 0.25 s makes 3.
        rateCarry_ += rate * (to - from);
        const float whole = std::floor(rateCarry_);
        const int n = static_cast<int>(std::min(whole, static_cast<float>(kMaxParticlesLimit)));
        for (int i = 0; i < n; ++i) {
            // Each birth falls where the running count passes the next whole number. In the
            // example above that is 0.05, 0.15 and 0.25 s after from; the clamp takes care of
            // rounding.
            const float born = std::clamp(from + (static_cast<float>(i + 1) - before) / rate, from, to);
            EmitAt(to - born + afterSegment);
        }
        // Takes off whole rather than n, so births beyond the cap are dropped instead of being
        // released in later steps.
        rateCarry_ -= whole;
    }
    // Bursts may have been added since Restart; new ones begin with no cycles spent.
    burstCycles_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        const float interval = std::max(b.repeatInterval, kMinRepeatInterval);
        // The cycles fall due whether or not emission is on, so switching it back on does not
        // release the ones it missed.
        while (b.cycleCount == 0 || burstCycles_[i] < b.cycleCount) {
            const float due = b.time + static_cast<float>(burstCycles_[i]) * interval;
            // The stretch excludes its end, so a burst due exactly at to is left for the stretch
            // that starts there and does not fire twice.
            if (due >= to) break;
            // Counted before the tests below, so a skipped cycle is spent and the loop moves on to
            // the next due time.
            ++burstCycles_[i];
            if (!emission.enabled || due < from) continue;
            // Decided once for the whole burst, not for each particle. A probability of 1 draws no
            // random number.
            if (b.probability < 1.0f && Random01() >= b.probability) continue;
            for (int k = 0; k < b.count; ++k) EmitAt(to - due + afterSegment);
        }
    }
}

// Advances one system and returns true a single time, when it has stopped and its last particle is
// gone. The caller decides what to do about the stop action.
bool ParticleSystem::Step(float dt) {
    if (state_ == State::Paused) return false;
    const float step = dt * main.simulationSpeed;
    // A step of 0 moves nothing, but the checks for the end below still run.
    if (step > 0.0f) {
        // Most of a body's effects are idle: no particles, so no gravity to turn into their space.
        if (!particles_.empty()) {
            Vector3 g = kGravity * main.gravityModifier;
            if (main.simulationSpace == SimulationSpace::Local && transform())
                g = transform()->InverseTransformDirection(g);
            for (Particle& p : particles_) UpdateParticle(p, step, g);
            ApplyForceFields(step);
            // Dead particles go before any are born, so their places count as free against
            // maxParticles. Newborns come after the move above and are not moved twice.
            std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
        }

        const float duration = std::max(main.duration, kMinDuration);
        float left = step;
        for (int segments = 0; left > 0.0f && isEmitting() && segments < kMaxClockSegments; ++segments) {
            if (delayLeft_ > 0.0f) {
                // A step longer than the delay goes on with the rest: a delay of 0.02 in a step of
                // 0.05 leaves 0.03 for emission.
                const float wait = std::min(delayLeft_, left);
                delayLeft_ -= wait;
                left -= wait;
                continue;
            }
            // Cuts the step at the end of the cycle: with a duration of 5, time_ at 4.9 and 0.3
            // left, this segment takes 0.1 and 0.2 goes to the next cycle.
            const bool reachesEnd = left >= duration - time_;
            const float segment = reachesEnd ? duration - time_ : left;
            left -= segment;
            // The end is passed as duration itself, since time_ + segment could fall just short of
            // it by rounding.
            EmitOver(time_, reachesEnd ? duration : time_ + segment, left);
            time_ = reachesEnd ? duration : time_ + segment;
            if (!reachesEnd) continue;
            if (main.looping) {
                time_ = 0.0f;
                // Bursts fire again in the new cycle. rateCarry_ is kept, so the steady rate runs
                // evenly across the wrap, and the start delay is not repeated.
                std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    // Both ways of ending meet here, running out and a call to Stop. Clearing wasActive_ keeps a
    // system that stays stopped from reporting again on each step.
    if (wasActive_ && state_ == State::Stopped && particles_.empty()) {
        wasActive_ = false;
        return true;
    }
    return false;
}

// Can disable or destroy the object or run outside code, so it must not be called while the live
// list is being walked.
void ParticleSystem::RunStopAction() {
    switch (main.stopAction) {
        case StopAction::None: break;
        case StopAction::Disable:
            // Counts as missing a tick, so a pool switching it back on next frame replays it.
            lastTick_ = 0;
            if (gameObject()) gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            if (gameObject()) Destroy(gameObject());
            break;
        case StopAction::Callback:
            if (onStopped) onStopped();
            break;
    }
}

// Runs the stop action at once, unlike AdvanceAll, which puts it off until its walk is over.
void ParticleSystem::Advance(float dt) {
    if (Step(dt)) RunStopAction();
}

void ParticleSystem::AdvanceAll(float dt) {
    static const auto* live = new LiveListOf<ParticleSystem>();  // never freed, as the scenes
    static uint64_t tick = 0;
    // Holds Refs instead of pointers because one system's stop action may destroy another that is
    // still waiting. Static, so its storage is reused from call to call.
    static std::vector<Ref<ParticleSystem>> finished;
    // Counts from 1, which leaves a lastTick_ of 0 free to mean that the system has yet to be
    // ticked.
    ++tick;
    finished.clear();
    for (size_t i = 0; i < live->size(); ++i) {
        ParticleSystem* s = (*live)[i];
        // A disabled system keeps its old lastTick_, and the gap shows when it returns: last
        // ticked at 7, seen again at 9, it counts as awake because 8 is not 9.
        if (!s->enabled()) continue;
        // Missed the last tick: it has just come live, or been switched back on.
        const bool awake = s->lastTick_ == 0 || s->lastTick_ + 1 != tick;
        s->lastTick_ = tick;
        // Children are left out, as each live system starts by its own playOnAwake.
        if (awake && s->main.playOnAwake && !s->isPlaying()) s->Play(false);
        if (s->Step(dt)) finished.push_back(s);
    }
    // After the walk: disabling or destroying an object changes the list being walked.
    for (const Ref<ParticleSystem>& r : finished)
        if (ParticleSystem* s = r.Get()) s->RunStopAction();
}

// A world-space box around the particles as they are now. With none it is a default box at the
// object's position, or at the origin without a transform.
Bounds ParticleSystem::bounds() const {
    // A body's many effects share its bones: while drawing, their matrices are worked out once.
    const uint64_t pass = Graphics::collectPass();
    if (particles_.empty()) {
        if (!transform()) return Bounds(Vector3::zero, Vector3::one);
        // The fourth column of the matrix is the translation, that is, the object's place in the
        // world.
        const Vector4 at = transform()->PassLocalToWorld(pass).GetColumn(3);
        return Bounds(Vector3(at.x, at.y, at.z), Vector3::one);
    }
    const bool local = main.simulationSpace == SimulationSpace::Local && transform();
    const Matrix4x4 toWorld = local ? transform()->PassLocalToWorld(pass) : Matrix4x4::identity;
    Vector3 lo, hi;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const Vector3 c = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        // A camera-facing square reaches half its diagonal from its centre.
        const float r = Mathf::Abs(CurrentSize(p)) * 0.70710678f;
        const Vector3 e(r, r, r);
        // The first particle sets both corners, which keeps the origin out of the box.
        lo = i == 0 ? c - e : Vector3::Min(lo, c - e);
        hi = i == 0 ? c + e : Vector3::Max(hi, c + e);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// Built on the first call and shared by every system without a material of its own, so a change to
// it would show in all of them.
const Material* ParticleSystem::DefaultMaterial() {
    static const Material* material = [] {
        auto* m = new Material(ShaderKind::Transparent);  // kept for the run
        m->name = "Default-Particle";
        m->renderQueue = 3000;
        m->SetColor(Color::white);
        return m;
    }();
    return material;
}

// Works out world centres and depths, sorts, thins out at lower quality, then builds one square
// per particle in mesh_. Because the corners follow this view's axes, the mesh fits only the view
// it was built for.
void ParticleSystem::Collect(RenderList& list, const RenderView& view) {
    if (particles_.empty()) return;
    // The view's rows are the camera's axes in world space; its third row points backwards.
    const Matrix4x4& v = view.view;
    const Vector3 right(v(0, 0), v(0, 1), v(0, 2));
    const Vector3 up(v(1, 0), v(1, 1), v(1, 2));
    const Vector3 forward(-v(2, 0), -v(2, 1), -v(2, 2));
    const bool local = main.simulationSpace == SimulationSpace::Local && transform();
    const Matrix4x4 toWorld = local ? transform()->PassLocalToWorld(Graphics::collectPass()) : Matrix4x4::identity;

    const size_t n = particles_.size();
    // The working arrays are members so that their storage is kept from one call to the next.
    std::vector<Vector3>& centers = centers_;
    std::vector<float>& depth = depth_;
    std::vector<uint32_t>& order = order_;
    centers.resize(n);
    depth.resize(n);
    order.resize(n);
    for (size_t i = 0; i < n; ++i) {
        centers[i] = local ? toWorld.MultiplyPoint3x4(particles_[i].position) : particles_[i].position;
        // Distance along the view direction, not straight to the camera; larger means farther
        // away.
        depth[i] = Vector3::Dot(centers[i] - view.position, forward);
    }
    // Back to front, for blending; ties keep emission order.
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return depth[a] > depth[b]; });
    // Lower quality draws half the particles, picked by their own seed so that none flickers
    // in and out as others die.
    if (!QualitySettings::Current().effects)
        std::erase_if(order, [&](uint32_t i) { return ((particles_[i].randomSeed * 2654435761u) >> 31) != 0; });
    // Thinning can remove every particle, and order[0] below needs at least one.
    const size_t drawn = order.size();
    if (drawn == 0) return;

    mesh_.vertices.resize(drawn * 4);
    mesh_.uv.resize(drawn * 4);
    mesh_.colors.resize(drawn * 4);
    mesh_.normals.clear();
    mesh_.triangles.resize(drawn * 6);
    Vector3 lo = centers[order[0]], hi = centers[order[0]];
    for (size_t k = 0; k < drawn; ++k) {
        const uint32_t i = order[k];
        const Particle& p = particles_[i];
        const float half = CurrentSize(p) * 0.5f;
        const Vector3 r = right * half, u = up * half, c = centers[i];
        // Square k owns four vertices and six indices: k = 2 uses vertices 8 to 11 and indices 12
        // to 17.
        const uint32_t base = static_cast<uint32_t>(k * 4);
        // Counter-clockwise as the camera sees it.
        mesh_.vertices[base + 0] = c - r - u;
        mesh_.vertices[base + 1] = c + r - u;
        mesh_.vertices[base + 2] = c + r + u;
        mesh_.vertices[base + 3] = c - r + u;
        mesh_.uv[base + 0] = Vector2(0.0f, 0.0f);
        mesh_.uv[base + 1] = Vector2(1.0f, 0.0f);
        mesh_.uv[base + 2] = Vector2(1.0f, 1.0f);
        mesh_.uv[base + 3] = Vector2(0.0f, 1.0f);
        const Color color = CurrentColor(p);
        for (uint32_t j = 0; j < 4; ++j) {
            // The colour goes into the vertices because all particles share one material and one
            // draw.
            mesh_.colors[base + j] = color;
            lo = Vector3::Min(lo, mesh_.vertices[base + j]);
            hi = Vector3::Max(hi, mesh_.vertices[base + j]);
        }
        uint32_t* t = &mesh_.triangles[k * 6];
        // Splits the square along the diagonal from corner 0 to corner 2, with both halves winding
        // the same way.
        t[0] = base + 0, t[1] = base + 1, t[2] = base + 2;
        t[3] = base + 0, t[4] = base + 2, t[5] = base + 3;
    }
    mesh_.bounds.SetMinMax(lo, hi);
    // The arrays were written directly, so the version has to move for the GPU copy to be
    // refreshed.
    mesh_.MarkChanged();

    const Material* material = MaterialAt(0);
    if (!material) material = DefaultMaterial();
    DrawItem item;
    // Points at a member, so the item's mesh outlives this call.
    item.mesh = &mesh_;
    item.model = Matrix4x4::identity;  // vertices are in world space already
    item.material = material;
    item.block = PropertiesAt(0);
    item.renderQueue = material->renderQueue;
    // The whole system gets one depth, that of its box's centre, so the bounds must be set before
    // this. Sorting by particle holds only within the mesh.
    item.depth = Vector3::Dot(mesh_.bounds.center - view.position, forward);
    list.Add(item);
}

}  // namespace engine
