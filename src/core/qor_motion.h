// Motion in whole pixels at a speed in pixels a second. A frame's step is
// seldom a whole number of pixels (180 px/s over 16 ms is 2.88): the fraction
// a step leaves is carried into the next one, so every speed is the one
// stated at any frame length instead of losing a part of a pixel each frame.
#pragma once

class TCarriedMotion {
public:
    // The whole pixels to move in `elapsed` ms at `speed` pixels a second (a
    // negative speed moves back); the fraction left over waits for the next
    // step. No time, or time running back, moves nothing.
    int Step(int elapsed, int speed);
    // A held control steering a pointer along one axis within lo ... hi:
    // `direction` is -1, 0 or 1. A pointer at rest or held at a bound drops
    // the fraction, so every press starts its motion the same way.
    int Steer(int position, int direction, int elapsed, int speed, int lo, int hi);
    // A new motion starts from a whole pixel.
    void Reset() { carried_ = 0; }
    // A saved motion goes on from the fraction it had (kept to less than a
    // pixel either way).
    void Restore(int carried) { carried_ = carried; }
    // Thousandths of a pixel moved but not yet shown.
    int Carried() const { return carried_; }

private:
    int carried_ = 0;
};
