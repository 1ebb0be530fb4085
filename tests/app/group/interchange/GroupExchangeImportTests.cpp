// The group's exchange file read back into groups in memory: a round trip
// with the writer, the settings' defaults and readings, the password
// question, the budget and invoice sections, the free names of the account
// files, and damaged files, which change nothing. (The member accounts
// themselves are made by the running program:
// tests/program/GroupExchangeProgramTests.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/application/ORVSmallNotes.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMDImport.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/Keyring.h"
#include "system/LocaleFormat.h"
#include "tests/system/KeyringTestSupport.h"
#include "tests/app/account/document/ExchangeSettingsTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/interchange/GroupExchangeFixture.h"
#include "tests/app/group/interchange/GroupExchangeImportSupport.h"
#include "tests/app/group/interchange/GroupExchangeTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"
#include "tests/system/CalendarTestSupport.h"
#include "app/group/document/ORVUserPrefsBlocks.h"
#include "app/records/ORVAutoEntPrefs.h"

namespace {

// A group named like its file whose invoice store takes new invoices.
using ImportGroup = InvoicesGroup<FamilleGroup>;

// Lines of a "GROUPE" section written by hand.
class HandLines {
public:
    HandLines& Open(const std::string& name) { return Line("<" + name + ">"); }
    HandLines& Close(const std::string& name) { return Line("</" + name + ">"); }
    HandLines& Value(const std::string& key, const std::string& value)
    {
        return Line("<" + key + ">" + value + "</" + key + ">");
    }
    HandLines& Line(const std::string& line)
    {
        text += "\t" + line + "\r";
        return *this;
    }
    std::string text = "\t<GROUPE>\r";
};

class GroupExchangeImport : public GroupExchangeFixture {
protected:
    void SetUp() override
    {
        GroupExchangeFixture::SetUp();
        source = std::make_unique<ImportGroup>(sourceStorage);
        group = std::make_unique<ImportGroup>(storage);
    }
    void TearDown() override
    {
        source.reset();
        group.reset();
        GroupExchangeFixture::TearDown();
    }

    // The stream form over the bytes of a section, closed when the text
    // leaves it open.
    bool Import(std::string section, CPPlatform platform = kCPMacPlatform)
    {
        if (section.find("</GROUPE>") == std::string::npos)
            section += "\t</GROUPE>\r";
        CPHandleStream stream(CPNewHandle(section.data(), static_cast<long>(section.size())), true);
        return ORVUserXMDImport(*group, ORVUserBusinessSets{}).ImportXMD(stream, platform);
    }
    // What the writer gives of a group, with its invoices and password.
    std::string Snapshot(ImportGroup& of)
    {
        CPHandleStream stream(true, true);
        ORVExportUserXMD(of, stream, 1, kCPMacPlatform, false, false, ORVUserBusinessSets{}, nullptr);
        return HandleStreamText(stream) + "|" + std::to_string(of.invoices.size()) + "|" + of.storedPassword;
    }
    std::vector<std::string> Shown(CPRecordingDialogs::Kind kind) const
    {
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& each : dialogs.shown)
            if (each.kind == kind)
                texts.push_back(each.message);
        return texts;
    }
    static std::string Text(short list, short index)
    {
        unsigned char text[256];
        return CPRecordingDialogs::Text(CPStrGet(list, index, text));
    }

