// The group's exchange file and XML document written from a group in
// memory: the whole "GROUPE" section of a bare group laid out line by line
// here, the compatible form, the password flag, budget values with their
// cell notes, the currency's four characters, the file form's name and the
// XML document's tree.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMLExport.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVImmobilisation.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "system/LocaleFormat.h"
#include "system/XmlDocument.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/ExchangeSettingsTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/interchange/GroupExchangeFixture.h"
#include "tests/app/group/interchange/GroupExchangeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/persistence/StreamTestSupport.h"
#include "tests/system/CalendarTestSupport.h"
#include "app/group/document/ORVUserPrefsBlocks.h"

namespace {

// An invoice of `lines` lines at number 5, with its note.
void AddInvoice(MemoryGroup& group, NotesStore& notes, const char* libelle, int lines, const std::string& note)
{
    Facture facture(&group.AsUserDocument());
    SetPascal(facture.header.libelle, sizeof facture.header.libelle, libelle);
    // Marks the invoice as having a note. The text itself is not in the record but in the notes
    // store, under the invoice's number.
    facture.header.note = 1;
    LigneFacture line;
    SetPascal(line.libelle, sizeof line.libelle, "Heure");
    for (int n = 0; n < lines; ++n)
        facture.lignes.AddItem(line);
    // The map keeps a copy, so the header and lines must be complete by now. The number 5 must
    // match the one in the note's key below, or the export would not find the text.
    group.invoices[5] = facture;
    notes.notes[{kORVNoteFacture, 5, 0}] = note;
}

// A bare group's "GROUPE" section line by line, as the format lays it out.
class GroupFixture {
public:
    // Writes the opening tag at the current depth and moves one level in, so every Open needs its
    // Close. For example, GROUPE is written after one tab and the values inside it after two.
    void Open(const std::string& name)
    {
        Line("<" + name + ">");
        ++mDepth;
    }
    void Close(const std::string& name)
    {
        // The depth goes back before the line is written, which puts the closing tag under its
        // opening one.
        --mDepth;
        Line("</" + name + ">");
    }
    void Value(const std::string& key, const std::string& value) { Line("<" + key + ">" + value + "</" + key + ">"); }
    // An empty list is not left out of the format: it keeps its tags and a count of 0.
    void EmptyList(const std::string& name)
    {
        Open(name);
        Value("COUNT", "0");
        Close(name);
    }
    std::string text;

private:
    // One tab for each level and a single CR as line end, with no LF.
    void Line(const std::string& line) { text += std::string(static_cast<std::size_t>(mDepth), '\t') + line + "\r"; }
    // Starts at 1 because the section stands one level inside the document; Section passes the
    // same level to the export.
    int mDepth = 1;
};

class GroupExchangeExport : public GroupExchangeFixture {
protected:
    void SetUp() override
    {
        GroupExchangeFixture::SetUp();
        group = std::make_unique<FamilleGroup>(storage);
        // Needs the group made just above, since the settings are written into its blocks.
        SetKnownSettings();
    }
    void TearDown() override
    {
        // The group is released first, while what the base fixture set up is still in place.
        group.reset();
        GroupExchangeFixture::TearDown();
    }

    // The texts whose defaults come from settings or string lists, and the
    // dates, set to values the fixture names.
    void SetKnownSettings()
    {
        ORVUserPrefsBlocks& blocks = group->GetBlocks();
        SetPascal(blocks.achats.format1, sizeof blocks.achats.format1, "A1");
        SetPascal(blocks.achats.format2, sizeof blocks.achats.format2, "A2");
        SetPascal(blocks.achats.format3, sizeof blocks.achats.format3, "A3");
        SetPascal(blocks.factures.formatNoDevis, sizeof blocks.factures.formatNoDevis, "D");
        SetPascal(blocks.factures.formatNoBL, sizeof blocks.factures.formatNoBL, "BL");
        SetPascal(blocks.factures.formatNoFacture, sizeof blocks.factures.formatNoFacture, "F");
        // The loop goes over pointers to arrays, so sizeof *libelle is the size of the whole field
        // and not of a pointer.
        for (auto* libelle : {&blocks.factures.libelle1, &blocks.factures.libelle2, &blocks.factures.libelle3,
                              &blocks.factures.libelle4})
            SetPascal(*libelle, sizeof *libelle, "");
        SetPascal(blocks.siteMarchand.divuWebSite, sizeof blocks.siteMarchand.divuWebSite, "https://shop.example");
        // A key that is not empty, so that its absence from the written text proves something.
        SetPascal(blocks.siteMarchand.divuKey, sizeof blocks.siteMarchand.divuKey, "secret-key");
        // Day, month, year: 2 April 2024, which the section shows as 02/04/24. The creation date
        // of 0 set below is written as an empty value.
        blocks.backup.nextDate = CPGetDate(2, 4, 2024);
        blocks.autoEntActivite.dateCreation = 0;
        // The literal is split after the length byte because E is a hexadecimal digit and would
        // otherwise be read as part of the escape.
        blocks.comptes.devise = CPDeviseCodeFromName(reinterpret_cast<const unsigned char*>("\x03" "EUR"));
    }

