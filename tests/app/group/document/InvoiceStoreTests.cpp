// What the group document does around its invoice store: finding an
// invoice by its data id, and the rows of the invoices' text export, one
// row alone or many with the columns matched once.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/group/document/ORVUserFactureRows.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "app/application/ORVDocumentInterfaces.h"

namespace {

// Export columns named as a user lays them out (UTF-8 names).
class NamedColumns : public CPImExStructure {
public:
    // The names come by value and are moved in, so a test can pass a braced list and keep nothing
    // alive beside the columns.
    explicit NamedColumns(std::vector<std::string> names) : CPImExStructure(false), mNames(std::move(names)) {}
    using CPImExStructure::GetRubrique;
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    // Columns count from 1, hence the `- 1`; `at` throws for column 0 or one past the count. Each
    // column is reported as selected, so a column is left blank for its name alone.
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        CPUtf8ToPString(mNames.at(column - 1), name);
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

// Line n is labelled "Ligne n" and has quantity n, so a row in the export can be traced back to
// its line. The date is fixed to keep the exports repeatable.
Facture Invoice(const std::string& label, int lines, unsigned int dataID = 0)
{
    Facture facture;
    facture.header.header.dataID = dataID;
    facture.header.date = CPGetDate(5, 3, 2024);
    CPUtf8ToPString(label, facture.header.libelle);
    for (int n = 1; n <= lines; ++n) {
        LigneFacture ligne;
        CPUtf8ToPString("Ligne " + std::to_string(n), ligne.libelle);
        ligne.quantity = n;
        facture.lignes.AddItem(ligne);
    }
    return facture;
}

// The rows and fields of a tab-separated text.
std::vector<std::vector<std::string>> Rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last row without "\r\n" gives `npos` here; `substr` then clamps the length to the rest
        // of the text. After a final "\r\n" the start equals the size, so no extra empty row is
        // made.
        const std::size_t end = text.find("\r\n", start);
        const std::string row = text.substr(start, end - start);
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(row.substr(from, tab - from));
        // What follows the last tab is a field even when empty, so a row with three tabs has four
        // fields and an empty row has one.
        fields.push_back(row.substr(from));
        rows.push_back(fields);
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return rows;
}

class InvoiceStore : public testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }

    // The rows of one invoice as the invoices' export writes them: the
    // invoice's row, then its lines' when the columns count them.
    std::string Export(Facture& facture, const NamedColumns& columns, bool* answer = nullptr)
    {
        CPHandleStream bytes(true, true);
        CPTabCrStream text(&bytes, false);
        // The answer says whether the columns ask for line rows. WriteFacture writes the invoice's
        // row alone; writing the lines is left to the caller.
        const bool withLines = group.WriteFacture(facture, columns, text);
        if (answer)
            *answer = withLines;
        if (withLines)
            for (unsigned int n = 1; n <= facture.lignes.GetNumItems(); ++n) {
                // Array items count from 1, so the loop runs up to and including GetNumItems().
                LigneFacture ligne;
                facture.lignes.GetArrayItem(n, &ligne);
                group.WriteLigneFacture(ligne, columns, text);
            }
        return CPHandleToUtf8(static_cast<Handle>(bytes));
    }

    // Declared before the group because the group is built on it and must be destroyed first.
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

TEST_F(InvoiceStore, FindsTheFirstHeaderOfADataIdInStoreOrder)
{
    // 77 is a key no invoice uses: it shows that a failed search leaves the caller's key as it
    // was.
    unsigned int key = 77;
    EXPECT_FALSE(group.FindFacture(5, &key)) << "empty store";
    EXPECT_EQ(key, 77u);

    // Keys 40, 30 and 20 share data id 5 and are inserted out of order. The answer 20 therefore
    // comes from key order; insertion order would give 40.
    group.invoices[40] = Invoice("A", 0, 5);
    group.invoices[10] = Invoice("B", 0, 6);
    group.invoices[30] = Invoice("C", 0, 5);
    group.invoices[20] = Invoice("D", 0, 5);
    ASSERT_TRUE(group.FindFacture(5, &key));
    EXPECT_EQ(key, 20u) << "the first of the three in store order";
    ASSERT_TRUE(group.FindFacture(6, &key));
    EXPECT_EQ(key, 10u);
    key = 77;
    EXPECT_FALSE(group.FindFacture(9, &key));
    EXPECT_FALSE(group.FindFacture(0, &key)) << "0 names no invoice";
    EXPECT_EQ(key, 77u);
}

