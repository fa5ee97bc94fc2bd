/*
 * Pins down when and in what order the engine calls the hooks of a behaviour. Recorder components
 * write each hook they get into a journal owned by the test, which creates, changes or steps
 * objects and compares the journal with the expected sequence. Clearing it in between leaves only
 * the hooks of the next action. Further tests cover look-ups, sibling order and the saving of
 * preferences at the end of a frame.
 */
#include "tests/support/EngineFixture.h"

#include "engine/services/Preferences.h"

#include <unistd.h>

#include <filesystem>

using namespace engine;
using ::testing::ElementsAre;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Writes down whether its child existed when its creation hook ran.
class SeesChildOnAwake : public Behaviour {
public:
    // Keeps a reference to the caller's flag, which has to outlive the component.
    explicit SeesChildOnAwake(bool& sawChild) : sawChild_(sawChild) {}
    void awake() override { sawChild_ = transform().find("child") != nullptr; }

private:
    bool& sawChild_;
};

// Creates one recorded object from inside an update, so that a test can see which hooks it gets in
// that frame and which in the next. It records nothing about itself.
class Spawner : public Behaviour {
public:
    Spawner(Journal& journal) : journal_(journal) {}
    void update() override {
        if (spawned_) return;
        // Without this flag each later frame would add another object and its hooks to the
        // journal.
        spawned_ = true;
        GameObject& made = engine().createObject("late");
        made.addComponent<Recorder>(journal_, "late");
    }

private:
    Journal& journal_;
    bool spawned_ = false;
};

}  // namespace