    CPMemoryResourceStorage sourceStorage, storage;
    std::unique_ptr<ImportGroup> source, group;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

TEST_F(GroupExchangeImport, WhatTheWriterWritesComesBack)
{
    unsigned char name[256];
    ORVUserPrefsBlocks& blocks = source->GetBlocks();
    ORVUserAddress address;
    SetPascal(address.company, sizeof address.company, "Atelier");
    SetPascal(address.siren, sizeof address.siren, "123456789");
    source->SetUserAddress(address);
    blocks.backup.enabled = 1;
    blocks.backup.delay = 12;
    blocks.backup.nextDate = CPGetDate(2, 4, 2024);
    blocks.comptes.sortOrder = 3;
    blocks.sendSoldes.emailDelay = -3;
    blocks.autoEntActivite.nombrePart = 2.5;
    blocks.autoEntActivite.periodiciteDeclaration = 1;
    blocks.siteMarchand.divuComptePaypal = 4;
    source->SetPassword(true, SetPascal(name, 256, "secret"));
    Categorie categorie;
    source->GetCategories().AddResource(12, SetPascal(name, 256, "Loyer"), &categorie, sizeof categorie, nullptr);
    Poste poste;
    poste.colorID = 3;
    CPArray_T<BudgetItem> items;
    BudgetItem april(4, 2024);
    april.montant = -20.5;
    items.AddItem(april);
    source->GetPostes().AddResource(7, SetPascal(name, 256, "Loisirs"), poste, items, nullptr);
    PosteExtraItem extra(4, 2024);
    extra.note = 1;
    source->SetBudgetExtra(7, 4, 2024, extra);
    notes.notes[{kORVNoteBudget, 7, 2024 * 128 + 4}] = std::string(250, 'n') + "\rfin\t<x>";
    Facture facture(&source->AsUserDocument());
    SetPascal(facture.header.libelle, sizeof facture.header.libelle, "Cours");
    facture.header.note = 1;
    LigneFacture line;
    SetPascal(line.libelle, sizeof line.libelle, "Heure");
    facture.lignes.AddItem(line);
    SetPascal(line.libelle, sizeof line.libelle, "Trajet");
    facture.lignes.AddItem(line);
    source->invoices[5] = facture;
    notes.notes[{kORVNoteFacture, 5, 0}] = "ab\rc";

    CPHandleStream written(true, true);
    ORVExportUserXMD(*source, written, 1, kCPMacPlatform, false, false, ORVUserBusinessSets{}, nullptr);
    notes.notes.clear();
    dialogs.passwords.push_back("neuf");
    ASSERT_TRUE(Import(HandleStreamText(written)));

    // The password is asked with the file's group name, the group keeps its own.
    ASSERT_EQ(Shown(CPRecordingDialogs::Kind::Password).size(), 1u);
    EXPECT_NE(Shown(CPRecordingDialogs::Kind::Password)[0].find("Famille.soc"), std::string::npos);
    EXPECT_FALSE(group->storedPassword.empty());
    EXPECT_EQ(CPRecordingDialogs::Text(group->GetName(name)), "Famille.soc");
    ORVUserAddress read;
    group->GetUserAddress(&read);
    EXPECT_EQ(CPRecordingDialogs::Text(read.company), "Atelier");
    EXPECT_EQ(CPRecordingDialogs::Text(read.siren), "123456789");
    const ORVUserPrefsBlocks& got = group->GetBlocks();
    EXPECT_EQ(+got.backup.enabled, 1);
    EXPECT_EQ(+got.backup.delay, 12u);
    EXPECT_EQ(+got.backup.nextDate / 86400, CPGetDate(2, 4, 2024) / 86400);
    EXPECT_EQ(+got.comptes.sortOrder, 3);
    EXPECT_EQ(+got.sendSoldes.emailDelay, -3);
    EXPECT_DOUBLE_EQ(+got.autoEntActivite.nombrePart, 2.5);
    EXPECT_EQ(+got.autoEntActivite.periodiciteDeclaration, 1);
    EXPECT_EQ(+got.siteMarchand.divuComptePaypal, 4);
    // A field no key names keeps its default.
    EXPECT_EQ(+got.autoEntActivite.assuranceVieillesse, +ORVUserAutoEntActivitePrefs{}.assuranceVieillesse);
    ASSERT_TRUE(group->GetCategories().ResourceExists(12));
    EXPECT_EQ(CPRecordingDialogs::Text(group->GetCategories().GetResourceName(12, name)), "Loyer");
    Poste readPoste;
    CPArray_T<BudgetItem> readItems;
    ASSERT_TRUE(group->GetPostes().ResourceExists(7));
    group->GetPostes().GetResource(7, &readPoste, readItems);
    EXPECT_EQ(+readPoste.colorID, 3);
    ASSERT_EQ(readItems.GetNumItems(), 1u);
    BudgetItem readApril;
    readItems.GetArrayItem(1, &readApril);
    EXPECT_EQ(+readApril.month, 4);
    EXPECT_DOUBLE_EQ(+readApril.montant, -20.5);
    EXPECT_EQ((notes.notes[{kORVNoteBudget, 7, 2024 * 128 + 4}]), std::string(250, 'n') + "\rfin\t<x>");
    ASSERT_EQ(group->invoices.size(), 1u);
    const auto& [position, invoice] = *group->invoices.begin();
    EXPECT_EQ(CPRecordingDialogs::Text(invoice.header.libelle), "Cours");
    ASSERT_EQ(invoice.lignes.GetNumItems(), 2u);
    LigneFacture second;
    invoice.lignes.GetArrayItem(2, &second);
    EXPECT_EQ(CPRecordingDialogs::Text(second.libelle), "Trajet");
    EXPECT_EQ((notes.notes[{kORVNoteFacture, position, 0}]), "ab\rc");
}

TEST_F(GroupExchangeImport, AFileCutShortOrWithAKeyNoKeyCouldBeIsRefusedAndChangesNothing)
{
    unsigned char name[256];
    source->GetBlocks().backup.enabled = 1;
    Categorie categorie;
    source->GetCategories().AddResource(12, SetPascal(name, 256, "Loyer"), &categorie, sizeof categorie, nullptr);
    Facture facture(&source->AsUserDocument());
    SetPascal(facture.header.libelle, sizeof facture.header.libelle, "Cours");
    source->invoices[5] = facture;
    CPHandleStream written(true, true);
    ORVExportUserXMD(*source, written, 1, kCPMacPlatform, false, false, ORVUserBusinessSets{}, nullptr);
    const std::string section = HandleStreamText(written);
    const std::string header =
        "<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<CHARSET>MAC</CHARSET>\r\t\t<CONTENT_TYPE>GROUPE"
        "</CONTENT_TYPE>\r\t\t<CONTENT_VERS>2</CONTENT_VERS>\r\t</HEADER>\r";
    const std::string whole = header + section + "</XMD>\r";
    // Cut just after the first list closes: the other lists, the invoices
    // and the accounts are lost.
    const std::size_t listEnd = section.find("\t\t</", section.find("\t\t<", 1));
    ASSERT_NE(listEnd, std::string::npos);
    const std::string cut = header + section.substr(0, section.find('\r', listEnd) + 1);
    std::string nul = whole;
    const std::size_t key = nul.find("BACKUP_ACTIF");
    ASSERT_NE(key, std::string::npos);
    nul.replace(key, std::string("BACKUP_ACTIF").size(), std::string("BACKUP\0ACTIF", 13));
    nul.replace(nul.find("</BACKUP_ACTIF>"), 15, std::string("</BACKUP\0ACTIF>", 16));
    // The invoices are the last section: a file cut after them is whole.
    const std::size_t invoicesEnd = section.find("\t\t</FACTURES>\r");
    ASSERT_NE(invoicesEnd, std::string::npos);
    const std::string afterInvoices = header + section.substr(0, invoicesEnd);
    const std::string afterTheirEnd = header + section.substr(0, section.find('\r', invoicesEnd) + 1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"cut between two sections", cut},
                 {"without its footer", header + section},
                 {"a NUL byte inside a key", nul},
                 {"a header that does not read", "<XMD>\r\t<EN-TETE>\r" + section + "</XMD>\r"},
                 {"no exchange file at all", "Famille\r"}};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "groupe-coupe.xmd";
    CPFileSpec spec(path);
    const std::string before = Snapshot(*group);
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.bytes;
        dialogs.shown.clear();
        EXPECT_FALSE(ORVUserXMDImport(*group, ORVUserBusinessSets{}).ImportXMD(spec)) << c.what;
        EXPECT_EQ(Shown(CPRecordingDialogs::Kind::Alert), std::vector<std::string>{Text(425, 71)}) << c.what;
        EXPECT_EQ(Snapshot(*group), before) << c.what;
    }
    // The whole file is read, and so is one that ends right after its
    // invoices, with or without their closing line.
    for (const std::string& bytes : {whole, afterInvoices, afterTheirEnd}) {
        CPMemoryResourceStorage freshStorage;
        ImportGroup fresh(freshStorage);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        dialogs.shown.clear();
        EXPECT_TRUE(ORVUserXMDImport(fresh, ORVUserBusinessSets{}).ImportXMD(spec)) << bytes.size();
        EXPECT_TRUE(Shown(CPRecordingDialogs::Kind::Alert).empty());
        EXPECT_TRUE(fresh.GetCategories().ResourceExists(SetPascal(name, 256, "Loyer"))) << bytes.size();
        EXPECT_EQ(fresh.invoices.size(), 1u) << bytes.size();
        EXPECT_EQ(+fresh.GetBlocks().backup.enabled, 1) << "the settings are written" << bytes.size();
    }
    std::filesystem::remove(path);
}

