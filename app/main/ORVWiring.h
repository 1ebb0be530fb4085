#pragma once
// The program's wiring: every service, host, factory and provider that the
// lower layers call upward, one row each, with what fills it in this
// program and when. A seam with nothing to fill it yet says so and names the
// subsystem that will; until then its callers take their documented
// "nothing installed" path. Each row carries a probe that asks whether the
// seam is filled, so a test can hold the table and the running program
// together.

#include "platform/qt/host/QtHost.h"

#include <span>

enum class ORVWiringStage {
    // Installed by ORVInstallWiring, before the run loop starts.
    kAtStart,
    // Installed by the table's Qt steps (ORVQtHostSteps), which the Qt run
    // calls once its application object exists, and taken out by them, last
    // first, before the object goes.
    kWithQtHost,
    // Installed by the application delegate (app/shell) when it awakes.
    kWithApplication,
    // The platform layer's own implementation, made on first use; a test
    // may put a double in its place, the program installs nothing.
    kOwnDefault,
    // No implementation yet: the row names the subsystem that will fill it.
    kNotBuiltYet,
};

struct ORVWiringRow {
    // The function that fills the seam.
    const char* seam;
    // What fills it, or for kNotBuiltYet the subsystem that will.
    const char* implementation;
    ORVWiringStage stage;
    // kAtStart and kWithQtHost rows only: installs the implementation.
    void (*install)();
    // Whether something fills the seam now; null for kOwnDefault rows,
    // which are never empty.
    bool (*installed)();
    // kWithQtHost rows only: takes the implementation out and ends it.
    void (*remove)() = nullptr;
};

std::span<const ORVWiringRow> ORVWiringTable();

// Runs the install of every kAtStart row, in the table's order.
void ORVInstallWiring();

// The steps to hand to the Qt run: the install of every kWithQtHost row in
// the table's order, and their removes in the reverse order.
QtHostSteps ORVQtHostSteps();
