#pragma once
// A reader of OFX statements, in their SGML form (elements without closing
// tags, one tag a line or several on a line) and their XML form, without a
// general parser: it walks the text tag by tag, looking for the aggregates
// it needs by name (case does not count). Bank and credit-card statements of
// both message-set versions are read: each account's identifier, its
// transactions and its ledger balance. The stream is the caller's.
//
// Calling order: GetHeader; then while GetSegment gives a message set:
// while GetAccount succeeds, GetEcriture until false, for bank statements
// GetSolde, then GoToNextAccount.
//
// Whatever ends are left out, a statement ends at the latest where the next
// statement's set of one starts or ends, and a message set where another
// starts or ends, or at "</OFX>": every search inside a set stops there. A
// text that ends first was cut, and the reading throws the stream's end
// error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/CPDate.h"

class CPStream;

enum OFX_SegmentType : unsigned char { kOFXNoSegment = 0, kOFXBankSegment = 1, kOFXCreditCardSegment = 2 };

struct OFXHeader {};

// Texts are Mac Roman, at most 127 characters.
struct OFXAccount {
    std::string id;              // ACCTID
    std::string type;            // ACCTTYPE, bank accounts only
    std::string bankId;          // BANKID, bank accounts only
    std::string branchId;        // BRANCHID, bank accounts only
    std::uint32_t currency = 0;  // CURDEF as a four-character code ('USD '); 0 when none
};

struct OFXEcriture {
    CPDate date = 0;  // DTPOSTED
    std::string name;
    double amount = 0;  // TRNAMT
    std::string checkNumber;
    std::string memo;

    // As a new transaction, keeping the room of its texts.
    void Clear()
    {
        date = 0;
        amount = 0;
        name.clear();
        checkNumber.clear();
        memo.clear();
    }
};

// "USD" as the four-character code 'USD '.
std::uint32_t OFXCurrencyCode(const std::string& text);

class ORVOFXStream {
public:
    // True when "<OFX>" comes before any "</OFX>" (GoToTag's search); lets
    // no exception out. The stream is left at its start.
    static bool IsOFXStream(CPStream& stream);
    // The same over a statement's bytes.
    static bool IsOFXStream(std::string_view bytes);
    // Whether the text opens as an OFX file does: the SGML form's
    // "OFXHEADER:", an "<OFX>" first, or the XML form's "<?OFX" after its
    // XML declaration.
    static bool HasOFXSignature(std::string_view bytes);

    // Reads the stream's whole text. A file whose tags all stand on one line
    // (the line of "<OFX>" goes on with "<", or is the last) is read as if
    // a line break stood before every "<". A CDATA section reads as the
    // text it holds, its line ends as spaces.
    explicit ORVOFXStream(CPStream& stream);
    // Reads a statement's bytes where they stand (copied only for a file on
    // one line or with a CDATA section): they must last as long as the
    // reader.
    explicit ORVOFXStream(std::string_view bytes);

    // The signon block and the message-set version; throws the refusal of
    // a file cut short (ORVCutStatementError, with its last line) when the
    // text ends inside it, or before it, without "</OFX>". Every search
    // that the text ends before refuses it so.
    bool GetHeader(OFXHeader* header);
    // Whether a status of the lines read so far has the severity ERROR,
    // with the message of that status (empty when it gives none). Every
    // line any reading has gone past counts, so after a walk to "</OFX>"
    // the whole answer is known.
    bool GetStatusError(std::string* message) const;
    // The next statement message set; throws the stream's end error when
    // the text ends before "</OFX>".
    bool GetSegment(OFX_SegmentType* segment);
    // The next statement of that kind and its account, past any set of one
    // without a statement; stops at its transaction list. A statement may
    // hold none (only its account, currency and balance): the reader then
    // stays at its start. The currency and the account are looked for up to
    // the statement's end, or its block's when that end is left out.
    bool GetAccount(OFX_SegmentType segment, OFXAccount* account);
    // The next transaction of the list; false for a statement without one.
    // A transaction whose end is left out ends at the next one's start or
    // at the list's end; a list whose end is left out, at its statement's
    // balance or end, or its block's.
    // An amount that does not read (an empty or blank one among them) or is
    // not given throws (258, 11), a date (258, 9), the message followed by
    // the element, the transaction's FITID (else its place in its
    // statement) and the value. False for a transaction the file ends
    // inside, which the next search then refuses.
    bool GetEcriture(OFXEcriture* transaction);
    // The ledger balance of the current statement, looked for up to its
    // set of one's end or its block's; when it has none, none with
    // its amount (or an empty or blank one) or none with its end, false,
    // and the position stays where the statement's end is still found. An
    // amount that does not read throws (258, 11), naming the element and
    // the statement.
    bool GetSolde(double* balance);
    // Past the end of the current statement and its set of one, or to the
    // bound its block ends at when they are left out; false past the end of
    // its message set.
    bool GoToNextAccount(OFX_SegmentType segment);

