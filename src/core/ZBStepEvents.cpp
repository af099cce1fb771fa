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
    // Left out: the claims, the hits and the currency bar's shakes. A collectible the saved
    // profile already holds is retired at a round's start, so whether it is hit and pays is
    // the profile's, not the step's, and a restarted round would not replay its first.
    chain.PushValue("sounds", Count(sounds), 1);
    chain.PushValue("shakes", Count(cameraShakes), 1);
    for (const ZBStepHudChange& h : hud) {
        if (h.kind != ZBStepHudChange::Kind::ScorePopup) continue;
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
