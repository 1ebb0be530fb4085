/*
 * Sends the list questions, renames and deletions past MemoryCompte to ORVCompte, so a test runs
 * the account's own code while the operations stay in MemoryCompte's storage. AddWithLines fills
 * that storage, and At and LineOf read it back by position, counted from 1. The walk overrides
 * count or fail, then pass the call on: GetFirstOperation restarts the read count that
 * GetNextOperation checks against failAfterReads.
 */
#pragma once
// The in-memory account with the account's own reference-list operations
// (the plain double answers them from its operations alone), counters of
// the walks the account starts, and a way to make the operation walk fail
// after a number of reads.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/account/document/CompteTestSupport.h"

class ReferencesCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    // The qualified name calls ORVCompte's body directly; a plain call would come back to this
    // override and never end.
    bool CategorieIsUsed(short id, unsigned char* where) override { return ORVCompte::CategorieIsUsed(id, where); }
    bool AffectationIsUsed(short id, unsigned char* where) override { return ORVCompte::AffectationIsUsed(id, where); }
    bool ModeIsUsed(short id, unsigned char* where) override { return ORVCompte::ModeIsUsed(id, where); }
    bool TauxTVAIsUsed(short id, unsigned char* where) override { return ORVCompte::TauxTVAIsUsed(id, where); }
    bool TiersIsUsed(short id, unsigned char* where) override { return ORVCompte::TiersIsUsed(id, where); }
    bool AffaireIsUsed(short id, unsigned char* where) override { return ORVCompte::AffaireIsUsed(id, where); }
    void RenameCategorie(short id, const unsigned char* name) override { ORVCompte::RenameCategorie(id, name); }
    void RenameAffectation(short id, const unsigned char* name) override { ORVCompte::RenameAffectation(id, name); }
    void RenameMode(short id, const unsigned char* name) override { ORVCompte::RenameMode(id, name); }
    void RenameTauxTVA(short id, const unsigned char* name) override { ORVCompte::RenameTauxTVA(id, name); }
    void RenameTiers(short id, const unsigned char* name) override { ORVCompte::RenameTiers(id, name); }
    void RenameAffaire(short id, const unsigned char* name) override { ORVCompte::RenameAffaire(id, name); }
    bool ListEntryIsUsed(unsigned int type, short id, unsigned char* where) override
    {
        return ORVCompte::ListEntryIsUsed(type, id, where);
    }
    void ListEntryToBeDeleted(unsigned int type, short id) override { ORVCompte::ListEntryToBeDeleted(type, id); }

    // Appends an operation with its split lines, counted in the operation
    // as the store counts them; answers its position.
    unsigned int AddWithLines(Operation op, std::vector<SousOperation> lines = {})
    {
        op.sousOpsNbr = static_cast<short>(lines.size());
        double total = 0;
        for (SousOperation& line : lines) {
            total += line.montant;
            // Operations are numbered from 1 and this one is not stored yet: with two in the store
            // its lines get 3. This must therefore run before AddMemoryOperation.
            line.operation = static_cast<unsigned short>(operations.size() + 1);
        }
        // Two lines of -5 give -10, no lines give 0; op.montant stays as the caller set it.
        op.montantSousOp = total;
        return AddMemoryOperation(op, std::move(lines));
    }
    // Position 1 reads index 0. Position 0 wraps to a huge index, and at() throws rather than read
    // outside.
    const Operation& At(unsigned int position) const { return operations.at(position - 1).second; }
    // The position is used as it stands, without the minus one of At, while index counts from 0.
    const SousOperation& LineOf(unsigned int position, std::size_t index) const
    {
        return sousOperations.at(position).at(index);
    }

    // Walks
    bool GetFirstOperation(Operation* op, unsigned int* position) override
    {
        ++operationWalks;
        mReads = 0;
        return MemoryCompte::GetFirstOperation(op, position);
    }
    bool GetNextOperation(Operation* op, unsigned int* position) override
    {
        // With 2, two reads pass and the third throws; with 0 the first one throws. Below zero the
        // condition stops at its first half, so mReads does not move.
        if (failAfterReads >= 0 && ++mReads > failAfterReads)
            throw std::runtime_error("the account file cannot be read");
        return MemoryCompte::GetNextOperation(op, position);
    }
    using MemoryCompte::GetFirstSousOperation;
    bool GetFirstSousOperation(unsigned int number, SousOperation* line, unsigned int* position) override
    {
        ++lineWalks;
        return MemoryCompte::GetFirstSousOperation(number, line, position);
    }

    int operationWalks = 0;
    int lineWalks = 0;
    long failAfterReads = -1;  // GetNextOperation throws after that many reads

private:
    long mReads = 0;
};
