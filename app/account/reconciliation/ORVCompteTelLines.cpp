/*
 * Turns downloaded bank lines into account operations and keeps the two line lists of the module
 * in step: allLines, the lines held, and shownLines, the ones on view. LoadData fills shownLines
 * from allLines by the current view, and later edits look a line up in both lists by its id, so a
 * flag or amount changed in one is changed in the other. DataToOperation builds an operation in
 * layers, from the line itself, then the cheque books, then the bank-label rules, and each layer
 * may overwrite the one before. The loading methods hand statement files to the installed reader,
 * then select a first line to reconcile or, for downloaded files, delete those that loaded.
 */
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVStatementLoader.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kLinesMessages = 353;
constexpr short kLinesAskSolde = 54;
constexpr short kLinesTexts = 441;
constexpr short kLinesLabelSeparator = 2;
// The first byte of a Pascal string is its length, so the text has one byte less than the array.
constexpr unsigned char kLinesLibelleMax = sizeof(Libelle) - 1;
constexpr unsigned char kLinesNoChequeMax = sizeof(NoCheque) - 1;
// A date read in a label counts for a bank-label rule when it lies less
// than 365 days before the line's date.
constexpr CPDate kLinesLabelDateReach = 31535999;

// The loader, or the error that says there is none.
ORVStatementLoader& LinesLoader()
{
    ORVStatementLoader* loader = ORVGetStatementLoader();
    if (!loader)
        throw CPException(
            reinterpret_cast<const unsigned char*>("\x2A"
                                                   "no statement reader is installed in Orvalis"));
    return *loader;
}

std::int64_t LinesNumber(const unsigned char* text)
{
    return CPStringToLong(text);
}

// Whether cheque `n` is in the book.
bool LinesInBook(const Chequier& book, std::int64_t n)
{
    // The end is exclusive: a book with first 100 and number 25 holds cheques 100 to 124. The sum
    // is made in 64 bits so that a high first number cannot overflow.
    return n >= book.first && n < static_cast<std::int64_t>(book.first) + book.number;
}

// Cheque `n` of the book was its next one: the book moves on, stored.
void LinesAdvanceBook(CPResourceSet& books, short id, Chequier& book, std::int64_t n)
{
    // The next field counts from 1: with first 100 and next 3, cheque 102 is the one expected, and
    // next becomes 4. A cheque used out of turn leaves the book as it is, and so does the same
    // cheque seen again, since 102 is then no longer the expected 103.
    if (n == static_cast<std::int64_t>(book.first) + book.next - 1) {
        ++book.next;
        books.SetResource(id, &book, sizeof(book));
    }
}

void LinesAppend(unsigned char* text, const unsigned char* more, unsigned char max)
{
    // The join is made in a std::string because the two texts together can exceed the 255 bytes a
    // Pascal string can count; max bounds the copy back.
    const std::string joined = CPPascalBytes(text) + CPPascalBytes(more);
    CPSetPascalBytes(text, joined, max);
}

// The first label has priority: the second is searched only when the first gives no date.
bool LinesDateInLabels(ORVCompteTel& module, const ORVInternetDataItem& line, CPDate* date)
{
    unsigned char text[256];
    CPStrCopy(line.label, text);
    if (module.FindDate(text, date))
        return true;
    CPStrCopy(line.label2, text);
    return module.FindDate(text, date);
}

}  // namespace

// Statement readers -----------------------------------------------------------------------------------------

bool ORVCompteTel::LoadBanqueFile(const CPFileSpec& dataFile, const CPFileSpec& file, bool american, bool ignored,
                                  bool askSolde)
{
    return LinesLoader().LoadBanqueFile(*this, dataFile, file, american, ignored, askSolde);
}

bool ORVCompteTel::LoadInternetData(const CPFileSpec& dataFile, const std::vector<CPComptaReleveItem>& lines)
{
    return LinesLoader().LoadInternetData(*this, dataFile, lines);
}

// From line to operation ---------------------------------------------------------------------------------