    // Writes only the GROUPE section into a memory stream and returns its bytes. The business sets
    // are passed empty, so their lists come out with a count of 0.
    std::string Section(bool compatible, bool withComptes = false)
    {
        CPHandleStream stream(true, true);
        ORVUserXMDMissing missing;
        ORVExportUserXMD(*group, stream, 1, kCPMacPlatform, withComptes, compatible, ORVUserBusinessSets{}, &missing);
        return HandleStreamText(stream);
    }

    // The section of the bare group, built by hand.
    static std::string BareGroup(bool compatible)
    {
        GroupFixture f;
        f.Open("GROUPE");
        f.Value("NOM", "Famille.soc");
        f.Value("MOTDEPASSE", "NO");
        // The four characters of the euro's code, "EUR" and a space, in reverse order.
        f.Value("COMPTES_DEVISE", " RUE");
        f.Value("COMPTES_SORTBY", "1");
        for (const char* key : {"ADRESSE_SOCIETE", "ADRESSE_NOM", "ADRESSE_PRENOM", "ADRESSE_ADRESSE1",
                                "ADRESSE_ADRESSE2", "ADRESSE_CP", "ADRESSE_VILLE", "ADRESSE_PAYS", "ADRESSE_TEL",
                                "ADRESSE_FAX", "ADRESSE_EMAIL"})
            f.Value(key, "");
        // The compatible form leaves out these three address lines and the two ENVOISOLDES_IPHONE
        // lines further down, five in all.
        if (!compatible)
            for (const char* key : {"ADRESSE_SIREN", "ADRESSE_ETABLISSEMENT", "ADRESSE_CODEAPE"})
                f.Value(key, "");
        f.Value("BACKUP_ACTIF", "NO");
        f.Value("BACKUP_DATE", "02/04/24");
        f.Value("BACKUP_INTERVAL", "7");
        f.Value("ENVOISOLDES_METHODE", "4");
        f.Value("ENVOISOLDES_EMAIL_EMAIL", "");
        f.Value("ENVOISOLDES_EMAIL_SMTP", "");
        f.Value("ENVOISOLDES_EMAIL_AUTO", "NO");
        f.Value("ENVOISOLDES_EMAIL_DATE", "");
        f.Value("ENVOISOLDES_EMAIL_INTERVAL", "8");
        f.Value("ENVOISOLDES_ADDRESS_ID", "");
        f.Value("ENVOISOLDES_ADDRESS_AUTO", "NO");
        f.Value("ENVOISOLDES_CAL_ID", "");
        f.Value("ENVOISOLDES_CAL_AUTO", "NO");
        if (!compatible) {
            f.Value("ENVOISOLDES_IPHONE_KEY", "");
            f.Value("ENVOISOLDES_IPHONE_AUTO", "NO");
        }
        f.Value("ECHEANCIER_AUTO", "NO");
        f.Value("ACHATS_COMPTEUR_1", "1");
        f.Value("ACHATS_FORMAT_1", "A1");
        f.Value("ACHATS_COMPTEUR_2", "1");
        f.Value("ACHATS_FORMAT_2", "A2");
        f.Value("ACHATS_COMPTEUR_3", "1");
        f.Value("ACHATS_FORMAT_3", "A3");
        f.Value("FACTURE_NO_DEVIS", "1");
        f.Value("FACTURE_FORMAT_DEVIS", "D");
        f.Value("FACTURE_NO_BL", "1");
        f.Value("FACTURE_FORMAT_BL", "BL");
        f.Value("FACTURE_NO_FACTURE", "1");
        f.Value("FACTURE_FORMAT_FACTURE", "F");
        for (const char* key : {"FACTURE_LIBELLE1", "FACTURE_LIBELLE2", "FACTURE_LIBELLE3", "FACTURE_LIBELLE4"})
            f.Value(key, "");
        f.Value("FACTURE_PREVU_SI_BL", "NO");
        f.Value("DIVU", "NO");
        f.Value("DIVU_WEBSITE", "https://shop.example");
        // Empty although SetKnownSettings gives the group a key: the value is withheld, but its
        // line stays.
        f.Value("DIVU_KEY", "");
        f.Value("DIVU_INDEX", "0");
        f.Value("DIVU_FACTURES", "YES");
        f.Value("DIVU_CPT_PAYPAL", "0");
        f.Value("DIVU_CPT_OTHER", "0");
        f.Value("AUTOENT_ACTIVITE_DATECREATION", "");
        for (const char* key : {"AUTOENT_ACTIVITE_COMMERCIALE", "AUTOENT_ACTIVITE_PRESTATIONS_BIC",
                                "AUTOENT_ACTIVITE_PRESTATIONS_BNC", "AUTOENT_ACTIVITE_LIBERALE",
                                "AUTOENT_ACTIVITE_AUTRE"})
            f.Value(key, "0");
        // Amounts use a decimal comma and two decimals, while counters and identifiers are plain
        // whole numbers.
        f.Value("AUTOENT_FISCALITE_PARTS", "1,00");
        f.Value("AUTOENT_FISCALITE_REVENU_REF", "0,00");
        f.Value("AUTOENT_FISCALITE_PREL_LIBERATOIRE", "YES");
        f.Value("AUTOENT_TAXES_FORMATIONPRO", "0");
        f.Value("AUTOENT_DECLARATION_PERIODICITE", "YES");
        f.EmptyList("PBDG");
        // Names are four characters long, so "TVA " and "SEL " keep their trailing space inside
        // the tags.
        for (const char* list : {"DEVI", "FCAT", "CATE", "AFFE", "MODE", "TITR", "COLO", "TIER", "EXTL", "CLFO",
                                 "AFFA", "TVA ", "DTVA", "ARTI", "IMMO", "SEL ", "FLTS", "FLTR"})
            f.EmptyList(list);
        f.EmptyList("FACTURES");
        f.Close("GROUPE");
        return f.text;
    }

