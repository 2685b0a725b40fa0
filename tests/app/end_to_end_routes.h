// The key scripts that the end-to-end tests play, with the options that
// decide their runs. They are kept here, once, because a second test plays
// every one of them both drawn and undrawn and compares the two runs.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qt {

// Splash, menu, a new game; after the entry wipe and the visitor's greeting
// (6 s) the agent walks right along the corridor into the room, and later
// left through the same door. Seed 7.
inline const char* const kRouteIntoARoomAndBack =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 press RIGHT\n700 release RIGHT\n900 press LEFT\n1000 release LEFT\n";

// Seed 45 on the frozen room set: the Mail Sorting room right of the first
// stop of shaft 0 (its terminal just inside the door, drawers with a puzzle
// piece a few steps on) and the Boiler Gallery right of the next floor's
// upper stop, with a robot on its upper floor. The car rides down to the
// lower stop and back up; the agent walks right into the room, steps to the
// terminal and logs off, runs to the drawers and searches them through,
// turns and somersaults back towards the door, runs out into the car, rides
// down two stops and runs into the next room and its robot.
inline const char* const kRouteWholeVisit =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 press DOWN\n564 release DOWN\n680 press UP\n684 release UP\n"
    "800 press RIGHT\n940 release RIGHT\n"
    "1070 press RIGHT\n1084 release RIGHT\n1095 press UP\n1100 release UP\n"
    "1250 press CTRL\n1252 release CTRL\n"
    "1260 press RIGHT\n1303 release RIGHT\n1305 press UP\n1600 release UP\n"
    "1610 press LEFT\n1616 press CTRL\n1618 release CTRL\n1946 release LEFT\n"
    "1950 press DOWN\n1954 release DOWN\n2030 press DOWN\n2034 release DOWN\n"
    "2110 press RIGHT\n2660 release RIGHT\n";

// Through the first room and the next shaft into the room beyond, where the
// robot on the floor catches the agent walking into it. Seed 7.
inline const char* const kRouteDeath =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 press RIGHT\n700 release RIGHT\n900 press RIGHT\n1400 release RIGHT\n"
    "1500 press SPACE\n1510 release SPACE\n1600 press LEFT\n3000 release LEFT\n";

// Seed 5 on the frozen room set puts the Reactor Ring right of the first
// stop: two robots and an orb that flies its path into the upper robot's
// zaps. The agent walks in and stays at the door.
inline const char* const kRouteRobotsAndOrb =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 press RIGHT\n720 release RIGHT\n";

// Into the first room as kRouteIntoARoomAndBack walks; P pauses at 800 and
// goes on at 860; the window loses its focus at 900 and RETURN goes on at
// 960; ESCAPE at 1000 opens the panel and ABANDON MISSION ends the mission
// at 1020; RETURN on the end report at 1200 returns to the menu. Seed 7.
inline const char* const kRoutePauses =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 press RIGHT\n700 release RIGHT\n800 press P\n801 release P\n860 press P\n861 release P\n"
    "900 focuslost\n960 press RETURN\n961 release RETURN\n1000 press ESCAPE\n1001 release ESCAPE\n"
    "1010 press DOWN\n1011 release DOWN\n1020 press RETURN\n1021 release RETURN\n"
    "1200 press RETURN\n1201 release RETURN\n";

// Seed 7: in the elevator the mouse clicks the pocket computer's map, which
// opens the puzzle bench, then moves to the PAUSE button and clicks it; the
// mouse lines go through SDL's own event queue.
inline const char* const kRouteMouseOnTheBench =
    "140 press RETURN\n142 release RETURN\n146 press RETURN\n148 release RETURN\n"
    "560 mouse move 300 400\n562 mouse down 300 400\n564 mouse up 300 400\n"
    "600 mouse move 594 386\n604 mouse down 594 386\n608 mouse up 594 386\n";

// Frame by frame at 16 ms with seed 7: options at 170 (difficulty one step
// down to MEDIUM, RUN LEFT becomes A, out past the look), briefing at 374, credits at 442 (F9
// switches the testing keys on), a new game at 606; in the first room the
// agent runs to the fireplace and searches it (a lift code), then T leaves
// ten seconds on the clock; the name BOND on the end-score screen, RETURN
// leaves the table that shows it, the high-score screen at 2862 from the
// menu, and EXIT on the menu.
inline const char* const kRouteWholeGame =
    "140 press RETURN\n141 release RETURN\n160 press DOWN\n161 release DOWN\n"
    "164 press DOWN\n165 release DOWN\n170 press RETURN\n171 release RETURN\n"
    "245 press LEFT\n246 release LEFT\n250 press DOWN\n251 release DOWN\n"
    "254 press DOWN\n255 release DOWN\n258 press RETURN\n259 release RETURN\n"
    "262 press RETURN\n263 release RETURN\n266 press A\n267 release A\n"
    "270 press DOWN\n271 release DOWN\n274 press DOWN\n275 release DOWN\n"
    "278 press DOWN\n279 release DOWN\n282 press DOWN\n283 release DOWN\n"
    "286 press DOWN\n287 release DOWN\n290 press RETURN\n291 release RETURN\n"
    "294 press DOWN\n295 release DOWN\n296 press DOWN\n297 release DOWN\n"
    "298 press RETURN\n299 release RETURN\n370 press UP\n371 release UP\n374 press RETURN\n375 release RETURN\n"
    "380 press RIGHT\n381 release RIGHT\n420 press ESCAPE\n421 release ESCAPE\n"
    "430 press DOWN\n431 release DOWN\n434 press DOWN\n435 release DOWN\n"
    "438 press DOWN\n439 release DOWN\n442 press RETURN\n443 release RETURN\n"
    "510 press F9\n511 release F9\n520 press ESCAPE\n521 release ESCAPE\n"
    "590 press UP\n591 release UP\n594 press UP\n595 release UP\n"
    "598 press UP\n599 release UP\n602 press UP\n603 release UP\n"
    "606 press RETURN\n607 release RETURN\n1020 press RIGHT\n1160 release RIGHT\n"
    "1290 press RIGHT\n1330 release RIGHT\n1340 press UP\n1720 release UP\n"
    "1730 press T\n1731 release T\n2620 press B\n2621 release B\n"
    "2624 press O\n2625 release O\n2628 press N\n2629 release N\n"
    "2632 press D\n2633 release D\n2640 press RETURN\n2641 release RETURN\n"
    "2780 press RETURN\n2781 release RETURN\n"
    "2850 press DOWN\n2851 release DOWN\n2854 press DOWN\n2855 release DOWN\n"
    "2858 press DOWN\n2859 release DOWN\n2862 press RETURN\n2863 release RETURN\n"
    "3000 press ESCAPE\n3001 release ESCAPE\n3080 press DOWN\n3081 release DOWN\n"
    "3084 press DOWN\n3085 release DOWN\n3088 press RETURN\n3089 release RETURN\n";