// A file far too long to be held whole is read a window at a time: one whose
// first line is no exchange file's is refused once that line is read; one
// beyond what a stream can address is refused before anything is read.
TEST_F(GroupExchangeImport, ALongFileIsNeverReadWholeAndOneBeyondFourGigabytesIsRefused)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "groupe-long.xmd";
    const struct {
        const char* what;
        std::uintmax_t size;
        std::string alert;
        std::size_t mostRead;
    } cases[] = {
        {"256 MB of nothing", std::uintmax_t(256) << 20, Text(425, 71), std::size_t(2) << 20},
        {"beyond 4 GB", (std::uintmax_t(4) << 30) + 16, Text(258, 20) + " (groupe-long.xmd : plus de 4 Go)", 0},
    };
    const std::string before = Snapshot(*group);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSparseFile(path, c.size);
        CPFileSpec spec(path);
        dialogs.shown.clear();
        const std::size_t read =
            BytesReadBy([&] { EXPECT_FALSE(ORVUserXMDImport(*group, ORVUserBusinessSets{}).ImportXMD(spec)); });
        EXPECT_EQ(Shown(CPRecordingDialogs::Kind::Alert), std::vector<std::string>{c.alert});
        EXPECT_LE(read, c.mostRead);
        EXPECT_EQ(Snapshot(*group), before);
    }
    std::filesystem::remove(path);
}