    // Removes the entries from the last position to the first, so a removal does not shift those
    // still to come. The qualified call runs the base class's removal and bypasses any override in
    // the derived sets. The casts give the braced list the single element type that the loop
    // needs.
    void EmptyLists()
    {
        // A new group fills some lists with their defaults: none here.
        for (CPResourceSet* set : {static_cast<CPResourceSet*>(&group->GetDevises()),
                                   static_cast<CPResourceSet*>(&group->GetCategories()),
                                   static_cast<CPResourceSet*>(&group->GetAffectations()),
                                   static_cast<CPResourceSet*>(&group->GetModes()),
                                   static_cast<CPResourceSet*>(&group->GetColors()),
                                   static_cast<CPResourceSet*>(&group->GetDico())})
            for (short n = set->GetResourcesCount(); n >= 1; --n)
                set->CPResourceSet::RemoveResource(set->GetNthResource(n, false));
    }

    // Declared before the group because the group is built on it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<FamilleGroup> group;
};

TEST_F(GroupExchangeExport, ABareGroupWritesEveryLineInOrderAndTheCompatibleFormLeavesOutFiveLines)
{
    EmptyLists();
    // The colours are the group header's table, which always holds its
    // entries: their list is checked apart.
    const auto withoutColours = [](std::string text) {
        // Replaces everything from the opening tag up to, but not including, the closing tag with
        // a count of 0, which is the form BareGroup gives the list. The rest of the section can
        // then be compared byte for byte.
        const std::size_t from = text.find("\t\t<COLO>\r");
        const std::size_t to = text.find("\t\t</COLO>\r");
        EXPECT_NE(from, std::string::npos);
        EXPECT_NE(to, std::string::npos);
        // Replacing from a position that was not found would throw and hide the failed
        // expectations above.
        if (from != std::string::npos && to != std::string::npos)
            text.replace(from, to - from, "\t\t<COLO>\r\t\t\t<COUNT>0</COUNT>\r");
        return text;
    };
    const std::string full = Section(false);
    EXPECT_EQ(withoutColours(full), BareGroup(false));
    EXPECT_EQ(withoutColours(Section(true)), BareGroup(true));
    // Its count announces the entries that follow.
    const std::string opening = "\t\t<COLO>\r\t\t\t<COUNT>";
    const std::size_t colours = full.find(opening);
    ASSERT_NE(colours, std::string::npos);
    const std::size_t end = full.find("\t\t</COLO>\r", colours);
    // The conversion stops at the first character that is not a digit, here the tag that closes
    // the count.
    const long announced = std::stol(full.substr(colours + opening.size()));
    long entries = 0;
    // The search is bounded by the end of the colour list, because later lists may use the same
    // tag. When nothing more is found the position is the largest possible value, which also ends
    // the loop.
    for (std::size_t at = full.find("\t\t\t<RESOURCE>\r", colours); at < end;
         at = full.find("\t\t\t<RESOURCE>\r", at + 1))
        ++entries;
    EXPECT_GT(entries, 0);
    EXPECT_EQ(announced, entries);
}

TEST_F(GroupExchangeExport, APasswordIsOnlyFlaggedAndTheShopKeyNeverWritten)
{
    unsigned char password[256];
    group->SetPassword(true, SetPascal(password, 256, "motdepasse"));
    const std::string text = Section(false);
    EXPECT_NE(text.find("\t\t<MOTDEPASSE>YES</MOTDEPASSE>\r"), std::string::npos);
    // The search is case-sensitive, so the MOTDEPASSE tag itself does not match. The next check
    // looks for the password in its stored form, which must not be written either.
    EXPECT_EQ(text.find("motdepasse"), std::string::npos);
    EXPECT_EQ(text.find(group->storedPassword), std::string::npos);
    EXPECT_EQ(text.find("secret-key"), std::string::npos);
    EXPECT_NE(text.find("\t\t<DIVU_KEY></DIVU_KEY>\r"), std::string::npos);
}

TEST_F(GroupExchangeExport, TheCurrencyIsWrittenLastCharacterFirstAndNoCurrencyAsFourNulBytes)
{
    struct Case {
        const char* name;
        // A string and not a character pointer, because the last case consists of NUL bytes, which
        // would end a C string at once.
        std::string expected;
    };
    // Short names are padded with spaces at the end, which the reversal moves to the front: "EU"
    // becomes two spaces and then UE. With no currency the code is 0 and gives four NUL bytes, not
    // spaces.
    for (const Case& c : {Case{"\x03" "EUR", " RUE"}, Case{"\x02" "EU", "  UE"}, Case{"", std::string(4, '\0')}}) {
        group->GetBlocks().comptes.devise =
            c.name[0] ? CPDeviseCodeFromName(reinterpret_cast<const unsigned char*>(c.name)) : 0;
        EXPECT_NE(Section(false).find("\t\t<COMPTES_DEVISE>" + c.expected + "</COMPTES_DEVISE>\r"), std::string::npos)
            << c.expected;
    }
}

TEST_F(GroupExchangeExport, BudgetValuesFollowTheGroupsDecimalsAndCellNotesArePieced)
{
    unsigned char name[256];
    Poste poste;
    poste.colorID = 3;
    CPArray_T<BudgetItem> items;
    BudgetItem march(3, 2024);
    // The two amounts cover the added decimals and the sign: 1234.5 is written as 1234,50 and -20
    // as -20,00.
    march.montant = 1234.5;
    BudgetItem april(4, 2024);
    april.montant = -20;
    items.AddItem(march);
    items.AddItem(april);
    short position = 0;
    const short id = 7;
    group->GetPostes().AddResource(id, SetPascal(name, 256, "Loisirs"), poste, items, &position);
    // April's cell has a note of 450 characters, a CR among them.
    PosteExtraItem extra(4, 2024);
    // Marks the April cell as having a note; March gets no such mark and no text.
    extra.note = 1;
    group->SetBudgetExtra(id, 4, 2024, extra);
    std::string note = std::string(198, 'a') + "\r" + std::string(251, 'b');
    // The cell's key packs year and month into one number, the month in the low seven bits: 2024 *
    // 128 + 4 = 259076. The budget item's id completes the key.
    notes.notes[{kORVNoteBudget, id, 2024 * 128 + 4}] = note;

    const std::string text = Section(false);
    GroupFixture f;
    f.Open("GROUPE");
    f.Open("PBDG");
    f.Value("COUNT", "1");
    f.Open("POSTE");
    f.Value("ID", "7");
    f.Open("DATA");
    f.Value("Nom", "Loisirs");
    f.Value("Couleur", "3");
    f.Close("DATA");
    f.Open("BUDGET");
    f.Value("COUNT", "2");
    f.Open("DATA");
    f.Value("MOIS", "3");
    f.Value("ANNEE", "2024");
    f.Value("MONTANT", "1234,50");
    // A cell without a note still gets its NOTE list, with a count of 0.
    f.EmptyList("NOTE");
    f.Close("DATA");
    f.Open("DATA");
    f.Value("MOIS", "4");
    f.Value("ANNEE", "2024");
    f.Value("MONTANT", "-20,00");
    f.Open("NOTE");
    // The 450 characters give three pieces. The first ends right after the escape, so the escape
    // is not cut in two: 198 letters and its four characters. The 251 letters that follow fill a
    // piece of 200 and leave 51.
    f.Value("COUNT", "3");
    // The CR's escape takes four of the first piece's 200 characters.
    f.Value("TEXT", std::string(198, 'a') + "<CR>");
    f.Value("TEXT", std::string(200, 'b'));
    f.Value("TEXT", std::string(51, 'b'));
    f.Close("NOTE");
    f.Close("DATA");
    f.Close("BUDGET");
    f.Close("POSTE");
    f.Close("PBDG");
    // Drops the opening GROUPE line, because in the export the group's single values stand between
    // it and the budget list.
    const std::string expected = f.text.substr(f.text.find("\t\t<PBDG>"));
    EXPECT_NE(text.find(expected.substr(0, expected.find("\t</GROUPE>"))), std::string::npos) << text;
}

TEST_F(GroupExchangeExport, TheFileSuggestsTheGroupsFileNameAndAnInvoiceCarriesItsLinesAndNote)
{
    AddInvoice(*group, notes, "Cours", 2, "ab\rc");

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "g223-Famille.soc.xmd";
    // A file left by an earlier run must not be mistaken for the one written here.
    std::filesystem::remove(file);
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    // The answer is queued before the export runs, since the export asks for its file through the
    // panels. The chosen name differs from the suggested one, so the two cannot be confused in the
    // checks.
    panels.answers.push_back(CPFileSpec(file));
    ASSERT_TRUE(ORVExportUserXMD(*group, false, false, ORVUserBusinessSets{}));
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].defaultName, "Famille.soc.xmd");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the file begins with this header.
    EXPECT_EQ(text.rfind("<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<CHARSET>MAC</CHARSET>\r\t\t<CREATOR>ORV3</"
                         "CREATOR>\r\t\t<CONTENT_TYPE>GROUPE</CONTENT_TYPE>\r\t\t<CONTENT_VERS>2</CONTENT_VERS>\r\t\t<"
                         "DATE>14/03/24</DATE>\r\t</HEADER>\r\t<GROUPE>\r",
                         0),
              0u)
        << text.substr(0, 300);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "CR only";
    EXPECT_NE(text.find("\t\t<FACTURES>\r\t\t\t<COUNT>1</COUNT>\r\t\t\t<FACTURE>\r\t\t\t\t<DATA>\r"), std::string::npos);
    // The byte 8E is the e with an acute accent in Mac Roman, in keeping with the character set
    // announced in the header.
    EXPECT_NE(text.find("<Libell\x8E>Cours</Libell\x8E>"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t\t<LIGNES>\r\t\t\t\t\t<COUNT>2</COUNT>\r\t\t\t\t\t<LIGNE>\r"), std::string::npos);
    EXPECT_NE(text.find("<Ligne - Libell\x8E>Heure</Ligne - Libell\x8E>"), std::string::npos);
    // The CR inside the note is written as <CR>, because a real one would end the line. The note
    // comes after the invoice's lines, inside the same invoice element.
    EXPECT_NE(text.find("\t\t\t\t<NOTE>\r\t\t\t\t\t<COUNT>1</COUNT>\r\t\t\t\t\t<TEXT>ab<CR>c</TEXT>\r\t\t\t\t</NOTE>\r"
                        "\t\t\t</FACTURE>\r\t\t</FACTURES>\r\t</GROUPE>\r</XMD>"),
              std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(GroupExchangeExport, AVATReturnsDataNamesEveryPropertyAndTheFixedAssetsListIsWritten)
{
    // The business lists live in a storage of their own and reach the export only through the sets
    // structure.
    CPMemoryResourceStorage business;
    CPResourceSet_T<DeclarationTVA> declarations(business, 'DTVA');
    CPResourceSet_T<Immobilisation> immobilisations(business, 'IMMO');
    unsigned char name[256];
    DeclarationTVA declaration;
    declarations.AddResource(2, SetPascal(name, 256, "T1 2024"), declaration, nullptr);
    ORVUserBusinessSets sets;
    // The structure only points at the two sets, so both must live until the export and the
    // property check below are done.
    sets.declarationsTVA = &declarations;
    sets.immobilisations = &immobilisations;
    CPHandleStream stream(true, true);
    ORVExportUserXMD(*group, stream, 1, kCPMacPlatform, false, false, sets, nullptr);
    const std::string text = HandleStreamText(stream);
    const std::size_t from = text.find("\t\t<DTVA>\r\t\t\t<COUNT>1</COUNT>\r");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = text.find("\t\t</DTVA>\r", from);
    const std::string list = text.substr(from, to - from);
    // The return's own name is written as a property too, at the depth of its DATA lines.
    EXPECT_NE(list.find("\t\t\t\t\t<Nom>T1 2024</Nom>\r"), std::string::npos) << list;
    // No line of the return's DATA goes without its key.
    EXPECT_EQ(list.find("\t<>"), std::string::npos) << list;
    const std::unique_ptr<CPResourceStructure> structure =
        ORVMakeUserListStructure(*group, 'DTVA', sets);
    // The structure that describes the list is also checked directly, so a property lost from the
    // written text and from the description alike would still change this count.
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->GetNbOfProperties(), 18);
    // The set was handed over without entries: the list is still written, with a count of 0.
    EXPECT_NE(text.find("\t\t<IMMO>\r\t\t\t<COUNT>0</COUNT>\r\t\t</IMMO>\r"), std::string::npos);
}

TEST_F(GroupExchangeExport, TheXMLDocumentHoldsTheGroupItsListsAndAnEmptyAccountsElement)
{
    unsigned char name[256];
    CPNullStruct none;
    // A name with an ampersand and angle brackets, to be checked both in the written bytes and
    // after parsing.
    group->GetDico().AddResource(4, SetPascal(name, 256, "Dupont & <Fils>"), &none, sizeof none, nullptr);
    CPHandleStream stream(true, true);
    {
        // The block ends the life of the writer and its version value before the stream is read
        // back.
        CPXMLWriterDocument document(stream, CPString("orv"));
        // The version value is attached to the document before the elements are written, which
        // makes it the root's first child. The group and the accounts follow it.
        CPXMLWriterValue version(document, CPString("version"), SetPascal(name, 256, "3.0"), true, false);
        document.WriteHeader();
        document.WriteElements();
        ORVExportUserXML(*group, document);
        document.WriteFooter();
    }
    const std::string xml = HandleStreamText(stream);
    XmlNodeRef parsed = ParseXml(xml);
    ASSERT_NE(parsed, nullptr) << xml.substr(0, 300);
    const XmlNode& root = *parsed->Children().front();
    EXPECT_EQ(root.Name(), "orv");
    ASSERT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.Children()[0]->Name(), "version");
    const XmlNode& groupe = *root.Children()[1];
    // The group element begins with 15 single values, followed by ten lists. The indexes below
    // rest on that layout.
    ASSERT_GE(groupe.Children().size(), 15u + 10u);
    EXPECT_EQ(groupe.Children()[0]->StringValue(), "Famille.soc");
    EXPECT_EQ(groupe.Children()[1]->Name(), "MOTDEPASSE");
    // The same flag that the exchange file writes as NO is a number here.
    EXPECT_EQ(groupe.Children()[1]->StringValue(), "0");
    std::vector<std::string> lists;
    for (std::size_t n = 15; n < groupe.Children().size(); ++n)
        lists.push_back(groupe.Children()[n]->Name());
    // An XML name cannot contain a space, so the list called "SEL " in the exchange file appears
    // as SEL_.
    EXPECT_EQ(lists, (std::vector<std::string>{"DEVI", "CATE", "AFFE", "MODE", "TITR", "COLO", "TIER", "SEL_",
                                               "FLTS", "FLTR"}));
    // The name with markup characters is escaped in the bytes and reads back.
    EXPECT_NE(xml.find("Dupont &amp; &lt;Fils&gt;"), std::string::npos);
    EXPECT_NE(xml.find(">Dupont &amp; &lt;Fils&gt;<"), std::string::npos);
    // TIER is the seventh list, so it stands six places after the first one at index 15.
    const XmlNode& tier = *groupe.Children()[15 + 6];
    bool found = false;
    for (const XmlNodeRef& resource : tier.Children())
        for (const XmlNodeRef& child : resource->Children())
            if (child->Name() == "name" && child->StringValue() == "Dupont & <Fils>")
                found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(root.Children()[2]->Name(), "COMPTES");
    // With no member accounts the element is still written, but without children.
    EXPECT_TRUE(root.Children()[2]->Children().empty());
}

// The XML document of a group whose members are open account documents,
// written as a stream and as a tree.
class GroupXMLDocument : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The services are global, so the ones in place are kept and put back in TearDown. The
        // notes store must be installed because the export reads the invoice's text from it.
        previousServices = ORVGetUserServices();
        ORVSetUserServices(&notes);
        unsigned char name[256];
        CPNullStruct none;
        group->GetDico().AddResource(4, SetPascal(name, 256, "Dupont & <Fils>"), &none, sizeof none, nullptr);
        AddInvoice(*group, notes, "Cours & <TD>", 1, "note & <1>");
    }
    void TearDown() override
    {
        ORVSetUserServices(previousServices);
        CompteFixture::TearDown();
    }

    // A member over `fileName` with `operations` operations, every third
    // with two split lines, and markup in its texts; open from then on.
    template <class Compte = MemoryCompte>
    Compte* AddMember(const std::string& fileName, const std::string& name, int operations)
    {
        // The file only has to exist so that it can be added as a member; the operations come from
        // the account object made below over the same file.
        Write(root / fileName, "account");
        CPFileSpec file(root / fileName);
        EXPECT_NE(group->AddCompte(file, 0), 0);
        auto compte = std::make_unique<Compte>(name, file);
        for (int n = 0; n < operations; ++n) {
            Operation op;
            // The day runs from 1 to 28 and starts again, so it stays valid for any number of
            // operations: number 39 falls on the 12th.
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), 3, 2024);
            SetPascal(op.libelle, sizeof op.libelle, "Loyer & <charges> " + std::to_string(n));
            // Repeats every hundred operations and is never zero: number 0 gives -0.5 and number
            // 39 gives -39.5.
            op.montant = -(n % 100) - 0.5;
            std::vector<SousOperation> lines;
            if (n % 3 == 0) {
                for (const char* text : {"Part A & B", "Part <C>"}) {
                    SousOperation part(op);
                    SetPascal(part.libelle, sizeof part.libelle, text);
                    // Two equal halves add up to the operation's amount: for number 3, -3.5 is
                    // split into twice -1.75.
                    part.montant = op.montant / 2;
                    lines.push_back(part);
                }
                // Must agree with the number of lines handed over with the operation.
                op.sousOpsNbr = 2;
            }
            compte->AddMemoryOperation(op, lines);
        }
        // The pointer is taken before ownership moves to Open, so the caller can still reach the
        // account while it stays open.
        Compte* opened = compte.get();
        Open(std::move(compte));
        return opened;
    }

    // Writes the whole document to memory, directly as a stream or through a built tree, so the
    // two outputs can be compared.
    std::string Document(bool streamed)
    {
        CPHandleStream stream(true, true);
        ORVExportUserXML(*group, stream, streamed);
        return HandleStreamText(stream);
    }

    NotesStore notes;
    ORVUserServices* previousServices = nullptr;
};

