#pragma once
// A property a fuzz target asserts: when it does not hold, the target aborts,
// which libFuzzer reports as a crash and keeps the input.

#include <cstdio>
#include <cstdlib>

#define NORVAN_FUZZ_CHECK(cond)                                                             \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, \
                         #cond);                                                            \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
