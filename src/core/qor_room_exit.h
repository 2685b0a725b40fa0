// Types of the room model shared with the rest of the game.
#pragma once

// The door by which the agent passes between a room and the elevator: its
// level (upper or lower floor) and its direction of travel.
enum QOR_ROOM_ExitType : int {
    EXIT_TOP_LEFT = 0,
    EXIT_TOP_RIGHT = 1,
    EXIT_BOTTOM_LEFT = 2,
    EXIT_BOTTOM_RIGHT = 3,
};