void ORVCompteTel::DataToOperation(const ORVInternetDataItem& line, Operation& op)
{
    ORVCompteInternetPrefs prefs;
    mCompte->GetPrefs(&prefs);

    CPSetPascalBytes(op.libelle, CPPascalBytes(line.label), kLinesLibelleMax);
    const std::string number = CPPascalBytes(line.number);
    // In card view the end of a long number is kept, where other numbers are passed from their
    // start. The test for 8 bytes protects the subtraction only while kLinesNoChequeMax is no more
    // than 8.
    if (cardView && number.size() >= 8)
        CPSetPascalBytes(op.noCheque, number.substr(number.size() - kLinesNoChequeMax));
    else
        CPSetPascalBytes(op.noCheque, number, kLinesNoChequeMax);
    // The separator goes in only when a second label follows it, so a line with one label does not
    // end in a bare separator.
    if (line.label2[0] != 0) {
        unsigned char separator[256];
        CPStrGet(kLinesTexts, kLinesLabelSeparator, separator);
        LinesAppend(op.libelle, separator, kLinesLibelleMax);
        LinesAppend(op.libelle, line.label2, kLinesLibelleMax);
    }
    op.montant = line.amount;
    // A deferred debit decides the status before the card view does, so a card line under deferred
    // debit comes out as kOpPointee. The preference counts only when neither applies.
    if (deferredDebit)
        op.status = kOpPointee;
    else if (cardView)
        op.status = kOpEngagee;
    else
        op.status = prefs.defaultActionPointer ? kOpPointee : kOpEngagee;
    // A date found in a label is taken here however far it lies from the line's date; only a
    // matching bank-label rule checks the distance afterwards.
    CPDate date = 0;
    if (!LinesDateInLabels(*this, line, &date))
        date = line.date;
    op.date = date;
    op.mois = CPGetMonth(date);
    op.mode = cardView ? prefs.encoursMode : 0;
    // This can do more than fill op: when the cheque is the next of its book, the book is moved on
    // and stored. The mode must already be 0 here, as it stays so when no book holds the cheque.
    if (!cardView && op.noCheque[0] != 0)
        ChequeToMode(op);
    // The rate is the one op came in with, as nothing above sets it; a bank-label rule may replace
    // both rate and VAT below.
    if (op.tva != 0)
        op.montantTva = mCompte->CalculateTVA(op.montant, op.tva, false);
    if (op.status == kOpPointee)
        CPSetPascalBytes(op.releve, "@");
    if (deferredDebit) {
        op.datePointe = deferredDate;
    } else if (cardView) {
        // The card line's own date is the fallback. It is put back after a failed call so that the
        // result does not depend on what the call left in the variable.
        unsigned int pointing = line.date;
        if (!mCompte->PointingDates().DateToDatePointe(line.date, op.mode,
                                                       op.montant > 0 ? kMontantCredit : kMontantDebit, &pointing))
            pointing = line.date;
        op.datePointe = pointing;
    } else {
        op.datePointe = line.date;
    }
    // The rules come last because a match overwrites the mode, date, month and VAT set above. The
    // status, cheque number and pointing date are not touched by them.
    ApplyBankLabelRules(line, op);
}

