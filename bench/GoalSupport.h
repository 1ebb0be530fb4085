#pragma once
// The goals a benchmark executable checks, printed once every benchmark has
// run: each goal met or missed with the figures it was judged on, or not
// measured when a filter left its figures out. A benchmark hands its
// figures over with BenchFigure (the last run's value stays); a goal is a
// figure under a limit, or the ratio of two figures under a limit.
//
//   const bool kGoals = BenchGoal("one change message within 0.1 ms (p99)", "p99_us", "", 100);
//   ... BenchFigure("p99_us", micros);
//
// A goal over repeated runs is judged on the median of the figures each run
// hands over with BenchRunFigure, and only once there are enough of them:
// one lucky run does not meet it.
//
//   const bool kGoals = BenchMedianGoal("one change message within 80 us (p99)", "p99_us", 80, 7, " us");
//   ... BenchRunFigure("p99_us", micros);  // once a run

#include <algorithm>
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
    int runs = 0;  // at least that many runs, judged on their median; 0 for one figure
};

inline std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> figures;
    return figures;
}

inline std::map<std::string, std::vector<double>>& RunFigures()
{
    static std::map<std::string, std::vector<double>> figures;
    return figures;
}

inline std::vector<Goal>& Goals()
{
    static std::vector<Goal> goals;
    return goals;
}

inline void PrintMedianGoal(const Goal& goal)
{
    const auto found = RunFigures().find(goal.figure);
    if (found == RunFigures().end() || found->second.empty()) {
        std::printf("  not measured: %s\n", goal.text.c_str());
        return;
    }
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    const char* verdict = static_cast<int>(n) < goal.runs ? "too few runs:" : median <= goal.limit ? "met:   " : "missed:";
    std::printf("  %s %s (%s median %.3g%s of %zu runs, %.3g to %.3g; %d runs wanted)\n", verdict, goal.text.c_str(),
                goal.figure.c_str(), median, goal.unit.c_str(), n, values.front(), values.back(), goal.runs);
}

inline void Print()
{
    std::printf("Goals:\n");
    const std::map<std::string, double>& figures = Figures();
    for (const Goal& goal : Goals()) {
        if (goal.runs > 0) {
            PrintMedianGoal(goal);
            continue;
        }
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
    bench_goals::RunFigures();
    if (bench_goals::Goals().empty())
        std::atexit(&bench_goals::Print);
    bench_goals::Goals().push_back({text, figure, over, limit, unit});
    return true;
}

// One run's figure, kept beside those of the other runs.
inline void BenchRunFigure(const std::string& name, double value)
{
    bench_goals::RunFigures()[name].push_back(value);
}

// A goal on the median of the runs' `figure`: at most `limit` over at least
// `runs` runs (fewer are reported as such, neither met nor missed).
inline bool BenchMedianGoal(const std::string& text, const std::string& figure, double limit, int runs,
                            const std::string& unit = "")
{
    bench_goals::Figures();  // made first: destroyed after the goals are printed
    bench_goals::RunFigures();
    if (bench_goals::Goals().empty())
        std::atexit(&bench_goals::Print);
    bench_goals::Goals().push_back({text, figure, "", limit, unit, runs < 1 ? 1 : runs});
    return true;
}