// An account that fails while its operations are being written.
class FailingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    bool GetNextOperation(Operation* op, unsigned int* id) override
    {
        // Reads are counted only once failing is set: ten succeed and the eleventh throws. The
        // count is not reset, so a later export over the same account fails at its first read.
        if (failing && ++mRead > 10)
            throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return MemoryCompte::GetNextOperation(op, id);
    }
    bool failing = false;

private:
    int mRead = 0;
};

// A member closed until an export opens it for its part; its closing
// fails when told.
class ClosingMemberCompte : public FakeMemberCompte {
public:
    using FakeMemberCompte::FakeMemberCompte;
    bool CloseFile() override
    {
        // Throwing here stands for a file that cannot be closed, after the account's content has
        // already been written.
        if (failing)
            throw CPException(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return true;
    }
    bool failing = false;
};

TEST_F(GroupXMLDocument, AMemberOpenedForTheExportIsClosedAtItsEndAndAFailedClosingReachesTheCaller)
{
    Write(root / "Ferme.cpt", "account");
    CPFileSpec file(root / "Ferme.cpt");
    ASSERT_NE(group->AddCompte(file, 0), 0);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        auto member = std::make_unique<ClosingMemberCompte>("Ferme", file);
        member->failing = failing;
        // Prepared under the file's path, for the container to hand over when the export opens the
        // account. Each round needs a new member, since ownership moves here.
        container->prepared[file.GetUtf8Path()] = std::move(member);
        container->opened.clear();
        if (failing)
            EXPECT_THROW(Document(true), CPException);
        else
            EXPECT_NO_THROW(Document(true));
        EXPECT_EQ(container->opened, std::vector<std::string>{"open Ferme.cpt"});
        // One that could not close stays open, hidden, for the group's closing.
        ORVCompteDocumentInterface* open = nullptr;
        // The account is found open only in the failing round; after a normal export the container
        // no longer has it.
        EXPECT_EQ(container->GetCompte(file, &open), failing);
        if (open)
            open->Destroy();
    }
}