// Picks the payment mode from the cheque number in two passes: first a mode tied to the book that
// holds the cheque, then the modes that merely ask for a book. When neither pass finds one,
// op.mode keeps its value.
void ORVCompteTel::ChequeToMode(Operation& op)
{
    const std::int64_t n = LinesNumber(op.noCheque);
    CPResourceSet& modes = mCompte->GetModes();
    CPResourceSet& books = mCompte->GetChequiers();
    const short modeCount = modes.GetResourcesCount();
    // The mode whose own book holds the cheque.
    for (short i = 1; i <= modeCount; ++i) {
        const short id = modes.GetNthResource(i, true);
        Mode mode;
        modes.GetResource(id, &mode, sizeof(mode));
        // A mode may have no book, or name one that has since been removed; neither can hold the
        // cheque.
        if (mode.chequierID == 0 || !books.ResourceExists(mode.chequierID))
            continue;
        Chequier book;
        books.GetResource(mode.chequierID, &book, sizeof(book));
        if (!LinesInBook(book, n))
            continue;
        op.mode = id;
        LinesAdvanceBook(books, mode.chequierID, book, n);
        // The first mode with a matching book wins, and leaving here keeps the second pass from
        // replacing it.
        return;
    }
    // Else the last mode that asks for a book, when one of the books holds
    // the cheque. A book is read afresh each time, so it moves on once.
    const short bookCount = books.GetResourcesCount();
    for (short i = 1; i <= modeCount; ++i) {
        const short id = modes.GetNthResource(i, true);
        Mode mode;
        modes.GetResource(id, &mode, sizeof(mode));
        if (!mode.askForChequier)
            continue;
        for (short j = 1; j <= bookCount; ++j) {
            const short bookId = books.GetNthResource(j, true);
            Chequier book;
            books.GetResource(bookId, &book, sizeof(book));
            if (!LinesInBook(book, n))
                continue;
            // The loops go on after a match, so a later asking mode overwrites an earlier one.
            op.mode = id;
            LinesAdvanceBook(books, bookId, book, n);
        }
    }
}

// Applies the first rule whose pattern fits the line and then stops, so the order in which the
// rules are numbered decides between two that both fit. With no match, op is left as it was.
void ORVCompteTel::ApplyBankLabelRules(const ORVInternetDataItem& line, Operation& op)
{
    CPResourceSet& rules = mCompte->GetLibelles();
    const short count = rules.GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        const short id = rules.GetNthResource(i, true);
        unsigned char name[256] = {0};
        rules.GetResourceName(id, name);
        // "prefix\contained": the label begins with the prefix (case and
        // accents aside) and the contained part occurs as it is written.
        const std::string pattern = CPPascalBytes(name);
        // A name such as "VIR\SALAIRE" splits into prefix "VIR" and contained part "SALAIRE".
        // Without a backslash, find gives npos, the whole name becomes the prefix and the
        // contained part is empty, which switches off the second test.
        const std::size_t slash = pattern.find('\\');
        unsigned char prefix[256];
        unsigned char contained[256];
        CPSetPascalBytes(prefix, pattern.substr(0, slash));
        CPSetPascalBytes(contained, slash == std::string::npos ? std::string() : pattern.substr(slash + 1));
        if (!CPStrBeginsWith(line.label, prefix, false))
            continue;
        // The prefix is looked for in the first label only, but the contained part may be in
        // either.
        if (contained[0] != 0 && !CPStrContains(line.label, contained, true) &&
            !CPStrContains(line.label2, contained, true))
            continue;

        LibelleTelematique rule;
        rules.GetResource(id, &rule, sizeof(rule));
        // A rule with no label of its own keeps the label built from the line.
        if (rule.libelle[0] != 0)
            CPSetPascalBytes(op.libelle, CPPascalBytes(rule.libelle), kLinesLibelleMax);
        op.montant = line.amount;
        // The rule's values are copied even when they are 0, so a mode found from a cheque number
        // can be cleared here.
        op.mode = rule.mode;
        op.categorie = rule.categorie;
        op.affectation = rule.affectation;
        op.tiers = rule.tiers;
        op.affaire = rule.affaire;
        op.tva = rule.tva;
        // The amount includes the VAT. At a rate of 20, an amount of 120 gives 120 * 100 / 120 =
        // 100 before tax and 20 of VAT. The part before tax is rounded and the VAT is the
        // remainder, so the two add up to the amount. When the rate no longer exists, the VAT
        // amount stays as it came in.
        CPResourceSet& rates = mCompte->GetTVAs();
        if (op.tva == 0) {
            // No rate, no VAT: what the account's default rate gave goes.
            op.montantTva = 0;
        } else if (rates.ResourceExists(op.tva)) {
            TauxTVA rate;
            rates.GetResource(op.tva, &rate, sizeof(rate));
            op.montantTva = op.montant - CPArrondi(op.montant * 100 / (100 + rate.GetTaux()),
                                                   static_cast<unsigned short>(mCompte->GetDecimals()), false);
        }
        // The search is made again because op.date may hold a label date that is too far off. The
        // later-date test comes before the subtraction, which therefore never goes below zero. A
        // label date 364 days back (31449600 seconds) is kept; one 365 days back (31536000) gives
        // way to the line's date.
        CPDate date = 0;
        if (!LinesDateInLabels(*this, line, &date) || date > line.date || line.date - date > kLinesLabelDateReach)
            date = line.date;
        op.date = date;
        // The rule may assign a budget month other than the calendar month of the date.
        op.mois = rule.GetBudgetMonth(CPGetMonth(date));
        return;
    }
}

