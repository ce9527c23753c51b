#pragma once

#include <algorithm>
#include <cstdio>
#include <iterator>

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

// The median of some figures; -1 for none.
template<typename Figures> double median(Figures values)
{
    if (values.empty())
        return -1;
    std::sort(std::begin(values), std::end(values));
    const auto middle = std::size(values) / 2;
    const auto at = [&values](auto index) {
        return double(*std::next(std::begin(values), index));
    };
    return std::size(values) % 2 ? at(middle) : (at(middle - 1) + at(middle)) / 2;
}
