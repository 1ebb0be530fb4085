#pragma once
// The string lists of the group's list windows and their handlers.

// Each list's questions, prompts and, for the categories, the views' names.
inline constexpr short kCategoriesMessagesList = 354;
inline constexpr short kAffectationsMessagesList = 355;
inline constexpr short kModesMessagesList = 356;
inline constexpr short kAffairesMessagesList = 609;
inline constexpr short kTiersMessagesList = 611;
// The list windows' titles.
inline constexpr short kListTitlesList = 360;
