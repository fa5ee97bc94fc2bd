/*
 * Checks the life of components of which one is kept for the whole run: Instance finds or makes
 * it, scene changes leave it alone, and a later copy removes itself. The typed tests run each of
 * these checks for both listed types, reading the static instance where nothing may be created and
 * calling Instance where an object may be made. The plain tests at the end cover the values of
 * GameSettings: what survives a copy, the defaults, and what is read from the preferences and
 * when.
 */
#include "tests/support/SettingsFixture.h"

#include "engine/services/Preferences.h"

namespace {

using settings_test::SettingsTest;

// Pairs a type with its expected object name, written out by hand so that the check does not
// depend on the function that derives the name.
struct GameSettingsCase {
    using Type = GameSettings;
    static constexpr const char* name = "GameSettings";
};
struct AdManagerCase {
    using Type = AdManager;
    static constexpr const char* name = "AdManager";
};

// The tests derive from a base that depends on Case, so inherited members need this-> and member
// templates the extra word template.
template <class Case>
class PersistentSingleton : public SettingsTest {
protected:
    using T = typename Case::Type;
};

using Singletons = testing::Types<GameSettingsCase, AdManagerCase>;
// A further type joins every typed test with a case struct of its own and an entry in the list
// above.
TYPED_TEST_SUITE(PersistentSingleton, Singletons);

TYPED_TEST(PersistentSingleton, InstanceCreatesAnObjectNamedAfterTheTypeWhenThereIsNoneAndKeepsIt) {
    using T = typename TestFixture::T;
    // Reads the static member, which creates nothing; calling Instance here would make the very
    // object whose absence is checked.
    EXPECT_FALSE(T::instance);
    T& created = T::Instance(this->engine);
    EXPECT_EQ(created.gameObject().name(), TypeParam::name);
    EXPECT_TRUE(T::instance.exists());
    EXPECT_EQ(T::instance.get(), &created);
    EXPECT_EQ(&T::Instance(this->engine), &created) << "asked again, the same one";
    EXPECT_EQ(this->template countOf<T>(), 1u);

    // Both scenes are empty, so the object found after the switch cannot have been rebuilt by one.
    this->registerScenes([](engine::Engine&) {}, [](engine::Engine&) {});
    this->engine.scenes().switchTo(2);
    this->engine.runFrames(2);
    EXPECT_TRUE(T::instance.exists()) << "it survives scene changes";
    EXPECT_EQ(&T::Instance(this->engine), &created);
}

TYPED_TEST(PersistentSingleton, InstanceFindsTheOneAlreadyInTheScene) {
    using T = typename TestFixture::T;
    T& placed = this->engine.createObject("placed").template addComponent<T>();
    EXPECT_EQ(&T::Instance(this->engine), &placed);
    EXPECT_EQ(this->template countOf<T>(), 1u);
}

TYPED_TEST(PersistentSingleton, ACopyBroughtByALaterSceneRemovesItsObjectAndTheFirstStays) {
    using T = typename TestFixture::T;
    // Both scenes bring an object of the same name, so only the address tells the first from the
    // later copy.
    auto withCopy = [](engine::Engine& e) { e.createObject("copy").template addComponent<T>(); };
    this->registerScenes(withCopy, withCopy);
    this->engine.scenes().switchTo(1);
    this->engine.step();
    T* first = T::instance.get();
    // Nothing has called Instance yet: the component's own creation hook must have registered it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "copy");

    this->engine.scenes().loadScene(2);
    this->engine.runFrames(2);
    EXPECT_EQ(T::instance.get(), first);
    EXPECT_EQ(this->template countOf<T>(), 1u) << "the second scene's copy is gone";
    EXPECT_FALSE(first->isDestroyed());
}

// Asked for inside a scene build, where creation hooks wait for the build's end: the object found (or made) is
// registered first, and its own hook must not take it for a copy.
template <class T>
void askDuringTheBuild(engine::Engine& engine, bool placeOneFirst) {
    T* askedFor = nullptr;
    // The builder refers to this function's locals, so scene 1 must not be built again after the
    // function returns.
    engine.scenes().registerScene(1, "Home", [&](engine::Engine& e) {
        if (placeOneFirst) e.createObject("placed").template addComponent<T>();
        askedFor = &T::Instance(e);
    });
    engine.scenes().switchTo(1);
    // Lets the waiting hooks run, and any removal they might wrongly ask for take effect, before
    // the object is checked.
    engine.runFrames(2);
    ASSERT_NE(askedFor, nullptr);
    EXPECT_TRUE(T::instance.exists());
    EXPECT_EQ(T::instance.get(), askedFor);
    EXPECT_FALSE(askedFor->isDestroyed());
    // "placed" proves that the existing object was found; the derived name proves that one was
    // made. The std::string gives both arms one type.
    EXPECT_EQ(askedFor->gameObject().name(), placeOneFirst ? std::string("placed") : singletonObjectName(typeid(T)));
}

TYPED_TEST(PersistentSingleton, AnObjectFoundDuringASceneBuildKeepsItselfWhenItsCreationHookRuns) {
    askDuringTheBuild<typename TestFixture::T>(this->engine, true);
}

TYPED_TEST(PersistentSingleton, AnObjectMadeDuringASceneBuildKeepsItselfWhenItsCreationHookRuns) {
    askDuringTheBuild<typename TestFixture::T>(this->engine, false);
}

TEST_F(SettingsTest, ValuesSetOnTheFirstSettingsObjectSurviveALaterCopy) {
    registerScenes([](engine::Engine& e) { e.createObject("GameSettings").addComponent<GameSettings>(); },
                   [](engine::Engine& e) {
                       auto& copy = e.createObject("GameSettings").addComponent<GameSettings>();
                       // Marks the copy, so that if it took over, the last check would read this
                       // text instead of "first".
                       copy.leadeboardTimed = "from the copy";
                   });
    engine.scenes().switchTo(1);
    engine.step();
    GameSettings::Instance(engine).timeMode = true;
    GameSettings::Instance(engine).leadeboardTimed = "first";
    engine.scenes().loadScene(2);
    engine.runFrames(2);
    EXPECT_TRUE(GameSettings::Instance(engine).timeMode);
    EXPECT_EQ(GameSettings::Instance(engine).leadeboardTimed, "first");
}

TEST_F(SettingsTest, SettingsMadeOnDemandHaveDefaultValuesAndNoLinks) {
    GameSettings& made = GameSettings::Instance(engine);
    EXPECT_FALSE(made.timeMode);
    EXPECT_EQ(made.leadeboardEndless, "");
    EXPECT_EQ(made.leadeboardTimed, "");
    EXPECT_FALSE(made.scriptableSoundsObj);
    EXPECT_FALSE(made.backSoundobj);
    // Starts after the object is made, so the counts cover the two calls below: one error each,
    // adding up to 2.
    engine::LogCapture log;
    made.SetSoundEnabled(1);  // without links: stored, reported, nothing else
    EXPECT_EQ(engine.preferences().getInt("MusicOn"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    made.SetSoundVolume(true);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

// The fields are a copy taken in the first frame, while the accessors read the preferences at
// every call. After SetLoggedIn(0) the field still holds 1 and IsLoggedIn() gives 0, so code that
// needs the present state must use the accessor.
TEST_F(SettingsTest, TheFirstFrameCopiesTheBestScoreAndTheLoginFlagAndTheAccessorsReadAfresh) {
    engine.preferences().setInt("hiScore", 4200);
    engine.preferences().setInt("LoggedIn", 1);
    GameSettings& settings = GameSettings::Instance(engine);
    EXPECT_EQ(settings.hiScore, 0) << "not before the first frame";
    engine.step();
    EXPECT_EQ(settings.hiScore, 4200);
    EXPECT_EQ(settings.isLoggedIn, 1);
    settings.SetLoggedIn(0);
    EXPECT_EQ(engine.preferences().getInt("LoggedIn"), 0);
    EXPECT_EQ(settings.IsLoggedIn(), 0);
    EXPECT_EQ(settings.isLoggedIn, 1) << "the copy is taken once";
    EXPECT_EQ(settings.IsEnabledSound(), 0) << "absent reads 0";
    engine.preferences().setInt("MusicOn", 1);
    EXPECT_EQ(settings.IsEnabledSound(), 1);
}

}  // namespace