// The whole game's second run: the key page opened the same way, then the
// high scores.
inline const char* const kRouteSecondRun =
    "140 press RETURN\n141 release RETURN\n160 press DOWN\n161 release DOWN\n"
    "164 press DOWN\n165 release DOWN\n170 press RETURN\n171 release RETURN\n"
    "250 press DOWN\n251 release DOWN\n254 press DOWN\n255 release DOWN\n"
    "258 press RETURN\n259 release RETURN\n270 press DOWN\n271 release DOWN\n"
    "274 press DOWN\n275 release DOWN\n278 press DOWN\n279 release DOWN\n"
    "282 press DOWN\n283 release DOWN\n286 press DOWN\n287 release DOWN\n"
    "290 press RETURN\n291 release RETURN\n294 press DOWN\n295 release DOWN\n"
    "296 press DOWN\n297 release DOWN\n298 press RETURN\n299 release RETURN\n370 press DOWN\n371 release DOWN\n"
    "374 press RETURN\n375 release RETURN\n";

// Splash, menu down twice to the options; difficulty one step easier; the key
// page, jump redefined as SPACE; back out past the look, down to the
// credits, F9; back, up to a new game; out of the elevator into the room (as
// the play test walks), then E wins. Each key is pressed for two frames. Seed 7.
inline std::string RouteOptionsAndWin() {
    struct Tap {
        int frame;
        const char* key;
    };
    const Tap taps[] = {
        {140, "RETURN"}, {150, "DOWN"},   {154, "DOWN"}, {158, "RETURN"}, {230, "LEFT"},   {250, "DOWN"},
        {254, "DOWN"},   {258, "RETURN"}, {262, "DOWN"}, {266, "DOWN"},   {270, "DOWN"},   {274, "DOWN"},
        {278, "RETURN"}, {290, "SPACE"},  {296, "DOWN"}, {300, "RETURN"}, {304, "DOWN"},   {307, "DOWN"},
        {310, "RETURN"}, {390, "DOWN"},   {394, "DOWN"}, {398, "RETURN"}, {480, "F9"},     {500, "ESCAPE"},
        {580, "UP"},     {584, "UP"},     {588, "UP"},   {592, "UP"},     {596, "RETURN"}, {1260, "E"},
    };
    std::ostringstream s;
    for (const Tap& t : taps) s << t.frame << " press " << t.key << "\n" << t.frame + 2 << " release " << t.key << "\n";
    s << "1010 press RIGHT\n1150 release RIGHT\n";
    return s.str();
}

struct Route {
    const char* name;
    std::string keys;
    std::vector<std::string> args;  // the options that decide the run besides the keys
    bool frozenRooms;               // played on the frozen room set (tests/app/fixtures/play_rooms.txt)
};

// A route is named by its name in test output.
inline void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

// Every route above, as the end-to-end tests run it.
inline std::vector<Route> EndToEndRoutes() {
    return {
        {"IntoARoomAndBack", kRouteIntoARoomAndBack, {"--seed", "7", "--frames", "1200"}, false},
        {"WholeVisit", kRouteWholeVisit, {"--seed", "45", "--frames", "3000"}, true},
        {"Death", kRouteDeath, {"--seed", "7", "--frames", "3000"}, false},
        {"RobotsAndOrb", kRouteRobotsAndOrb, {"--seed", "5", "--frames", "1400"}, true},
        {"WholeGame", kRouteWholeGame, {"--seed", "7", "--frames", "3300"}, false},
        {"SecondRun", std::string(kRouteSecondRun) + "500 quit\n", {"--seed", "7", "--frames", "3100"}, false},
        {"OptionsAndWin", RouteOptionsAndWin(), {"--seed", "7", "--frames", "1900"}, false},
        {"Pauses", kRoutePauses, {"--seed", "7", "--frames", "1300"}, false},
        {"MouseOnTheBench", kRouteMouseOnTheBench, {"--seed", "7", "--frames", "700"}, false},
    };
}

}  // namespace qt