TEST_F(GroupExchangeImport, AGroupLineAloneResetsEveryCarriedSettingAndAnotherVersionIsRefused)
{
    ORVUserPrefsBlocks& blocks = group->GetBlocks();
    blocks.backup.enabled = 1;
    blocks.autoEntActivite.nombrePart = 3;
    blocks.factures.nextNoFacture = 40;
    ORVUserAddress address;
    SetPascal(address.company, sizeof address.company, "Avant");
    group->SetUserAddress(address);
    ASSERT_TRUE(Import("\t<GROUPE>\r"));
    ORVUserAddress read;
    group->GetUserAddress(&read);
    EXPECT_EQ(read.company[0], 0);
    EXPECT_EQ(+blocks.backup.enabled, 0);
    EXPECT_DOUBLE_EQ(+blocks.autoEntActivite.nombrePart, +ORVUserAutoEntActivitePrefs{}.nombrePart);
    EXPECT_EQ(+blocks.factures.nextNoFacture, +ORVUserFacturesPrefs{}.nextNoFacture);
    EXPECT_TRUE(dialogs.shown.empty() || Shown(CPRecordingDialogs::Kind::Alert).empty());

    // The file form: content version 3 is told and refused.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "h224-version3.xmd";
    {
        std::ofstream out(file, std::ios::binary);
        out << "<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<CHARSET>MAC</CHARSET>\r\t\t<CONTENT_TYPE>GROUPE"
               "</CONTENT_TYPE>\r\t\t<CONTENT_VERS>3</CONTENT_VERS>\r\t</HEADER>\r\t<GROUPE>\r\t</GROUPE>\r</XMD>\r";
    }
    CPFileSpec spec(file);
    dialogs.shown.clear();
    EXPECT_FALSE(ORVUserXMDImport(*group, ORVUserBusinessSets{}).ImportXMD(spec));
    EXPECT_EQ(Shown(CPRecordingDialogs::Kind::Alert), std::vector<std::string>{Text(425, 69)});
    std::filesystem::remove(file);
}

TEST_F(GroupExchangeImport, ThePasswordIsAskedForYesInAnyCaseAndFlagsAreYesAlone)
{
    struct Case {
        std::string lines;
        std::optional<std::string> asked;  // the name in the prompt
    };
    const std::vector<Case> cases = {
        {HandLines().Value("NOM", "Famille").Value("MOTDEPASSE", "yes").text, "Famille"},
        {HandLines().Value("NOM", "Famille").Value("MOTDEPASSE", "YES ").text, std::nullopt},
        {HandLines().Value("NOM", "Famille").Value("MOTDEPASSE", "NO").text, std::nullopt},
        {HandLines().Value("MOTDEPASSE", "YES").Value("NOM", "Famille").text, ""},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        ASSERT_TRUE(Import(c.lines)) << c.lines;
        const std::vector<std::string> asked = Shown(CPRecordingDialogs::Kind::Password);
        if (!c.asked) {
            EXPECT_TRUE(asked.empty()) << c.lines;
            continue;
        }
        unsigned char prompt[256], name[256];
        CPStrGet(378, 1, prompt);
        SetPascal(name, 256, *c.asked);
        CPStrInsertVar(prompt, 1, name);
        EXPECT_EQ(asked, std::vector<std::string>{CPRecordingDialogs::Text(prompt)}) << c.lines;
    }
    ASSERT_TRUE(Import(HandLines().Value("BACKUP_ACTIF", "yes").Value("ECHEANCIER_AUTO", "YES").text));
    EXPECT_EQ(+group->GetBlocks().backup.enabled, 0);
    EXPECT_EQ(+group->GetBlocks().echeancier.synchronize, 1);
}

