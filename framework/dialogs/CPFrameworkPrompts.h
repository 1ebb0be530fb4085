#pragma once
// The framework's questions and prompts: string list 270 of
// CPFrameworkStrings.cpp.

inline constexpr short kCPFrameworkPromptList = 270;
