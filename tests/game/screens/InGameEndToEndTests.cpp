/*
 * Plays real levels and checks what the in-game screen puts before the player: the touch hint, the
 * typed briefing, the boosters and the tutorial hand. Each test starts a level with PlayLevel,
 * fetches the screen or its widgets, and steps the game until the awaited state appears or a time
 * limit passes. Placement is judged by comparing screen rectangles, which have to be read after
 * the frames that move the widgets. The hand tests steer the hand by giving its tracker an object
 * they place themselves.
 */
#include "LevelEndFixture.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "UI/Misc/WorldPointTracker.h"
#include "UI/Screens/InGame/InGameScreen.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDebug.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace screens_test;
using UI::ScreenType;

namespace {

// Widgets are looked up by their full path in the tree. Tests append child names to these, so
// renaming a node along the way breaks the lookups.
constexpr const char* kHint = "UIRoot/Hud/InGameScreen/TouchTutorial";
constexpr const char* kBoosters = "UIRoot/Hud/InGameScreen/Boosters";

class InGameScreenTest : public LevelEndTest {
protected:
    // Asks the screen service on every call, so no pointer is kept between levels. The result is
    // null if the service supplies no window, which is why tests assert on it before using it.
    UI::InGameScreen* Screen() {
        UI::InGameScreen* screen = nullptr;
        Infrastructure::AllServices::Container().Single<MyServices::ScreensService>()->TryGetWindow(
            ScreenType::InGameScreen, screen);
        return screen;
    }
    // The index is not checked: the screen must exist and i must lie within the typer's texts. The
    // tests use 0 to 3.
    std::string Line(int i) {
        return Screen()->operationTextTyper->texts[static_cast<std::size_t>(i)]->PlainText();
    }
};

TEST_F(InGameScreenTest, TheFirstLevelShowsTheHintAtOnceWithoutBriefingOrBoosters) {
    PlayLevel(1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Shown(kHint));
    EXPECT_TRUE(Screen()->SpawnedBoosterItems().empty()) << "boosters come at level 3";
    // Three seconds give a briefing time to start typing, so the empty lines below are not just a
    // matter of looking too early.
    game.Step(3.f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i), "") << "no briefing on the first level";
}

// The hint's words sit between the fire button and the screen's other side: the line's ink stays out of
// the round button and inside the screen.
TEST_F(InGameScreenTest, TheHintsWordsStayClearOfTheFireButton) {
    PlayLevel(1);
    ASSERT_TRUE(Shown(kHint));
    auto* text = engine::ui::FindWidget(game.Engine(), std::string(kHint) + "/HintText");
    engine::GameObject* hud = engine::ui::FindWidget(game.Engine(), "UIRoot/Hud");
    ASSERT_TRUE(text && hud);
    // Every direct child of the Hud is searched, so the test does not depend on which screen holds
    // the button.
    engine::Transform* fire = nullptr;
    for (engine::Transform* screen : hud->transform().Children())
        if (engine::Transform* found = screen->Find("DropButton"))
            fire = found;
    ASSERT_NE(fire, nullptr);
    const engine::ui::Rect box = engine::ui::RectOf(*text)->ScreenRect();
    // PreferredWidth is in layout units and the rectangles are in screen units; this ratio
    // converts one to the other. For a box 300 wide in layout and 600 on screen the scale is 2, so
    // text 200 wide has a half width of 200 on screen.
    const float scale = box.width / engine::ui::RectOf(*text)->Size().x;
    const float half = text->GetComponent<engine::ui::Text>()->PreferredWidth() * scale * 0.5f;
    // The ink is taken as centred in its box and keeps the box's full height, so vertically the
    // check errs on the strict side.
    const engine::ui::Rect ink{box.Center().x - half, box.y, half * 2.f, box.height};
    const engine::ui::Rect button = engine::ui::RectOf(fire->gameObject())->ScreenRect();
    // Clamping the button's centre to the ink rectangle gives the ink point closest to it. The
    // round button is clear when that point is farther away than its radius. A centre inside the
    // ink gives a distance of 0 and fails.
    const engine::Vec2 nearest{std::clamp(button.Center().x, ink.XMin(), ink.XMax()),
                               std::clamp(button.Center().y, ink.YMin(), ink.YMax())};
    EXPECT_GT(glm::distance(nearest, button.Center()), button.width * 0.5f)
        << "the words run onto the button";
    EXPECT_GE(ink.XMin(), 0.f);
}