    // Element functions. Tags are written with their brackets ("<NAME>").
    // Reads lines up to one holding the tag or the stop tag, or the end;
    // true when the last line read holds the tag before any stop tag. When
    // more follows the first of them on its line, the reader goes on right
    // after it.
    bool GoToTag(std::string_view tag, std::string_view stop);
    // The first tag (brackets included) of the next line holding a "<", and
    // the rest of that line, the reader going on right after the tag; the
    // lines before it are passed over. False at the end, or when that tag is
    // the stop tag (none when empty).
    bool GetNextTag(std::string* tag, std::string* value, std::string_view stop);
    // The value of the element, Mac Roman (from UTF-8 when it is, else from
    // the Windows character set). With `restore` the position comes back to
    // where it was, so that an aggregate's elements read in any order.
    bool GetValue(std::string_view tag, std::string_view stop, std::string* value, bool restore);
    // "YYYYMMDD..." (a year of at least 2000), otherwise the system's date
    // form; throws (258, 9) for a value that is no date, an empty one too.
    bool GetDate(std::string_view tag, std::string_view stop, CPDate* date, bool restore);
    // "." before the last two digits is the decimal mark; throws (258, 11)
    // for a value that is no number, an empty one too.
    bool GetMontant(std::string_view tag, std::string_view stop, double* amount, bool restore);

private:
    // The next line as the reader takes it; false at the end.
    bool ReadLine(std::string_view* line);
    // The line at the reader's place when it is one tag and a value, the
    // tag's ">" at `close` and the next mark at `end`; false when it is not.
    bool TakeElementLine(std::size_t close, std::size_t end, std::string_view* line);
    // ReadLine for a line its first look does not settle.
    bool ReadOtherLine(std::string_view* line);
    // The number of a tag in the reader's list, 0 for any other; the tags
    // met last are known again without a search.
    unsigned char TagNumber(std::string_view tag);
    // GoToTag given the tags' numbers in the reader's list. With bounds (a
    // set of numbers, a bit each, without the tag's), the search stops at
    // any of them too, `*atBound` set, the first of the tag, the stop and
    // a bound on a line counting; and a text that ends before the tag, the
    // stop or a bound throws the stream's end error.
    bool GoToTag(std::string_view tag, unsigned char tagNumber, std::string_view stop, unsigned char stopNumber,
                 std::uint64_t bounds = 0, bool* atBound = nullptr);
    // GoToTag with bounds (the tag's own left out), for the searches inside
    // a message set.
    bool GoToTagWithin(std::string_view tag, std::string_view stop, std::uint64_t bounds, bool* atBound);
    // GetValue with bounds, as GoToTag takes them (the text's end aside): a
    // value before a bound on its line is found.
    bool GetValueWithin(std::string_view tag, std::string_view stop, std::uint64_t bounds, std::string* value,
                        bool restore);
    // The first of the bounds the line last read holds; empty when none.
    std::string_view BoundOf(std::string_view line, std::uint64_t bounds) const;
    // Back to the start of the bound a search stopped at.
    void BackToBound();
    // The line read, the reader going on at `next`.
    bool TakeLine(std::string_view taken, std::size_t next, std::string_view* line);
    // Whether the line last read holds the tag (its number in the reader's
    // list, 0 for a tag outside it): one of its tags is the tag.
    bool Holds(std::string_view line, std::string_view tag, unsigned char number) const;
    bool Holds(std::string_view line, std::string_view tag) const;
    // From the statement's start at `start`, the reader goes on in its
    // transaction list when it has one (searched up to `stop`), and
    // otherwise back at `start`.
    void GoToTransactionList(std::size_t start, std::string_view stop);
    // A line read for the first time, for GetStatusError.
    void WatchStatus(std::string_view line);
    // A value as GetDate and GetMontant read it; false for one that is no
    // date or no number, an empty or blank one among them.
    bool OFXReadDate(std::string_view value, CPDate* date);
    static bool OFXReadMontant(std::string_view value, double* amount);
    // The text read as the constructors say.
    void Prepare();
    // The refusal of a text that ends before its statement does.
    [[noreturn]] void RefuseCutText() const;

    std::string mOwned;  // the text, when the reader made it
    // The file's last line when the reader reads a copy with other line
    // ends (a file on one line); 0 when it reads the file's own lines.
    unsigned long mFileLastLine = 0;
    std::string_view mText;
    std::size_t mAt = 0;
    // The numbers of the known tags of the line last read; when it holds
    // more, its text is searched instead.
    static constexpr std::size_t kLineTags = 6;
    unsigned char mLineTags[kLineTags] = {};
    std::size_t mLineTagCount = 0;
    bool mLineCrowded = false;
    // Where the value of the line last read starts when the line is one
    // tag and its value without any other "<" or ">"; 0 otherwise.
    std::size_t mValueAt = 0;
    // Tags of at most 16 bytes met last, by their bytes, with their
    // numbers; a size of 0 is a free slot.
    struct CachedTag {
        std::uint64_t first = 0, last = 0;
        unsigned char size = 0;
        unsigned char number = 0;
    };
    CachedTag mTagCache[64];
    int mVersion = 1;
    // The account of the current statement, and how many of its
    // transactions have been read: what a refusal names.
    std::string mAccountId;
    unsigned int mTransactionCount = 0;
    // Whether the current statement holds a transaction list, and the
    // number of the tag that ends the statement.
    bool mHasList = false;
    unsigned char mStatementEnd = 0;
    // Lines before this have been looked at for the status.
    std::size_t mWatchedTo = 0;
    bool mStatusError = false;
    bool mInErrorStatus = false;  // until the end of that status
    std::string mStatusMessage;
    // The dates read so far, by their digits (YYYYMMDD).
    std::unordered_map<int, CPDate> mDates;
    // The last of them, one a slot, asked again most often.
    struct RecentDate {
        int key = -1;
        CPDate date = 0;
    };
    RecentDate mRecentDates[512];
    // The dates of the values read as "YYYYMMDD...", by those eight bytes,
    // which alone make them: a value met again is not read again. A head of
    // 0 is a free slot (no date's bytes).
    struct DateHead {
        std::uint64_t head = 0;
        CPDate date = 0;
    };
    DateHead mDateHeads[256];
};
