// The robots' 26 built-in programs: a sense mode, where an alert and the two
// move limits send the program, and up to 20 steps (opcode, parameter,
// whether an alert may leave the step). Steps not written are WAIT 0.
#include "actors/qor_robots.h"

namespace {

// Supplies the data that TRobot::Move interprets; each row gives the sense mode, the alert step,
// the left and right limit steps, then the steps. Those three entries and the GOTO parameters are
// step indexes from 0, so inserting a step means renumbering them. The 100000 ms moves are meant
// to be ended by a limit: program 2 rolls at 30 units a second, is sent to step 2 at either limit,
// turns around and goes back to step 0. Steps without this flag run to their end even during an
// alert, and no ZAP carries it, since only a finished ZAP switches its zap off.
constexpr bool I = true;  // interruptible

}  // namespace

// clang-format off
const TRobotProgram AI_Programs[QOR_ROBOTS_NUM_PROGRAMS] = {
    /* 0 */ {SENSE_NONE, 0, 0, 0, {{WAIT, 1000}, {GOTO, 0}}},
    /* 1 */ {SENSE_NONE, 0, 0, 0, {{WAIT, 1000}, {ZAP, 0}, {GOTO, 0}}},
    /* 2 */ {SENSE_NONE, 0, 2, 2, {{MOVE_SLOW, 100000}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 3 */ {SENSE_NONE, 0, 2, 2, {{MOVE_MEDIUM, 100000}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 4 */ {SENSE_NONE, 0, 2, 2, {{MOVE_FAST, 100000}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 5 */ {SENSE_NONE, 0, 4, 4, {{MOVE_SLOW, 750}, {ZAP, 0}, {WAIT, 250}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 6 */ {SENSE_NONE, 0, 4, 4, {{MOVE_MEDIUM, 750}, {ZAP, 0}, {WAIT, 250}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 7 */ {SENSE_NONE, 0, 4, 4, {{MOVE_FAST, 750}, {ZAP, 0}, {WAIT, 250}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 8 */ {SENSE_NONE, 0, 3, 3, {{MOVE_SLOW, 1000}, {TURN_AROUND, 0}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 9 */ {SENSE_NONE, 0, 2, 2, {{MOVE_SLOW, 100000}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {ZAP, 0}, {GOTO, 0}}},
    /* 10 */ {SENSE_NONE, 0, 2, 2, {{MOVE_MEDIUM, 100000}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {ZAP, 0}, {GOTO, 0}}},
    /* 11 */ {SENSE_NONE, 0, 2, 2, {{MOVE_FAST, 100000}, {GOTO, 0}, {ZAP, 0}, {TURN_AROUND, 0}, {ZAP, 0}, {GOTO, 0}}},
    /* 12 */ {SENSE_NONE, 0, 0, 0, {{TURN_AROUND, 0}, {WAIT, 250}, {ZAP, 0}, {WAIT, 250}, {GOTO, 0}}},
    /* 13 */ {SENSE_NONE, 0, 4, 6, {{MOVE_SLOW, 100000}, {GOTO, 0}, {MOVE_MEDIUM, 100000}, {GOTO, 2},
                                    {TURN_AROUND, 0}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 2}}},
    /* 14 */ {SENSE_NONE, 0, 4, 6, {{MOVE_MEDIUM, 100000}, {GOTO, 0}, {MOVE_FAST, 100000}, {GOTO, 2},
                                    {TURN_AROUND, 0}, {GOTO, 0}, {TURN_AROUND, 0}, {GOTO, 2}}},
    /* 15 */ {SENSE_ALWAYS, 2, 2, 2, {{WAIT, 1000, I}, {GOTO, 0}, {FACE_AGENT, 0}, {GOTO, 0}}},
    /* 16 */ {SENSE_SIGHT, 2, 0, 0, {{WAIT, 1000, I}, {GOTO, 0, I}, {ZAP, 0}, {WAIT, 1000}, {GOTO, 0}}},
    /* 17 */ {SENSE_SIGHT, 5, 9, 9, {{MOVE_SLOW, 1000, I}, {LOOK_BACK, 0}, {WAIT, 1000, I}, {LOOK_BACK, 0}, {GOTO, 0, I},
                                     {FACE_AGENT, 0}, {ZAP, 0}, {WAIT, 1000}, {GOTO, 0},
                                     {WAIT, 500, I}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 18 */ {SENSE_ALWAYS, 2, 0, 0, {{WAIT, 1000, I}, {GOTO, 0}, {FACE_AGENT, 0}, {MOVE_SLOW, 100000, I}, {GOTO, 0}}},
    /* 19 */ {SENSE_ALWAYS, 2, 0, 0, {{WAIT, 1000, I}, {GOTO, 0}, {FACE_AGENT, 0}, {MOVE_MEDIUM, 100000, I}, {GOTO, 0}}},
    /* 20 */ {SENSE_ALWAYS, 2, 0, 0, {{WAIT, 1000, I}, {GOTO, 0}, {FACE_AGENT, 0}, {MOVE_FAST, 100000, I}, {GOTO, 0}}},
    /* 21 */ {SENSE_SIGHT, 2, 5, 5, {{MOVE_SLOW, 100000, I}, {GOTO, 0}, {ZAP, 0}, {WAIT, 1000}, {GOTO, 0},
                                     {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 22 */ {SENSE_SIGHT, 5, 9, 9, {{MOVE_SLOW, 1000, I}, {LOOK_BACK, 0}, {WAIT, 1000, I}, {LOOK_BACK, 0}, {GOTO, 0},
                                     {FACE_AGENT, 0}, {MOVE_FAST, 100000}, {WAIT, 1000}, {GOTO, 0},
                                     {WAIT, 500, I}, {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 23 */ {SENSE_SIGHT, 2, 4, 4, {{MOVE_SLOW, 100000, I}, {GOTO, 0}, {MOVE_FAST, 500}, {GOTO, 0},
                                     {TURN_AROUND, 0}, {GOTO, 0}}},
    /* 24 */ {SENSE_SIGHT, 2, 5, 5, {{WAIT, 1000, I}, {GOTO, 0}, {MOVE_FAST, 100000}, {WAIT, 1000}, {GOTO, 0},
                                     {WAIT, 500}, {WAIT, 500, I}, {TURN_AROUND, 0}, {MOVE_SLOW, 1000}, {GOTO, 0}}},
    /* 25 */ {SENSE_SIGHT, 2, 4, 4, {{MOVE_SLOW, 100000, I}, {GOTO, 0}, {MOVE_FAST, 500}, {GOTO, 0},
                                     {WAIT, 500}, {WAIT, 500, I}, {TURN_AROUND, 0}, {GOTO, 0}}},
};
// clang-format on
