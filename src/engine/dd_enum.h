// Postfix ++ and -- for the enumerations the game walks in loops and steps
// through on screens: each adds or subtracts one in place and returns the old
// value. There is no wrapping and no stopping at the last value, so a loop
// `for (b = FIRST; b < COUNT; b++)` ends; callers keep stepped values in range.
#pragma once

template <class E>
E DDENUM_Step(E& value, int delta) {
    const E old = value;
    value = static_cast<E>(static_cast<int>(value) + delta);
    return old;
}

#define DDENUM_INCREMENT(E) \
    inline E operator++(E& value, int) { return DDENUM_Step(value, 1); }
#define DDENUM_DECREMENT(E) \
    inline E operator--(E& value, int) { return DDENUM_Step(value, -1); }
