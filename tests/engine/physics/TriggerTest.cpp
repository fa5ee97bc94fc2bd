#include "tests/support/EngineFixture.h"

#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/VolumeSpan.h"

#include <algorithm>
#include <limits>
#include <random>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::EngineTest;
using testing_support::Journal;

namespace {

class Contacts : public Behaviour {
public:
    Contacts(Journal& journal) : journal_(journal) {}
    void onTriggerEnter(TriggerVolume& other) override { note("enter", other); }
    void onTriggerStay(TriggerVolume& other) override { note("stay", other); }

    std::function<void(TriggerVolume&)> onEnter;

private:
    void note(const char* what, TriggerVolume& other) {
        journal_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name() + " (" +
                           other.gameObject().tag() + ")");
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
    Journal& journal_;
};

class TriggerTest : public EngineTest {
protected:
    GameObject& ball(const std::string& name, glm::vec3 at, float radius = 1.0f) {
        GameObject& o = engine.createObject(name);
        o.setTag("Snake");
        o.transform().setPosition(at);
        o.addComponent<TriggerVolume>(radius);
        o.addComponent<Contacts>(journal);
        return o;
    }
    // "a" at the origin and "b" 1.5 beside it, already touching after one step; the journal starts empty. Gives
    // "b", the ball the case moves.
    GameObject& touchingPair() {
        ball("a", {0, 0, 0});
        GameObject& b = ball("b", {1.5f, 0, 0});
        physicsStep();
        journal.clear();
        return b;
    }
    // One physics step: frames of exactly 0.02 s.
    void physicsStep() {
        engine.time().setFixedFrameTime(0.02);
        engine.step();
        engine.time().setFixedFrameTime(1.0 / 60.0);
    }
};

// Heads (0) meet heads, bodies (1) and food (2); the large sensing volumes (3) meet bodies and food.
LayerMatrix headsBodiesFoodAndSensing() {
    LayerMatrix layers;
    layers.ignoreAll();
    layers.setCollision(0, 1, true);
    layers.setCollision(0, 0, true);
    layers.setCollision(0, 2, true);
    layers.setCollision(3, 2, true);
    layers.setCollision(3, 1, true);
    return layers;
}

std::vector<std::uint64_t> pairsByTestingEveryPair(const std::vector<BroadPhaseProxy>& volumes,
                                                   const LayerMatrix& layers) {
    std::vector<std::uint64_t> pairs;
    for (std::uint32_t i = 0; i < volumes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < volumes.size(); ++j) {
            const auto& a = volumes[i];
            const auto& b = volumes[j];
            const float dx = a.x - b.x, dz = a.z - b.z, r = a.radius + b.radius;
            if (layers.meets(a.layer, b.layer) && dx * dx + dz * dz < r * r)
                pairs.push_back(std::uint64_t(i) << 32 | j);
        }
    }
    return pairs;
}

std::vector<std::uint32_t> inReachByTestingEveryVolume(const std::vector<BroadPhaseProxy>& volumes,
                                                       const BroadPhaseProxy& probe) {
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < volumes.size(); ++i) {
        const float dx = volumes[i].x - probe.x, dz = volumes[i].z - probe.z, r = volumes[i].radius + probe.radius;
        if (dx * dx + dz * dz < r * r) found.push_back(i);
    }
    return found;
}

// The pairs the grid found, and what it finds for a query with this probe, against testing every volume.
void expectWhatTestingEveryPairFinds(const BroadPhaseGrid& grid, const std::vector<BroadPhaseProxy>& volumes,
                                     const LayerMatrix& layers, std::vector<std::uint64_t> found,
                                     const BroadPhaseProxy& probe) {
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, pairsByTestingEveryPair(volumes, layers));
    std::vector<std::uint32_t> seen;
    grid.query(probe, seen);
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen, inReachByTestingEveryVolume(volumes, probe));
}

}  // namespace

