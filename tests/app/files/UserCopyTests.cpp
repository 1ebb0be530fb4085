// Copies of a group file through its copy maker: the invoices in date
// order under their own ids, the history area of the copy, the raw
// resource records, the sets and settings records kept as they are; and
// the platform layers of the group document.

#include "tests/app/files/UserInvoiceTestSupport.h"

#include "app/application/ORVResourceSets.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "app/group/document/ORVUserPrefsBlocks.h"

#include <functional>
#include <map>
#include <span>

namespace {

// Fills a group document, copies it to a new file, then checks the copy from its raw bytes, by
// opening it again, or both. The fixture's AddFiveYears supplies invoices and records each one's
// data id by year, and Headers finds those ids again in the blocks of a copy. Source values must
// be set before the copy is made, and the target is read only after that. The last test also
// closes and reopens its source first, so that it compares stored values with stored values.
class UserCopy : public UserFileTest {
protected:
    // Five invoices dated 1 March 2019 to 2023, added out of order.
    void AddFiveYears(ORV3UserPreferences& group)
    {
        // The insertion order differs from the date order, so a sorted copy cannot be the result
        // of merely keeping the order of insertion.
        for (const int year : {2022, 2019, 2023, 2021, 2020}) {
            // The year drives the content, so an invoice can be recognised later: 2019 gives 2019
            // % 4 + 1 = 4 lines, 2020 gives 1, 2021 gives 2. Only 2021 has the delivery flag, and
            // the label is the year itself.
            Facture facture =
                MakeFacture(year % 4 + 1, year == 2021, false, std::to_string(year), CPGetDate(1, 3, year));
            unsigned position = 0;
            group.AddFacture(facture, &position, false);
            // The id is read from the invoice once AddFacture has returned; the copies are
            // expected to keep this same id.
            ids[year] = facture.header.header.dataID;
        }
    }
    // The invoice headers of a data fork, history area included: offset and
    // data id of each live one.
    static std::vector<std::pair<std::size_t, DataID>> Headers(const Fork& fork)
    {
        std::vector<std::pair<std::size_t, DataID>> found;
        // The walk starts after the header block and advances one data block at a time. The bound
        // stops it before a partial last block, so ORVReadUserBlocHeader always gets a full block.
        for (std::size_t at = kUserHeaderBlocSize; at + kUserDataBlocSize <= fork.size(); at += kUserDataBlocSize) {
            const UserDataHeader header = ORVReadUserBlocHeader(fork.data() + at);
            // Blocks of another type and deleted invoices are skipped. The results come out in
            // ascending file offset, which lets the caller check order as well as presence.
            if (header.type == kFactureHeaderData && !header.deleted)
                found.emplace_back(at, +header.dataID);
        }
        return found;
    }