TEST_F(InGameScreenTest, LaterLevelsTypeTheBriefingShowTheBoostersAndHintAfterFiveIdleSeconds) {
    PlayLevel(kDestroyAllLevel);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(Screen()->SpawnedBoosterItems().size(), 1u);
    EXPECT_TRUE(Shown(std::string(kBoosters) + "/RocketLaunch/Icon"));
    EXPECT_FALSE(Shown(kHint));
    // Five seconds after the level came up, without a touch, the hint shows.
    ASSERT_TRUE(game.StepUntil([this] { return Shown(kHint); }, 6.f));
    // Holding a finger down puts it away.
    driver->Press({540.f, 1150.f});
    // The press is held over several frames so that the game can see the finger down before it is
    // released.
    game.StepFrames(3);
    driver->Release();
    game.StepFrames(3);
    EXPECT_FALSE(Shown(kHint));
    // Four seconds stay short of the five-second delay. The wait of up to three more then passes
    // it, which shows that the touch restarted the timer.
    game.Step(4.f);
    EXPECT_FALSE(Shown(kHint)) << "the timer starts again at five seconds";
    ASSERT_TRUE(game.StepUntil([this] { return Shown(kHint); }, 3.f));

    // The briefing has been typed in by now and dissolved all but its operation line.
    ASSERT_TRUE(game.StepUntil([this] { return !Screen()->operationTextTyper->IsTyping(); }, 20.f));
    // A result of 0 from rfind with position 0 means the line starts with this text. Only the
    // prefix is compared; the rest of the line is left open.
    EXPECT_EQ(Line(0).rfind("Operation - ''", 0), 0u) << Line(0);
    EXPECT_EQ(Line(1).rfind("Day " + std::to_string(kDestroyAllLevel) + " - ", 0), 0u) << Line(1);
    EXPECT_EQ(Line(3), "Vehicle - Drop Drone");
    // Dissolved words stay in the text and only become transparent, so the line above can still be
    // read while every run has an alpha of 0.
    for (const auto& run : Screen()->operationTextTyper->texts[3]->Runs())
        EXPECT_EQ(run.color.a, 0.f);
}

// The first level's hand points at an enemy; one off the screen (to a side, ahead, behind the camera or
// under the aircraft) holds the whole hand, its ring and its fingers, on the screen above the strip.
TEST_F(InGameScreenTest, TheTutorialHandOnATargetOffTheScreenStaysInSightAboveTheAdvertisement) {
    PlayLevel(1);
    ASSERT_NE(Screen(), nullptr);
    UI::WorldPointTracker* tracker = Screen()->tutorialTarget;
    ASSERT_NE(tracker, nullptr);
    // The hand is not there as soon as the level starts, so it is awaited before its parts are
    // read.
    ASSERT_TRUE(
        game.StepUntil([this] { return game.Engine().FindObjectOfType<MyServices::TutorialHand>(); }, 5.f));
    auto* hand = game.Engine().FindObjectOfType<MyServices::TutorialHand>();
    ASSERT_TRUE(hand->pointer && hand->ripple);
    auto* screen = engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), "UIRoot/Hud/InGameScreen"));
    auto* strip = engine::ui::FindWidget(game.Engine(), "AdBanner/Strip");
    ASSERT_TRUE(screen && strip);
    const engine::ui::Rect bounds = screen->ScreenRect();
    // Screen y grows upwards, so the strip's YMax is its top edge and the hand has to stay at or
    // above it.
    const float above = engine::ui::RectOf(*strip)->ScreenRect().YMax();

    engine::GameObject* far = nullptr;
    game.Engine().Construct([&] { far = game.Engine().CreateGameObject("FarAway"); });
    const engine::Vec3 points[] = {
        {-600.f, 0.f, 60.f}, {600.f, 0.f, 60.f}, {0.f, 0.f, 3000.f}, {0.f, 0.f, -600.f}, {0.f, 0.f, -40.f}};
    for (const engine::Vec3& point : points) {
        far->transform().SetPosition(point);
        tracker->Track(far);
        game.StepFrames(3);
        // Confirms that the point really is off the screen; otherwise the bounds below could hold
        // without the hand having been kept in.
        EXPECT_FALSE(tracker->IsTargetOnScreen());
        for (const engine::ui::Rect r :
             {hand->pointer->ScreenRect(), engine::ui::RectOf(hand->ripple->gameObject())->ScreenRect()}) {
            EXPECT_GE(r.XMin(), bounds.XMin()) << point.x << "," << point.z;
            EXPECT_LE(r.XMax(), bounds.XMax()) << point.x << "," << point.z;
            EXPECT_LE(r.YMax(), bounds.YMax()) << point.x << "," << point.z;
            EXPECT_GE(r.YMin(), above) << point.x << "," << point.z << ": behind the advertisement";
        }
    }
}

