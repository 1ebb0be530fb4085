#pragma once
// The statement loader over the reconciliation module's fixture, with a
// chain of test layouts:
//
//   "TESTBANK" (tab-separated): a header "TESTBANK", account number; then
//   entries "date, label, amount[, running balance]". A line of fewer
//   than three fields ends the entries; a line "FIN" is the layout's last.
//   "FAILING": a header "FAILING", what to throw; it appends a line and
//   records a balance first.
//
// A file that none recognises is taken by the QIF fallback when it starts
// with "!Type" (which reads one transaction and appends nothing).

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPException.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"

namespace banks_test {

// The start of the message of a load stopped at a damaged line.
inline constexpr char kDamagedLine[] = "Erreur : 1, Probl\x8Fme d'importation\xCA! (ligne ";
// The messages of a load stopped at a date or an amount that does not read.
inline constexpr char kRefusedDate[] = "Erreur : 1, Date incorrecte\xCA!";
inline constexpr char kRefusedAmount[] = "Erreur : 1, Montant incorrect\xCA!";

// The question of a file of several accounts for an account without a
// number, and the offer to keep the number of the account picked.
inline const std::string kChooseAccount =
    "Ce fichier contient les relev\x8Es de plusieurs comptes. Lequel charger dans ce compte ?";
inline std::string KeepNumber(const std::string& number)
{
    return "Enregistrer le num\x8Ero de compte " + number +
           " dans les coordonn\x8E"
           "es bancaires de ce compte ? Les relev\x8Es des autres comptes y seront ensuite pass\x8Es sans question.";
}
// The refusal of such a file by a load that may not ask.
inline const std::string kSeveralAccountsRefused =
    "Erreur : 1, Ce fichier contient les relev\x8Es de plusieurs comptes : indiquez le num\x8Ero du compte dans ses "
    "coordonn\x8E"
    "es bancaires pour n'y charger que les siens.";

// A fixed-width CFONB record of 120 characters, of bank 30004, branch 01234.
inline std::string CFONBRecord(int code, const std::string& account, const std::string& date,
                               const std::string& label, const std::string& amount)
{
    std::string record(120, ' ');
    const auto put = [&](std::size_t at, const std::string& text) { record.replace(at, text.size(), text); };
    put(0, (code < 10 ? "0" : "") + std::to_string(code));
    put(2, "30004");
    put(7, "0000");
    put(11, "01234");
    put(16, "EUR");
    put(19, "2");
    put(21, std::string(11 - account.size(), '0') + account);
    put(34, date);
    put(48, label);
    put(90, amount);
    return record;
}

inline std::string Field(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The fields of the next record; false at the end of the stream.
inline bool ReadRecord(CPFormattedStream& stream, std::vector<std::string>* fields)
{
    fields->clear();
    if (stream.GetRemainingLength() == 0)
        return false;
    for (;;) {
        unsigned char text[256];
        bool endOfRecord = false;
        const bool end = stream.ReadField(text, &endOfRecord);
        fields->push_back(Field(text));
        if (endOfRecord || end)
            return true;
    }
}

inline bool IsTestBank(const CPFileSpec&, ORVStatementViews& views)
{
    try {
        views.tabCr.SetMarker(0, kCPFromStart);
        std::vector<std::string> fields;
        const bool good = ReadRecord(views.tabCr, &fields) && fields[0] == "TESTBANK";
        views.tabCr.SetMarker(0, kCPFromStart);
        return good;
    } catch (...) {
        return false;
    }
}

inline void LoadTestBankData(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    ORVStatementEntries entries(loader.Module(), data);
    CPTabCrStream& source = views.tabCr;
    source.SetMarker(0, kCPFromStart);
    std::vector<std::string> fields;
    ReadRecord(source, &fields);
    unsigned char number[256];
    CPSetPascalBytes(number, fields.size() > 1 ? fields[1] : "");
    if (entries.IsAccount(number)) {
        if (entries.CardMode())
            entries.BeforeCards();
        bool balances = false;
        entries.ReadEntries(source, [&](bool* lastLine) {
            if (!ReadRecord(source, &fields))
                return false;
            if (fields[0] == "FIN") {
                *lastLine = true;
                return false;
            }
            if (fields.size() < 3)
                return false;
            unsigned char text[256];
            CPDate date = 0;
            if (fields[0].empty() || !CPStrToDate(CPSetPascalBytes(text, fields[0]), &date, false))
                throw CPException(258, 9);
            double amount = 0;
            if (!MacStrToNum(CPSetPascalBytes(text, fields[2]), &amount))
                throw CPException(258, 11);
            const bool kept = entries.AddEntry(date, amount, fields[1], "");
            double balance = 0;
            if (kept && fields.size() > 3 && !fields[3].empty() &&
                MacStrToNum(CPSetPascalBytes(text, fields[3]), &balance)) {
                entries.KeepRunningSolde(date, balance);
                balances = true;
            }
            return true;
        });
        if (!balances)
            entries.AskSolde(mayAsk);
    }
    entries.Finish();
}

inline bool IsFailing(const CPFileSpec&, ORVStatementViews& views)
{
    std::vector<std::string> fields;
    views.tabCr.SetMarker(0, kCPFromStart);
    const bool good = ReadRecord(views.tabCr, &fields) && fields[0] == "FAILING";
    views.tabCr.SetMarker(0, kCPFromStart);
    return good;
}

inline void LoadFailingData(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool)
{
    std::vector<std::string> fields;
    ReadRecord(views.tabCr, &fields);
    ORVStatementEntries entries(loader.Module(), data);
    entries.AddEntry(CPGetDate(20, 6, 2024), -1, "AVANT", "");
    entries.SetSolde(CPGetDate(20, 6, 2024), 999);
    entries.Finish();
    const std::string what = fields.size() > 1 ? fields[1] : "";
    if (what == "bare")
        throw static_cast<short>(-36);
    if (what == "zero")
        throw static_cast<short>(0);
    if (what == "silent")
        throw CPException(0);
    throw std::runtime_error("other");
}

inline bool ReadsQIF(ORVBanqueLoader&, CPStream&, ORVStatementViews& views, bool, bool)
{
    char head[5] = {};
    unsigned int count = 5;
    views.plain.ReadData(head, &count);
    return count == 5 && std::string(head, 5) == "!Type";
}

inline const ORVDetectorChain& TestChain()
{
    static const ORVDetectorChain chain = [] {
        ORVDetectorChain made;
        made.rows = {
            {"IsFailing", "LoadFailingData", ORVStatementView::kTabCr, false, &IsFailing, &LoadFailingData},
            {"not built", "none", ORVStatementView::kCSV, true, nullptr, nullptr},
            {"IsTestBank", "LoadTestBankData", ORVStatementView::kTabCr, true, &IsTestBank, &LoadTestBankData},
        };
        made.fallback = &ReadsQIF;
        return made;
    }();
    return chain;
}

}  // namespace banks_test

class BanqueLoaderTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        ReconciliationTest::SetUp();
        previous = ORVSetStatementLoader(&loader);
    }
    void TearDown() override
    {
        ORVSetStatementLoader(previous);
        ReconciliationTest::TearDown();
    }

    CPFileSpec Statement(const std::string& name, const std::string& bytes) const
    {
        const CPFileSpec file(root / name);
        std::ofstream(file.GetPath(), std::ios::binary) << bytes;
        return file;
    }
    bool Load(const CPFileSpec& file, bool askSolde = false)
    {
        return module->LoadBanqueFile(DataFile(), file, false, false, askSolde);
    }
    ORVCompteInternetPrefs Prefs() const
    {
        ORVCompteInternetPrefs prefs;
        compte->GetPrefs(&prefs);
        return prefs;
    }
    // Copied out of the packed record.
    CPDate ImportDate() const { return Prefs().importDate; }
    double Solde() const { return Prefs().solde; }
    CPDate SoldeDate() const { return Prefs().date; }
    void ChangePrefs(const std::function<void(ORVCompteInternetPrefs&)>& change)
    {
        ORVCompteInternetPrefs prefs = Prefs();
        change(prefs);
        compte->SetPrefs(prefs);
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& shown : dialogs.shown)
            out.push_back(shown.message);
        return out;
    }

    ORVBanqueLoader loader{banks_test::TestChain()};
    ORVStatementLoader* previous = nullptr;
};

