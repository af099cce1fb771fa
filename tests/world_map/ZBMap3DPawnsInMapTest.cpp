// The map's walkers and the items' graph that sends them: a walker comes out, runs its route and
// ends by what it reached (into a level, a knock on a locked chest, a statue or a bridge, the
// open clip at a chest whose wait is over, a jump into one already open); the items send them
// on their clocks only along routes built while their neighbours received.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBMap3DPawnsInMap.h"

namespace zbtest {
namespace {

using engine::Vector3;

// Drives one walker system by hand, with no scene around it: tests take walkers from its pool or
// place items, then step frames and read the walkers' public state.
class MapWalkers : public EngineFixture {
protected:
    // The fixture reads the real data directory, so the walker template, its clips and its
    // thresholds come from there. Tests compare against the template's own fields instead of fixed
    // numbers.
    MapWalkers() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        system = engine::GameObject::Create("Walkers")->AddComponent<ZBMap3DPawnsInMapSystem>();
        // Past the first seconds after start-up a walker faces its next point at once.
        for (int i = 0; i < 40; ++i) engine::Time::BeginFrame(0.25f);
    }
    // One frame of the map: the clips (their events) and the walkers.
    void Frame(float dt = 0.05f) {
        // The clock moves first, then the clips, then the walkers, so an event fired by a clip is
        // seen by the walkers' tick of the same frame. The come-out clip's end is such an event;
        // without advancing the clips a walker would never start its run.
        engine::Time::BeginFrame(dt);
        engine::AnimationSystem::AdvanceAll(dt);
        system->Tick(dt);
    }
    // A walker back in the pool has biomeIndex -1, which is the sign waited for here. The cap is
    // 600 frames of 0.05 s, or 30 s of map time; running out of frames reports nothing, so callers
    // must check the end state themselves.
    void RunUntilPooled(ZBMap3DPawnInMap* walker, int frames = 600) {
        for (int i = 0; i < frames && walker->biomeIndex != -1; ++i) Frame();
    }
    template <class T>
    T* Item(const char* name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    // Reads the body's own flag, not whether its parents are active, so the answer still holds
    // after the walker's object has been switched off on its return to the pool.
    static bool BodyShown(const ZBMap3DPawnInMap* w) {
        return w->minion3DObject && w->minion3DObject->activeSelf();
    }
    ZBMap3DPawnsInMapSystem* system = nullptr;
};

TEST_F(MapWalkers, AWalkerComesOutRunsItsRouteAndGoesIntoItsLevel) {
    ZBMap3DPawnInMap* walker = system->GetParticle();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->comeOutTransition.IsValid()) << "the template's clips";
    walker->Init({0, 0, 0}, {{0, 0, 4}, {4, 0, 4}}, 1, PawnPointOfInterest::Level);
    EXPECT_TRUE(walker->active && walker->running && walker->firstAnimation);
    // The distance at which a walker stops is chosen by the kind of item it heads for; a level has
    // its own threshold.
    EXPECT_EQ(walker->stopThreshold, walker->levelStopThreshold);
    for (int i = 0; i < 40; ++i) Frame();  // the come-out clip's end starts the run
    EXPECT_FALSE(walker->firstAnimation);
    EXPECT_GT(walker->transform()->position().z, 1.0f);
    RunUntilPooled(walker);
    EXPECT_FALSE(walker->active);
    EXPECT_FALSE(walker->gameObject()->activeSelf());
    // The first leg runs along z with x at 0, so an x above 3 can only come from the second leg
    // towards (4, 0, 4). The bound stays below 4 because the walker stops short of the point by
    // its threshold.
    EXPECT_GT(walker->transform()->position().x, 3.0f);  // round the corner first
    EXPECT_TRUE(BodyShown(walker)) << "a level takes it in whole";
    EXPECT_EQ(system->GetParticle(), walker) << "its freed slot is taken next";
    EXPECT_EQ(system->pool.size(), 1u);
}

TEST_F(MapWalkers, EachKindOfItemEndsTheWalkerWithItsOwnClip) {
    // One row per ending. chest says whether a real chest is placed at the route's end, and
    // chestComplete whether its wait is over. hits and opens are the clip counts expected on that
    // chest, and go unchecked in the rows without one.
    struct Case {
        const char* name;
        PawnPointOfInterest kind;
        bool chest, chestComplete;
        bool bursts;  // the hit clip's burst hides the body
        int hits, opens;
    };
    for (const Case& c : {Case{"statue", PawnPointOfInterest::Statue, false, false, true, 0, 0},
                          Case{"bridge", PawnPointOfInterest::Bonus, false, false, true, 0, 0},
                          Case{"locked chest", PawnPointOfInterest::Chest, true, false, true, 1, 0},
                          Case{"open chest", PawnPointOfInterest::Chest, true, true, false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        ZBMap3DChest* chest = c.chest ? Item<ZBMap3DChest>("Chest", {0, 0, 3}) : nullptr;
        if (chest) chest->unlockTimeIsComplete = c.chestComplete;
        ZBMap3DPawnInMap* walker = system->GetParticle();
        walker->Init({0, 0, 0}, {{0, 0, 3}}, 0, c.kind);
        // Statues and bridges share the chest's threshold, so all four rows expect the same value.
        EXPECT_EQ(walker->stopThreshold, walker->chestStopThreshold);
        // Given after Init, as in the other tests here. For a statue or a bridge it is null, which
        // must leave the walker with an ordinary ending.
        walker->SetIschestIsOpenTimer(chest);
        RunUntilPooled(walker);
        EXPECT_EQ(walker->biomeIndex, -1);
        // The open chest comes last on purpose of the check: a freed slot is reused, so a body
        // hidden by an earlier row's burst has to be visible again for this row to pass.
        EXPECT_EQ(BodyShown(walker), !c.bursts);
        if (chest) {
            EXPECT_EQ(chest->hitAnims, c.hits);
            EXPECT_EQ(chest->openAnims, c.opens);
            EXPECT_EQ(chest->openByAnimation, c.opens > 0);
        }
    }
}

TEST_F(MapWalkers, ASecondWalkerAtAChestAnotherOpenedWalksInside) {
    ZBMap3DChest* chest = Item<ZBMap3DChest>("Chest", {0, 0, 3});
    chest->unlockTimeIsComplete = true;
    ZBMap3DPawnInMap* first = system->GetParticle();
    // Taken before the first is initialised, and still a different walker: GetParticle reserves
    // the slot it hands out, so a caller has to Init it or the slot stays taken.
    ZBMap3DPawnInMap* second = system->GetParticle();
    // Both set off while the chest was still shut; the first gets there first.
    first->Init({0, 0, 0}, {{0, 0, 2}, {0, 0, 3}}, 0, PawnPointOfInterest::Chest);
    first->SetIschestIsOpenTimer(chest);
    // The second starts 3 units further back, so it has 6 units to cover against the first's 3 and
    // arrives when the chest is already open.
    second->Init({0, 0, -3}, {{0, 0, 2}, {0, 0, 3}}, 0, PawnPointOfInterest::Chest);
    second->SetIschestIsOpenTimer(chest);
    RunUntilPooled(first);
    EXPECT_EQ(chest->openAnims, 1);
    EXPECT_TRUE(chest->openByAnimation);
    // The ending has two stages, waited for one by one: the run along the route stops first, then
    // needToMoveToInsideChest stays set while the walker covers the last stretch to the chest's
    // centre.
    for (int i = 0; i < 600 && second->running; ++i) Frame();
    EXPECT_TRUE(second->needToMoveToInsideChest);
    for (int i = 0; i < 600 && second->needToMoveToInsideChest; ++i) Frame();
    EXPECT_LT((second->transform()->position() - Vector3(0, 0, 3)).magnitude(), 0.1f) << "it walked into the chest";
    RunUntilPooled(second);
    EXPECT_EQ(second->biomeIndex, -1);
    EXPECT_EQ(chest->openAnims, 1) << "opened once";
}

TEST_F(MapWalkers, TurningAnIslandOffTakesBackOnlyItsWalkers) {
    ZBMap3DPawnInMap* first = system->GetParticle();
    ZBMap3DPawnInMap* second = system->GetParticle();
    ASSERT_NE(first, second);
    // The point lies 40 units away, so neither walker can arrive during the single frame below and
    // any return to the pool comes from switching the island off.
    first->Init({0, 0, 0}, {{0, 0, 40}}, 0, PawnPointOfInterest::Level);
    second->Init({0, 0, 0}, {{0, 0, 40}}, 1, PawnPointOfInterest::Chest);
    Frame();
    system->DisableBiomeParticles(1);
    EXPECT_TRUE(first->active);
    EXPECT_FALSE(second->active);
    EXPECT_EQ(system->ActiveCount(), 1);
    // An empty route goes straight back: nothing would ever tick or clear it.
    ZBMap3DPawnInMap* idle = system->GetParticle();
    idle->Init({0, 0, 0}, {}, 0, PawnPointOfInterest::Level);
    EXPECT_FALSE(idle->active);
    EXPECT_EQ(system->GetParticle(), idle);
}

// Adds the sending side: items with neighbours, whose routes and clocks are tested against the
// template's spawn rate and its largest random offset.
class MapWalkerGraph : public MapWalkers {
protected:
    void SetUp() override {
        // Must run first, because the system whose template is read below is created there.
        MapWalkers::SetUp();
        rate = system->Template()->spawnRate;
        maxOffset = system->Template()->maxSpawnRateOffset;
    }
    // Ticks the sender for that many seconds, in frames.
    void Tick(ZBMap3DItem& item, float seconds) {
        // Ticks only the item, not the walkers or the clips, so walkers already sent never arrive
        // and can be counted afterwards. The time is rounded up to whole steps: 0.25 s makes three
        // ticks, 0.3 s in all.
        for (float t = 0.0f; t < seconds; t += 0.1f) item.Tick(0.1f);
    }
    float rate = 0.0f, maxOffset = 0.0f;
};

TEST_F(MapWalkerGraph, AWonLevelSendsAlongEachRouteToItsReceivingNeighbours) {
    auto* from = Item<ZBMap3DLevel>("From", {0, 0, 0});
    auto* next = Item<ZBMap3DLevel>("Next", {0, 0, 10});
    auto* chest = Item<ZBMap3DChest>("Chest", {5, 0, 0});
    auto* piece = Item<ZBMap3DMeshPath>("Piece", {0, 0, 5});
    // Path pieces belong to the item they lead into, not to the sender, so the route from From to
    // Next is read out of Next's own list.
    next->meshPath.emplace_back(piece);
    from->outflowNeighbors = {next, chest};
    from->biomeIndex = 2;
    // The flags have to be set before InitDevotionPath, which builds routes only for neighbours
    // receiving at that moment.
    next->receivesDevotion = chest->receivesDevotion = true;
    chest->unlockTimeIsComplete = true;
    from->InitDevotionPath(true);
    ASSERT_TRUE(from->canSendDevotion);
    EXPECT_EQ(from->neighborsToCanRecieveDevotion, 2);
    // Each route's interval grows with the number of receivers, so the item's total stays level:
    // at a rate of 3 s, two routes would send every 6 s each, still one walker per 3 s on average.
    EXPECT_FLOAT_EQ(from->devotionSpawnInterval[0], rate * 2.0f);
    ASSERT_EQ(from->devotionPath[0].size(), 2u);
    EXPECT_EQ(from->devotionPath[0][0], Vector3(0, 0, 5)) << "the pieces leading in, then the item";
    EXPECT_EQ(from->devotionPath[0][1], Vector3(0, 0, 10));

    // One full interval plus the largest offset and a small margin, enough for the first walker of
    // both routes. The exact count below also demands that neither route has sent its second by
    // then.
    Tick(*from, rate * 2.0f + maxOffset + 0.2f);
    EXPECT_EQ(from->walkersSent, 2);
    ASSERT_EQ(system->ActiveCount(), 2);
    for (const auto& ref : system->pool) {
        const ZBMap3DPawnInMap* w = ref.Get();
        EXPECT_EQ(w->transform()->parent(), from->transform());
        EXPECT_EQ(w->biomeIndex, 2);
        const bool toChest = w->pointOfInterest == PawnPointOfInterest::Chest;
        // The chest is handed over only to the walker heading for it, together with the news that
        // its wait is over; the one bound for the level carries null.
        EXPECT_EQ(w->currentChest.Get(), toChest ? chest : nullptr);
        EXPECT_EQ(w->chestIsOpenTimer, toChest);
    }
}

// The drawn line follows the first route, from the item through the pieces to its neighbour,
// raised off the ground; it hides once that route sends no walkers.
TEST_F(MapWalkerGraph, TheLineOfTheFirstRouteIsDrawnWhileItSends) {
    auto* from = Item<ZBMap3DLevel>("From", {0, 0, 0});
    auto* next = Item<ZBMap3DLevel>("Next", {0, 0, 10});
    auto* piece = Item<ZBMap3DMeshPath>("Piece", {0, 0, 5});
    next->meshPath.emplace_back(piece);
    from->outflowNeighbors = {next};
    from->lineDevotion = engine::GameObject::Create("Line", from->transform())->AddComponent<engine::LineRenderer>();
    from->showLineDevotion = true;
    next->receivesDevotion = true;
    from->InitDevotionPath(true);
    const engine::LineRenderer* line = from->lineDevotion.Get();
    EXPECT_TRUE(line->gameObject()->activeSelf());
    // One point more than the route holds: the route has the piece and the neighbour, while the
    // line also starts at the sender.
    ASSERT_EQ(line->positions.size(), 3u);
    EXPECT_EQ(line->positions[0], Vector3(0, 0.7f, 0));
    EXPECT_EQ(line->positions[1], Vector3(0, 0.7f, 5));
    EXPECT_EQ(line->positions[2], Vector3(0, 0.7f, 10));

    // The line is brought up to date by rebuilding the routes, so each change of a flag here is
    // followed by another InitDevotionPath.
    next->receivesDevotion = false;
    from->InitDevotionPath(true);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    // Not asked for: no line, though the route sends.
    next->receivesDevotion = true;
    from->showLineDevotion = false;
    from->InitDevotionPath(true);
    EXPECT_FALSE(line->gameObject()->activeSelf());
}

// Two separate conditions are tested. The neighbour's flag is read again when a walker is due, so
// a stale route sends nothing; and a flag that comes back does not create a route, which takes a
// rebuild.
TEST_F(MapWalkerGraph, AnItemWhoseNeighboursStoppedReceivingSendsNothingUntilRebuilt) {
    auto* from = Item<ZBMap3DLevel>("From", {0, 0, 0});
    auto* next = Item<ZBMap3DLevel>("Next", {0, 0, 10});
    from->outflowNeighbors = {next, nullptr};  // an empty slot is skipped
    next->receivesDevotion = true;
    from->InitDevotionPath(true);
    next->receivesDevotion = false;
    Tick(*from, rate + maxOffset + 1.0f);
    EXPECT_EQ(from->walkersSent, 0);
    from->InitDevotionPath(true);
    EXPECT_FALSE(from->canSendDevotion);
    next->receivesDevotion = true;
    Tick(*from, rate + maxOffset + 1.0f);
    EXPECT_EQ(from->walkersSent, 0) << "routes built while none received";
    from->InitDevotionPath(true);
    Tick(*from, rate + maxOffset + 1.0f);
    // Exactly one, although two idle stretches went before: turns missed while nothing could be
    // sent are not made up later.
    EXPECT_EQ(from->walkersSent, 1);
    // Not allowed to send (a level not yet won) sends nothing either.
    from->InitDevotionPath(false);
    Tick(*from, rate + maxOffset + 1.0f);
    // walkersSent is a running total, so an unchanged 1 means that nothing more went out.
    EXPECT_EQ(from->walkersSent, 1);
}

TEST_F(MapWalkerGraph, AnOpenBarrierPassesWalkersOnToItsFirstNeighbourAndSendsNone) {
    auto* from = Item<ZBMap3DLevel>("From", {0, 0, 0});
    auto* barrier = Item<ZBMap3DBarrier>("Barrier", {0, 0, 5});
    auto* behind = Item<ZBMap3DLevel>("Behind", {0, 0, 10});
    auto* piece = Item<ZBMap3DMeshPath>("Piece", {1, 0, 8});
    behind->meshPath.emplace_back(piece);
    barrier->outflowNeighbors = {behind};
    // The barrier and the level behind it both receive, and bridgeToNext marks the barrier as one
    // to pass through.
    barrier->bridgeToNext = barrier->receivesDevotion = behind->receivesDevotion = true;
    from->outflowNeighbors = {barrier};
    from->InitDevotionPath(true);
    ASSERT_EQ(from->devotionPath.size(), 1u);
    // The barrier's own position (0, 0, 5) is absent: the route takes the piece leading into
    // Behind and then Behind itself, as if that level were From's direct neighbour.
    EXPECT_EQ(from->devotionPath[0], (std::vector<Vector3>{{1, 0, 8}, {0, 0, 10}}));
    barrier->InitDevotionPath(true);
    Tick(*barrier, rate + maxOffset + 1.0f);
    // It was allowed to send and has a receiving neighbour, yet stays at zero: walkers only pass
    // through a barrier.
    EXPECT_EQ(barrier->walkersSent, 0);
}

TEST_F(MapWalkerGraph, EachItemReceivesByItsOwnRule) {
    auto* chest = Item<ZBMap3DChest>("Chest", {});
    auto* statue = Item<ZB3DMapStatue>("Statue", {});
    auto* bridge = Item<ZB3DMapBonus>("Bridge", {});
    auto* barrier = Item<ZBMap3DBarrier>("Barrier", {});
    auto* level = Item<ZBMap3DLevel>("Level", {});
    using P = ZBBuildingPhase;
    struct Case {
        P phase;
        bool chest, statue, bridge, barrier;
    };
    // A chest receives while counting down and when ready, a statue or a bridge only while
    // counting down, and a barrier in every phase but Locked. The same items go through all rows,
    // so a refresh must also clear a flag set earlier, as for the statue between CountingDown and
    // Ready.
    for (const Case& c : {Case{P::Locked, false, false, false, false}, Case{P::CountingDown, true, true, true, true},
                          Case{P::Ready, true, false, false, true}, Case{P::Claimed, false, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        chest->phase = statue->phase = bridge->phase = barrier->phase = c.phase;
        chest->RefreshReceivesDevotion();
        statue->RefreshReceivesDevotion();
        bridge->RefreshReceivesDevotion();
        barrier->RefreshReceivesDevotion();
        EXPECT_EQ(chest->receivesDevotion, c.chest);
        EXPECT_EQ(statue->receivesDevotion, c.statue);
        EXPECT_EQ(bridge->receivesDevotion, c.bridge);
        EXPECT_EQ(barrier->receivesDevotion, c.barrier);
    }
    // A level goes by its state instead of a phase. The refresh returns whether the flag changed,
    // not its value: true on becoming available, false when asked again, and true once more when
    // locking turns it off.
    level->currentState = levelState::available;
    EXPECT_TRUE(level->RefreshReceivesDevotion()) << "a change is told";
    EXPECT_FALSE(level->RefreshReceivesDevotion());
    level->currentState = levelState::locked;
    EXPECT_TRUE(level->RefreshReceivesDevotion());
    EXPECT_FALSE(level->receivesDevotion);
}

}  // namespace
}  // namespace zbtest
