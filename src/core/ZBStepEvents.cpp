#include "core/ZBStepEvents.h"

#include "core/HashChain.h"

namespace {

template <class T> void AppendList(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

int32_t Count(const auto& list) { return static_cast<int32_t>(list.size()); }

}  // namespace

bool ZBStepEvents::Empty() const {
    return claims.empty() && hits.empty() && sounds.empty() && cameraShakes.empty() && hud.empty() &&
           quests.empty() && analytics.empty() && spellReselects.empty();
}

void ZBStepEvents::Append(const ZBStepEvents& other) {
    AppendList(claims, other.claims);
    AppendList(hits, other.hits);
    AppendList(sounds, other.sounds);
    AppendList(cameraShakes, other.cameraShakes);
    AppendList(hud, other.hud);
    AppendList(quests, other.quests);
    AppendList(analytics, other.analytics);
    AppendList(spellReselects, other.spellReselects);
}

void ZBStepEvents::Clear() {
    claims.clear();
    hits.clear();
    sounds.clear();
    cameraShakes.clear();
    hud.clear();
    quests.clear();
    analytics.clear();
    spellReselects.clear();
}

void ZBStepEvents::Fold(HashChain& chain) const {
    // Every count at a fixed place, so a step that wrote one more event differs right there.
    chain.PushValue("claims", Count(claims), 1);
    for (const ZBStepClaim& c : claims) {
        chain.PushValue("kind", static_cast<int32_t>(c.kind), 2);
        chain.PushValue("currency", c.currency, 2);
        chain.PushValue("amount", c.amount, 2);
        chain.PushValue("target", c.targetId, 2);
    }
    chain.PushValue("hits", Count(hits), 1);
    for (const ZBStepHit& h : hits) chain.PushValue("amount", h.amount, 2);
    chain.PushValue("sounds", Count(sounds), 1);
    chain.PushValue("shakes", Count(cameraShakes), 1);
    chain.PushValue("hud", Count(hud), 1);
    for (const ZBStepHudChange& h : hud) {
        chain.PushValue("kind", static_cast<int32_t>(h.kind), 2);
        chain.PushValue("score", h.score, 2);
    }
    chain.PushValue("quests", Count(quests), 1);
    for (const ZBStepQuestProgress& q : quests) {
        chain.PushValue("kind", static_cast<int32_t>(q.kind), 2);
        chain.PushValue("amount", q.amount, 2);
    }
    chain.PushValue("analytics", Count(analytics), 1);
    chain.PushValue("reselects", Count(spellReselects), 1);
    for (const ZBStepSpellReselect& r : spellReselects) chain.PushValue("pawnType", r.pawnType, 2);
}
