#pragma once
// The goals a benchmark executable checks, printed once every benchmark has
// run: each goal met or missed with the figures it was judged on, or not
// measured when a filter left its figures out. A benchmark hands its
// figures over with BenchFigure (the last run's value stays); a goal is a
// figure under a limit, or the ratio of two figures under a limit.
//
//   const bool kGoals = BenchGoal("one change message within 0.1 ms (p99)", "p99_us", "", 100);
//   ... BenchFigure("p99_us", micros);

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench_goals {

struct Goal {
    std::string text;
    std::string figure;
    std::string over;  // empty: the figure itself
    double limit;
    std::string unit;
};

inline std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> figures;
    return figures;
}

inline std::vector<Goal>& Goals()
{
    static std::vector<Goal> goals;
    return goals;
}

inline void Print()
{
    std::printf("Goals:\n");
    const std::map<std::string, double>& figures = Figures();
    for (const Goal& goal : Goals()) {
        const auto figure = figures.find(goal.figure);
        const auto over = goal.over.empty() ? figures.end() : figures.find(goal.over);
        if (figure == figures.end() || (!goal.over.empty() && over == figures.end())) {
            std::printf("  not measured: %s\n", goal.text.c_str());
            continue;
        }
        const double value = goal.over.empty() ? figure->second : figure->second / over->second;
        const bool met = value <= goal.limit;
        if (goal.over.empty())
            std::printf("  %s %s (%s %.3g%s)\n", met ? "met:   " : "missed:", goal.text.c_str(), goal.figure.c_str(),
                        value, goal.unit.c_str());
        else
            std::printf("  %s %s (%s / %s %.1fx)\n", met ? "met:   " : "missed:", goal.text.c_str(),
                        goal.figure.c_str(), goal.over.c_str(), value);
    }
    std::fflush(stdout);
}

}  // namespace bench_goals

// Hands over a figure of the run (a time, a ratio, a percentile).
inline void BenchFigure(const std::string& name, double value)
{
    bench_goals::Figures()[name] = value;
}

// A goal: `figure` (over `over` when given) at most `limit`. Answers true,
// so that a goal can be declared at namespace scope.
inline bool BenchGoal(const std::string& text, const std::string& figure, const std::string& over, double limit,
                      const std::string& unit = "")
{
    bench_goals::Figures();  // made first: destroyed after the goals are printed
    if (bench_goals::Goals().empty())
        std::atexit(&bench_goals::Print);
    bench_goals::Goals().push_back({text, figure, over, limit, unit});
    return true;
}
