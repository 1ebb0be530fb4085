#pragma once
// A reader of QIF statements: line kinds, headers, account blocks and
// transactions with their split lines, each line converted to Mac Roman
// from the file's UTF-8 or Windows text. The stream is the caller's; the
// reader never owns it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPException.h"

class CPStream;

// The "!Type:" names.
enum QIF_AccountType : short {
    kQIFUnknown = 0,
    kQIFBank = 1,
    kQIFCash = 2,
    kQIFCCard = 3,
    kQIFInvst = 4,
    kQIFOthA = 5,
    kQIFOthL = 6,
    kQIFCat = 7,
    kQIFClass = 8,
    kQIFMemorized = 9,
    kQIFSecurity = 10,
};

// The lists of categories, classes, memorized transactions and securities:
// their records are no transactions.
bool QIFIsList(QIF_AccountType type);

// The refusal of a QIF file that holds no transaction to import (lists,
// account blocks, options or an opening balance alone): "Ce fichier QIF ne
// contient aucune opération.", every reader of QIF files saying the same.
CPException QIFNoOperationError();

// Whether the bytes are UTF-16 text, which a QIF file never is: they open
// with its byte order mark, or their start has a zero byte before or after
// every other byte, as UTF-16 writes Latin letters.
bool QIFIsUTF16(std::string_view bytes);
// The refusal of such a file: "Ce fichier QIF est en UTF-16, …", naming
// what to do.
CPException QIFUTF16Error();

// The variants some banks write: 3 when "M" holds the payment kind ("Carte",
// "Chèque", "Prélvmt") and "N" the label; 4 when "N" holds the kind and "P"
// the label.
enum QIFDialect : short { kQIFPlain = 1, kQIFKindInMemo = 3, kQIFKindInNumber = 4 };
enum QIFEncoding : short { kQIFWindows = 1, kQIFUTF8 = 2 };

// The kinds of line GetNextDataType tells.
enum QIF_DataType : short { kQIFHeaderLine = 1, kQIFOptionLine = 2, kQIFDataLine = 3 };

// The securities actions of "N" (with or without a final "X").
enum QIFSecurityAction : short {
    kQIFNoAction = 0,
    kQIFBuy = 1,
    kQIFSell = 2,
    kQIFDiv = 3,
    kQIFStkSplit = 4,
    kQIFRtrnCap = 5,
    kQIFShrsIn = 6,
    kQIFShrsOut = 7,
    kQIFMiscInc = 8,
    kQIFMiscExp = 9,
};

struct QIFAccount {
    std::string name;
    unsigned int balanceDate = 0;  // CPDate of "/"
    double balance = 0;
    bool hasBalance = false;  // a "$" line was read
};

// Texts are Mac Roman.
struct QIFSplit {
    std::string category;  // S
    std::string memo;      // E
    double amount = 0;     // $
};

struct QIFTransaction {
    unsigned int date = 0;  // CPDate
    double amount = 0;
    std::string cleared, payee, memo, number, category, address, security;
    double quantity = 0, price = 0, commission = 0;
    bool hasPrice = false;
    bool isSecurity = false;  // read in an "Invst" section, or with "Y", "Q" or "O"
    QIFSecurityAction action = kQIFNoAction;
    std::vector<QIFSplit> splits;

    // As a new transaction, keeping the room of its texts and splits.
    void Clear();
};

// The QIF forms of dates and numbers, as the reader reads them; false when
// the text is none. The decimal mark of an amount is the last ".", "," or
// ";" among its last five characters (a quantity's last character is never
// one); what stands before it other than digits and "-" groups thousands or
// names the currency. Without a mark only digits and "-" count; an empty or
// blank value is 0. The system's separators play no part.
bool QIFReadDate(const std::string& text, bool americanDates, unsigned int* date);
bool QIFReadNumber(const std::string& text, double* value);
bool QIFReadQuantity(const std::string& text, double* value);

