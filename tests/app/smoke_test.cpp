/*
 * Passes once the test program compiles, links and starts; nothing else is checked.
 */
#include "support/test_support.h"
TEST(Smoke, Builds) { SUCCEED(); }