// The hand points at the enemy from beside the cockpit's health bar and pause button, the briefing's words
// and the booster buttons, as the edge arrows do: an enemy whose place on the screen lies under one of
// them, or off the screen beyond them, leaves every one readable.
TEST_F(InGameScreenTest, TheTutorialHandKeepsOffTheHealthBarThePauseButtonTheBriefingAndTheBoosters) {
    PlayLevel(kDestroyAllLevel);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(
        game.StepUntil([this] { return game.Engine().FindObjectOfType<MyServices::TutorialHand>(); }, 5.f));
    auto* hand = game.Engine().FindObjectOfType<MyServices::TutorialHand>();
    ASSERT_TRUE(hand->pointer && hand->ripple);
    UI::OperationTextTyper* briefing = Screen()->operationTextTyper;
    // InkRect is empty until something is written. A height above 150 waits until the words take
    // up real room, so that the hand has something to avoid.
    ASSERT_TRUE(
        game.StepUntil([&] { return briefing->InkRect() && briefing->InkRect()->height > 150.f; }, 10.f))
        << "the briefing's lines are written";

    struct Kept {
        std::string name;
        engine::ui::Rect box;
    };
    // Read anew every frame: the briefing's words come and go.
    const auto keptNow = [&] {
        std::vector<Kept> kept;
        for (const char* path :
             {"UIRoot/Hud/DropDroneScreen/HpBar", "UIRoot/Hud/DropDroneScreen/HpBar/Heart",
              "UIRoot/Hud/InGameScreen/PauseButton", "UIRoot/Hud/InGameScreen/Boosters/RocketLaunch"})
            if (engine::GameObject* widget = engine::ui::FindWidget(game.Engine(), path))
                kept.push_back({path, engine::ui::RectOf(*widget)->ScreenRect()});
        if (const auto ink = briefing->InkRect())
            kept.push_back({"the briefing", *ink});
        return kept;
    };
    const std::vector<Kept> kept = keptNow();
    // Four widgets and the briefing make five. This count is what reveals a path that no longer
    // matches.
    ASSERT_EQ(kept.size(), 5u);
    const engine::ui::Rect screen =
        engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), "UIRoot/Hud/InGameScreen"))->ScreenRect();

    // The enemy's place: the middle and the corners of each, and beyond the top of the screen above them.
    std::vector<engine::Vec2> places;
    // Min and Max are opposite corners, moved 4 inwards so that the point lies inside the box.
    // Five boxes with four points each give 20 places.
    for (const Kept& k : kept)
        for (const engine::Vec2& at : {k.box.Center(), k.box.Min() + 4.f, k.box.Max() - 4.f,
                                       engine::Vec2(k.box.Center().x, screen.YMax() + 300.f)})
            places.push_back(at);
    engine::GameObject* enemy = nullptr;
    game.Engine().Construct([&] { enemy = game.Engine().CreateGameObject("Enemy"); });
    UI::WorldPointTracker* tracker = Screen()->tutorialTarget;
    engine::Camera* camera =
        Infrastructure::AllServices::Container().Single<MyServices::ScreensService>()->UICamera();
    ASSERT_NE(camera, nullptr);
    for (const engine::Vec2& at : places) {
        // Each frame anew, as the camera flies on.
        for (int frame = 0; frame < 8; ++frame) {
            // A point 80 units along the ray through a screen position appears at that position,
            // which puts the enemy exactly behind the widget.
            enemy->transform().SetPosition(camera->ScreenPointToRay(at).GetPoint(80.f));
            tracker->Track(enemy);
            game.StepFrames(1);
            const engine::ui::Rect drawn[] = {hand->pointer->ScreenRect(),
                                              engine::ui::RectOf(hand->ripple->gameObject())->ScreenRect()};
            for (const engine::ui::Rect& r : drawn)
                for (const Kept& k : keptNow()) {
                    // Both sides of the intersection must be positive to count as covering, so
                    // rectangles that merely touch pass. The kept boxes are read after the step,
                    // in the same frame as the hand's.
                    const engine::ui::Rect both = r.Intersect(k.box);
                    ASSERT_FALSE(both.width > 0.f && both.height > 0.f)
                        << "the hand for an enemy at " << at.x << "," << at.y << " covers " << k.name;
                }
        }
        // Without this limit a hand parked in an empty corner would pass. The place is first
        // clamped to the screen, so one 300 above the top is measured from the top edge, and the
        // hand must be within half a screen height of it.
        EXPECT_LT(glm::distance(engine::Vec2(hand->transform().Position()),
                                glm::clamp(at, screen.Min(), screen.Max())),
                  0.5f * screen.height)
            << "the hand stays by the enemy's place at " << at.x << "," << at.y;
    }
}

