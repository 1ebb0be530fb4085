#pragma once
// What every statement loader does with the entries it reads: the account
// check, the filter on the last import date, card-outstanding lines, the
// records of the downloaded-data file, the balance and the import date.
//
// One object per load. The new records are kept here and go to the end of
// the downloaded-data stream at once in Finish (or, after WriteAsTheyCome,
// a piece at a time as they are made, into a file of the load's own beside
// the data file, which joins the data stream in Finish), and go to the
// module with their place in the file and the lines they hold, made as they
// are written (ORVCompteTel::DataAppended): nothing is read back. A load
// that throws or stops before Finish has appended nothing: a program
// stopped during a load leaves the data file as it was. A data file whose
// last record lacks its line end gets one before the first record a load
// appends, so that record stands on a line of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPStream.h"

class CPFileStream;
class ORVCompte;
class ORVCompteTel;

class ORVStatementEntries {
public:
    // Reads the account's bank details and settings; the filter date and
    // the newest date start at the last import date.
    ORVStatementEntries(ORVCompteTel& module, CPStream& data);
    ORVStatementEntries(const ORVStatementEntries&) = delete;
    ORVStatementEntries& operator=(const ORVStatementEntries&) = delete;
    // Removes the load's own file of records, if any (a scratch file, no
    // part of the account).
    ~ORVStatementEntries();

    ORVCompteTel& Module() const { return mModule; }
    const ORVCompteBanqueInfos& BanqueInfos() const { return mBanque; }
    const ORVCompteInternetPrefs& Prefs() const { return mPrefs; }
    // The module shows card-outstanding lines (a card or a deferred debit).
    bool CardMode() const { return mCardMode; }

    // Whether a statement of that account number (Mac Roman, length-
    // prefixed) belongs here: always when the account has no number.
    bool IsAccount(const unsigned char* number) const;

    // Before the first card line of a load; later calls do nothing.
    void BeforeCards();
    // Before the lines of a statement of the card of that number (Mac
    // Roman, length-prefixed), at each statement.
    void BeforeCard(const unsigned char* number);
    // An entry of a statement: a card-outstanding line in card mode, a
    // statement line otherwise. Texts are Mac Roman; the reference is cut by
    // the caller as its layout says. True when a record was kept.
    bool AddEntry(CPDate date, double amount, std::string_view label, std::string_view reference);
    // A card-outstanding line of the current card, unless one like it is
    // held already or came earlier in this load.
    bool AddCardLine(CPDate date, double amount, std::string_view label);
    // The same for the card of that number (Mac Roman, length-prefixed).
    bool AddCardLine(CPDate date, double amount, std::string_view label, const unsigned char* number);
    // A statement line, unless it is dated on or before the last import.
    bool AddStatementLine(CPDate date, double amount, std::string_view label, std::string_view reference);
    // A statement line that goes with the one before it (a fee): dated as
    // that one, it leaves the newest date alone.
    bool AddFeeLine(CPDate date, double amount, std::string_view label, std::string_view reference);
    // A "SOLD" record, and the module's balance at once.
    void AddSolde(CPDate date, double amount);

    // The balance of an entry just kept: the one of the latest date is
    // recorded at Finish (the last of that date in file order), so a file
    // written newest first leaves its newest balance.
    void KeepRunningSolde(CPDate date, double amount);
    // That balance is recorded at today's date instead of its entry's.
    void DateRunningSoldeToday() { mRunningToday = true; }
    // The statement's closing balance, recorded at once.
    void SetSolde(CPDate date, double amount);
    // A statement without a balance: the user is asked for one when the
    // settings want it, outside card mode, and the caller allows it.
    void AskSolde(bool mayAsk);

    // Reads the entries: `next(bool* lastLine)` reads one (false when the
    // reader stops; it sets *lastLine when it stopped at the line its layout
    // ends with). A reader that stops elsewhere while anything but blank
    // lines remain fails the load (258, 18) with the number of the line it
    // stopped at. A template, so that each layout's reading of an entry is
    // compiled into the loop rather than called through a wrapper.
    template <class Next>
    void ReadEntries(CPStream& source, Next&& next);

    // Room made at once for the records and the lines a load expects, so
    // that its buffers are not grown by doubling, each growth leaving the
    // room it moved from to the allocator.
    void Reserve(std::size_t recordBytes, std::size_t lines, std::size_t textBytes);

    // The records go to the data stream as they are made, a piece at a
    // time, rather than held whole until Finish: a large statement's load
    // holds its lines alone.
    void WriteAsTheyCome();
    // Cuts the data stream back to its length before this load, dropping
    // what was written of its records, so that another reading starts
    // afresh; nothing is sent to the module.
    void Drop();

    // Appends the kept records to the data stream, records the running
    // balance, and writes the newest date as the last import date.
    void Finish();