TEST_F(GroupExchangeImport, NumbersFollowTheLocaleAndTheCurrencyCodeIsReadFirstCharacterLowest)
{
    ASSERT_TRUE(Import(HandLines().Value("AUTOENT_FISCALITE_PARTS", "2,50").Value("COMPTES_DEVISE", " RUE").text));
    EXPECT_DOUBLE_EQ(+group->GetBlocks().autoEntActivite.nombrePart, 2.5);
    EXPECT_EQ(+group->GetBlocks().comptes.devise, DeviseCode('EUR '));
    ASSERT_TRUE(Import(HandLines().Value("COMPTES_DEVISE", "EU").text));
    EXPECT_EQ(+group->GetBlocks().comptes.devise, DeviseCode('E' | ('U' << 8) | (' ' << 16) | (' ' << 24)));
    // A text longer than its field is cut to it.
    ASSERT_TRUE(Import(HandLines().Value("ADRESSE_SOCIETE", std::string(40, 's')).Value("ADRESSE_SIREN", "1234567890").text));
    ORVUserAddress read;
    group->GetUserAddress(&read);
    EXPECT_EQ(CPRecordingDialogs::Text(read.company), std::string(31, 's'));
    EXPECT_EQ(CPRecordingDialogs::Text(read.siren), "123456789");
}

TEST_F(GroupExchangeImport, KeysCountWhereverTheyStandTheLastWinsAndAMemberListMakesNoFile)
{
    const std::string lines = HandLines()
                                  .Open("INCONNU")
                                  .Value("BACKUP_INTERVAL", "3")
                                  .Close("INCONNU")
                                  .Value("ACHATS_COMPTEUR_1", "5")
                                  .Value("ACHATS_COMPTEUR_1", "9")
                                  .Open("CPTE")
                                  .Value("COUNT", "1")
                                  .Open("RESOURCE")
                                  .Value("ID", "3")
                                  .Open("DATA")
                                  .Value("Soldes", "Oui")
                                  .Close("DATA")
                                  .Close("RESOURCE")
                                  .Close("CPTE")
                                  .text;
    ASSERT_TRUE(Import(lines));
    EXPECT_EQ(+group->GetBlocks().backup.delay, 3u);
    EXPECT_EQ(+group->GetBlocks().achats.next1, 9);
    ASSERT_TRUE(group->GetComptes().ResourceExists(3));
    UserCompte member;
    group->GetComptes().GetResource(3, &member);
    EXPECT_EQ(+member.solde, 1);
    CPFileSpec file;
    short position = 0;
    ASSERT_TRUE(group->GetCompteIndex(3, &position));
    EXPECT_FALSE(group->GetNthCompte(position, &file, false));
}

TEST_F(GroupExchangeImport, ABudgetItemKeepsItsNameAndTakesTheFilesColourAndValues)
{
    unsigned char name[256];
    Poste poste;
    poste.colorID = 1;
    CPArray_T<BudgetItem> items;
    items.AddItem(BudgetItem(1, 2023));
    items.AddItem(BudgetItem(2, 2023));
    group->GetPostes().AddResource(7, SetPascal(name, 256, "Ancien"), poste, items, nullptr);
    const auto budget = [](const char* first, const char* firstValue, const char* second, const char* secondValue) {
        return HandLines()
            .Open("PBDG")
            .Value("COUNT", "1")
            .Open("POSTE")
            .Value("ID", "7")
            .Open("DATA")
            .Value(first, firstValue)
            .Value(second, secondValue)
            .Close("DATA")
            .Open("BUDGET")
            .Value("COUNT", "1")
            .Open("DATA")
            .Value("MOIS", "5")
            .Value("ANNEE", "2024")
            .Value("MONTANT", "12,25")
            .Open("NOTE")
            .Value("COUNT", "2")
            .Value("TEXT", "un<CR>")
            .Value("TEXT", "deux<lf>")
            .Close("NOTE")
            .Close("DATA")
            .Close("BUDGET")
            .Close("POSTE")
            .Close("PBDG")
            .text;
    };
    ASSERT_TRUE(Import(budget("Nom", "Nouveau", "Couleur", "9")));
    EXPECT_EQ(CPRecordingDialogs::Text(group->GetPostes().GetResourceName(7, name)), "Ancien");
    CPArray_T<BudgetItem> read;
    group->GetPostes().GetResource(7, &poste, read);
    EXPECT_EQ(+poste.colorID, 9);
    ASSERT_EQ(read.GetNumItems(), 1u);
    BudgetItem may;
    read.GetArrayItem(1, &may);
    EXPECT_EQ(+may.month, 5);
    EXPECT_DOUBLE_EQ(+may.montant, 12.25);
    EXPECT_EQ((notes.notes[{kORVNoteBudget, 7, 2024 * 128 + 5}]), "un\rdeux\n");
    // The item's values in the other order are damage.
    const std::string before = Snapshot(*group);
    EXPECT_FALSE(Import(budget("Couleur", "2", "Nom", "Autre")));
    EXPECT_EQ(Snapshot(*group), before);
}

