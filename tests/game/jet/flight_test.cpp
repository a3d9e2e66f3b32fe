// How the player's jet flies: take-off on the throttle, the rail box's edges, the flight texts.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/jet/booster.h"
#include "game/jet/flight_screen.h"
#include "game/jet/followers.h"
#include "game/jet/fuel.h"
#include "game/jet/jet_flight.h"
#include "game/jet/jet_mission.h"
#include "jet_fixture.h"

using namespace eng;

namespace {
struct Runway : JetWorld {
    GameObject* jet = nullptr;
    JetController* controller = nullptr;
    ui::Slider* throttle = nullptr;
    GameObject* brakes = nullptr;
    explicit Runway(float th) {
        GameObject* slider = make("Throtle");
        throttle = slider->add<ui::Slider>();
        throttle->setValueWithoutNotify(th);
        brakes = make("Brks");
        jet = make("Player", {0, 2, 0}, "Player");
        controller = jet->add<JetController>();
        controller->AirStart = false;
        controller->Throtle = slider->ref();
        controller->Brks = brakes->ref();
        frame();
    }
};
}  // namespace

TEST(FreeFlight, TakesOffOnlyOnTheThrottle) {
    struct Case {
        float throttle;
        bool airborne;
    };
    for (Case c : {Case{0.0f, false}, Case{0.05f, false}, Case{1.0f, true}}) {
        Runway r(c.throttle);
        EXPECT_TRUE(JetController::Landed);
        EXPECT_TRUE(r.brakes->activeSelf());
        r.seconds(20);
        EXPECT_EQ(!JetController::Landed, c.airborne) << c.throttle;
        EXPECT_EQ(r.brakes->activeSelf(), !c.airborne) << c.throttle;
        if (!c.airborne) EXPECT_LT(r.controller->sp, 1) << c.throttle;
        else EXPECT_GT(r.controller->sp, 400);
    }
}

TEST(RailFlight, StopsAtTheEdgesOfItsBox) {
    struct Case {
        float h, v;
        Vec2 end;  // local x, y after holding the stick
    };
    for (Case c : {Case{1, 0, {60, 0}}, Case{-1, 0, {-60, 0}}, Case{0, 1, {0, -29.9f}}, Case{0, -1, {0, 29.9f}}}) {
        JetWorld w;
        GameObject* box = w.make("Rail", {0, 100, 0});
        GameObject* jet = w.make("Player", {0, 0, 0}, "Player", box);
        auto* rail = jet->add<JetController1>();
        rail->UpperX = 60;
        rail->LowerX = -60;
        rail->UpperY = 30;
        rail->LowerY = -30;
        input::scripted::setAxis("Horizontal", c.h);
        input::scripted::setAxis("Vertical", c.v);
        w.seconds(6);
        input::scripted::clearAxis("Horizontal");
        input::scripted::clearAxis("Vertical");
        EXPECT_NEAR(jet->transform().localPosition().x, c.end.x, 0.01f) << c.h << "," << c.v;
        EXPECT_NEAR(jet->transform().localPosition().y, c.end.y, 0.01f) << c.h << "," << c.v;
    }
}

TEST(FlightScreen, ShowsWholeFeetAndKnotsAndWaitsForTheFlyTap) {
    JetWorld w;
    GameObject* jet = w.make("Player", {0, 12.9f, 0}, "Player");
    jet->add<JetController>()->sp = 455.7f;
    GameObject* alt = w.make("jetAltitude");
    alt->add<ui::Text>();
    GameObject* speed = w.make("jetSpeed");
    speed->add<ui::Text>();
    GameObject* panel = w.make("calliberatePanel");
    GameObject* play = w.make("gamePlayPanel");
    play->setActive(false);
    auto* imp = w.make("ImpFunctions")->add<ImpFunctions_jet>();
    imp->jetAltitude = alt->ref();
    imp->jetSpeed = speed->ref();
    imp->calliberatePanel = panel->ref();
    imp->gamePlayPanel = play->ref();
    w.frame();
    EXPECT_EQ(w.world->clock().timeScale, 0);  // nothing flies before the tap
    imp->CalliberateBtn();
    w.frame();
    EXPECT_EQ(w.world->clock().timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(play->activeSelf());
    jet->get<JetController>()->setEnabled(false);  // hold it where it is
    jet->transform().setLocalPosition({0, 12.9f, 0});
    w.frame();
    EXPECT_EQ(alt->get<ui::Text>()->text, "12 ft");
    EXPECT_EQ(speed->get<ui::Text>()->text, "455 KN");
}

// The altitude is the jet's height over the ground, not within its parent: a rail mission's jet
// rides up to 35 units below its rail (it read "-23 ft" at 137 over the ground), and a jet sunk
// into the ground after a crash reads 0.
TEST(FlightScreen, AltitudeIsTheHeightOverTheGroundWhereverTheJetHangs) {
    struct Case {
        float rail, local;
        int shown;
    } cases[] = {{160, -23.4f, 136}, {160, 12.9f, 172}, {0, 12.9f, 12}, {0, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rail) + " + " + std::to_string(c.local));
        JetWorld w;
        GameObject* rail = w.make("JetRail", {0, c.rail, -1500});
        GameObject* jet = w.make("Player", {0, c.local, 0}, "Player", rail);
        EXPECT_EQ(ImpFunctions_jet::altitude(*jet), c.shown);
    }
}

