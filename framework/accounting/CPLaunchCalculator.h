#pragma once
// The calculator command: starts the calculator program named by the
// setting kCPCalculatorProgramKey (a program name or path, UTF-8), else
// the one the desktop offers. The program gets no argument and no shell
// reads its name.

// The preferences key of the calculator program.
inline constexpr const char* kCPCalculatorProgramKey = "CPCalculator:Program";

// True when the program started; false when none is set or offered or it
// could not start.
bool CPLaunchCalculator();