// Shown lines --------------------------------------------------------------------------------------------------

void ORVCompteTel::LoadData()
{
    // Rebuilds shownLines from allLines. The card filter applies only in card view, when the
    // number of cards is not exactly one and the current card has a number; otherwise the lines of
    // all cards are shown together.
    unsigned char cardNumber[kORVInternetNumberMax + 1] = {0};
    const bool filterByCard =
        cardView && cards.GetResourcesCount() != 1 && GetEncoursCarteNo(cardNumber) && cardNumber[0] != 0;
    // The account view takes ordinary lines and the card view takes card lines. A marked line is
    // hidden in card view alone, which is why DeleteData sets a different flag in each view.
    const auto shows = [&](const ORVInternetLines::Packed& line) {
        if (ORVInternetLines::HasFlag(line, ORVInternetLines::kDeleted))
            return false;
        if (!cardView)
            return line.kind == kORVInternetLineKind;
        if (line.kind != kORVInternetCardKind || ORVInternetLines::HasFlag(line, ORVInternetLines::kMarked))
            return false;
        const unsigned char* number = allLines.Text(line.number);
        // A line without a card number cannot be matched to a card, so it is shown whichever card
        // is current.
        return !filterByCard || number[0] == 0 || NoCartesAreTheSame(cardNumber, number);
    };
    const unsigned int count = allLines.GetNumItems();
    // Shown by id, the lines' ids are ranked as they are taken, each beside
    // its line's place: the lines are read once.
    if (ShownById()) {
        std::vector<std::uint64_t> ranked;
        ranked.reserve(count);
        // After a load, only the lines held before it are sorted: those it
        // joined, above them all, go in their order.
        const std::vector<std::uint32_t>& joined = mJoined.places;
        // The places serve for one call only: reading the flag also clears it, so the next call
        // sorts everything unless a new load sets it again.
        const bool known = std::exchange(mJoined.known, false);
        // Places count from 0 while PackedAt counts from 1, hence the + 1. With ids 10, 40, 20,
        // 50, 30 in list order and 40 and 50 just joined, the places are 1 and 3 and the lowest
        // joined id is 40. Then 10, 20 and 30 go to ranked for sorting, and shownAt tells for 40
        // and 50 whether they are shown.
        if (known && !joined.empty() && joined.size() <= count && joined[0] < count) {
            const std::int32_t lowest = allLines.PackedAt(joined[0] + 1).id;
            std::vector<unsigned char>& shownAt = mJoined.shownAt;
            shownAt.assign(count, kNotJoined);
            std::size_t seen = 0;
            for (unsigned int index = 1; index <= count; ++index) {
                const ORVInternetLines::Packed& line = allLines.PackedAt(index);
                if (line.id >= lowest) {
                    ++seen;
                    shownAt[index - 1] = shows(line) ? kJoinedShown : kJoinedHidden;
                } else if (shows(line)) {
                    ranked.push_back(RankedId(line.id, index - 1));
                }
            }
            // The shortcut holds only if the ids from the lowest joined one upward are as many as
            // the joined lines. Another count means the places do not describe this list, and the
            // full ranking below takes over.
            if (seen == joined.size() && ShowJoinedByIds(ranked, joined, shownAt, allLines))
                return;
            // The entries collected so far must go, or the loop below would add the same lines a
            // second time.
            ranked.clear();
        }
        for (unsigned int index = 1; index <= count; ++index) {
            const ORVInternetLines::Packed& line = allLines.PackedAt(index);
            if (shows(line))
                ranked.push_back(RankedId(line.id, index - 1));
        }
        ShowByIds(ranked, allLines);
        return;
    }
    // The places of the lines shown: copied out whole beside the lines
    // shown, a large statement's lines would be held twice more.
    std::vector<std::uint32_t> taken;
    // These places count from 1, unlike the ones given to RankedId above.
    taken.reserve(count);
    for (unsigned int index = 1; index <= count; ++index)
        if (shows(allLines.PackedAt(index)))
            taken.push_back(index);
    ShowSorted(taken, allLines);
}

