/*
 * Drives the tutorial steps through marked UI objects and checks callbacks, the pointing hand and
 * the completion record. Beginning a tutorial sets its type and step 0; markers with the same type
 * and step are then notified, and one with a finger draws the hand to it. MoveToNextStep ends the
 * current step and begins the next, and going past the last configured step records the tutorial
 * in the player data. Tests place markers first, then begin the tutorial, and step frames where
 * the hand has to travel or be removed.
 */
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "ProgressionFixture.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using MyServices::TutorialObject;
using MyServices::TutorialType;

namespace progression_test {
namespace {

// Holds the running UI and the log of highlight changes. The service and the root are borrowed
// pointers, valid until TearDown.
class TutorialTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        RegisterProgressionServices();
        tutorials = Get<MyServices::TutorialsService>();
        root = Get<MyServices::ScreensService>()->UIRoot();
        // A fatal failure in SetUp keeps the test body from running, so Mark can use root without
        // checking it.
        ASSERT_NE(root, nullptr);
    }
    // A marked object on the UI, logging its highlight changes.
    TutorialObject* Mark(TutorialType type, int step, bool finger = false,
                         engine::Vec2 at = engine::Vec2(0.f)) {
        // The name joins type and step, such as "StartGame0", and reappears in the log as
        // "StartGame0 on" or "StartGame0 off". Two markers of the same step share a name.
        auto* go = Engine().CreateGameObject(std::string(engine::json::EnumName(type)) + std::to_string(step),
                                             &root->transform());
        go->AddComponent<engine::ui::RectTransform>();
        go->transform().SetPosition(engine::Vec3(at, 0.f));
        auto* marker = go->AddComponent<TutorialObject>();
        marker->tutorialType = type;
        marker->tutorialStep = step;
        marker->hasFinger = finger;
        // The callbacks hold a copy of the name, so they do not reach back into the object. They
        // do write to the fixture, which outlives the markers because TearDown destroys the engine
        // first.
        const std::string name = go->name;
        marker->onTutorialStepBegan.AddListener([this, name] { highlights.push_back(name + " on"); });
        marker->onTutorialStepEnded.AddListener([this, name] { highlights.push_back(name + " off"); });
        return marker;
    }
    engine::Vec3 HandPosition() {
        engine::GameObject* hand = tutorials->TutorialHand();
        // With no hand the result is a point where no test puts a marker, so a comparison fails
        // instead of dereferencing null.
        return hand ? hand->transform().Position() : engine::Vec3(-1.f);
    }
    MyServices::TutorialsService* tutorials = nullptr;
    engine::GameObject* root = nullptr;
    std::vector<std::string> highlights;
};

TEST_F(TutorialTest, ATutorialBeginsAdvancesStepByStepAndIsRecordedWhenItEnds) {
    Mark(TutorialType::StartGame, 0, true, {100.f, 200.f});
    TutorialObject* second = Mark(TutorialType::StartGame, 1, true, {300.f, 400.f});
    engine::LogCapture log;

    tutorials->BeginTutorial(TutorialType::StartGame);
    EXPECT_TRUE(log.Contains("Begin tutorial StartGame"));
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::StartGame, 0));
    EXPECT_EQ(HandPosition(), engine::Vec3(100.f, 200.f, 0.f))
        << "the first hand is placed without travelling";

    tutorials->MoveToNextStep(false);
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::StartGame, 1));
    EXPECT_EQ(HandPosition(), engine::Vec3(100.f, 200.f, 0.f))
        << "the next hand starts where the last one was";
    // 40 frames are about 0.67 seconds, a little more than the half second the hand travels.
    StepFrames(40);
    EXPECT_EQ(HandPosition(), second->FingerTarget()) << "and travels there in half a second";
    // Moved after the hand has arrived, so two frames suffice: it follows at once instead of
    // travelling again.
    second->transform().SetPosition(engine::Vec3(500.f, 250.f, 0.f));
    StepFrames(2);
    EXPECT_EQ(HandPosition(), second->FingerTarget()) << "then stays on it as it moves";

    // Nothing is left after step 1, so this call ends the tutorial instead of moving it on.
    tutorials->MoveToNextStep(false);
    EXPECT_EQ(tutorials->CurrentTutorialType(), TutorialType::Unknown);
    EXPECT_TRUE(log.Contains("End tutorial"));
    EXPECT_TRUE(tutorials->IsTutorialCompleted(TutorialType::StartGame));
    EXPECT_EQ(Data().tutorialsData.completedTutorials, std::vector<TutorialType>{TutorialType::StartGame});
    // The order matters: a step's markers are switched off before the next step's are switched on.
    EXPECT_EQ(highlights, (std::vector<std::string>{"StartGame0 on", "StartGame0 off", "StartGame1 on",
                                                    "StartGame1 off"}));
    // The old hand is looked for after a frame has passed, since its removal need not be
    // immediate.
    StepFrames(1);
    EXPECT_EQ(tutorials->TutorialHand(), nullptr) << "the last hand is gone";

    // The completion record made above is what refuses this second start.
    tutorials->BeginTutorial(TutorialType::StartGame);
    EXPECT_EQ(tutorials->CurrentTutorialType(), TutorialType::Unknown) << "a tutorial runs once";
}