    // Key: the year of the invoice. Looking up an absent year with [] would insert a zero id, so
    // callers ask only for years that were added.
    std::map<int, DataID> ids;
};

TEST_F(UserCopy, HistoryDateSplitsTheCopiedInvoices)
{
    const CPDate january2021 = CPGetDate(1, 1, 2021);
    // The history date cuts the five invoices in two: with 1 January 2021, those of 2019 and 2020
    // become history and 2021, 2022 and 2023 stay live, hence 3. Date 0 means no cut, so all 5 are
    // live. With 2030 none is live, yet the date is still stored.
    const struct {
        const char* name;
        CPDate historyDate;
        int firstLiveYear;  // 0: none live
        unsigned live;
        CPDate storedDate;
    } cases[] = {
        {"2021", january2021, 2021, 3, january2021},
        {"none", 0, 2019, 5, 0},
        {"all older", CPGetDate(1, 1, 2030), 0, 0, CPGetDate(1, 1, 2030)},
    };
    auto group = Open(groupFile, true);
    AddFiveYears(*group);
    for (const auto& c : cases) {
        CPFileSpec target(root / (std::string("Copie ") + c.name + ".soc"));
        group->CopyToFileWithHistory(target, nullptr, 0, c.historyDate);
        const Fork fork = ReadFile(target.GetPath());
        const ORVProUserPrefs header = HeaderOnDisk(target);
        EXPECT_EQ(c.storedDate, +header.historiqueDate) << c.name;
        EXPECT_EQ(c.live, +header.nbOfFactures) << c.name;
        EXPECT_EQ(1, +header.reload) << c.name;

        // Every invoice is in the file under its own id, in date order.
        std::vector<DataID> inFile;
        // When no invoice is live, this starting value stands: the live area is then expected to
        // begin at the end of the file, after all the history.
        std::size_t firstLive = fork.size();
        for (const auto& [offset, id] : Headers(fork)) {
            inFile.push_back(id);
            // The year is tested first because year 0 stands for no live invoice and has no entry
            // in ids.
            if (c.firstLiveYear && id == ids[c.firstLiveYear])
                firstLive = offset;
        }
        // The whole list is compared, history included, so a lost, repeated or renumbered invoice
        // fails here as well as a misplaced one.
        EXPECT_EQ((std::vector<DataID>{ids[2019], ids[2020], ids[2021], ids[2022], ids[2023]}), inFile) << c.name;
        // The stored offset counts from the end of the header block, not from the start of the
        // file.
        EXPECT_EQ(firstLive - kUserHeaderBlocSize, +header.historiqueOffset) << c.name;

        // The copy opens on its live area only, whole.
        auto copy = Open(target);
        EXPECT_EQ(c.live, copy->GetNbOfFactures()) << c.name;
        FactureHeader h;
        unsigned position = 0;
        int year = c.firstLiveYear;
        // Each step updates position, which GetFacture then uses to load the full invoice. The
        // expected year advances in step with the loop, so the labels also prove the order.
        for (bool more = copy->GetFirstFacture(&h, &position); more; more = copy->GetNextFacture(&h, &position)) {
            Facture facture;
            ASSERT_TRUE(copy->GetFacture(position, &facture));
            EXPECT_EQ(std::to_string(year), Text(facture.header.libelle)) << c.name;
            EXPECT_EQ(unsigned(year % 4 + 1), facture.lignes.GetNumItems()) << c.name;
            EXPECT_EQ(year == 2021, facture.header.hasLivraison != 0) << c.name;
            ++year;
        }
        // Catches a loop that ended too early: starting at 2021, three invoices bring the year to
        // 2024. With none live the loop never runs and the year stays 0.
        EXPECT_EQ(c.firstLiveYear ? 2024 : 0, year) << c.name;
        Close(copy);
    }
}

TEST_F(UserCopy, GroupWithoutInvoicesKeepsNoHistory)
{
    auto group = Open(groupFile, true);
    CPFileSpec target(root / "Copie.soc");
    // A real date is passed on purpose: with no invoice to split, the copy is expected to store 0,
    // unlike the case above where older invoices exist and the date is kept.
    group->CopyToFileWithHistory(target, nullptr, 0, CPGetDate(1, 1, 2021));
    const ORVProUserPrefs header = HeaderOnDisk(target);
    EXPECT_EQ(0u, +header.historiqueDate);
    EXPECT_EQ(0u, +header.historiqueOffset);
    EXPECT_EQ(0u, +header.nbOfFactures);
    EXPECT_EQ(kUserHeaderBlocSize, ReadFile(target.GetPath()).size());
}

TEST_F(UserCopy, OpeningRemembersTheFileOnlyWhenAsked)
{
    // The order matters: globals is shared by both passes, so the pass that must leave no
    // remembered file has to come before the one that sets it.
    for (const bool remember : {false, true}) {
        CPFileSpec spec(root / (remember ? "Dernier.soc" : "Autre.soc"));
        auto group = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, spec,
                                                           ORVUserPreferences::ProgramContext());
        group->IUserPreferences(true, false, false, remember, true);
        CPFileSpec last;
        EXPECT_EQ(remember, globals.HasUserFileSpec()) << remember;
        if (remember) {
            ASSERT_TRUE(globals.GetUserFileSpec(&last));
            EXPECT_EQ(spec.GetPath(), last.GetPath());
        }
        Close(group);
    }
}