TEST_F(GroupExchangeImport, AnInvoiceNoteIsDecodedInAnyCaseAndKeptAtItsNewPosition)
{
    group->invoices[3] = Facture(&group->AsUserDocument());
    CPHandleStream line(true, true);
    Facture facture(&source->AsUserDocument());
    ORVExportFactureXMD(*source, line, 2, kCPMacPlatform, 1, facture);
    std::string section = HandleStreamText(line);
    // The written invoice's empty note replaced by two lines.
    const std::string empty = "\t\t\t<NOTE>\r\t\t\t\t<COUNT>0</COUNT>\r\t\t\t</NOTE>\r";
    const std::size_t at = section.find(empty);
    ASSERT_NE(at, std::string::npos) << section;
    section.replace(at, empty.size(),
                    "\t\t\t<NOTE>\r\t\t\t\t<COUNT>2</COUNT>\r\t\t\t\t<TEXT>ab<CR>c</TEXT>\r\t\t\t\t<TEXT>d&lt;<tab>e"
                    "</TEXT>\r\t\t\t</NOTE>\r");
    ASSERT_TRUE(Import(HandLines().Open("FACTURES").Value("COUNT", "1").text + section));
    ASSERT_EQ(group->invoices.size(), 2u);
    EXPECT_EQ((notes.notes[{kORVNoteFacture, 4, 0}]), std::string("ab\rcd&lt;\te"));
    EXPECT_EQ(ORVUserXMDImport::DecodeNoteLine(reinterpret_cast<const unsigned char*>("\x0F" "a<Cr>b<TaB><lF>")),
              "a\rb\t\n");
}

TEST_F(GroupExchangeImport, AShopKeyTheKeyringRefusesIsToldAndTheOtherSettingsStand)
{
    group->groupFile = CPFileSpec(std::filesystem::temp_directory_path() / "Refus.soc");
    std::unique_ptr<Keyring> previous = InstallKeyring(std::make_unique<RefusingKeyring>());
    group->GetBlocks().backup.enabled = 1;
    EXPECT_TRUE(Import(HandLines().Value("BACKUP_ACTIF", "NO").Value("DIVU", "YES").Value("DIVU_KEY", "CLE-XMD").text));
    unsigned char said[256];
    EXPECT_EQ(Shown(CPRecordingDialogs::Kind::Alert),
              std::vector<std::string>{CPRecordingDialogs::Text(
                  CPUtf8ToPString("Le trousseau refuse la clé du site marchand : verrouillé", said))});
    EXPECT_EQ(+group->GetBlocks().backup.enabled, 0);
    ORVUserSiteMarchandPrefs shop;
    group->GetPrefs(&shop);
    EXPECT_EQ(shop.divu, 1);
    EXPECT_EQ(shop.divuKey[0], 0);
    group->SavePreferences();
    ORVUserSiteMarchandPrefs written;
    ASSERT_TRUE(group->GetPreferences().ReadResource(ORVUserSiteMarchandPrefs::kPrefsID, &written, sizeof written));
    EXPECT_EQ(written.divuKey[0], 0);
    InstallKeyring(std::move(previous));
}

TEST_F(GroupExchangeImport, ADamagedFileIsRefusedAndChangesNothing)
{
    unsigned char name[256];
    Categorie categorie;
    group->GetCategories().AddResource(12, SetPascal(name, 256, "Loyer"), &categorie, sizeof categorie, nullptr);
    group->GetBlocks().backup.enabled = 1;
    CPHandleStream line(true, true);
    Facture facture(&source->AsUserDocument());
    LigneFacture ligne;
    facture.lignes.AddItem(ligne);
    facture.lignes.AddItem(ligne);
    ORVExportFactureXMD(*source, line, 2, kCPMacPlatform, 1, facture);
    std::string threeLines = HandleStreamText(line);
    const std::string lineSection = threeLines.substr(threeLines.find("\t\t\t\t<LIGNE>\r"),
                                                      threeLines.find("\t\t\t\t</LIGNE>\r") + 13 -
                                                          threeLines.find("\t\t\t\t<LIGNE>\r"));
    threeLines.replace(threeLines.find("<COUNT>2</COUNT>"), 16, "<COUNT>3</COUNT>");
    threeLines.insert(threeLines.find("\t\t\t</LIGNES>"), lineSection);
    const std::string settings = HandLines().Value("BACKUP_ACTIF", "NO").Value("DIVU_KEY", "x").text;
    struct Case {
        const char* what;
        std::string lines;
    };
    const std::vector<Case> cases = {
        {"a list closed by another code",
         HandLines().Open("CATE").Value("COUNT", "0").Close("AFFE").text.substr(std::strlen("\t<GROUPE>\r"))},
        {"a file cut inside the accounts",
         HandLines().Open("COMPTES").Value("COUNT", "1").Open("COMPTE").Value("ID", "3").Value("NAME", "Courant").text.substr(
             std::strlen("\t<GROUPE>\r"))},
        {"a line that does not read", "\t<ACHATS_COMPTEUR_1>4\r"},
        {"three lines where two are announced",
         HandLines().Open("FACTURES").Value("COUNT", "1").text.substr(std::strlen("\t<GROUPE>\r")) + threeLines},
        {"a date that does not read", HandLines().Value("BACKUP_DATE", "pas une date").text.substr(10)},
    };
    for (const Case& c : cases) {
        const std::string before = Snapshot(*group);
        EXPECT_FALSE(Import(settings + c.lines)) << c.what;
        EXPECT_EQ(Snapshot(*group), before) << c.what;
    }
    EXPECT_EQ(+group->GetBlocks().backup.enabled, 1);
    EXPECT_TRUE(group->invoices.empty());
}