// A rail mission's jet has no speed of its own (it showed "0 KN" all mission): it reads its rail's,
// on the free flight's scale, so the same knots mean the same pace in both kinds of mission.
TEST(FlightScreen, ARailJetShowsItsRailsSpeedOnTheFreeFlightsScale) {
    JetWorld w;
    GameObject* rail = w.make("JetRail");
    rail->add<hfhhf>()->speed = 45;
    GameObject* railJet = w.make("Player", {}, "Player", rail);
    GameObject* freeJet = w.make("FreeJet");
    freeJet->add<JetController>()->sp = 225;
    EXPECT_FLOAT_EQ(ImpFunctions_jet::speed(*railJet), 225);
    EXPECT_FLOAT_EQ(ImpFunctions_jet::speed(*freeJet), 225);
    EXPECT_FLOAT_EQ(ImpFunctions_jet::speed(*w.make("Parked")), 0);
}

TEST(Booster, AReleasedBoostKeepsItsRestAndTheLastBoostEmptiesTheGauge) {
    JetWorld w;
    w.store.setInt("boosts", 1);
    GameObject* box = w.make("Rail");
    GameObject* jet = w.make("Player", {}, "Player", box);
    auto* b = w.make("Booster")->add<Booster>();
    b->BoostTime = 4;
    w.frame();
    EXPECT_EQ(b->BoosterCount, 1);
    b->BoostStart();
    w.seconds(2);
    b->BoostStop();
    EXPECT_NEAR(b->BoostTime, 2, 0.05f);  // two seconds left for the next press
    EXPECT_GT(jet->transform().localPosition().z, 0);
    w.seconds(3);
    EXPECT_NEAR(jet->transform().localPosition().z, 0, 0.01f);  // back in place between boosts
    b->BoostStart();
    w.seconds(2.5);
    EXPECT_EQ(b->BoosterCount, 0);
    EXPECT_EQ(w.store.getInt("boosts", -1), 0);
    b->BoostStart();
    w.seconds(1);
    EXPECT_FALSE(b->boost);
    EXPECT_NEAR(jet->transform().localPosition().z, 0, 0.01f);
}

// The fuel runs out in flight, but not once the mission is won: no out-of-fuel warning, beep or
// glide under the result screen.
TEST(Fuel, RunsOutInFlightButStopsCountingOnceTheMissionIsWon) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "flying");
        JetWorld w;
        GameObject* blinker = w.make("HealthBlinker");
        blinker->setActive(false);
        GameObject* target = w.make("Bandit", {0, 100, 300}, "EnemyJet");
        w.make("Mission")->add<JetMission>();
        GameObject* jet = w.make("Player", {0, 100, 0}, "Player");
        jet->setActive(false);  // the tank is filled as it is switched on
        auto* fuel = jet->add<FuelDecreaser>();
        fuel->timeToEndMission = 1;
        fuel->HealthBlinker = blinker->ref();
        jet->setActive(true);
        w.frame();
        if (win) {
            eng::destroy(target);
            w.frame();
            ASSERT_EQ(w.world->findComponent<JetMission>()->state(), JetMission::State::Won);
        }
        w.seconds(2);
        EXPECT_EQ(fuel->empty(), !win);
        EXPECT_EQ(blinker->activeSelf(), !win);
    }
}