TEST_F(GroupXMLDocument, WrittenAsAStreamItHoldsTheBytesOfTheBuiltTree)
{
    // With 40 operations the last is number 39, and the 14 whose number is a multiple of three
    // have split lines.
    AddMember("Courant.cpt", "Courant & <Co>", 40);
    AddMember("Livret.cpt", "Livret", 5);
    // A member whose file has gone gets no element.
    Write(root / "Disparu.cpt", "account");
    CPFileSpec gone(root / "Disparu.cpt");
    ASSERT_NE(group->AddCompte(gone, 0), 0);
    // The file is removed only after the member was added, so the group still lists an account
    // that can no longer be found on disk.
    std::filesystem::remove(root / "Disparu.cpt");

    const std::string tree = Document(false);
    EXPECT_EQ(Document(true), tree);
    EXPECT_NE(tree.find("<NOM>Courant &amp; &lt;Co&gt;</NOM>"), std::string::npos) << tree.substr(tree.find("<COMPTES>"), 600);
    // Finding the last operation's text shows that the list was written to its end; the lines
    // around this one check markup in the account's name, a split line and a third party.
    EXPECT_NE(tree.find(">Loyer &amp; &lt;charges&gt; 39<"), std::string::npos);
    EXPECT_NE(tree.find(">Part &lt;C&gt;<"), std::string::npos);
    EXPECT_NE(tree.find(">Dupont &amp; &lt;Fils&gt;<"), std::string::npos);
    EXPECT_EQ(tree.find("Disparu"), std::string::npos);
    std::size_t operations = 0;
    for (std::size_t at = tree.find("<OPERATION>"); at != std::string::npos; at = tree.find("<OPERATION>", at + 1))
        ++operations;
    // The 40 and 5 operations of the two open members. Split lines are not counted under this tag.
    EXPECT_EQ(operations, 45u);

    // The file form streams into the file the same bytes.
    const std::filesystem::path file = root / "Groupe.xml";
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    panels.answers.push_back(CPFileSpec(file));
    ASSERT_TRUE(ORVExportUserXML(*group));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), tree);
}

TEST_F(GroupXMLDocument, AnExportThatFailsOnceTheFileIsPartWrittenLeavesTheOldFileAsItWas)
{
    // Enough operations before the failure for the stream to have sent
    // part of the document to the file.
    AddMember("Courant.cpt", "Courant", 2000);
    // The failure is switched on only after the operations were added and the account opened. This
    // member was added after the large one.
    AddMember<FailingCompte>("Livret.cpt", "Livret", 20)->failing = true;
    const std::filesystem::path file = root / "Groupe.xml";
    // Recognisable content that must still be there, byte for byte, after the failed export.
    Write(file, "the previous export");
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    panels.answers.push_back(CPFileSpec(file));
    // The exception reaches the caller through the file form, so a failed export is not reported
    // as an ordinary false answer.
    EXPECT_THROW(ORVExportUserXML(*group), CPException);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "the previous export");
    // A new file is not left half-written either.
    const std::filesystem::path fresh = root / "Nouveau.xml";
    // The second export gets a name that does not exist yet. It fails as well, since the failing
    // account's count of reads is already past its limit.
    panels.answers.push_back(CPFileSpec(fresh));
    EXPECT_THROW(ORVExportUserXML(*group), CPException);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

}  // namespace
