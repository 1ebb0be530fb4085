#pragma once
// The errors the account and group files raise: the string lists and
// entries of their refusals, and the system's error codes as exceptions.

#include "framework/core/CPException.h"

// The container's messages: the account file and the folders of files.
inline constexpr short kContainerMessages = 351;
inline constexpr short kCompteReadProblem = 8;      // "Problèmes de lecture du compte !"
inline constexpr short kCompteVersionRefused = 11;  // "Impossible d'ouvrir cette version de compte !"
inline constexpr short kCompteBadBlock = 12;
inline constexpr short kUserReadProblem = 4;  // "Problème de lecture du groupe de comptes !"

// The group file's messages.
inline constexpr short kUserFileMessages = 603;
inline constexpr short kUserFileBadBlock = 3;

// A block of the account file, or a position of one, that is not what the
// file's header says.
[[noreturn]] inline void RefuseBadCompteBlock()
{
    throw CPException(kContainerMessages, kCompteBadBlock);
}

// The same for a block of the group file.
[[noreturn]] inline void RefuseBadUserFileBlock()
{
    throw CPException(kUserFileMessages, kUserFileBadBlock);
}

// A file-system call's error code, thrown as it is unless it is 0.
inline void ThrowFileError(int err)
{
    if (err != 0)
        throw CPException(short(err));
}