// The kill tutorial runs in the first level played, which for a player who starts further on (or
// whose save was lost) is a crowded one.
TEST_F(InGameScreenTest, TheKillTutorialsHandPointsAtTheEnemyNearestTheAircraft) {
    PlayLevel(7);
    ASSERT_NE(Screen(), nullptr);
    GameplayCore::Aircraft* aircraft = Level()->LocalAircraft();
    ASSERT_NE(aircraft, nullptr);
    const engine::Vec3 from = aircraft->transform().Position();
    // Distance is measured over the ground from x and z alone, so height does not count: offsets
    // of 3 and 4 give 5 whatever the altitude.
    auto across = [&](const GameplayCore::DestroyableObject& target) {
        const engine::Vec3 at = target.transform().Position();
        return glm::length(engine::Vec2(at.x - from.x, at.z - from.z));
    };
    const GameplayCore::DestroyableObject* firstListed = nullptr;
    const GameplayCore::DestroyableObject* nearest = nullptr;
    for (const auto& handle : Level()->DestroyableObjectsCounter()->MandatoryTargets()) {
        // A handle can yield null, so it is checked before the team is read.
        const GameplayCore::DestroyableObject* target = handle.Get();
        if (!target || target->TeamType() != GameplayCore::TeamType::Enemy)
            continue;
        firstListed = firstListed ? firstListed : target;
        // The strict comparison keeps the earlier of two equally near enemies.
        if (!nearest || across(*target) < across(*nearest))
            nearest = target;
    }
    ASSERT_NE(nearest, nullptr);
    // Guards the test itself: if the first enemy listed were also the nearest, simply taking the
    // first would pass too.
    EXPECT_NE(nearest, firstListed) << "a level that lists a farther enemy first shows the difference";
    engine::GameObject* tracked = Screen()->tutorialTarget->target.Get();
    ASSERT_NE(tracked, nullptr);
    // The tracker may follow a part of the enemy instead of its root, so a descendant is accepted
    // as well.
    EXPECT_TRUE(tracked == &nearest->gameObject() || tracked->transform().IsChildOf(&nearest->transform()))
        << "the hand points at " << tracked->name;
}

TEST_F(InGameScreenTest, FromTheSixthLevelOnThereIsNoTouchHint) {
    PlayLevel(6);
    ASSERT_NE(Screen(), nullptr);
    // Seven seconds without a touch go past the five after which the hint shows on an earlier
    // level, so its absence is not a matter of timing.
    game.Step(7.f);
    EXPECT_FALSE(Shown(kHint));
}

} // namespace