TEST_F(TutorialTest, AStepThatMarksTwoFingersLeavesOneHand) {
    Mark(TutorialType::StartGame, 0, true, {10.f, 10.f});
    // Both markers belong to the same step and ask for a finger. The later one wins, as the
    // position check at the end shows.
    Mark(TutorialType::StartGame, 0, true, {20.f, 20.f});
    tutorials->BeginTutorial(TutorialType::StartGame);
    // Gives the replaced hand a frame to disappear before the children are counted.
    StepFrames(1);
    // Hands are recognised among the root's children by the template name taken from the
    // configuration.
    const std::string handTemplate = Config().prefabsConfig.tutorialHand;
    int hands = 0;
    for (engine::Transform* child : root->transform().Children())
        hands += child->gameObject().name == handTemplate;
    EXPECT_EQ(hands, 1);
    EXPECT_EQ(HandPosition(), engine::Vec3(20.f, 20.f, 0.f));
}

TEST_F(TutorialTest, OnlyOneTutorialRunsAtATime) {
    Mark(TutorialType::StartGame, 0);
    Mark(TutorialType::Upgrades, 0);
    tutorials->BeginTutorial(TutorialType::StartGame);
    // The second request is dropped: the running tutorial keeps its place and the refused one is
    // not recorded.
    tutorials->BeginTutorial(TutorialType::Upgrades);
    EXPECT_EQ(tutorials->CurrentTutorialType(), TutorialType::StartGame);
    EXPECT_FALSE(tutorials->IsTutorialCompleted(TutorialType::Upgrades));
}

// A tutorial is recorded only once its last configured step was shown and done: a step whose marked
// object is not on screen waits for it instead of ending the tutorial as completed.
TEST_F(TutorialTest, AStepWhoseMarkedObjectIsNotShownWaitsForItAndRecordsNothing) {
    // The ending below relies on this tutorial having a single step, so that one move from step 0
    // finishes it.
    ASSERT_EQ(tutorials->StepsCount(TutorialType::KillEnemy), 1);
    TutorialObject* hidden = Mark(TutorialType::KillEnemy, 0, true, {40.f, 50.f});
    // Hidden before the tutorial begins, so step 0 starts without a visible object.
    hidden->gameObject().SetActive(false);
    engine::LogCapture log;
    tutorials->BeginTutorial(TutorialType::KillEnemy);
    // The exact count protects the indexed reads below and shows that nothing else was logged.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Begin tutorial KillEnemy");
    EXPECT_EQ(log.Entries()[1].message, "Tutorial KillEnemy waits for step 0");
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::KillEnemy, 0));
    EXPECT_FALSE(tutorials->IsTutorialCompleted(TutorialType::KillEnemy));
    EXPECT_EQ(tutorials->TutorialHand(), nullptr);

    // The marker shows: it joins the step and the hand comes to it.
    hidden->gameObject().SetActive(true);
    // Leaves time for the marker to join the step and for the hand to reach it.
    StepFrames(40);
    EXPECT_EQ(highlights, std::vector<std::string>{"KillEnemy0 on"});
    ASSERT_NE(tutorials->TutorialHand(), nullptr);
    EXPECT_EQ(HandPosition(), hidden->FingerTarget());
    // It hides (its screen hidden for a while): the hand goes with it and comes back with it.
    hidden->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(tutorials->TutorialHand(), nullptr);
    hidden->gameObject().SetActive(true);
    StepFrames(40);
    ASSERT_NE(tutorials->TutorialHand(), nullptr);
    // Hiding and showing the marker affects the hand alone; the began callback must not fire
    // again.
    EXPECT_EQ(highlights, std::vector<std::string>{"KillEnemy0 on"}) << "the step began once";

    // Done: past the last step the tutorial ends and is recorded.
    tutorials->MoveToNextStep(false);
    EXPECT_TRUE(log.Contains("End tutorial"));
    EXPECT_TRUE(tutorials->IsTutorialCompleted(TutorialType::KillEnemy));
}