TEST_F(UserCopy, RawRecordsAndSettingsAreCarriedOver)
{
    CPFileSpec family(root / "Famille.soc");
    auto group = Open(family, true);
    unsigned char name[256];
    EXPECT_EQ("Famille.soc", Text(group->GetName(name)));
    EXPECT_EQ(family.GetPath(), group->GetAliasRelativeFileSpec()->GetPath());
    group->SetDecimals(3);
    const struct {
        unsigned int type;
        short id;
        const char* name;
    } raw[] = {{'styl', 130, "Style"}, {'alis', 131, "Alias"}, {'FILR', 132, "Fichier"}, {'FSPC', 133, "Chemin"}};
    for (const auto& r : raw) {
        CPResourceSet set(group->GetResourceStorage(), r.type, kCPVariableSize);
        unsigned char recordName[64];
        SetText(recordName, sizeof recordName, r.name);
        // The last byte is the record's own id, 130 to 133, which fits in a byte and makes each
        // payload different.
        const std::uint8_t bytes[] = {1, 2, 3, std::uint8_t(r.id)};
        set.WriteResource(r.id, recordName, bytes, sizeof bytes);
    }
    Facture facture = MakeFacture(1, false, false);
    unsigned position = 0;
    group->AddFacture(facture, &position, false);

    CPFileSpec target(root / "Sauvegarde.soc");
    group->CopyToFile(target, nullptr, 0, false);
    Close(group);
    auto copy = Open(target);
    EXPECT_EQ(3, copy->GetDecimals());
    EXPECT_EQ(1u, copy->GetNbOfFactures());
    for (const auto& r : raw) {
        CPResourceSet set(copy->GetResourceStorage(), r.type, kCPVariableSize);
        ASSERT_TRUE(set.ResourceExists(r.id)) << r.name;
        unsigned char stored[256] = {};
        set.GetResourceName(r.id, stored);
        EXPECT_EQ(r.name, Text(stored));
    }
}

// Printable bytes, the same for a given seed: they read back as written
// whatever the byte order or the text encoding.
std::vector<std::uint8_t> Pattern(std::size_t size, int seed)
{
    std::vector<std::uint8_t> bytes(size);
    // Since 7 and 26 share no factor, 26 successive bytes go through all the letters: seed 1 gives
    // B, I, P, W, D. Seeds 26 apart would give equal patterns; the test below uses 1 to 17, so its
    // patterns all differ.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t('A' + (i * 7 + std::size_t(seed)) % 26);
    return bytes;
}