TEST_F(GroupExchangeImport, AnAccountFileTakesAFreeNameInTheGroupsFolder)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("h224-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Courant") << "existing";
    std::ofstream(folder / (std::string(28, 'c') + " (2)")) << "existing";
    const CPFileSpec spec(folder);
    struct Case {
        std::string name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"Courant", "Courant (2)"},
        {"Livret", "Livret"},
        {"../a/b", "__-a-b"},
        {"..", "__"},
        {"", "Compte"},
        {std::string(40, 'c'), std::string(32, 'c')},
        // Taken with its first number: the next one, the name cut to fit.
        {std::string(29, 'c'), std::string(28, 'c') + " (3)"},
        {std::string("x\0y", 3), "x-y"},
        // Mac Roman é, the file name in UTF-8.
        {"Ann\x8E" "e", "Ann\u00E9e"},
    };
    std::ofstream(folder / (std::string(29, 'c'))) << "existing";
    for (const Case& c : cases) {
        unsigned char name[256];
        name[0] = static_cast<unsigned char>(c.name.size());
        std::memcpy(name + 1, c.name.data(), c.name.size());
        EXPECT_EQ(ORVUserXMDImport::FreeCompteFileName(spec, name), c.file) << c.name;
    }
    std::filesystem::remove_all(folder);
}

// The group in a folder of its own, with a container making its accounts.
class GroupExchangeImportComptes : public GroupExchangeImport {
protected:
    void SetUp() override
    {
        GroupExchangeImport::SetUp();
        // The accounts file their passwords there.
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        folder = std::filesystem::temp_directory_path() /
                 ("h224-members-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Famille.soc") << "group";
        group->groupFile = CPFileSpec(folder / "Famille.soc");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<ExchangeImportContainer>(group.get());
        // The group already gives ID 3 to "Courant", whose file is there.
        std::ofstream(folder / "Courant") << "existing";
        CPFileSpec courant(folder / "Courant");
        ASSERT_EQ(group->AddCompte(courant, 3), 3);
    }
    void TearDown() override
    {
        // The container would close the group it finds current.
        gUserPrefs = nullptr;
        container.reset();
        gContainer = nullptr;
        std::filesystem::remove_all(folder);
        InstallKeyring(std::move(previousKeyring));
        GroupExchangeImport::TearDown();
    }