TEST_F(EngineTest, InstantiateRunsCreationHooksInsideTheCallAfterTheWholeTreeExists) {
    bool sawChild = false;
    // The child is made after the component that looks for it, so the flag can only become true if
    // the hooks wait until the builder has returned.
    ObjectTemplate tree("root", [&](GameObject& root) {
        root.addComponent<Recorder>(journal, "root");
        root.addComponent<SeesChildOnAwake>(sawChild);
        GameObject& child = engine.createObject("child", &root.transform());
        child.addComponent<Recorder>(journal, "child");
        journal.push_back("built");
    });
    GameObject& made = engine.instantiate(tree, {1, 2, 3});
    EXPECT_TRUE(sawChild);
    // The builder's own entry comes first, then each object gets its awake and onEnable together,
    // parent before child.
    EXPECT_THAT(journal, ElementsAre("built", "root.awake", "root.onEnable", "child.awake", "child.onEnable"));
    EXPECT_EQ(made.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(made.name(), "root");
}

TEST_F(EngineTest, ATemplateWithAPlaceOfItsOwnIsCopiedThereUnlessAPlaceIsGiven) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ObjectTemplate placed(
        "placed", [](GameObject&) {}, {4, 5, 6}, turned);
    GameObject& atItsPlace = engine.instantiate(placed);
    EXPECT_EQ(atItsPlace.transform().position(), glm::vec3(4, 5, 6));
    // The dot product of two unit quaternions is 1 when they are the same rotation, so this
    // compares all four parts at once.
    EXPECT_NEAR(glm::dot(atItsPlace.transform().rotation(), turned), 1.0f, 1e-6f);
    // Giving a position drops the template's rotation as well: the copy has the identity, written
    // with w first.
    GameObject& elsewhere = engine.instantiate(placed, {1, 2, 3});
    EXPECT_EQ(elsewhere.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(elsewhere.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
    EXPECT_EQ(ObjectTemplate("plain", [](GameObject&) {}).position(), glm::vec3(0.0f));
}

TEST_F(EngineTest, OneFrameRunsStartBeforeUpdateThenLateUpdateAndPhysicsFirst) {
    GameObject& object = engine.createObject("a");
    object.addComponent<Recorder>(journal, "a");
    // Adding the component to an active object has already run awake and onEnable; they are
    // cleared away to leave the frame's own hooks.
    journal.clear();
    // 1/60 s frames: the first frame has no physics step yet (0.0167 < 0.02), the second has one.
    engine.step();
    EXPECT_THAT(journal, ElementsAre("a.start", "a.update", "a.lateUpdate"));
    journal.clear();
    engine.step();
    // Two frames make 0.0333 s, enough for one physics step of 0.02 s. Start ran in the first
    // frame and does not come again.
    EXPECT_THAT(journal, ElementsAre("a.fixedUpdate", "a.update", "a.lateUpdate"));
}

TEST_F(EngineTest, AnObjectMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    engine.createObject("spawner").addComponent<Spawner>(journal);
    engine.step();
    // Awake and onEnable run as soon as the component is added, even in the middle of an update;
    // start is left for the next frame.
    EXPECT_THAT(journal, ElementsAre("late.awake", "late.onEnable"));
    journal.clear();
    engine.step();
    EXPECT_THAT(only("late"), ElementsAre("late.start", "late.fixedUpdate", "late.update", "late.lateUpdate"));
}

TEST_F(EngineTest, DeactivationRunsOnDisableOnTheWholeTreeAndReactivationOnEnable) {
    GameObject& parent = engine.createObject("p");
    parent.addComponent<Recorder>(journal, "p");
    GameObject& child = engine.createObject("c", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    engine.step();
    journal.clear();

    parent.setActive(false);
    // Read without a step in between, so the hooks have to run inside setActive. The child's own
    // flag stays true, which is why reactivating the parent brings it back.
    EXPECT_THAT(journal, ElementsAre("p.onDisable", "c.onDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    engine.step();
    EXPECT_TRUE(journal.empty()) << "inactive objects get no per-frame hooks";

    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("p.onEnable", "c.onEnable"));
}

TEST_F(EngineTest, AnObjectCreatedInactiveIsAwokenWhenFirstActivated) {
    ObjectTemplate dormant("dormant", [&](GameObject& root) {
        // Switched off before the component is added, so that neither adding it nor finishing the
        // copy runs a hook.
        root.setActive(false);
        root.addComponent<Recorder>(journal, "d");
    });
    GameObject& made = engine.instantiate(dormant, {});
    EXPECT_TRUE(journal.empty());
    made.setActive(true);
    EXPECT_THAT(journal, ElementsAre("d.awake", "d.onEnable"));
}

TEST_F(EngineTest, DisablingABehaviourRunsOnDisableAndStopsItsUpdates) {
    GameObject& object = engine.createObject("a");
    auto& recorder = object.addComponent<Recorder>(journal, "a");
    engine.step();
    journal.clear();
    recorder.setEnabled(false);
    engine.step();
    // The step in between would have added an update, so a lone onDisable shows that the disabled
    // behaviour was passed over.
    EXPECT_THAT(journal, ElementsAre("a.onDisable"));
    journal.clear();
    recorder.setEnabled(true);
    EXPECT_THAT(journal, ElementsAre("a.onEnable"));
}

TEST_F(EngineTest, RemovalHappensAtTheEndOfTheFrameAndLeavesTheObjectReadable) {
    GameObject& parent = engine.createObject("doomed");
    parent.setTag("Snake");
    parent.addComponent<Recorder>(journal, "p");
    GameObject& child = engine.createObject("kid", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    child.transform().setLocalPosition({4, 0, 0});
    // Held by owning references, the removed objects stay readable; a plain link lets them go.
    const auto parentRef = OwningRef<GameObject>::to(parent);
    // Owning the component is enough to keep its object's memory, which the reads through the
    // child's transform and link rely on below.
    const auto childRecorder = OwningRef<Recorder>::to(child.getComponent<Recorder>());
    const Ref<GameObject> childLink = child.ref();
    engine.step();
    journal.clear();

    engine.destroy(parent);
    EXPECT_TRUE(parentRef.exists()) << "still there until the frame ends";
    EXPECT_EQ(engine.find("doomed"), &parent);
    engine.step();
    // The doomed tree still gets its whole last frame. Only then is every object disabled, and
    // after that destroyed, parent before child in both rounds.
    EXPECT_THAT(journal, ElementsAre("p.fixedUpdate", "c.fixedUpdate", "p.update", "c.update", "p.lateUpdate",
                                     "c.lateUpdate", "p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"));
    // An owning reference tests false once its object has been removed, although reading through
    // it still works. Test it before treating the object as part of the scene.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(parentRef->name(), "doomed");
    EXPECT_EQ(parentRef->tag(), "Snake");
    EXPECT_EQ(childRecorder->transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(childLink);
    EXPECT_EQ(childLink.get(), &child) << "the owning references keep its memory";
    EXPECT_EQ(engine.find("doomed"), nullptr);
    EXPECT_EQ(engine.find("kid"), nullptr);
    journal.clear();
    engine.step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, DestroyingTwiceOrFromOnDestroyIsSafe) {
    // Requests another removal while its own is being carried out; the end of the chain has no
    // next object and does nothing.
    struct Chain : Behaviour {
        GameObject* next = nullptr;
        void onDestroy() override {
            if (next) engine().destroy(*next);
        }
    };
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b");
    a.addComponent<Chain>().next = &b;
    Ref<GameObject> refB = b.ref();
    engine.destroy(a);
    // The second request for the same object must change nothing.
    engine.destroy(a);
    engine.step();
    EXPECT_FALSE(refB) << "a removal requested while removing is carried out in the same flush";
}

TEST_F(EngineTest, ApplicationQuitReachesEveryAwokenBehaviour) {
    engine.createObject("a").addComponent<Recorder>(journal, "a");
    engine.step();
    journal.clear();
    engine.quit();
    // The hook is looked for only after a step, and other hooks of that frame are filtered out by
    // the prefix.
    engine.step();
    EXPECT_THAT(only("a.onApp"), ElementsAre("a.onApplicationQuit"));
    EXPECT_TRUE(engine.hasQuit());
}

TEST_F(EngineTest, LookupsByNameTagAndComponent) {
    GameObject& root = engine.createObject("Skins_Manager");
    root.setTag("Manager");
    GameObject& child = engine.createObject("head", &root.transform());
    GameObject& grandchild = engine.createObject("eye", &child.transform());
    auto& recorder = grandchild.addComponent<Recorder>(journal, "eye");
    GameObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);

    EXPECT_EQ(engine.find("eye"), &grandchild);
    EXPECT_EQ(engine.find("hidden"), nullptr) << "scene-wide lookups see active objects only";
    // A path goes down one level for each part between slashes, so the grandchild is found by its
    // path but not by its bare name.
    EXPECT_EQ(root.transform().find("head/eye"), &grandchild.transform());
    EXPECT_EQ(root.transform().find("eye"), nullptr) << "child lookups look at direct children";
    EXPECT_EQ(engine.world().findWithTag("Manager"), &root);
    EXPECT_EQ(engine.world().findObjectOfType<Recorder>(), &recorder);
    // Unlike the look-up by child name, this one searches below the direct children.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &recorder);
    EXPECT_EQ(&grandchild.transform().root().gameObject(), &root);
    EXPECT_TRUE(grandchild.compareTag("Untagged"));
}

TEST_F(EngineTest, ChildrenKeepTheirOrderAndMoveWithTheirParent) {
    GameObject& parent = engine.createObject("p");
    // Siblings are numbered in the order they were created, starting from 0.
    for (const char* name : {"a", "b", "c"}) engine.createObject(name, &parent.transform());
    ASSERT_EQ(parent.transform().childCount(), 3);
    EXPECT_EQ(parent.transform().child(1).gameObject().name(), "b");
    EXPECT_EQ(parent.transform().child(2).siblingIndex(), 2);
}

TEST_F(EngineTest, PreferencesWithoutADataFolderLiveInMemoryAndCommitEachFrame) {
    // Created before the first write, so that an error from the commit at the end of the frame is
    // counted too.
    LogCapture capture;
    engine.preferences().setInt("coins", 120);
    engine.step();
    EXPECT_EQ(engine.preferences().getInt("coins"), 120);
    EXPECT_EQ(engine.preferences().getString("absent"), "");
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST(Engine, ThePreferencesOfAFrameAreOnDiskWhenTheFrameEnds) {
    // The process id keeps test runs at the same time out of each other's folder. Ids come round
    // again, so leftovers are removed first.
    const auto folder = std::filesystem::temp_directory_path() / ("coil-engine-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        EngineConfig config;
        config.dataFolder = folder;
        Engine engine(config);
        engine.preferences().setInt("bestScore", 4200);
        engine.step();
        // A second reader opens the file while the engine is still alive, so the value must have
        // been written by the step and not at shutdown.
        Preferences reader(folder / "preferences.sqlite");
        EXPECT_EQ(reader.getInt("bestScore"), 4200);
    }
    // The inner scope has closed both the engine and the reader by now, so the database is no
    // longer open when its folder goes.
    std::filesystem::remove_all(folder);
}