TEST_F(UserCopy, EveryCopyKeepsWhatItDoesNotConvert)
{
    // The sets a copy carries as they are: the securities through a set of
    // the storage, the others through the group's own sets.
    using SetOf = std::function<CPResourceSet&(ORV3UserPreferences&, std::unique_ptr<CPResourceSet>&)>;
    // Wraps a getter of the group as a SetOf. The holder is ignored, because the getter returns a
    // reference and there is no new set to keep alive.
    auto own = [](auto get) -> SetOf {
        return [get](ORV3UserPreferences& g, std::unique_ptr<CPResourceSet>&) -> CPResourceSet& { return (g.*get)(); };
    };
    // Builds a new set over the group's storage and returns a reference to it. The caller's holder
    // owns that set, so it must outlive every use of the reference.
    auto titres = [](ORV3UserPreferences& g, std::unique_ptr<CPResourceSet>& holder) -> CPResourceSet& {
        holder = std::make_unique<CPResourceSet>(g.GetResourceStorage(), 'TITR', kCPVariableSize);
        return *holder;
    };
    const struct {
        const char* name;
        SetOf set;
        short id;
        std::size_t size;
    } sets[] = {
        {"titre", titres, 140, sizeof(Titre)},
        {"immobilisation", own(&ORV3UserPreferences::GetImmobilisations), 141, sizeof(Immobilisation)},
        {"note (texte)", own(&ORV3UserPreferences::GetSmallNotesText), 142, 11},
        {"note (style)", own(&ORV3UserPreferences::GetSmallNotesStyle), 142, 7},
        {"note (infos)", own(&ORV3UserPreferences::GetSmallNotesInfos), 142, sizeof(ORVSmallNoteInfos)},
        {"affichage du module", own(&ORV3UserPreferences::GetModuleDisplayPrefs), 1017, sizeof(ORVModuleDisplayPrefs)},
    };
    // The settings records no step of the copy names, held in memory.
    using BlockOf = std::function<std::span<std::uint8_t>(ORVUserPrefsBlocks&)>;
    // Gives a view of one member's bytes inside the blocks, without a copy: writing through the
    // span changes the group's settings directly, and the span is valid only while that group is
    // open.
    auto block = [](auto member) -> BlockOf {
        return [member](ORVUserPrefsBlocks& b) {
            return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(&(b.*member)), sizeof(b.*member));
        };
    };
    const struct {
        const char* name;
        BlockOf bytes;
    } blocks[] = {
        {"immobilisations", block(&ORVUserPrefsBlocks::immos)},
        {"dossier comptable", block(&ORVUserPrefsBlocks::dossierComptable)},
        {"livre de comptes", block(&ORVUserPrefsBlocks::livreComptes)},
        {"totaux par catégories", block(&ORVUserPrefsBlocks::categoriesReport)},
        {"totaux par tiers", block(&ORVUserPrefsBlocks::tiersReport)},
        {"totaux par TVA", block(&ORVUserPrefsBlocks::tvaReport)},
        {"honoraires", block(&ORVUserPrefsBlocks::honorairesReport)},
        {"site marchand", block(&ORVUserPrefsBlocks::siteMarchand)},
        {"activité", block(&ORVUserPrefsBlocks::autoEntActivite)},
        {"barèmes", block(&ORVUserPrefsBlocks::autoEntBareme)},
    };

    auto group = Open(groupFile, true);
    unsigned char name[256];
    // USD must exist in the group because the second copy below converts to it. An id that is
    // already present is only renamed and keeps its rate.
    for (const auto& [code, id] : {std::pair{"EUR", short(1)}, std::pair{"USD", short(2)}}) {
        Devise devise;
        devise.taux = id == 1 ? 1.0 : 0.9;
        SetText(name, sizeof name, code);
        if (!group->GetDevises().ResourceExists(id))
            group->GetDevises().AddResource(id, name, devise, nullptr);
        else
            group->GetDevises().SetResourceName(id, name);
    }
    int seed = 0;
    for (const auto& c : sets) {
        std::unique_ptr<CPResourceSet> holder;
        const std::vector<std::uint8_t> bytes = Pattern(c.size, ++seed);
        SetText(name, sizeof name, c.name);
        c.set(*group, holder).WriteWholeResource(c.id, name, bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    for (const auto& b : blocks) {
        const std::span<std::uint8_t> field = b.bytes(group->GetBlocks());
        const std::vector<std::uint8_t> bytes = Pattern(field.size(), ++seed);
        std::copy(bytes.begin(), bytes.end(), field.begin());
    }
    // The web-shop key is the keyring's, never the block's.
    std::fill(std::begin(group->GetBlocks().siteMarchand.divuKey), std::end(group->GetBlocks().siteMarchand.divuKey),
              0);
    ORVExportComptableInfos exportInfos;
    const std::vector<std::uint8_t> exportBytes = Pattern(sizeof exportInfos, ++seed);
    std::memcpy(&exportInfos, exportBytes.data(), sizeof exportInfos);
    group->SetPrefs(exportInfos);
    // Saved and opened again: what the group holds is then what it stores.
    Close(group);
    group = Open(groupFile);
    // Reads the export settings back from the reopened group, so the copies are compared with what
    // was stored, not with the pattern first written.
    ASSERT_TRUE(group->GetPrefs(&exportInfos));

    // Both paths must carry the records over unchanged: a copy with currency code 0, then one
    // converted to USD.
    for (const auto& [file, devise] :
         {std::pair{"Sauvegarde.soc", DeviseCode(0)}, std::pair{"Conversion.soc", ORVDeviseCode("USD")}}) {
        CPFileSpec target(root / file);
        group->CopyToFile(target, nullptr, devise, false);
        auto copy = Open(target);
        for (const auto& c : sets) {
            // Two holders are needed because both references are used together: with a single one,
            // fetching the copy's set would destroy the source's.
            std::unique_ptr<CPResourceSet> from;
            std::unique_ptr<CPResourceSet> to;
            CPResourceSet& source = c.set(*group, from);
            CPResourceSet& copied = c.set(*copy, to);
            ASSERT_TRUE(copied.ResourceExists(c.id)) << file << ": " << c.name;
            std::vector<std::uint8_t> expected(source.GetResourceSize(c.id));
            source.GetResource(c.id, expected.data(), static_cast<unsigned int>(expected.size()));
            std::vector<std::uint8_t> found(copied.GetResourceSize(c.id));
            copied.GetResource(c.id, found.data(), static_cast<unsigned int>(found.size()));
            EXPECT_EQ(expected, found) << file << ": " << c.name;
            EXPECT_EQ(std::string(c.name), Text(copied.GetResourceName(c.id, name))) << file;
        }
        for (const auto& b : blocks) {
            const std::span<std::uint8_t> expected = b.bytes(group->GetBlocks());
            const std::span<std::uint8_t> found = b.bytes(copy->GetBlocks());
            // The form with four iterators also compares the lengths.
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), found.begin(), found.end()))
                << file << ": " << b.name;
        }
        ORVExportComptableInfos copiedInfos{};
        ASSERT_TRUE(copy->GetPrefs(&copiedInfos)) << file;
        EXPECT_EQ(0, std::memcmp(&exportInfos, &copiedInfos, sizeof exportInfos)) << file;
        Close(copy);
    }
    Close(group);
}

}  // namespace