    // The source group's section (its currencies: "USD" at ID 7, unknown
    // to the group) with the shop's members and the accounts inserted.
    std::string File(const std::vector<ExchangeMember>& members)
    {
        unsigned char name[256];
        Devise dollar;
        dollar.taux = 0.9;
        if (!source->GetDevises().ResourceExists(7))
            source->GetDevises().AddResource(7, SetPascal(name, 256, "USD"), dollar, nullptr);
        source->GetBlocks().siteMarchand.divuComptePaypal = 3;
        source->GetBlocks().siteMarchand.divuCompteOgone = 4;
        CPHandleStream written(true, true);
        ORVExportUserXMD(*source, written, 1, kCPMacPlatform, false, false, ORVUserBusinessSets{}, nullptr);
        std::string section = HandleStreamText(written);
        const std::size_t end = section.rfind("\t</GROUPE>");
        EXPECT_NE(end, std::string::npos);
        return section.insert(end, ExchangeComptesSection(members));
    }
    // An account in dollars with those operations, its body.
    static std::string Body(const std::vector<std::string>& labels)
    {
        MemoryCompte compte("Courant");
        compte.devise = DeviseCode('U' | ('S' << 8) | ('D' << 16) | (' ' << 24));
        for (const std::string& label : labels) {
            Operation op;
            op.date = CPGetDate(12, 3, 2024);
            op.montant = -12.5;
            SetPascal(op.libelle, sizeof op.libelle, label);
            compte.AddMemoryOperation(op);
        }
        return ExchangeCompteBody(compte);
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    short MemberID(const std::string& file)
    {
        short position = 0;
        short id = 0;
        CPFileSpec spec(folder / file);
        return group->GetCompteIndex(spec, &position) && group->GetNthCompte(position, &id)
                   ? id
                   : 0;
    }

    std::filesystem::path folder;
    std::unique_ptr<ExchangeImportContainer> container;
    std::unique_ptr<Keyring> previousKeyring;
};

TEST_F(GroupExchangeImportComptes, MembersComeBackBesideTheGroupUnderFreeNamesAndIDsInTheFilesCurrency)
{
    const std::string file =
        File({{3, "Courant", Body({"Boulangerie", "Salaire"})}, {4, "Livret", Body({"Intérêts"})}});
    ASSERT_TRUE(Import(file)) << file.substr(0, 400);
    // The existing file is left alone; the new account takes the next name.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Courant", "Courant (2)", "Famille.soc", "Livret"}));
    EXPECT_EQ(container->made, (std::vector<std::string>{"Courant (2)", "Livret"}));
    {
        std::ifstream existing(folder / "Courant");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(existing), {}), "existing");
    }
    EXPECT_EQ(group->GetNbOfComptes(), 3);
    EXPECT_EQ(MemberID("Courant"), 3);
    // ID 3 is taken: the account gets another and the shop's member
    // follows it; ID 4 was free and stays.
    const short copied = MemberID("Courant (2)");
    EXPECT_NE(copied, 0);
    EXPECT_NE(copied, 3);
    EXPECT_EQ(MemberID("Livret"), 4);
    EXPECT_EQ(+group->GetBlocks().siteMarchand.divuComptePaypal, copied);
    EXPECT_EQ(+group->GetBlocks().siteMarchand.divuCompteOgone, 4);
    unsigned char name[256];
    EXPECT_EQ(CPRecordingDialogs::Text(group->GetComptes().GetResourceName(copied, name)), "Courant (2)");
    EXPECT_EQ(container->closed["Courant (2)"].labels, (std::vector<std::string>{"Boulangerie", "Salaire"}));
    EXPECT_EQ(container->closed["Livret"].labels.size(), 1u);
    // The accounts' dollars are the file's: one "USD", at its ID, with its
    // rate, and the members point at it.
    short dollars = 0;
    for (short n = 1; n <= group->GetDevises().GetResourcesCount(); ++n)
        if (CPRecordingDialogs::Text(group->GetDevises().GetResourceName(group->GetDevises().GetNthResource(n, false),
                                                                          name)) == "USD")
            ++dollars;
    EXPECT_EQ(dollars, 1);
    ASSERT_TRUE(group->GetDevises().ResourceExists(7));
    Devise dollar;
    group->GetDevises().GetResource(7, &dollar);
    EXPECT_DOUBLE_EQ(+dollar.taux, 0.9);
    for (const char* member : {"Courant (2)", "Livret"}) {
        UserCompte record;
        group->GetComptes().GetResource(MemberID(member), &record);
        EXPECT_EQ(+record.devise, 7) << member;
    }
}

TEST_F(GroupExchangeImportComptes, AFailingAccountTakesAwayEveryAccountMadeAndLeavesTheGroupAsItWas)
{
    struct Case {
        const char* what;
        std::string refused;
        std::string secondBody;
    };
    const std::vector<Case> cases = {
        {"a body the account reader refuses", "",
         "\t\t\t\t<COMPTE>\r\t\t\t\t\t<OPERATIONS>\r\t\t\t\t\t\t<COUNT>1</COUNT>\r\t\t\t\t\t</OPERATIONS>\r"
         "\t\t\t\t</COMPTE>\r"},
        {"a file that cannot be made", "Livret", Body({"Intérêts"})},
    };
    for (const Case& c : cases) {
        container->refused = c.refused;
        container->made.clear();
        const std::string file = File({{5, "Epargne", Body({"Boulangerie"})}, {6, "Livret", c.secondBody}});
        const std::string before = Snapshot(*group);
        const std::vector<std::string> files = Files();
        EXPECT_FALSE(Import(file)) << c.what;
        EXPECT_EQ(Snapshot(*group), before) << c.what;
        EXPECT_EQ(Files(), files) << c.what;
        EXPECT_EQ(group->GetNbOfComptes(), 1) << c.what;
        EXPECT_FALSE(container->made.empty()) << c.what;
        unsigned char name[256];
        for (short n = 1; n <= group->GetDevises().GetResourcesCount(); ++n)
            EXPECT_NE(CPRecordingDialogs::Text(
                          group->GetDevises().GetResourceName(group->GetDevises().GetNthResource(n, false), name)),
                      "USD")
                << c.what;
    }
}

}  // namespace
