#pragma once

#include <cstdio>

// One figure for scripts/run-benchmarks.sh, beside the benchmark's own text:
//   FIGURE<TAB>name<TAB>value<TAB>unit<TAB>goal
// The goal is a comparison and a number ("<= 600", "< 0.2"), or "-" for a
// figure shown without one.
inline void printFigure(const char *name, double value, const char *unit, const char *comparison = "-",
                        double goal = 0)
{
    if (comparison[0] == '-')
        std::printf("FIGURE\t%s\t%.3f\t%s\t-\n", name, value, unit);
    else
        std::printf("FIGURE\t%s\t%.3f\t%s\t%s %.3f\n", name, value, unit, comparison, goal);
    std::fflush(stdout);
}