TEST_F(TriggerTest, ANewPairEntersThenStaysOnBothSides) {
    ball("a", {0, 0, 0});
    ball("b", {1.5f, 0, 0});
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter a (Snake)"));
    journal.clear();
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a stay b (Snake)", "b stay a (Snake)"));
}

TEST_F(TriggerTest, SeparatingAndMeetingAgainEntersAgain) {
    GameObject& b = touchingPair();
    b.transform().setPosition({5, 0, 0});
    physicsStep();
    EXPECT_TRUE(journal.empty());
    b.transform().setPosition({1, 0, 0});
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter a (Snake)"));
}

TEST_F(TriggerTest, DeactivationAndReactivationBetweenStepsEntersAgain) {
    GameObject& b = touchingPair();
    b.setActive(false);
    b.setActive(true);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter a (Snake)"));
}

TEST_F(TriggerTest, HeightNeverKeepsVolumesApartAndScaleGrowsTheDisc) {
    // A long body's tail sits several units below the heads' plane (each segment a little lower than the one
    // ahead, for the drawing order); contacts must still be found there.
    ball("a", {0, 0, 0});
    ball("deep", {0, -7.0f, 0.5f});
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter deep (Snake)", "deep enter a (Snake)"));
    journal.clear();
    GameObject& far = ball("far", {2.5f, 0, 0});
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a stay deep (Snake)", "deep stay a (Snake)"))
        << "2.5 apart in the plane with radii 1 + 1";
    journal.clear();
    far.transform().setLocalScale(glm::vec3(2.0f));
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a stay deep (Snake)", "deep stay a (Snake)", "a enter far (Snake)",
                                     "far enter a (Snake)", "deep enter far (Snake)", "far enter deep (Snake)"));
}

TEST_F(TriggerTest, TheCentreOffsetMovesWithTheObject) {
    ball("a", {0, 0, 0});
    GameObject& mouth = engine.createObject("mouth");
    mouth.transform().setPosition({5, 0, 0});
    mouth.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    mouth.addComponent<TriggerVolume>(0.5f, glm::vec3(0, 0, 4));  // 4 ahead: local +z turned to world −x
    mouth.addComponent<Contacts>(journal);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter mouth (Untagged)", "mouth enter a (Snake)"));
}

TEST_F(TriggerTest, TheLayerMatrixKeepsLayersApart) {
    constexpr int kBody = 3;
    engine.physics().layers().setCollision(kBody, kBody, false);
    ball("a", {0, 0, 0}).setLayer(kBody);
    ball("b", {1, 0, 0}).setLayer(kBody);
    ball("c", {0, 0, 1});
    physicsStep();
    EXPECT_THAT(journal,
                ElementsAre("a enter c (Snake)", "c enter a (Snake)", "b enter c (Snake)", "c enter b (Snake)"));
}

TEST_F(TriggerTest, AHandlerThatUntagsIsSeenByTheOtherSidesHandler) {
    GameObject& a = ball("a", {0, 0, 0});
    ball("b", {1, 0, 0});
    a.getComponent<Contacts>()->onEnter = [&](TriggerVolume&) { a.setTag("Untagged"); };
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter a (Untagged)"));
}

TEST_F(TriggerTest, AnObjectDeactivatedInThePassGetsNoMoreCalls) {
    GameObject& a = ball("a", {0, 0, 0});
    ball("b", {1, 0, 0});
    ball("c", {0, 0, 1});
    a.getComponent<Contacts>()->onEnter = [&](TriggerVolume&) { a.setActive(false); };
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter c (Snake)", "c enter b (Snake)"));
    journal.clear();
    a.setActive(true);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b stay c (Snake)", "c stay b (Snake)"));
}

TEST_F(TriggerTest, RemovedVolumesTakeNoPart) {
    GameObject& a = ball("a", {0, 0, 0});
    ball("b", {1, 0, 0});
    engine.destroy(a);
    engine.step();
    journal.clear();
    physicsStep();
    physicsStep();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.physics().volumeCount(), 1u);
}