// Statements loaded through the program's detector chain into an empty data
// file, with no last import date.
class StatementLoadingTest : public BanqueLoaderTest {
protected:
    void SetUp() override
    {
        BanqueLoaderTest::SetUp();
        ORVSetStatementLoader(&programLoader);
        MakeModule();
    }
    // The records the statement appends to an empty data file.
    std::string Loaded(const std::string& name, const std::string& bytes, bool* loaded = nullptr, bool askSolde = false)
    {
        std::filesystem::remove(DataFile().GetPath());
        ChangePrefs([](ORVCompteInternetPrefs& prefs) { prefs.importDate = 0; });
        const bool done = Load(Statement(name, bytes), askSolde);
        if (loaded)
            *loaded = done;
        return ReadBack();
    }
    // The statement loads nothing and tells one message, which starts so.
    void ExpectRefused(const std::string& name, const std::string& bytes, const std::string& message)
    {
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(Loaded(name, bytes, &loaded), "") << bytes;
        EXPECT_FALSE(loaded) << bytes;
        ASSERT_EQ(Messages().size(), 1u) << bytes;
        EXPECT_EQ(Messages().front().substr(0, message.size()), message) << bytes;
    }
    // The card mode of a card of the account.
    void ShowCard()
    {
        const CPResID card = AddCard("4970XXXXXXXX9012", false);
        RecordingCompteTel& tel = MakeModule();
        tel.SetEncoursCarte(card, false);
        tel.ShowCards(true);
    }
    // The records a statement appends to the data file, with the last import
    // date left as it is.
    std::string LoadedAfterImport(const std::string& name, const std::string& bytes)
    {
        std::filesystem::remove(DataFile().GetPath());
        Load(Statement(name, bytes));
        return ReadBack();
    }
    void SetAccountNumber(const char* number)
    {
        ORVCompteBanqueInfos infos;
        compte->GetBanqueInfos(&infos);
        CPSetPascalBytes(infos.numeroCompte, number, 11);
        compte->SetBanqueInfos(infos);
    }

    ORVBanqueLoader programLoader{ORVStatementDetectorChain()};
};