class ORVQIFStream {
public:
    // False unless the text starts with "!", or its first line starting
    // with "!" comes after lines of free text (a title, a comment, as some
    // programs write first) and is a header a QIF file opens with: a known
    // "!Type:", "!Account" ("!Compte") or "!Option:". Otherwise the whole
    // text is scanned for the account type in force at the last
    // transaction, the dialect, the encoding (UTF-8 when a line is),
    // whether a date can only be read month first, and whether a
    // transaction has "I", "O", "Q" or "Y". Lists ("Cat", "Class",
    // "Memorized", "Security") and the free text are skipped. The stream is
    // left at its start.
    static bool IsQIFStream(CPStream& stream, QIF_AccountType* accountType, QIFDialect* dialect, QIFEncoding* encoding,
                            bool* americanDates, bool* hasSecurities);
    // The same over a statement's bytes, read where they stand.
    static bool IsQIFStream(std::string_view bytes, QIF_AccountType* accountType, QIFDialect* dialect,
                            QIFEncoding* encoding, bool* americanDates, bool* hasSecurities);
    // Whether IsQIFStream recognises the bytes, without its scan.
    static bool StartsAsQIF(std::string_view bytes);

    // Reads the stream's whole text at once.
    ORVQIFStream(CPStream& stream, QIFDialect dialect, QIFEncoding encoding, bool americanDates);
    // Reads `bytes`, a statement's whole text, where they stand: they must
    // last as long as the reader.
    ORVQIFStream(std::string_view bytes, QIFDialect dialect, QIFEncoding encoding, bool americanDates);
    // Reads `bytes` where they stand and settles as it reads what
    // IsQIFStream would find: the encoding at once, the variant and the
    // month-first dates as the lines read show them (day first and the plain
    // variant until then; month first from the start with `americanDates`).
    // Unsettled() tells when a line showed them too late. A text IsQIFStream
    // does not recognise is read as with none of its findings. Its refusals
    // sound no alert: the reading again that follows them does.
    ORVQIFStream(std::string_view bytes, bool americanDates);
    ~ORVQIFStream();
    ORVQIFStream(const ORVQIFStream&) = delete;
    ORVQIFStream& operator=(const ORVQIFStream&) = delete;

    QIFDialect GetDialect() const { return mDialect; }
    QIFEncoding GetEncoding() const { return mEncoding; }
    bool GetAmericanDates() const { return mAmericanDates; }
    // A reader that settles as it reads: whether a line showed a month-first
    // date after a date was read day first, or the variant after a
    // transaction was handed out. What was read is then not what the
    // findings of the whole text give: it must be read again with them.
    bool Unsettled() const { return mUnsettled; }

