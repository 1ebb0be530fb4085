#pragma once
// The string lists the account's actions take their questions, labels and
// undo names from, with the entries more than one action uses.

#include "app/records/ORVOperation.h"

// Questions and refusals.
inline constexpr short kCompteQuestionsList = 353;

// Undo and redo names of the edit commands.
inline constexpr short kCompteEditUndoList = 406;
inline constexpr short kRedoDelete = 2;  // "Refaire Effacer"
inline constexpr short kUndoDelete = 3;  // "Annuler Effacer"

// Undo and redo names of the operation commands.
inline constexpr short kCompteOperationsUndoList = 408;
inline constexpr short kRedoNewOperations = 1;      // "Refaire Nouvelles opérations"
inline constexpr short kUndoNewOperations = 2;      // "Annuler Nouvelles opérations"
inline constexpr short kRedoNewSousOperations = 3;  // "Refaire Nouvelles sous-opérations"
inline constexpr short kUndoNewSousOperations = 4;  // "Annuler Nouvelles sous-opérations"

// Undo and redo names of the register's commands.
inline constexpr short kCompteRegisterUndoList = 409;

// Labels the actions give operations, and their prompts.
inline constexpr short kCompteLabelsList = 437;
inline constexpr short kWrongKindOfOperation = 17;  // "Cette commande ne peut s'appliquer à ce type d'opération !"

// The longest label an operation or a split line keeps.
inline constexpr short kCompteLibelleMax = sizeof(Libelle) - 1;
