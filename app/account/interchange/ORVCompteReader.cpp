/*
 * Adds names to a reader's walks over operations and split lines. A named walk empties the
 * caller's name buffers and resets the record, runs the format's own walk, then looks up the ids
 * it gave in the reader's reference lists. At the end of a walk the record is reset once more, and
 * the names stay empty because they were cleared beforehand. The overloads that take an operation
 * hand its record id to the ones that take an operation number.
 */
#include "app/account/interchange/ORVCompteReader.h"

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The name of record `id` of `set` into `name`; left empty for id 0 or a
// record the set does not hold.
void NameOf(CPResourceSet& set, short id, unsigned char* name)
{
    // Id 0 means no reference. Nothing is written for it or for a missing record, so the buffer
    // must have been cleared beforehand, which Clear does at the start of a named walk.
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

}  // namespace

// Borrowed pointers to the caller's buffers, filled by position from a braced list. The fields
// share one type, so a change in their order still compiles and puts, say, a third party's name in
// the mode's buffer.
struct ORVCompteReader::OperationNames {
    unsigned char* categorie;
    unsigned char* affectation;
    unsigned char* affaire;
    unsigned char* tiers;
    unsigned char* mode;
    unsigned char* titre;
    // Const because it changes the buffers pointed to, not the pointers.
    void Clear() const
    {
        for (unsigned char* name : {categorie, affectation, affaire, tiers, mode, titre})
            CPStrClear(name);
    }
};

struct ORVCompteReader::LineNames {
    unsigned char* categorie;
    unsigned char* affectation;
    unsigned char* affaire;
    void Clear() const
    {
        for (unsigned char* name : {categorie, affectation, affaire})
            CPStrClear(name);
    }
};

// The record id serves as the operation number, so `op` must be a record already read, with its id
// filled in.
bool ORVCompteReader::GetFirstSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetFirstSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

bool ORVCompteReader::GetNextSousOperation(Operation& op, SousOperation* line, unsigned int* linePosition)
{
    return GetNextSousOperation(static_cast<unsigned int>(op.header.dataID), line, linePosition);
}

// `found` is the walk's result, computed as an argument of the call, so the record is already
// filled when its ids are read here.
bool ORVCompteReader::NamedOperation(bool found, Operation* op, const OperationNames& names)
{
    if (!found) {
        *op = Operation();
        return false;
    }
    NameOf(GetCategories(), op->categorie, names.categorie);
    NameOf(GetAffectations(), op->affectation, names.affectation);
    NameOf(GetModes(), op->mode, names.mode);
    NameOf(GetTitres(), op->titre, names.titre);
    NameOf(GetAffaires(), op->affaire, names.affaire);
    NameOf(GetTiers(), op->tiers, names.tiers);
    return true;
}

bool ORVCompteReader::NamedSousOperation(bool found, SousOperation* line, const LineNames& names)
{
    // Leaves a new record, whatever the walk wrote into it before it ended.
    if (!found) {
        *line = SousOperation();
        return false;
    }
    NameOf(GetCategories(), line->categorie, names.categorie);
    NameOf(GetAffectations(), line->affectation, names.affectation);
    NameOf(GetAffaires(), line->affaire, names.affaire);
    return true;
}

bool ORVCompteReader::GetFirstOperation(Operation* op, unsigned char* categorie, unsigned char* affectation,
                                        unsigned char* affaire, unsigned char* tiers, unsigned char* mode,
                                        unsigned char* titre, unsigned int* position)
{
    const OperationNames names{categorie, affectation, affaire, tiers, mode, titre};
    // Has to come before the walk: NamedOperation writes the names it finds and leaves the others
    // alone, so an operation without a category would otherwise keep the previous one's name.
    names.Clear();
    *op = Operation();
    return NamedOperation(GetFirstOperation(op, position), op, names);
}

bool ORVCompteReader::GetNextOperation(Operation* op, unsigned char* categorie, unsigned char* affectation,
                                       unsigned char* affaire, unsigned char* tiers, unsigned char* mode,
                                       unsigned char* titre, unsigned int* position)
{
    const OperationNames names{categorie, affectation, affaire, tiers, mode, titre};
    names.Clear();
    *op = Operation();
    return NamedOperation(GetNextOperation(op, position), op, names);
}

bool ORVCompteReader::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned char* categorie,
                                            unsigned char* affectation, unsigned char* affaire,
                                            unsigned int* linePosition)
{
    const LineNames names{categorie, affectation, affaire};
    names.Clear();
    *line = SousOperation();
    return NamedSousOperation(GetFirstSousOperation(opNumber, line, linePosition), line, names);
}

bool ORVCompteReader::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned char* categorie,
                                           unsigned char* affectation, unsigned char* affaire,
                                           unsigned int* linePosition)
{
    const LineNames names{categorie, affectation, affaire};
    names.Clear();
    *line = SousOperation();
    return NamedSousOperation(GetNextSousOperation(opNumber, line, linePosition), line, names);
}

bool ORVCompteReader::GetFirstSousOperation(Operation& op, SousOperation* line, unsigned char* categorie,
                                            unsigned char* affectation, unsigned char* affaire,
                                            unsigned int* linePosition)
{
    // Clearing and look-up both happen in the overload by number.
    return GetFirstSousOperation(static_cast<unsigned int>(op.header.dataID), line, categorie, affectation, affaire,
                                 linePosition);
}

bool ORVCompteReader::GetNextSousOperation(Operation& op, SousOperation* line, unsigned char* categorie,
                                           unsigned char* affectation, unsigned char* affaire,
                                           unsigned int* linePosition)
{
    return GetNextSousOperation(static_cast<unsigned int>(op.header.dataID), line, categorie, affectation, affaire,
                                linePosition);
}