bool ORVCompteTel::GetDataItem(unsigned int position, ORVInternetDataItem* line)
{
    return GetShownLine(position, line);
}

namespace {

// The position of the line of that id in an array sorted by `compare`
// (with `module`), by halves, else by a walk for an array out of order.
unsigned int LinesFind(const ORVInternetLines& lines, const ORVInternetDataItem& line, const ORVCompteTel* module)
{
    // The keys of the line sought are made once, before the search, as they do not change from
    // step to step.
    const ORVInternetLineKeys keys = ORVInternetLines::KeysOf(line);
    unsigned int low = 1;
    unsigned int high = lines.GetNumItems();
    while (low <= high) {
        const unsigned int middle = low + (high - low) / 2;
        // The id is tested before the keys because several lines can have equal keys. On equal
        // keys with another id the search goes on in the lower half, which may be the wrong one;
        // the walk below then finds the line.
        if (lines.PackedAt(middle).id == line.id)
            return middle;
        const ORVInternetLineKeys item = lines.KeysAt(middle);
        if ((module ? module->CompareShownKeys(item, keys) : ORVCompteTel::CompareHeldKeys(item, keys)) < 0)
            low = middle + 1;
        else if (middle == 1)
            break;
        else
            high = middle - 1;
    }
    // An id that is absent costs this full walk as well. Positions count from 1, so 0 can mean not
    // found, and an empty list gives 0 at once.
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index)
        if (lines.PackedAt(index).id == line.id)
            return index;
    return 0;
}

}  // namespace

unsigned int ORVCompteTel::FindInAllLines(const ORVInternetDataItem& line) const
{
    return LinesFind(allLines, line, nullptr);
}

// The shown lines have their own order, so the search needs this module's comparison, where
// allLines uses the fixed one.
unsigned int ORVCompteTel::FindInShownLines(const ORVInternetDataItem& line) const
{
    return LinesFind(shownLines, line, this);
}

// Line upkeep --------------------------------------------------------------------------------------------------

unsigned int ORVCompteTel::DeleteData(unsigned int position)
{
    ORVInternetDataItem line;
    if (!GetShownLine(position, &line))
        return 0;
    return DeleteData(line);
}

// The line leaves shownLines but is only flagged in allLines, so it can be brought back. The
// result is its index in allLines, the value UndeleteData expects, or 0 when the line is not held
// there.
unsigned int ORVCompteTel::DeleteData(const ORVInternetDataItem& line)
{
    if (const unsigned int shown = FindInShownLines(line))
        shownLines.DeleteItem(shown);
    const unsigned int index = FindInAllLines(line);
    if (index == 0)
        return 0;
    ORVInternetDataItem held;
    allLines.GetArrayItem(index, &held);
    (cardView ? held.marked : held.deleted) = true;
    allLines.SetArrayItem(index, held);
    return index;
}