TEST_F(TriggerTest, ADisabledVolumeTakesNoPartAndEntersAgainWhenEnabled) {
    GameObject& a = ball("a", {0, 0, 0});
    ball("b", {1, 0, 0});
    physicsStep();
    a.getComponent<TriggerVolume>()->setEnabled(false);
    journal.clear();
    physicsStep();
    EXPECT_TRUE(journal.empty());
    a.getComponent<TriggerVolume>()->setEnabled(true);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("a enter b (Snake)", "b enter a (Snake)"));
}

// The grid must find exactly the pairs a test of every pair finds, for small, large and mixed volumes.
TEST(BroadPhaseGrid, FindsTheSamePairsAsTestingEveryPair) {
    struct Case {
        int count;
        float spread;
        float minRadius, maxRadius;
        int largeEvery;  // every n-th volume is a big sensing-like sphere (0: none)
    };
    const Case cases[] = {{500, 100, 0.5f, 1.5f, 0}, {800, 300, 0.3f, 2.0f, 25}, {300, 50, 0.1f, 0.2f, 3},
                          {2, 10, 1, 1, 0},          {400, 5, 0.5f, 0.5f, 0},    {200, 1000, 1, 40, 10}};
    // Five layers as the game has them: 1 never meets itself (bodies), 2 meets only 0 and 4 (food), 3 meets all.
    LayerMatrix layers;
    layers.setCollision(1, 1, false);
    layers.setCollision(2, 2, false);
    layers.setCollision(1, 2, false);
    layers.setCollision(2, 3, false);
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> place(-c.spread, c.spread), size(c.minRadius, c.maxRadius),
            height(-10, 10);  // heights never matter
        std::vector<BroadPhaseProxy> proxies;
        for (int i = 0; i < c.count; ++i) {
            const bool large = c.largeEvery && i % c.largeEvery == 0;
            proxies.push_back({place(random), height(random), place(random),
                               large ? 20.0f * size(random) : size(random), i % 7 == 0 ? 0 : static_cast<int>(i % 5)});
        }
        BroadPhaseGrid grid;
        std::vector<std::uint64_t> found;
        grid.findPairs(proxies, layers, found);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, pairsByTestingEveryPair(proxies, layers)) << c.count << " volumes over " << c.spread;
    }
}

TEST(BroadPhaseGrid, AQueryFindsWhatTestingEveryVolumeFinds) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-200, 200), size(0.3f, 1.5f);
    std::vector<BroadPhaseProxy> proxies;
    for (int i = 0; i < 2000; ++i)
        proxies.push_back({place(random), 0, place(random), i % 50 ? size(random) : 25.0f, 0});
    BroadPhaseGrid grid;
    std::vector<std::uint64_t> pairs;
    grid.findPairs(proxies, LayerMatrix{}, pairs);
    for (const BroadPhaseProxy sphere :
         {BroadPhaseProxy{0, 0, 0, 30, 0}, BroadPhaseProxy{150, 0.5f, -20, 2, 0}, BroadPhaseProxy{-5000, 0, 0, 1, 0}}) {
        std::vector<std::uint32_t> found, expected;
        grid.query(sphere, found);
        for (std::uint32_t i = 0; i < proxies.size(); ++i) {
            const auto& p = proxies[i];
            const float dx = p.x - sphere.x, dz = p.z - sphere.z, r = p.radius + sphere.radius;
            if (dx * dx + dz * dz < r * r) expected.push_back(i);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

TEST(BroadPhaseGrid, VolumesWithoutAFinitePlaceOrAStrayFarAwayDoNotBreakIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<BroadPhaseProxy> proxies = {{0, 0, 0, 1, 0},   {1, 0, 0, 1, 0},     {nan, 0, 0, 1, 0},
                                            {0, 0, inf, 1, 0}, {3e30f, 0, 0, 1, 0}, {3e30f, 0, 1, 1, 0}};
    BroadPhaseGrid grid;
    std::vector<std::uint64_t> pairs;
    grid.findPairs(proxies, LayerMatrix{}, pairs);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::uint64_t>{std::uint64_t(0) << 32 | 1, std::uint64_t(4) << 32 | 5}));
}

