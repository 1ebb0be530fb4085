#pragma once
// A member account for the group's exports: its open document, or one
// opened for the export and closed again when done. A member whose file
// cannot be found is missing; one that cannot be opened throws.

#include "framework/core/CPException.h"

class ORVCompte;
class ORVGroupCompteInterface;
class ORVUserPreferences;

class ORVUserExportMember {
public:
    ORVUserExportMember(ORVUserPreferences& group, short position);
    // Writes nothing: an account opened here and not closed (its export
    // failed and so did its closing) stays among the container's hidden
    // accounts, which close with the others.
    ~ORVUserExportMember();
    ORVUserExportMember(const ORVUserExportMember&) = delete;
    ORVUserExportMember& operator=(const ORVUserExportMember&) = delete;

    bool Missing() const { return mMissing; }
    // Null when missing.
    ORVCompte* Compte() const;

    // Runs `write` (the member's part of the export), then closes an
    // account opened for it: its closing written, a failure reaching the
    // caller. On the way out of a failed `write` it is closed too, and a
    // failure of that closing is kept for the user beside the export's own.
    template <typename Write>
    void Export(Write write)
    {
        try {
            write();
        } catch (...) {
            CPKeepingFailures([this] { Close(); });
            throw;
        }
        Close();
    }

private:
    // Once; an account that cannot close now stays open, hidden.
    void Close();

    ORVGroupCompteInterface* mCompte = nullptr;
    bool mOpenedHere = false;
    bool mMissing = false;
};
