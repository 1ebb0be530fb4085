#pragma once
// What the chart tests share: the calls a recording environment logs and the
// colour of the first serie.

#include "framework/drawing/CPDrawingTypes.h"

#include <string>
#include <vector>

using Calls = std::vector<std::string>;

inline constexpr RGBColor kBlue{0, 0, 65535};