// Kept between calls, told only which volumes changed, the grid must still find what testing every pair finds:
// volumes that move every step, food that lies still for a while and then moves, goes or comes back, a layer
// that shows up late, slots added at the end; and its queries must see the same.
TEST(BroadPhaseGrid, KeptBetweenStepsItFindsWhatTestingEveryPairFinds) {
    LayerMatrix layers = headsBodiesFoodAndSensing();
    layers.setCollision(4, 2, true);  // a layer that appears only later
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-60, 60), nudge(-1.5f, 1.5f), chance(0, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<BroadPhaseProxy> volumes;
    for (int i = 0; i < 600; ++i) {
        const int layer = i < 20 ? 0 : i < 300 ? 1 : i < 590 ? 2 : 3;
        volumes.push_back({place(random), 0, place(random), layer == 3 ? 12.0f : layer == 2 ? 0.6f : 1.0f, layer});
    }
    BroadPhaseGrid grid;
    std::vector<std::uint64_t> found;
    grid.findPairs(volumes, layers, found);
    std::vector<std::uint32_t> moved;
    for (int step = 0; step < 120; ++step) {
        moved.clear();
        for (std::uint32_t i = 0; i < volumes.size(); ++i) {
            BroadPhaseProxy& v = volumes[i];
            const bool food = v.layer == 2 || v.layer == 4;
            if (!food || chance(random) < 0.02f) {
                if (food && chance(random) < 0.3f) {
                    v.x = std::isnan(v.x) ? place(random) : nan;  // eaten, or back in the arena
                } else if (!std::isnan(v.x)) {
                    v.x += nudge(random);
                    v.z += nudge(random);
                }
                if (food && step == 60) v.layer = 4;
                moved.push_back(i);
                if (chance(random) < 0.1f) moved.push_back(i);  // told twice
            }
        }
        if (step % 40 == 39) volumes.push_back({place(random), 0, place(random), 0.6f, 2});  // new at the end
        grid.findPairs(volumes, moved, layers, found);
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NO_FATAL_FAILURE(
            expectWhatTestingEveryPairFinds(grid, volumes, layers, found, {place(random), 0, place(random), 8, 0}));
    }
    EXPECT_GT(grid.restingBuilds(), 1u);  // the still food was kept apart, not sorted again every step
    EXPECT_LT(grid.restingBuilds(), 60u);
}