    // The next line's kind without reading it: an "!Option:" line, another
    // "!" line or data; false at the end of the stream.
    bool GetNextDataType(QIF_DataType* kind)
    {
        // A line that starts with an ASCII byte other than "!" (or ends at
        // once) is data whatever its conversion: it is read, and seen by the
        // findings, when it is read.
        if (mAt < mText.size()) {
            if (const unsigned char first = static_cast<unsigned char>(mText[mAt]); first != '!' && first < 0x80) {
                *kind = kQIFDataLine;
                return true;
            }
        }
        return GetNextLineType(kind);
    }
    // Reads a header line: 1 a bare "!", 2 "!Type:" (the byte 0xA0 may stand
    // before the colon) or "!Option:" with the rest of the line in `text`,
    // 3 "!Account" or "!Compte", 4 another header.
    short GetHeader(std::string* text);
    static QIF_AccountType GetAccountType(const std::string& name);
    // The account block, up to its "^" (true) or the next header or the end
    // (false). Fields the block does not give keep their values; an empty
    // "$" gives no balance. An unreadable date throws (258, 9), an
    // unreadable balance (258, 11).
    bool GetAccount(QIFAccount* block);
    // Whether the record from the reader's place, up to its "^" or the next
    // header, is another account's block: under one "!Account" header (an
    // "!Option:AutoSwitch" list among them) each record is an account's,
    // unless it has a "D" that reads as a date or a "T" that reads as an
    // amount, as a transaction has. The place stays.
    bool NextRecordIsAccount();
    void GetOption(std::string* text);
    // Skips one line.
    void SkipLine();
    // Past the lines of free text before the first header of a text that
    // IsQIFStream recognises; nothing for any other text.
    void SkipLeadingText();
    // Reads a transaction and its split lines up to "^" (true), or to the next
    // header (a line that starts with "!", read next) or the end of the
    // stream: true when a date and an amount were read, else false. A record
    // with neither a date line nor an amount ("T" or a split's "$") is passed
    // over. One with only one of them is no transaction wherever it ends
    // (false), and GaveUpRecord tells it; but a security's needs no amount
    // before its "^" (one cut before it without one is given up and told).
    // An empty "T" line is no amount: a record with one is given up too,
    // unless it is a security's, whose amount is then 0; but a security's
    // that gives no amount, quantity, price or commission at all moves
    // nothing and is given up. An
    // unreadable date throws (258, 9), an unreadable amount, price,
    // commission or quantity (258, 11), the message followed by the line's
    // number and text. A date line among the split lines is the split's,
    // which keeps none: it is passed over and the transaction keeps its own.
    // A zero byte in a transaction read, which no text holds (a damaged
    // file), throws too, with the number and text of its line.
    bool GetTransaction(QIF_AccountType accountType, QIFTransaction* transaction, bool* isOpeningBalance);
    // Whether the last GetTransaction gave up a record for want of its date
    // or its amount, with the error that says so, followed by the number and
    // text of the line the record has: (258, 9) and its amount line (without
    // "T", its first split amount's) for want of a date, (258, 11) and its
    // empty "T" line for an amount left empty; "Montant absent !" followed
    // by the record's first and last lines and its payee (its date line
    // without one) for a record without any amount line, and for a
    // security's without any figure, its security's name after the payee.
    bool GaveUpRecord(CPException* error) const;
    // An amount ("T", "$", "O", "I") and a quantity ("Q") as the reader
    // reads them (QIFReadNumber, QIFReadQuantity).
    static bool GetMontant(const std::string& text, double* value) { return QIFReadNumber(text, value); }
    static bool GetQuantity(const std::string& text, double* value) { return QIFReadQuantity(text, value); }

private:
    // GetNextDataType for a line that starts with "!" or a byte past ASCII,
    // and at the end.
    bool GetNextLineType(QIF_DataType* kind);
    // What IsQIFStream finds, line after line.
    struct Findings;
    // The line, where it stands in the file, to the findings of a reader
    // that settles as it reads.
    void Settle(std::string_view raw);

    // The next line as Mac Roman; false at the end.
    bool ReadLine(std::string* line);
    // The same where it stands when it is ASCII, else made in `room`.
    // Inline: the readers of this file call it for every line.
    inline bool ReadLine(std::string_view* line, std::string* room);
    void ConvertLine(std::string_view raw, std::string_view* line, std::string* room) const;
    // A date as QIFReadDate reads it, each date of the statement made once;
    // `known`, when there is one, the text's entry among the date texts.
    struct DateText;
    inline bool ReadDate(std::string_view text, unsigned int* date, const DateText* known = nullptr);
    // ReadDate of a text without its entry.
    bool ReadOtherDate(std::string_view text, unsigned int* date);
    bool PeekLine(std::string* line);
    bool ReadAccount(QIFAccount* block);
    bool ReadTransaction(QIF_AccountType accountType, QIFTransaction* transaction, bool* isOpeningBalance);

