/*
 * Pins how scenes are replaced: when a requested load takes effect, in which order the old scene
 * goes and the new one comes, and which objects live on. Build and prepare functions, the recorder
 * components and the load and unload handlers all write to one journal, which the tests compare
 * after stepping the engine. A load is only a request until a step carries it out.
 */
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectMisuse.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::EngineTest;

namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        for (int index : {0, 1, 2}) {
            const std::string name = index == 0 ? "Splash" : index == 1 ? "Home" : "GameScene";
            // The functions run long after this loop has ended, so they hold their own copy of
            // name.
            engine.scenes().registerScene(
                index, name,
                [this, name](Engine& e) {
                    journal.push_back("build " + name);
                    e.createObject(name + "-object").addComponent<testing_support::Recorder>(journal, name);
                },
                [this, name](Engine&) { journal.push_back("prepare " + name); });
        }
        loaded = engine.scenes().sceneLoaded.subscribe(
            [this](const SceneInfo& s) { journal.push_back("loaded " + s.name); });
        unloaded = engine.scenes().sceneUnloaded.subscribe(
            [this](const SceneInfo& s) { journal.push_back("unloaded " + s.name); });
        // Brings up Splash and runs one frame, then drops the entries this made, so a test starts
        // with Splash active and an empty journal.
        engine.scenes().switchTo(0);
        engine.step();
        journal.clear();
    }
    // Destroyed before the base class's engine and journal, which the handlers use.
    Subscription loaded, unloaded;
};

}  // namespace

TEST_F(SceneTest, APlainLoadHappensAtTheEndOfTheFrame) {
    // Lets level time build up first; otherwise the zero expected after the load would prove
    // little.
    engine.runFrames(30);
    engine.scenes().loadScene("Home");
    EXPECT_EQ(engine.scenes().activeScene().name, "Splash");
    journal.clear();
    engine.step();
    // The number of fixed updates in a frame can vary, so they are left out of the comparison.
    std::erase(journal, "Splash.fixedUpdate");
    // Splash still gets its whole last frame. It is then torn down and reported unloaded before
    // Home is built, and Home is reported loaded only after its object is awake and enabled.
    EXPECT_THAT(journal, ElementsAre("Splash.update", "Splash.lateUpdate", "Splash.onDisable", "Splash.onDestroy",
                                     "unloaded Splash", "build Home", "Home.awake", "Home.onEnable", "loaded Home"));
    EXPECT_EQ(engine.scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(engine.time().timeSinceLevelLoad(), 0.0);
    EXPECT_EQ(engine.find("Splash-object"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreAnErrorAndChangeNothing) {
    LogCapture capture;
    engine.scenes().loadScene("Nowhere");
    // The registered indices are 0 to 2, so 7 is unknown too. With the two unknown names that
    // makes the three errors counted below.
    engine.scenes().loadScene(7);
    EXPECT_EQ(engine.scenes().loadSceneAsync("Nowhere"), nullptr);
    engine.step();
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
    EXPECT_EQ(engine.scenes().activeScene().name, "Splash");
}

TEST_F(SceneTest, KeptObjectsSurviveASceneChange) {
    GameObject& keeper = engine.createObject("music");
    engine.world().dontDestroyOnLoad(keeper);
    Ref<GameObject> ref = keeper.ref();
    engine.scenes().loadScene(2);
    engine.step();
    EXPECT_TRUE(ref);
    // The same address means the object itself lived on, not a copy made for the new scene.
    EXPECT_EQ(engine.find("music"), &keeper);
}

TEST_F(SceneTest, KeepingAChildAcrossSceneChangesIsMisuseAndTheChildGoesWithItsScene) {
    GameObject& root = engine.createObject("root");
    GameObject& child = engine.createObject("child", &root.transform());
    // The refused call has no partial effect: the child still goes away with its scene below.
    EXPECT_MISUSE(engine.world().dontDestroyOnLoad(child), "only a top-level object is kept across scene changes");
    const Ref<GameObject> ref = child.ref();
    engine.scenes().loadScene(2);
    engine.step();
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, AnAsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = engine.scenes().loadSceneAsync("GameScene");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load cannot activate in the frame that prepares it.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    engine.step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_THAT(only("prepare"), ElementsAre("prepare GameScene"));
    engine.runFrames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeScene().name, "Splash");

    op->allowSceneActivation = true;
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene().name, "GameScene");
    // By now "unloaded Splash" has been journalled as well, but only("loaded") does not pick it
    // up. The exact match also shows the scene was reported loaded just once.
    EXPECT_THAT(only("loaded"), ElementsAre("loaded GameScene"));
}

TEST_F(SceneTest, ASubscriptionResetStopsTheHandler) {
    loaded.reset();
    engine.scenes().loadScene("Home");
    engine.step();
    EXPECT_TRUE(only("loaded").empty());
}
