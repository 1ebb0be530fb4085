#pragma once
// The application's string lists that the group and its accounts read in
// several places.

// Errors: "Impossible de trouver le compte ^1 !" ...
inline constexpr short kErrorMessagesList = 351;
inline constexpr short kCompteNotFoundMessage = 32;
// Questions and prompts: "Veuillez indiquer le compte :" ...
inline constexpr short kQuestionsList = 353;
// The names of the functions and variables that formulas and document
// models offer ("SoldeReel||Solde réel", "Banque|Nom de la banque|true").
inline constexpr short kFunctionNamesList = 368;
inline constexpr short kVariableNamesList = 369;