unsigned int ORVCompteTel::UndeleteData(unsigned int index)
{
    // An index from DeleteData is good only while allLines keeps its order and size; this test
    // catches no more than an index out of range.
    if (index == 0 || index > allLines.GetNumItems())
        return 0;
    ORVInternetDataItem held;
    allLines.GetArrayItem(index, &held);
    // The flag is chosen by the same rule as in DeleteData, so a line deleted in one view is not
    // restored from the other: its flag there is not set and the result is 0.
    bool& flag = cardView ? held.marked : held.deleted;
    if (!flag)
        return 0;
    flag = false;
    allLines.SetArrayItem(index, held);
    unsigned int position = 0;
    // The insertion uses the sort order of the shown lines, and the position it reports is the
    // result. This differs from DeleteData, which returns an index in allLines.
    shownLines.InsertSortedItem(held, this, &ORVCompteTel::sCompareData, &position);
    return position;
}

// One routine serves several flags through a pointer to member. The result is the index in
// allLines, and is 0 when the line is not there even if its shown copy was changed.
unsigned int ORVCompteTel::SetLineFlag(const ORVInternetDataItem& line, bool ORVInternetDataItem::*flag, bool state)
{
    ORVInternetDataItem held;
    if (const unsigned int shown = FindInShownLines(line)) {
        shownLines.GetArrayItem(shown, &held);
        held.*flag = state;
        shownLines.SetArrayItem(shown, held);
    }
    const unsigned int index = FindInAllLines(line);
    if (index == 0)
        return 0;
    // The item is read again from allLines, so only the flag changes and the other fields of the
    // shown copy are not carried over.
    allLines.GetArrayItem(index, &held);
    held.*flag = state;
    allLines.SetArrayItem(index, held);
    return index;
}

unsigned int ORVCompteTel::ForgetData(unsigned int index, bool state)
{
    if (index == 0 || index > allLines.GetNumItems())
        return 0;
    ORVInternetDataItem line;
    // The line is copied out first, since the other overload finds it again by id in both lists.
    allLines.GetArrayItem(index, &line);
    return ForgetData(line, state);
}

unsigned int ORVCompteTel::ForgetData(const ORVInternetDataItem& line, bool state)
{
    return SetLineFlag(line, &ORVInternetDataItem::forgotten, state);
}

unsigned int ORVCompteTel::AddData(unsigned int index, bool state)
{
    if (index == 0 || index > allLines.GetNumItems())
        return 0;
    ORVInternetDataItem line;
    allLines.GetArrayItem(index, &line);
    return AddData(line, state);
}

unsigned int ORVCompteTel::AddData(const ORVInternetDataItem& line, bool state)
{
    return SetLineFlag(line, &ORVInternetDataItem::added, state);
}

void ORVCompteTel::DoUserSwapDepensesRecettes()
{
    std::vector<long> rows;
    if (dataListView)
        dataListView->GetSelection(rows);
    // With no selection, or no list view, the amounts of all the shown lines are reversed.
    if (rows.empty()) {
        rows.resize(shownLines.GetNumItems());
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row] = static_cast<long>(row);
    }
    // The map finds each row's line in allLines without a search per row. emplace keeps the first
    // line when an id occurs twice.
    std::unordered_map<std::int32_t, unsigned int> allById;
    allById.reserve(allLines.GetNumItems());
    for (unsigned int index = 1; index <= allLines.GetNumItems(); ++index)
        allById.emplace(allLines.PackedAt(index).id, index);
    ORVInternetDataItem line;
    for (const long row : rows) {
        // Rows of the list view count from 0 and positions in shownLines from 1. A row outside the
        // list is skipped.
        const unsigned int position = static_cast<unsigned int>(row) + 1;
        if (row < 0 || position > shownLines.GetNumItems())
            continue;
        shownLines.GetArrayItem(position, &line);
        line.amount = -line.amount;
        shownLines.SetArrayItem(position, line);
        if (const auto found = allById.find(line.id); found != allById.end()) {
            ORVInternetDataItem held;
            allLines.GetArrayItem(found->second, &held);
            // The held line's own amount is negated, rather than being set from the shown copy.
            held.amount = -held.amount;
            allLines.SetArrayItem(found->second, held);
        }
    }
}

// The bank balance -------------------------------------------------------------------------------------------

