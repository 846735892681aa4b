// How every benchmark times its work and prints a figure beside its target.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace bench {

template <typename Work>
double secondsOf(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A figure without a target: a peer, a floor or a step on the way.
inline void note(const std::string &what, double value, const char *unit)
{
    std::printf("  %-66s %12.2f %s\n", what.c_str(), value, unit);
    std::fflush(stdout);
}

inline void judged(const std::string &what, double value, const char *unit, const char *sign, double target, bool met)
{
    std::printf("  %-66s %12.2f %-7s target %s %g  %s\n", what.c_str(), value, unit, sign, target,
                met ? "met" : "MISSED");
    std::fflush(stdout);
}

inline void atMost(const std::string &what, double value, const char *unit, double target)
{
    judged(what, value, unit, "<=", target, value <= target);
}

inline void atLeast(const std::string &what, double value, const char *unit, double target)
{
    judged(what, value, unit, ">=", target, value >= target);
}

} // namespace bench
