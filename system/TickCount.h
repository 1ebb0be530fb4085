#pragma once

// The system tick count: sixtieths of a second since the program started.

#include <cstdint>
#include <functional>

uint32_t TickCount();

// Makes TickCount answer from the given source (null: the real clock again).
void SetTickCountSourceForTesting(std::function<uint32_t()> source);