bool ORVCompteTel::DoUserSetSolde()
{
    // The stored balance is offered as the starting text. The question is put again after a beep
    // until the text reads as a number, and what was typed stays in the field. Cancelling changes
    // nothing; an accepted balance is dated with the current date.
    ORVCompteInternetPrefs prefs;
    mCompte->GetPrefs(&prefs);
    unsigned char text[256] = {0};
    MacNumToStr(prefs.solde, text, mCompte->GetDecimals(), gUserPrefs && gUserPrefs->GetThousands());
    for (;;) {
        if (!CPAskDialog(kLinesMessages, kLinesAskSolde, text))
            return false;
        double amount = 0;
        if (MacStrToNum(text, &amount)) {
            SetSolde(CPGetDate(), amount);
            return true;
        }
        CPBeep();
    }
}

// Statement files ---------------------------------------------------------------------------------------------

bool ORVCompteTel::SelectFirstLineToReconcile()
{
    // The strict search goes through the lines first, and the looser one is tried only if it finds
    // none. The positions are declared inside the loop so that the second search starts again from
    // the beginning.
    for (const bool strict : {true, false}) {
        unsigned int dataPosition = 0;
        unsigned int position = 1;
        std::vector<long> rows;
        if (!FindNextValidData(&dataPosition, strict, &position, rows))
            continue;
        SelectLineAndOperations(dataPosition, rows);
        return true;
    }
    return false;
}

bool ORVCompteTel::DoUserLoadInternetFile()
{
    unsigned int types[] = {'TEXT'};
    CPFileSpec file;
    if (!CPStandardOpenFile(nullptr, nullptr, types, -1, false, nullptr, &file, GetWindow()))
        return false;
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    const bool loaded = LoadBanqueFile(dataFile, file, false, false, true);
    // The selection is made even when the load fails, as lines held from before may still be
    // waiting to be reconciled.
    SelectFirstLineToReconcile();
    return loaded;
}

bool ORVCompteTel::DoUserLoadInternetData(const CPFileSpec& file)
{
    ORVComptePointagePrefs download;
    mCompte->GetPrefs(&download);
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    bool loaded = false;
    switch (download.type) {
        // Type 1 goes through LoadInternetData with an empty list of lines and does not use the
        // file; the other types read the file and differ only in the american argument.
        case 1: loaded = LoadInternetData(dataFile, {}); break;
        case 2: loaded = LoadBanqueFile(dataFile, file, true, false, true); break;
        default: loaded = LoadBanqueFile(dataFile, file, false, false, true); break;
    }
    SelectFirstLineToReconcile();
    return loaded;
}

void ORVCompteTel::LoadWaitingFiles(const std::vector<CPFileSpec>& files)
{
    if (files.empty())
        return;
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    // A file is deleted only after it has loaded. One that returns false is passed over and the
    // next is tried, while an exception ends the whole run, leaving that file and those after it
    // in place.
    for (const CPFileSpec& file : files) {
        try {
            // A statement that does not load stays for another try; its
            // reader has told the user why.
            if (LoadBanqueFile(dataFile, file, false, false, false))
                CPDeleteFile(file);
        } catch (const CPException& error) {
            // Nothing read it: the files wait, and this is said once.
            CPAlertDialog(error.GetErrorStr());
            return;
        } catch (short code) {
            CPErrorDialog(code, reinterpret_cast<const unsigned char*>(""));
            return;
        }
    }
}

void ORVCompteTel::LoadDownloadedReleves()
{
    ORVCompteServices* services = ORVGetCompteServices();
    if (!services)
        return;
    CPFileSpec compteFile;
    mCompte->GetFileSpec(&compteFile);
    // The list may be empty, in which case LoadWaitingFiles does nothing, but the balance below is
    // still asked for.
    std::vector<CPFileSpec> files;
    services->GetRelevesInternetFiles(compteFile, files);
    LoadWaitingFiles(files);
    CPDate date = 0;
    double amount = 0;
    // The balance is set after the files are loaded so that the one from the service replaces any
    // balance set during the loads.
    if (services->GetReleveInternetSolde(compteFile, &date, &amount, true))
        SetSolde(date, amount);
}
