// The reader of an account that is not open, as another account reads it:
// operations and split lines with the names of the records they refer to.

#include <gtest/gtest.h>

#include <string>

#include "app/account/interchange/ORVCompteReader.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A reader over an account's store held in memory.
class MemoryCompteReader : public ORVCompteReader {
public:
    // The store is held by reference and must outlive the reader.
    explicit MemoryCompteReader(MemoryCompteStore& compte) : mCompte(compte) {}

    DeviseCode GetDevise() override { return mCompte.GetCompteDevise(); }
    void GetReportValues(MontantSet* values) override { mCompte.GetReportValues(values); }
    void GetSumValues(MontantSet* values) override { mCompte.GetSumsValues(values); }
    // The walks defined here give bare records. The overloads that also fill in names are not
    // overridden: they come from the base class, which is what these tests exercise.
    bool GetFirstOperation(Operation* op, unsigned int* position) override
    {
        return mCompte.GetFirstOperation(op, position);
    }
    bool GetNextOperation(Operation* op, unsigned int* position) override
    {
        return mCompte.GetNextOperation(op, position);
    }
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override
    {
        return mCompte.GetFirstSousOperation(opNumber, line, linePosition);
    }
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override
    {
        return mCompte.GetNextSousOperation(opNumber, line, linePosition);
    }
    using ORVCompteReader::GetFirstOperation;
    using ORVCompteReader::GetFirstSousOperation;
    using ORVCompteReader::GetNextOperation;
    using ORVCompteReader::GetNextSousOperation;
    // The sets in which the numbers held by an operation are turned into names.
    CPResourceSet& GetCategories() override { return mCompte.GetCategories(); }
    CPResourceSet& GetAffectations() override { return mCompte.GetAffectations(); }
    CPResourceSet& GetModes() override { return mCompte.GetModes(); }
    CPResourceSet& GetTitres() override { return mCompte.GetTitres(); }
    CPResourceSet& GetAffaires() override { return mCompte.GetAffaires(); }
    CPResourceSet& GetTiers() override { return mCompte.GetTiers(); }

private:
    MemoryCompteStore& mCompte;
};

// Adds a record that is blank apart from its number and name, since the reader is asked for
// nothing else from these sets.
template <class Record>
void AddNamed(CPResourceSet& set, short id, const std::string& name)
{
    Record record{};
    PStr text(name);
    set.AddResource(id, text.bytes, &record, sizeof record, nullptr);
}

// One buffer for each name a read can fill. They start out holding "ancien", so an expected empty
// name proves that the reader cleared the buffer and did not just leave it alone.
struct Names {
    PStr categorie, affectation, affaire, tiers, mode, titre;
    // Whatever a caller's buffers held before.
    Names()
    {
        for (PStr* name : {&categorie, &affectation, &affaire, &tiers, &mode, &titre})
            *name = PStr("ancien");
    }
};

class CompteReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sets have to be built before records can be added to them.
        compte.BuildSets();
        // No number is used in two sets, so a name looked up in the wrong set would come back
        // empty instead of passing by chance.
        AddNamed<Categorie>(compte.GetCategories(), 3, "Loyer");
        AddNamed<Affectation>(compte.GetAffectations(), 4, "Maison");
        AddNamed<Mode>(compte.GetModes(), 5, "Virement");
        AddNamed<Titre>(compte.GetTitres(), 6, "Action");
        AddNamed<UserAffaire>(compte.GetAffaires(), 7, "Chantier");
        AddNamed<UserTiers>(compte.GetTiers(), 8, "Agence");
    }

    MemoryCompteStore compte{"Courant"};
};