    // The error, its message followed by the number and text of the line
    // last read, or of the line that starts at `lineStart`.
    CPException AtLine(const CPException& error) const { return AtLine(error, mLineStart); }
    CPException AtLine(const CPException& error, std::size_t lineStart) const;
    // The number of the line that starts at `lineStart`, from 1.
    unsigned long LineNumberAt(std::size_t lineStart) const;
    // Throws the refusal of the first zero byte from `from` up to `to`.
    void RefuseZeroByte(std::size_t from, std::size_t to);

    std::string mOwned;      // the stream's bytes, when read from it
    std::string_view mText;  // the stream's bytes
    // The first zero byte of the text not before the records read; npos
    // when there is none.
    std::size_t mNextZero = std::string_view::npos;
    std::size_t mAt = 0;
    std::size_t mLineStart = 0;  // of the line last read
    std::size_t mRecordStart = 0;  // of the record GetTransaction read last
    QIFDialect mDialect;
    QIFEncoding mEncoding;
    bool mAmericanDates;
    bool mASCII;  // the whole text: its lines need no converting
    // The dates made, by their day's number (1 on for 1904), which 0 is
    // none of.
    struct MadeDate {
        unsigned int key = 0;
        unsigned int date = 0;
    };
    std::array<MadeDate, 512> mDates{};
    // A date text of sixteen bytes at most, read once: whether its numbers
    // can only be month first, and its date day first and month first where
    // it has one.
    struct DateText {
        std::uint64_t bytes[2] = {0, 0};
        unsigned int date[2] = {0, 0};
        std::uint8_t size = kNoDateText;
        bool monthFirstShown = false;
        bool made[2] = {false, false};
    };
    static constexpr std::uint8_t kNoDateText = 0xFF;
    // The date texts read, by their bytes, two a place: the last read
    // first.
    std::array<DateText, 512> mDateTexts{};
    // The entry of a text that stands in the statement's bytes, read now if
    // it is not known; null for a text of more than sixteen bytes or too
    // near the end of the statement's bytes to be taken in two words.
    // Inline: each date line of a text of ASCII alone looks for its text.
    inline DateText* DateTextOf(std::string_view text);
    DateText* ReadDateText(std::string_view text, std::uint64_t low, std::uint64_t high, std::size_t place);
    // What a day that ReadDate makes is, each made once.
    unsigned int MadeDay(long day, long month, long year);
    // Where the line that starts at `from` ends, as LineEnd finds it, the
    // line ends of sixty-four bytes found at once and kept.
    std::size_t NextLineEnd(std::size_t from);
    // The marks of the sixty-four bytes from `bytes`, which must be readable.
    static std::uint64_t WindowMarks(const char* bytes);
    static constexpr std::size_t kLineWindow = 64;
    // The window's start (none yet), and its marks: bit i for a CR or LF
    // at mWindow + i.
    std::size_t mWindow = std::string_view::npos - kLineWindow;
    std::uint64_t mWindowMarks = 0;
    // The line last looked at, where it starts and ends.
    std::size_t mPeekedAt = std::string_view::npos;
    std::size_t mPeekedStop = 0;
    // A reader that settles as it reads: the findings so far, the end of the
    // last line they saw, and whether a date was read and a transaction
    // handed out.
    std::unique_ptr<Findings> mFindings;
    std::size_t mSeenTo = 0;
    bool mDatesRead = false;
    bool mHandedOut = false;
    bool mUnsettled = false;
    bool mQuiet = false;  // its refusals sound no alert
    // The line of the record the last GetTransaction gave up, its date line
    // when it was dated (its empty "T" line when it has one), else its
    // amount line; npos when it gave up none. A dated record without any
    // amount line is told by its first and last lines and its payee.
    std::size_t mGivenUpAt = std::string_view::npos;
    bool mGivenUpDated = false;
    bool mGivenUpUnpaid = false;
    bool mGivenUpFigureless = false;  // a security's without any figure
    std::size_t mGivenUpFrom = 0, mGivenUpTo = 0;
    std::string mGivenUpPayee;
};