    CPDate NewestDate() const { return mNewest; }

private:
    // The record, ended by CR, its id the file position it will have.
    void Append(std::initializer_list<std::string_view> fields);
    // Where the entries start, and once a few are read, room made at once
    // for the lines and records the rest of the statement gives at the same
    // rate.
    struct EntriesStart {
        unsigned int marker;
        unsigned int lines;
        std::size_t records;  // bytes
    };
    EntriesStart StartEntries(CPStream& source) const;
    void ReserveForTheRest(CPStream& source, EntriesStart start);
    // A reader stopped at `start`: the end of the entries, or the load fails.
    void EntriesStopped(CPStream& source, unsigned int start, bool lastLine) const;
    static constexpr unsigned int kEntriesSample = 256;  // the entries read before the rest is judged by them

    // A line's record ("ECCB" when `card`), and the line it gives.
    void AppendLine(bool card, CPDate date, double amount, std::string_view label, std::string_view number);
    std::uint32_t NextId() const;
    // The records held, written after those written already.
    void WriteHeld();
    // The first `count` of them.
    void WriteRecords(std::size_t count);
    // The records written into mPending, onto the data stream at mBase.
    void JoinPending();
    // A date as the record writes it and as a reading reads it back; a
    // statement has few dates, each formatted once.
    struct Dated {
        std::string text;
        bool read = false;
        CPDate date = 0;
    };
    const Dated& DateText(CPDate date);
    // The same, looked up first among the dates asked for last.
    const Dated& RecentDateText(CPDate date);

    ORVCompteTel& mModule;
    CPStream& mData;
    ORVCompteBanqueInfos mBanque;
    ORVCompteInternetPrefs mPrefs;
    bool mCardMode;
    bool mCardsStarted = false;
    short mDecimals;
    unsigned char mDecimalChar;  // the system's, looked up once
    std::uint32_t mBase;  // the data stream's length before the load
    CPDate mFilter;
    CPDate mNewest;
    // What Finish writes at mBase: the line end the stream lacks, if so
    // (mOwedLineEnd is then 1), then the records.
    std::string mRecords;
    std::size_t mOwedLineEnd = 0;
    // Records already written, when written as they come: into mPending
    // (a file of the load's own, at the offsets they will have past mBase)
    // when the data stream is a file, else into the data stream at mBase.
    bool mWriteAsTheyCome = false;
    std::uint32_t mWritten = 0;
    std::unique_ptr<CPFileStream> mPending;
    // The card lines of this load, by number, date and label: each key's
    // amounts, looked up in a table of open addressing over the keys held
    // one after another, so that a line costs no allocation of its own.
    struct SeenCardLine {
        std::uint32_t keyAt = 0;  // in mCardKeys
        std::uint32_t keySize = 0;
        std::uint32_t nextAmount = 0;  // 1 + the place of the key's next amount, or 0
        double amount = 0;
    };
    // Whether a card line of that key and of that amount (or its opposite)
    // came earlier in this load; kept when not.
    bool SeenCardLineBefore(std::string_view key, double amount);
    // Room for twice the keys held, or for those the rest of the load gives
    // at the rate of the lines so far when the load said how many it expects.
    void GrowCardSlots();
    std::string mCardKeys;
    std::vector<SeenCardLine> mSeenCardLines;
    // A key's slot: the top half of its hash (its place in the table is the
    // top bits of that), then 1 + the place of its first amount; 0 if empty.
    std::vector<std::uint64_t> mCardSlots;
    unsigned int mCardSlotBits = 0;
    std::size_t mCardKeyCount = 0;
    std::size_t mLinesExpected = 0;  // by the load, card lines among them; 0 when untold
    // The current card's number as the module gives it, asked once for the
    // lines of a card.
    unsigned char mCardNumber[kORVInternetNumberMax + 1] = {0};
    bool mCardNumberAsked = false;
    // The card line the module is asked about, kept between card lines.
    ORVInternetDataItem mCardLine;
    std::unordered_map<CPDate, Dated> mDateTexts;
    // The last of them asked for, one a slot (the map's nodes stay where
    // they are).
    struct Recent {
        CPDate date = 0;
        const Dated* dated = nullptr;
    };
    Recent mRecentDates[512];
    CPDate mNow;
    // The lines and the balance of mRecords, as a reading gives them.
    ORVInternetDataReading mKept;
    // Its lines are one load until Finish hands them over: a line added
    // tells no start and end of its own (nobody listens to them).
    std::optional<CPStackArrayLoad> mKeptLoad;
    bool mHasRunning = false;
    bool mRunningToday = false;
    CPDate mRunningDate = 0;
    double mRunning = 0;
};

template <class Next>
void ORVStatementEntries::ReadEntries(CPStream& source, Next&& next)
{
    const EntriesStart started = StartEntries(source);
    unsigned int entries = 0;
    for (;;) {
        const unsigned int start = source.GetMarker();
        bool lastLine = false;
        if (next(&lastLine)) {
            if (++entries == kEntriesSample)
                ReserveForTheRest(source, started);
            continue;
        }
        EntriesStopped(source, start, lastLine);
        return;
    }
}

// Offers to keep the number of the account a file's statements were taken
// from in the account's bank details, as the account check reads it, so
// that the file's other accounts are passed over from then on; a number
// that cannot fit is not offered.
void ORVOfferStatementAccountNumber(ORVCompte& compte, const std::string& number);