// The trigger pass keeps each volume's place, radius and layer until told of a change: every way of changing
// one after it has lain still for a while must reach the pass.
TEST_F(TriggerTest, AVolumeAtRestIsSeenAgainAfterAnyChange) {
    GameObject& still = ball("still", {0, 0, 0});
    GameObject& other = ball("other", {10, 0, 0});
    for (int i = 0; i < 4; ++i) physicsStep();
    ASSERT_TRUE(journal.empty());

    struct Change {
        const char* what;
        std::function<void()> make, undo;
    };
    GameObject& parent = engine.createObject("parent");
    TriggerVolume& volume = *still.getComponent<TriggerVolume>();
    const glm::quat unturned(1.0f, 0.0f, 0.0f, 0.0f);
    const Change changes[] = {
        {"moved",
         [&] {
             still.transform().setPosition({9, 0, 0});
         },
         [&] {
             still.transform().setPosition({0, 0, 0});
         }},
        {"radius", [&] { volume.setRadius(9.5f); }, [&] { volume.setRadius(1.0f); }},
        {"scaled", [&] { still.transform().setLocalScale(glm::vec3(9.5f)); },
         [&] { still.transform().setLocalScale(glm::vec3(1.0f)); }},
        {"centre",
         [&] {
             volume.setCenter({9, 0, 0});
         },
         [&] {
             volume.setCenter({0, 0, 0});
         }},
        // A mover that hands over the world values with the local ones (as a body moves its segments).
        {"handed over",
         [&] {
             still.transform().setLocalPose({9, 0, 0}, unturned, {9, 0, 0}, unturned);
         },
         [&] {
             still.transform().setLocalPose({0, 0, 0}, unturned, {0, 0, 0}, unturned);
         }},
        {"handed over, then set",
         [&] {
             still.transform().setLocalPose({30, 0, 0}, unturned, {30, 0, 0}, unturned);
             still.transform().setPosition({9, 0, 0});
         },
         [&] {
             still.transform().setPosition({0, 0, 0});
         }},
        {"turned with its centre ahead",
         [&] {
             volume.setCenter({0, 0, -9});  // behind, far from "other"
             physicsStep();
             still.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));  // to +x
         },
         [&] {
             still.transform().setLocalRotation(unturned);
             volume.setCenter({0, 0, 0});
         }},
        {"parent moved",
         [&] {
             still.transform().setParent(&parent.transform());
             physicsStep();
             parent.transform().setPosition({9, 0, 0});
         },
         [&] {
             parent.transform().setPosition({0, 0, 0});
             still.transform().setParent(nullptr);
         }},
    };
    for (const Change& change : changes) {
        journal.clear();
        change.make();
        physicsStep();
        EXPECT_THAT(journal, ElementsAre("still enter other (Snake)", "other enter still (Snake)")) << change.what;
        change.undo();
        physicsStep();
        journal.clear();
        physicsStep();
        EXPECT_TRUE(journal.empty()) << change.what << " undone";
    }

    // A layer that stops meeting ends the contact; activity likewise, and coming back enters again.
    constexpr int kApart = 5;
    engine.physics().layers().setCollision(kApart, 0, false);
    still.transform().setPosition({9, 0, 0});
    physicsStep();
    still.setLayer(kApart);
    journal.clear();
    physicsStep();
    EXPECT_TRUE(journal.empty());
    still.setLayer(0);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("still enter other (Snake)", "other enter still (Snake)"));
    still.setActive(false);
    still.transform().setPosition({9.5f, 0, 0});  // moved while inactive
    journal.clear();
    physicsStep();
    still.transform().setLocalPose({9.2f, 0, 0}, unturned, {9.2f, 0, 0}, unturned);  // and handed over
    physicsStep();
    EXPECT_TRUE(journal.empty());
    still.setActive(true);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("still enter other (Snake)", "other enter still (Snake)"));
    (void)other;
}

// Both volumes of one object follow it, also after the pass numbers its volumes anew (many removed at once).
TEST_F(TriggerTest, TwoVolumesOnOneObjectBothFollowItAlsoAfterManyRemovals) {
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 12; ++i) doomed.push_back(&ball("doomed", {-100.0f - 5.0f * i, 0, 0}));
    GameObject& pair = ball("pair", {0, 0, 0});
    pair.addComponent<TriggerVolume>(1.0f, glm::vec3(0, 0, 20));
    ball("ahead", {0, 0, 30});
    ball("aside", {30, 0, 0});
    physicsStep();
    EXPECT_TRUE(journal.empty());
    for (bool renumbered : {false, true}) {
        pair.transform().setPosition({0, 0, 10});  // the offset volume reaches "ahead"
        journal.clear();
        physicsStep();
        EXPECT_THAT(journal, ElementsAre("pair enter ahead (Snake)", "ahead enter pair (Snake)")) << renumbered;
        pair.transform().setPosition({30, 0, 0});  // the first volume on "aside"
        journal.clear();
        physicsStep();
        EXPECT_THAT(journal, ElementsAre("pair enter aside (Snake)", "aside enter pair (Snake)")) << renumbered;
        pair.transform().setPosition({0, 0, 0});
        physicsStep();
        for (GameObject* o : doomed) engine.destroy(*o);
        doomed.clear();  // gone at the end of this frame: the second round must not touch them
        engine.step();
    }
    EXPECT_EQ(engine.physics().volumeCount(), 4u);
}

