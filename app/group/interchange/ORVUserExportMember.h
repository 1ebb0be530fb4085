#pragma once
// A member account for the group's exports: its open document, or one
// opened for the export and closed again when done. A member whose file
// cannot be found is missing; one that cannot be opened throws.

class ORVCompte;
class ORVGroupCompteInterface;
class ORVUserPreferences;

class ORVUserExportMember {
public:
    ORVUserExportMember(ORVUserPreferences& group, short position);
    ~ORVUserExportMember();
    ORVUserExportMember(const ORVUserExportMember&) = delete;
    ORVUserExportMember& operator=(const ORVUserExportMember&) = delete;

    bool Missing() const { return mMissing; }
    // Null when missing.
    ORVCompte* Compte() const;

private:
    ORVGroupCompteInterface* mCompte = nullptr;
    bool mOpenedHere = false;
    bool mMissing = false;
};