TEST_F(InvoiceStore, EveryRowHasAFieldPerColumnEmptyWhereNoPropertyHasTheName)
{
    // The four columns are an invoice property, an unnamed column, an unknown name and the count
    // of lines, which is what brings the line rows.
    const NamedColumns columns({"Date", "", "Inconnu", "Nombre lignes"});
    Facture facture = Invoice("Travaux", 2);
    // The flag starts at the opposite of the expected answer, so the check fails if WriteFacture's
    // answer is not passed on.
    bool answer = false;
    const auto rows = Rows(Export(facture, columns, &answer));
    EXPECT_TRUE(answer);
    ASSERT_EQ(rows.size(), 3u) << "the invoice's row, then one per line";
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 4u);
    EXPECT_FALSE(rows[0][0].empty()) << "the date";
    EXPECT_EQ(rows[0][1], "");
    EXPECT_EQ(rows[0][2], "");
    EXPECT_EQ(rows[0][3], "2");

    // The count of lines among the columns still asks for line rows when
    // there is none: none follows.
    Facture empty = Invoice("Vide", 0);
    answer = false;
    EXPECT_EQ(Rows(Export(empty, columns, &answer)).size(), 1u);
    EXPECT_TRUE(answer);
}

TEST_F(InvoiceStore, LineRowsFollowOnlyWhenTheColumnsCountTheLines)
{
    // "Ligne - Libellé" belongs to the lines. It stays blank in the invoice's row and does not by
    // itself bring line rows.
    const NamedColumns columns({"Libellé", "Ligne - Libellé"});
    Facture facture = Invoice("A\tB", 2);
    bool answer = true;
    const auto rows = Rows(Export(facture, columns, &answer));
    EXPECT_FALSE(answer);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0][0], "A B") << "a tab in a field would split the row";

    const NamedColumns withLines({"Libellé", "Ligne - Libellé", "Nombre lignes"});
    const auto all = Rows(Export(facture, withLines));
    // Adding the count column turns the single row into three: the invoice's, then one for each of
    // its two lines.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].size(), 3u);
    EXPECT_EQ(all[1][1], "Ligne 1");
    EXPECT_EQ(all[2][1], "Ligne 2");
}

}  // namespace

// An export matches its columns once and writes every document with them:
// each row has its own fields, nothing of the row before.
TEST_F(InvoiceStore, ColumnsMatchedOnceWriteEveryDocumentsRowsWithTheirOwnFields)
{
    const NamedColumns columns({"Libellé", "Inconnu", "", "Ligne - Libellé", "Nombre lignes"});
    Facture first = Invoice("Travaux de peinture", 2);
    Facture second = Invoice("Pose", 1);
    // The line is read into a local, changed and stored back; without SetArrayItem the invoice
    // would still hold "Ligne 1".
    LigneFacture vis;
    second.lignes.GetArrayItem(1, &vis);
    CPUtf8ToPString("Vis", vis.libelle);
    second.lignes.SetArrayItem(1, vis);
    // Built once and used for both invoices below, so a field left over from one row would show up
    // in the next.
    const ORVFactureRowColumns rows(&group.AsUserDocument(), columns);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, false);
    for (Facture* facture : {&first, &second}) {
        ASSERT_TRUE(rows.WriteFacture(*facture, text));
        for (unsigned int n = 1; n <= facture->lignes.GetNumItems(); ++n) {
            LigneFacture ligne;
            facture->lignes.GetArrayItem(n, &ligne);
            rows.WriteLigneFacture(ligne, text);
        }
    }
    // Invoice rows fill columns 1 and 5, line rows column 4 alone. The blanks matter: "Pose"
    // coming right after "Ligne 2" must have an empty fourth field.
    const std::vector<std::vector<std::string>> expected = {
        {"Travaux de peinture", "", "", "", "2"},
        {"", "", "", "Ligne 1", ""},
        {"", "", "", "Ligne 2", ""},
        {"Pose", "", "", "", "1"},
        {"", "", "", "Vis", ""},
    };
    EXPECT_EQ(Rows(CPHandleToUtf8(static_cast<Handle>(bytes))), expected);
    // The same rows as each document written alone.
    EXPECT_EQ(CPHandleToUtf8(static_cast<Handle>(bytes)), Export(first, columns) + Export(second, columns));

    // With no count of lines among the columns the answer is false, although `first` has two
    // lines.
    const NamedColumns withoutLines({"Libellé"});
    EXPECT_FALSE(ORVFactureRowColumns(&group.AsUserDocument(), withoutLines).WriteFacture(first, text));
}
