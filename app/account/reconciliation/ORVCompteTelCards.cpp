/*
 * Answers three needs of the module: which card a number belongs to, whether a card line being
 * loaded is already held, and which of three views is shown (operations, card lines, or the check
 * of one deferred debit). The index keeps card lines by date and label; it is filled at the first
 * question and follows additions by listening to the line array. The two card views are entered
 * only from the operations view, and leaving the deferred debit writes what was ticked back into
 * its line. The Do... methods wrap each switch with the panel change, the saved selection and the
 * refresh of the commands.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteServices.h"
#include "app/account/reconciliation/ORVCardLineIndex.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/ui/CPMenuControls.h"

namespace {

constexpr short kCardsMessages = 353;
constexpr short kCardsNoLineSelected = 15;
constexpr short kCardsNotADebit = 16;
constexpr short kCardsPanelOperations = 1;
constexpr short kCardsPanelCards = 2;
// Amounts are doubles, so they are compared within this margin, far below a cent, instead of with
// ==.
constexpr double kCardsTolerance = 0.0001;

// Spaces dropped, anything but a digit made 'x'.
std::string CardsMasked(const unsigned char* number)
{
    // For example "4970 12** 3456" gives "497012xx3456", so spacing and the masking character used
    // no longer matter.
    std::string masked;
    for (unsigned char c : CPPascalBytes(number)) {
        if (c == ' ')
            continue;
        masked.push_back(c >= '0' && c <= '9' ? static_cast<char>(c) : 'x');
    }
    return masked;
}

}  // namespace

// The card line index ---------------------------------------------------------------------------------------

ORVCardLineIndex::ORVCardLineIndex(ORVInternetLines& lines) : mLines(&lines)
{
    // From here on the array reports its changes to ListenTo, which keeps a built index in step.
    lines.AddListener(this, true);
}

// The key is the raw bytes of the date followed by the label's text without its length byte. The
// date has a fixed size, so no separator is needed, and a label has at most 255 bytes, so it fits
// in `room`. The view returned points into `room` and lives no longer than it.
std::string_view ORVCardLineIndex::Key(CPDate date, const unsigned char* label,
                                       char (&room)[sizeof(CPDate) + 255])
{
    std::memcpy(room, &date, sizeof date);
    std::memcpy(room + sizeof date, label + 1, label[0]);
    return std::string_view(room, sizeof date + label[0]);
}

void ORVCardLineIndex::Add(CPDate date, const unsigned char* label, const unsigned char* number, double amount)
{
    char room[sizeof(CPDate) + 255];
    const std::string_view key = Key(date, label, room);
    // The search uses the view; a string is made only for a key not met before. Lines with the
    // same date and label share one key, each with its own entry.
    auto found = mByKey.find(key);
    if (found == mByKey.end())
        found = mByKey.emplace(std::string(key), std::vector<Entry>()).first;
    found->second.push_back({CPPascalBytes(number), amount});
}

// Builds the index at the first call and after each change that ListenTo could not follow. The
// result points into the map, so use it before the lines change again; null means that no card
// line has this date and label.
const std::vector<ORVCardLineIndex::Entry>* ORVCardLineIndex::Find(CPDate date, const unsigned char* label)
{
    if (!mBuilt) {
        mByKey.clear();
        // The lines are one block: a walk over it, since most loads find
        // no card line among many held.
        if (const unsigned int count = mLines->GetNumItems()) {
            const ORVInternetLines::Packed* const first = &mLines->PackedAt(1);
            for (const ORVInternetLines::Packed* line = first; line != first + count; ++line)
                if (line->kind == kORVInternetCardKind)
                    Add(line->date, mLines->Text(line->label), mLines->Text(line->number), line->amount);
        }
        // Set even when no card line was found, so that an empty index is not built again at each
        // question.
        mBuilt = true;
    }
    // Most loads hold no card line yet.
    if (mByKey.empty())
        return nullptr;
    char room[sizeof(CPDate) + 255];
    const auto found = mByKey.find(Key(date, label, room));
    return found == mByKey.end() ? nullptr : &found->second;
}

// Additions are entered in place, which spares a full walk for each line loaded. Before the index
// is built there is nothing to keep up, as Find will read the whole array.
void ORVCardLineIndex::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    if (message != kCPArrayMessage || !mBuilt)
        return;
    if ((code == kCPArrayItemAdded || code == kCPArrayItemInserted) && data && mLines->GetNumItems() != 0) {
        // The reported index is held between 1 and the count, so PackedAt gets a line that exists.
        const unsigned int index = std::min(*static_cast<std::uint32_t*>(data), mLines->GetNumItems());
        const ORVInternetLines::Packed& line = mLines->PackedAt(index == 0 ? 1 : index);
        if (line.kind == kORVInternetCardKind)
            Add(line.date, mLines->Text(line.label), mLines->Text(line.number), line.amount);
        return;
    }
    // An entry does not know which line it came from, so a removal or a change cannot be applied
    // to it; the next Find builds everything again.
    mBuilt = false;
}

// The chosen card ------------------------------------------------------------------------------------------------

bool ORVCompteTel::GetEncoursCarte(short* id)
{
    // The preference holds the resource id of the chosen card, 0 for none. The id is checked
    // against the cards because it can outlive its card; on false `*id` is left as it was.
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    if (prefs.encoursMode == 0 || !cards.ResourceExists(prefs.encoursMode))
        return false;
    *id = prefs.encoursMode;
    return true;
}

bool ORVCompteTel::GetEncoursCarte(Mode* mode)
{
    short id = 0;
    if (!GetEncoursCarte(&id))
        return false;
    cards.GetResource(id, mode);
    return true;
}

// The first card whose number agrees wins, in the order of the card list. Both `mode` and `id` may
// be null when the caller wants only one of them, or just the answer.
bool ORVCompteTel::GetEncoursCarte(const unsigned char* number, Mode* mode, short* id)
{
    const short count = cards.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short cardId = cards.GetNthResource(n, true);
        Mode card;
        cards.GetResource(cardId, &card);
        if (!NoCartesAreTheSame(card.noCarte, number))
            continue;
        if (mode)
            *mode = card;
        if (id)
            *id = cardId;
        return true;
    }
    return false;
}

bool ORVCompteTel::GetEncoursCarteNo(unsigned char* number)
{
    Mode mode;
    if (!GetEncoursCarte(&mode))
        return false;
    // The copy is cut at kORVInternetNumberMax, so `number` needs room for that many bytes and the
    // length byte. Nothing is written when no card is chosen.
    CPSetPascalBytes(number, CPPascalBytes(mode.noCarte), kORVInternetNumberMax);
    return true;
}

// A digit masked on either side is masked on both before comparing: "4970xxxx" and "49701234"
// agree, while numbers of different lengths never do. Agreement does not carry over: "12xx" agrees
// with "1234" and with "1256", which differ from each other. Two empty numbers agree.
bool ORVCompteTel::NoCartesAreTheSame(const unsigned char* a, const unsigned char* b)
{
    std::string first = CardsMasked(a);
    std::string second = CardsMasked(b);
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i] == 'x')
            second[i] = 'x';
    for (std::size_t i = 0; i < second.size(); ++i)
        if (second[i] == 'x')
            first[i] = 'x';
    return first == second;
}

// What the readers ask while they load card lines -------------------------------------------------------------

bool ORVCompteTel::CanLoadEncoursCarte(const ORVInternetDataItem& line)
{
    // The index is made only when a card line is first loaded.
    if (!mCardLines)
        mCardLines = std::make_unique<ORVCardLineIndex>(allLines);
    const auto* held = mCardLines->Find(line.date, line.label);
    if (!held)
        return true;
    // With a single card the numbers are not compared, since each card line can only belong to it.
    const bool oneCard = cards.GetResourcesCount() == 1;
    unsigned char number[256];
    for (const ORVCardLineIndex::Entry& entry : *held) {
        CPSetPascalBytes(number, entry.number);
        if (!oneCard && !NoCartesAreTheSame(number, line.number))
            continue;
        // The amount may have either sign: a held line of -25.00 stops a loaded one of 25.00, as
        // their sum is 0. Lines marked deleted are still in the index, so they stop a reload too.
        if (std::fabs(entry.amount - line.amount) < kCardsTolerance ||
            std::fabs(entry.amount + line.amount) < kCardsTolerance)
            return false;
    }
    return true;
}

void ORVCompteTel::BeforeLoadingEncoursCarte(const unsigned char* number)
{
    Mode card;
    // The card with the given number comes first, then the chosen card. Without either, or when
    // the card has separate statements, the held lines stay.
    const bool found = (number && GetEncoursCarte(number, &card, nullptr)) || GetEncoursCarte(&card);
    if (!found || card.releveSepare)
        return;
    // The statement replaces the card's lines held: they go at the next
    // reading of the file.
    const bool oneCard = cards.GetResourcesCount() == 1;
    for (unsigned int index = 1; index <= allLines.GetNumItems(); ++index) {
        const ORVInternetLines::Packed& line = allLines.PackedAt(index);
        if (line.kind != kORVInternetCardKind || ORVInternetLines::HasFlag(line, ORVInternetLines::kDeleted))
            continue;
        const unsigned char* lineNumber = allLines.Text(line.number);
        if (number && !NoCartesAreTheSame(lineNumber, number))
            continue;
        // With several cards the line must also carry this card's number. The test for an empty
        // number matters because two empty numbers agree, and a card without one would otherwise
        // claim each line without one.
        if (!oneCard && (card.noCarte[0] == 0 || !NoCartesAreTheSame(card.noCarte, lineNumber)))
            continue;
        int id = line.id;
        idsToDrop.AddItem(id);
    }
}

// The three states ----------------------------------------------------------------------------------------------

void ORVCompteTel::RebuildOpList()
{
    Reset();
    Preload();
}

bool ORVCompteTel::ShowEncours()
{
    // A card view cannot be entered from the other one; ShowOperations has to come between, since
    // it settles a deferred debit.
    if (cardView)
        return false;
    cardView = true;
    deferredDebit = false;
    // The last action's journal holds places in allLines, so it must go before the lines can be
    // read again.
    GetActionHandler().ClearLastAction();
    RebuildOpList();
    EncoursCartesChanged();
    double total = 0;
    ORVInternetDataItem line;
    for (unsigned int position = 1; position <= shownLines.GetNumItems(); ++position) {
        shownLines.GetArrayItem(position, &line);
        total += line.amount;
    }
    // Lines of -30.00 and -12.50 add up to -42.50 and give a card total of 42.50.
    cardTotal = -total;
    LoadDownloadedEncours();
    LoadData();
    return true;
}

bool ORVCompteTel::ShowDebitDiffere(unsigned int position)
{
    if (cardView)
        return false;
    ORVInternetDataItem shown;
    if (!GetShownLine(position, &shown))
        return false;
    // The position counts shown lines, while the debit is later updated in allLines, so its place
    // there is needed. Both lookups come before the first change of state, so a refusal leaves the
    // view as it was.
    const unsigned int index = FindInAllLines(shown);
    if (index == 0)
        return false;
    ORVInternetDataItem debit;
    allLines.GetArrayItem(index, &debit);
    deferredDate = debit.date;
    cardTotal = -debit.amount;
    tickedTotal = 0;
    // Both the place and a copy are kept: the place is the quick way back to the line, the copy
    // lets FindDebitLine recognise it if it has moved.
    debitLineIndex = index;
    mDebitLine = debit;
    cardView = true;
    deferredDebit = true;
    GetActionHandler().ClearLastAction();
    RebuildOpList();
    EncoursCartesChanged();
    LoadDownloadedEncours();
    LoadData();
    return true;
}

bool ORVCompteTel::ShowOperations()
{
    if (!cardView)
        return false;
    if (deferredDebit) {
        if (const unsigned int index = FindDebitLine()) {
            ORVInternetDataItem debit;
            allLines.GetArrayItem(index, &debit);
            // Ticked up to the debit: it is settled; else what is left of it
            // waits to be reconciled.
            if (std::fabs(cardTotal - tickedTotal) < kCardsTolerance)
                debit.deleted = true;
            else
                debit.amount += tickedTotal;
            // For a debit of -150.00 with 100.00 ticked, the line comes back as -50.00; with
            // 150.00 ticked it is marked deleted.
            allLines.SetArrayItem(index, debit);
        }
        // Undoing a tick now would move a ticked total that has already been written into the
        // debit.
        GetActionHandler().ClearLastAction();
        deferredDebit = false;
    }
    cardView = false;
    RebuildOpList();
    LoadData();
    return true;
}

// Returns the 1-based place of the debit in allLines, or 0 when it is gone or deleted, in which
// case ShowOperations writes nothing back.
unsigned int ORVCompteTel::FindDebitLine() const
{
    const auto same = [this](const ORVInternetDataItem& line) {
        return !line.deleted && line.kind == mDebitLine.kind && line.date == mDebitLine.date &&
               std::fabs(line.amount - mDebitLine.amount) < kCardsTolerance &&
               CPPascalBytes(line.label) == CPPascalBytes(mDebitLine.label) &&
               CPPascalBytes(line.number) == CPPascalBytes(mDebitLine.number);
    };
    ORVInternetDataItem line;
    // The remembered place is trusted only if the line there still has the same kind, date,
    // amount, label and number.
    if (debitLineIndex != 0 && debitLineIndex <= allLines.GetNumItems()) {
        allLines.GetArrayItem(debitLineIndex, &line);
        if (same(line))
            return debitLineIndex;
    }
    for (unsigned int index = 1; index <= allLines.GetNumItems(); ++index) {
        allLines.GetArrayItem(index, &line);
        if (same(line))
            return index;
    }
    return 0;
}

// Around the states: the panel shown, the selection, the command states -----------------------------------

void ORVCompteTel::BroadcastShowPanel(short panel)
{
    // Listeners get the address of a local value, which they may read only during the call.
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetShowPanel, &panel);
}

void ORVCompteTel::BroadcastCommandsChanged()
{
    ORVCompteModule::BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

namespace {

// The 0-based line selected in the downloaded-lines list; 0 when none.
long CardsSelectedLine(CPListView* list)
{
    long row = 0;
    if (!list || !list->GetFirstSelectedLine(&row))
        return 0;
    return row;
}

}  // namespace

void ORVCompteTel::DoEventShowEncours()
{
    // Read before the switch, which reloads the lists; DoEventShowOperations selects this row
    // again on the way back.
    const long selected = CardsSelectedLine(dataListView);
    if (ShowEncours()) {
        BroadcastShowPanel(kCardsPanelCards);
        savedLine = selected;
        SelectFirstLineToReconcile();
    }
    BroadcastCommandsChanged();
}

void ORVCompteTel::DoEventShowDebitDiffere(unsigned int position)
{
    const long selected = CardsSelectedLine(dataListView);
    if (ShowDebitDiffere(position)) {
        BroadcastShowPanel(kCardsPanelCards);
        savedLine = selected;
        SelectFirstLineToReconcile();
    }
    BroadcastCommandsChanged();
}

void ORVCompteTel::DoEventShowOperations()
{
    BroadcastShowPanel(kCardsPanelOperations);
    if (ShowOperations() && savedLine >= 0) {
        if (dataListView) {
            dataListView->SelectOneLine(savedLine);
            dataListView->ScrollTo(savedLine);
        }
        // A strict match is tried first, a looser one only if that finds nothing. `savedLine` is a
        // 0-based row, hence the 1 added for the position.
        for (const bool strict : {true, false}) {
            unsigned int position = 1;
            std::vector<long> rows;
            if (!FindFirstValidOperation(static_cast<unsigned int>(savedLine) + 1, strict, &position, rows))
                continue;
            SelectOperations(rows);
            break;
        }
    }
    BroadcastCommandsChanged();
}

void ORVCompteTel::DoUserSwitchEncours()
{
    if (GetEncours())
        DoEventShowOperations();
    else
        DoEventShowEncours();
}

void ORVCompteTel::DoUserSwitchDebitDiffere()
{
    // The same command leaves the check when it is on. To enter it, a line must be selected and
    // its amount must be below zero; an amount of 0 is refused as well.
    long row = 0;
    ORVInternetDataItem line;
    if (GetDebitDiffere())
        DoEventShowOperations();
    else if (!dataListView || !dataListView->GetFirstSelectedLine(&row) ||
             !GetShownLine(static_cast<unsigned int>(row) + 1, &line))
        CPAlertDialog(kCardsMessages, kCardsNoLineSelected);
    else if (line.amount >= 0)
        CPAlertDialog(kCardsMessages, kCardsNotADebit);
    else
        DoEventShowDebitDiffere(static_cast<unsigned int>(row) + 1);
    BroadcastCommandsChanged();
}

// The card pop-up and the changes of cards ---------------------------------------------------------------------

void ORVCompteTel::EncoursCartesChanged()
{
    if (CPPopUpButton* popUp = GetCartesPopUpButton()) {
        popUp->RemoveItems();
        popUp->AddResources(cards, false);
        short id = 0;
        // The value is the chosen card's index among the cards, or the first item when none is
        // chosen.
        popUp->SetValue(GetEncoursCarte(&id) ? cards.GetResourceIndex(id) : 1);
    }
    LoadData();
}

void ORVCompteTel::DoSelectEncoursCarte()
{
    CPPopUpButton* popUp = GetCartesPopUpButton();
    if (!popUp)
        return;
    const int value = popUp->GetValue();
    // The pop-up's value is used as a 1-based card number, so anything outside the list is ignored
    // before GetNthResource sees it.
    if (value < 1 || value > cards.GetResourcesCount())
        return;
    SetEncoursCarte(cards.GetNthResource(static_cast<short>(value), true), true);
    RebuildOpList();
    SelectFirstLineToReconcile();
}

void ORVCompteTel::LoadDownloadedEncours()
{
    short id = 0;
    ORVCompteServices* services = ORVGetCompteServices();
    // Without services or a chosen card there is nothing to look up, as the files are found by the
    // account's file and the card's name.
    if (!services || !GetEncoursCarte(&id))
        return;
    unsigned char name[256] = {0};
    cards.GetResourceName(id, name);
    CPFileSpec compteFile;
    GetCompte().GetFileSpec(&compteFile);
    std::vector<CPFileSpec> files;
    services->GetReleveCarteFiles(compteFile, name, files);
    LoadWaitingFiles(files);
}