TEST_F(TutorialTest, AnAbandonedTutorialIsNotRecordedAndBeginsAgainFromItsFirstStep) {
    Mark(TutorialType::Upgrades, 0, true, {40.f, 50.f});
    tutorials->BeginTutorial(TutorialType::Upgrades);
    ASSERT_NE(tutorials->TutorialHand(), nullptr);
    // Capturing starts after the tutorial has begun, so the log covers just the abandonment.
    engine::LogCapture log;
    tutorials->AbandonTutorial();
    EXPECT_TRUE(log.Contains("Tutorial Upgrades left at step 0"));
    EXPECT_EQ(tutorials->CurrentTutorialType(), TutorialType::Unknown);
    EXPECT_FALSE(tutorials->IsTutorialCompleted(TutorialType::Upgrades));
    StepFrames(1);
    EXPECT_EQ(tutorials->TutorialHand(), nullptr);
    // Leaving early still runs the ended callback, otherwise the object would stay highlighted.
    EXPECT_EQ(highlights, (std::vector<std::string>{"Upgrades0 on", "Upgrades0 off"}));

    // It can begin again because abandoning left no completion record.
    tutorials->BeginTutorial(TutorialType::Upgrades);
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::Upgrades, 0));
    EXPECT_NE(tutorials->TutorialHand(), nullptr);
}

TEST_F(TutorialTest, MovingOnWithNoTutorialRunningChangesNothing) {
    Mark(TutorialType::StartGame, 0);
    // The step is set by hand while no tutorial is active. The move must leave the 3 alone,
    // neither counting on to 4 nor recording a completion.
    tutorials->SetCurrentTutorialStep(3);
    tutorials->MoveToNextStep(false);
    EXPECT_EQ(tutorials->CurrentTutorialStep(), 3);
    EXPECT_TRUE(highlights.empty());
    EXPECT_TRUE(Data().tutorialsData.completedTutorials.empty());
}

TEST_F(TutorialTest, TheBaseTutorialLiftsGemsToTheFirstBuildingsPrice) {
    auto* currencies = Get<MyServices::CurrencyService>();
    const float radarPrice =
        Config().baseUnitsPackConfig.GetUnitConfig(GameplayCore::BaseUnitType::Radar)->buildPrice;
    // The first case starts from 3 gems, so it can show a lift only if the price is higher than
    // that.
    ASSERT_GT(radarPrice, 3.f);
    struct Case {
        float gems, expected;
    };
    // Below the price the balance is raised to it exactly. A balance 15 above the price must stay
    // as it is, so this is a minimum and not a fixed grant.
    for (const Case& c : {Case{3.f, radarPrice}, Case{radarPrice + 15.f, radarPrice + 15.f}}) {
        Data().tutorialsData.completedTutorials.clear();
        // Set before the listener is attached, so this preparation cannot be counted as an
        // announcement.
        currencies->SetCurrencyAmount(MyServices::CurrencyID::Gem, c.gems);
        int announced = 0;
        const auto id = currencies->CurrencyAdded.AddListener([&](MyServices::CurrencyID) { ++announced; });
        tutorials->BeginTutorial(TutorialType::Base);
        EXPECT_EQ(currencies->GetCurrencyAmount(MyServices::CurrencyID::Gem), c.expected)
            << "from " << c.gems;
        EXPECT_EQ(announced, 0) << "set directly, without an announcement";
        // The callback refers to a counter local to this pass of the loop, so it must be removed
        // before that counter goes out of scope.
        currencies->CurrencyAdded.RemoveListener(id);
    }
}

TEST_F(TutorialTest, BuyingAnUpgradeAdvancesTheUpgradesTutorialFromItsFirstStepOnly) {
    Mark(TutorialType::Upgrades, 0);
    Mark(TutorialType::Upgrades, 1);
    // A third marker gives the second purchase a step it could wrongly move to.
    Mark(TutorialType::Upgrades, 2);
    auto* upgrades = Get<MyServices::UpgradesService>();
    tutorials->BeginTutorial(TutorialType::Upgrades);
    upgrades->MakeUpgrade(MyServices::UpgradeType::Power, true);
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::Upgrades, 1));
    // At step 1 a purchase no longer advances the tutorial, so the step stays where it is.
    upgrades->MakeUpgrade(MyServices::UpgradeType::Power, true);
    EXPECT_TRUE(tutorials->IsStepAndType(TutorialType::Upgrades, 1));
}

TEST_F(TutorialTest, TheLastStepsCallbacksRunOnceMoreWhenTheNextTutorialMovesOn) {
    Mark(TutorialType::StartGame, 0);
    Mark(TutorialType::KillEnemy, 0);
    tutorials->BeginTutorial(TutorialType::StartGame);
    tutorials->MoveToNextStep(false);
    // Drops the earlier entries, so the comparison covers just what the next BeginTutorial sets
    // off: the old step's ended callback first, then the new step's began callback.
    highlights.clear();
    tutorials->BeginTutorial(TutorialType::KillEnemy);
    EXPECT_EQ(highlights, (std::vector<std::string>{"StartGame0 off", "KillEnemy0 on"}));
}

} // namespace
} // namespace progression_test