TEST_F(CompteReader, OperationsComeWithTheNamesOfTheirRecordsAndEmptyNamesForNoneOrAMissingOne)
{
    Operation op;
    op.categorie = 3;
    op.affectation = 4;
    op.mode = 5;
    op.titre = 6;
    op.affaire = 7;
    op.tiers = 8;
    SetPascal(op.libelle, "Loyer de mars");
    // The line copies the operation's references, then changes two of them: one to 0, which means
    // none, and one to a number no set holds. Both must give an empty name, while affectation 4
    // still gives "Maison".
    SousOperation line(op);
    line.categorie = 0;  // none
    line.affectation = 4;
    line.affaire = 99;  // missing
    op.sousOpsNbr = 1;
    compte.AddMemoryOperation(op, {line});
    Operation missing;
    // No category 42 exists, but mode 5 does: one failed look-up must not stop the others.
    missing.categorie = 42;
    missing.mode = 5;
    compte.AddMemoryOperation(missing);

    MemoryCompteReader reader(compte);
    Names names;
    Operation read;
    // The position carries the walk from one operation to the next, so the same variable goes to
    // every call. The lines have their own, which lets them be read midway without disturbing the
    // operations.
    unsigned int position = 0;
    ASSERT_TRUE(reader.GetFirstOperation(&read, names.categorie.bytes, names.affectation.bytes, names.affaire.bytes,
                                         names.tiers.bytes, names.mode.bytes, names.titre.bytes, &position));
    EXPECT_EQ(Bytes(read.libelle), "Loyer de mars");
    EXPECT_EQ(names.categorie.Text(), "Loyer");
    EXPECT_EQ(names.affectation.Text(), "Maison");
    EXPECT_EQ(names.affaire.Text(), "Chantier");
    EXPECT_EQ(names.tiers.Text(), "Agence");
    EXPECT_EQ(names.mode.Text(), "Virement");
    EXPECT_EQ(names.titre.Text(), "Action");

    Names lineNames;
    SousOperation readLine;
    unsigned int linePosition = 0;
    // This overload takes the whole operation; the one at the end of the test takes only its
    // number.
    ASSERT_TRUE(reader.GetFirstSousOperation(read, &readLine, lineNames.categorie.bytes, lineNames.affectation.bytes,
                                             lineNames.affaire.bytes, &linePosition));
    EXPECT_EQ(lineNames.categorie.Text(), "");
    EXPECT_EQ(lineNames.affectation.Text(), "Maison");
    EXPECT_EQ(lineNames.affaire.Text(), "");
    // There was a single line, so the walk ends here. The names are cleared even though nothing
    // was read: "Maison" from the line before must not survive.
    EXPECT_FALSE(reader.GetNextSousOperation(read, &readLine, lineNames.categorie.bytes, lineNames.affectation.bytes,
                                             lineNames.affaire.bytes, &linePosition));
    EXPECT_EQ(lineNames.affectation.Text(), "");

    // A category the account no longer holds: no name, the others filled.
    ASSERT_TRUE(reader.GetNextOperation(&read, names.categorie.bytes, names.affectation.bytes, names.affaire.bytes,
                                        names.tiers.bytes, names.mode.bytes, names.titre.bytes, &position));
    // The buffer still held "Loyer" from the first operation, so an empty text shows that it was
    // overwritten.
    EXPECT_EQ(names.categorie.Text(), "");
    EXPECT_EQ(names.mode.Text(), "Virement");
    // This operation was given no tiers at all, which reads the same as a missing one.
    EXPECT_EQ(names.tiers.Text(), "");
    // An operation without split lines answers none at once.
    EXPECT_FALSE(reader.GetFirstSousOperation(static_cast<unsigned int>(read.header.dataID), &readLine,
                                              lineNames.categorie.bytes, lineNames.affectation.bytes,
                                              lineNames.affaire.bytes, &linePosition));
}

TEST_F(CompteReader, AtTheEndTheNamesAreEmptyAndTheOperationANewOne)
{
    // A single operation with a category and a label leaves something in the buffers for the
    // failed read to clear.
    Operation op;
    op.categorie = 3;
    SetPascal(op.libelle, "Seule");
    compte.AddMemoryOperation(op);
    MemoryCompteReader reader(compte);
    Names names;
    Operation read;
    unsigned int position = 0;
    ASSERT_TRUE(reader.GetFirstOperation(&read, names.categorie.bytes, names.affectation.bytes, names.affaire.bytes,
                                         names.tiers.bytes, names.mode.bytes, names.titre.bytes, &position));
    // The second read finds nothing and returns false, yet it still writes to its outputs, so a
    // caller that ignores the result does not see the previous operation again.
    EXPECT_FALSE(reader.GetNextOperation(&read, names.categorie.bytes, names.affectation.bytes, names.affaire.bytes,
                                         names.tiers.bytes, names.mode.bytes, names.titre.bytes, &position));
    for (const PStr* name : {&names.categorie, &names.affectation, &names.affaire, &names.tiers, &names.mode,
                             &names.titre})
        EXPECT_EQ(name->Text(), "");
    // The comparison is with a newly built operation, not with fixed values, so it holds whatever
    // defaults the record gives its fields.
    const Operation fresh;
    EXPECT_EQ(Bytes(read.libelle), "");
    EXPECT_EQ(short{read.categorie}, short{fresh.categorie});
    EXPECT_EQ(double{read.montant}, double{fresh.montant});
}

}  // namespace