// Volumes in runs (a body's segments, placed by their mover without being listed) must be found as if every pair
// were tested: runs read in place, a run holding seekers and a large volume (sorted with the rest instead),
// entries without a volume, volumes that take no part while their places are still written, slots that join a
// run from the resting food or leave it again; and the queries must see them.
TEST(BroadPhaseGrid, VolumesInRunsAreFoundWithoutBeingListedAsMoved) {
    const LayerMatrix layers = headsBodiesFoodAndSensing();
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(-50, 50), nudge(-1.5f, 1.5f), chance(0, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<BroadPhaseProxy> volumes;
    for (int i = 0; i < 700; ++i) {
        const int layer = i < 20 ? 0 : i < 420 ? 1 : i < 690 ? 2 : 3;
        volumes.push_back({place(random), 0, place(random), layer == 3 ? 12.0f : layer == 2 ? 0.6f : 1.0f, layer});
    }
    // Four bodies of 100 segments (the last with a hole), and one run of three heads and a sensing volume.
    std::vector<std::vector<std::uint32_t>> slots(5);
    for (std::uint32_t i = 20; i < 420; ++i) slots[(i - 20) / 100].push_back(i);
    slots[3][50] = BroadPhaseRun::kNoSlot;
    slots[4] = {0, 1, 2, 690};
    // Told as changed: the runs that a slot joined or whose slot is listed as moved.
    const auto runsOf = [&](std::uint32_t changed) {
        std::vector<BroadPhaseRun> runs;
        for (std::size_t r = 0; r < slots.size(); ++r) {
            runs.push_back({slots[r].data(), static_cast<std::uint32_t>(slots[r].size()),
                            r < 4 ? (1u << 1 | 1u << 2) : (1u << 0 | 1u << 3), r < 4 ? 1.0f : 12.0f,
                            (changed >> r & 1u) != 0});
        }
        return runs;
    };
    const auto inRun = [&](std::uint32_t s) {
        for (const auto& run : slots) {
            if (std::find(run.begin(), run.end(), s) != run.end()) return true;
        }
        return false;
    };
    BroadPhaseGrid grid;
    std::vector<std::uint64_t> found;
    grid.findPairs(volumes, runsOf(0), layers, found);
    std::vector<std::uint32_t> moved;
    for (int step = 0; step < 120; ++step) {
        moved.clear();
        for (std::uint32_t i = 0; i < volumes.size(); ++i) {
            BroadPhaseProxy& v = volumes[i];
            if (inRun(i)) {  // placed by the mover, not listed
                v.x += nudge(random);
                v.z += nudge(random);
                continue;
            }
            if (v.layer != 2 || chance(random) < 0.02f) {
                v.x += nudge(random);
                v.z += nudge(random);
                moved.push_back(i);
            }
        }
        // A segment that stops taking part keeps being placed; one comes back (listed as moved, as the trigger
        // pass lists a volume it reads again).
        std::uint32_t changed = 0;
        if (step % 3 == 0) {
            const std::uint32_t dormant = slots[1][step % 90], back = slots[1][(step + 45) % 90];
            volumes[dormant].radius = nan;
            volumes[dormant].layer = -1;
            volumes[back].radius = 1.0f;
            volumes[back].layer = 1;
            moved.push_back(dormant);
            moved.push_back(back);
            changed |= 1u << 1;
        }
        // Every 30 steps a food item joins the first body at its end; every 45 the second body's tail leaves it
        // (listed as moved in that call, as a slot leaving the runs must be).
        if (step % 30 == 29) {
            for (std::uint32_t f = 420; f < 690; ++f) {
                if (!inRun(f)) {
                    slots[0].push_back(f);
                    changed |= 1u << 0;
                    break;
                }
            }
        }
        if (step % 45 == 44) {
            moved.push_back(slots[1].back());
            slots[1].pop_back();
        }
        grid.findPairs(volumes, moved, layers, found, runsOf(changed));
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NO_FATAL_FAILURE(
            expectWhatTestingEveryPairFinds(grid, volumes, layers, found, {place(random), 0, place(random), 8, 0}));
    }
}

// Bodies as a match has them: runs of segments a step apart along wandering paths, with heads and sensing volumes
// crossing them, so that a run's chunks lie in a few cells, most far from every seeker and some under a sensing
// volume listed in several of their cells; the pairs must be those of testing every pair at every step.
TEST(BroadPhaseGrid, CompactBodiesMeetTheVolumesCrossingThemOnce) {
    const LayerMatrix layers = headsBodiesFoodAndSensing();
    std::mt19937 random(21);
    std::uniform_real_distribution<float> place(-60, 60), turn(-0.4f, 0.4f), chance(0, 1);
    constexpr int kBodies = 12, kSegments = 40;
    std::vector<BroadPhaseProxy> volumes;
    std::vector<float> heading;
    for (int b = 0; b < kBodies; ++b) {
        volumes.push_back({place(random), 0, place(random), 1.5f, 0});  // the head
        heading.push_back(chance(random) * 6.2831853f);
    }
    for (int b = 0; b < kBodies; ++b) {
        const BroadPhaseProxy head = volumes[static_cast<std::size_t>(b)];
        for (int k = 1; k <= kSegments; ++k) {
            const float back = 1.2f * static_cast<float>(k);
            volumes.push_back(
                {head.x - std::cos(heading[b]) * back, 0, head.z - std::sin(heading[b]) * back, 1.25f, 1});
        }
    }
    for (int b = 0; b < kBodies; ++b) {
        const BroadPhaseProxy head = volumes[static_cast<std::size_t>(b)];
        volumes.push_back({head.x, 0, head.z, 20.0f, 3});
    }
    for (int f = 0; f < 400; ++f) volumes.push_back({place(random), 0, place(random), 0.8f, 2});
    std::vector<std::vector<std::uint32_t>> slots(kBodies);
    std::vector<BroadPhaseRun> runs;
    for (int b = 0; b < kBodies; ++b) {
        for (int k = 0; k < kSegments; ++k) slots[b].push_back(static_cast<std::uint32_t>(kBodies + b * kSegments + k));
        runs.push_back({slots[b].data(), kSegments, 1u << 1, 1.25f, false});
    }
    std::vector<std::uint32_t> moved;
    for (int b = 0; b < kBodies; ++b) {
        moved.push_back(static_cast<std::uint32_t>(b));
        moved.push_back(static_cast<std::uint32_t>(kBodies * (kSegments + 1) + b));
    }
    BroadPhaseGrid grid;
    std::vector<std::uint64_t> found;
    grid.findPairs(volumes, runs, layers, found);
    for (int step = 0; step < 150; ++step) {
        // Each head turns a little and goes on; its segments follow the one ahead; its sensing volume rides on it.
        for (int b = 0; b < kBodies; ++b) {
            BroadPhaseProxy& head = volumes[static_cast<std::size_t>(b)];
            heading[b] += turn(random);
            if (head.x * head.x + head.z * head.z > 70.0f * 70.0f) heading[b] = std::atan2(-head.z, -head.x);
            head.x += std::cos(heading[b]) * 1.2f;
            head.z += std::sin(heading[b]) * 1.2f;
            const BroadPhaseProxy* ahead = &head;
            for (std::uint32_t s : slots[b]) {
                volumes[s].x += (ahead->x - volumes[s].x) * 0.5f;
                volumes[s].z += (ahead->z - volumes[s].z) * 0.5f;
                ahead = &volumes[s];
            }
            BroadPhaseProxy& sensing = volumes[static_cast<std::size_t>(kBodies * (kSegments + 1) + b)];
            sensing.x = head.x;
            sensing.z = head.z;
        }
        grid.findPairs(volumes, moved, layers, found, runs);
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_NO_FATAL_FAILURE(
            expectWhatTestingEveryPairFinds(grid, volumes, layers, found, {place(random), 0, place(random), 8, 0}));
    }
}

// Volumes in a span are placed by their mover alone, and every other way of moving or changing them still reaches
// the pass: a move from outside (until the mover's next place), a centre offset (the volume leaves the span), the
// span let go of or gone (read from the transforms again), removals and the pass numbering its volumes anew.
TEST_F(TriggerTest, AVolumeInASpanIsPlacedByItsMoverAndStillSeesEveryOtherChange) {
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 12; ++i) doomed.push_back(&ball("doomed", {-100.0f - 5.0f * i, 0, 0}));
    ball("target", {0, 0, 0});
    GameObject& seg0 = ball("seg0", {50, 0, 0});
    GameObject& seg1 = ball("seg1", {60, 0, 0});
    auto span = std::make_unique<VolumeSpan>();
    span->assign(0, seg0.getComponent<TriggerVolume>());
    span->assign(1, seg1.getComponent<TriggerVolume>());
    physicsStep();
    ASSERT_TRUE(journal.empty());

    // The place handed over counts, not the transform (which the mover need not write).
    span->place(0, 1.0f, 0.0f);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg0 (Snake)", "seg0 enter target (Snake)"));
    span->place(0, 50.0f, 0.0f);
    journal.clear();
    physicsStep();
    EXPECT_TRUE(journal.empty());

    // Moved from outside: seen at the next step, until the mover places it again.
    seg1.transform().setPosition({0, 0, 1});
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg1 (Snake)", "seg1 enter target (Snake)"));
    span->place(1, 60.0f, 0.0f);
    journal.clear();
    physicsStep();
    EXPECT_TRUE(journal.empty());

    // Deactivated: written places bring it no contact; back, it is read once (at its transform's 50) and then
    // placed by its mover again.
    seg0.setActive(false);
    span->place(0, 0.5f, 0.0f);
    physicsStep();
    EXPECT_TRUE(journal.empty());
    seg0.setActive(true);
    physicsStep();
    EXPECT_TRUE(journal.empty());
    span->place(0, 0.5f, 0.0f);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg0 (Snake)", "seg0 enter target (Snake)"));
    span->place(0, 50.0f, 0.0f);
    physicsStep();

    // Many removals: the pass numbers its volumes anew and the span's places still land on the right volumes.
    for (GameObject* o : doomed) engine.destroy(*o);
    engine.step();
    span->place(1, 0.0f, -1.0f);
    journal.clear();
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg1 (Snake)", "seg1 enter target (Snake)"));
    EXPECT_EQ(engine.physics().volumeCount(), 3u);

    // A centre offset: its mover's places no longer fit, so it is read from its transform (at 50, reaching 0).
    seg1.transform().setPosition({60, 0, 0});
    seg0.getComponent<TriggerVolume>()->setCenter({-49, 0, 0});
    journal.clear();
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg0 (Snake)", "seg0 enter target (Snake)"));
    span->place(0, 200.0f, 0.0f);
    journal.clear();
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target stay seg0 (Snake)", "seg0 stay target (Snake)"));
    seg0.getComponent<TriggerVolume>()->setCenter({0, 0, 0});
    span->assign(0, seg0.getComponent<TriggerVolume>());  // taken back by its mover

    // Let go of, and the span gone: read from the transforms again.
    span->place(1, 0.0f, 0.0f);
    physicsStep();
    span->truncate(1);
    journal.clear();
    physicsStep();
    EXPECT_THAT(journal, IsEmpty()) << "seg1 is at 60 by its transform";
    span->place(0, 0.0f, 0.0f);
    physicsStep();
    EXPECT_THAT(journal, ElementsAre("target enter seg0 (Snake)", "seg0 enter target (Snake)"));
    span.reset();
    journal.clear();
    physicsStep();
    EXPECT_TRUE(journal.empty()) << "seg0 is at 50 by its transform";
    engine.destroy(seg1);
    engine.step();
    EXPECT_EQ(engine.physics().volumeCount(), 2u);
}
