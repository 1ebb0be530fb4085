/*
 * Runs two register commands on the captured lines. The deposit action reduces the capture to
 * operation lines, totals them, asks its questions, builds a preview of the coming changes for the
 * lock rule, and only then changes the account through recorded steps in a fixed order. While the
 * deposit document is written, a callback reads the operations back from the account through a
 * shared context, so that writing sits between two of those steps. The payment-file action gathers
 * every answer it needs, has the register write the file, and touches operations only if settling
 * is then accepted. In both, a cancel before the changes leaves the account as it was.
 */
#include "app/account/actions/ORVCompteListRemiserActions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/actions/ORVCompteGroupSteps.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// Indexes in kCompteRegisterUndoList. The deposit and the payment file both pass this pair to
// their base class, so they share the same undo and redo texts.
constexpr short kRedoRemiser = 6;  // "Refaire Remiser"
constexpr short kUndoRemiser = 7;  // "Annuler Remiser"

constexpr short kRemisePointees = 39;  // "Certaines opérations sont pointées et ne peuvent donc être remisées !"
constexpr short kRemiseDepenses = 40;  // "Certaines opérations sont des dépenses. Voulez-vous continuer ?"
constexpr short kRemiseLabel = 41;     // "Remise du ^1"

// The two brackets are read from kCompteLabelsList by PutNoChequeInLabel. The separator is not
// read here: its index is handed to ORVAddGroupSousOperations.
constexpr short kNoPieceOpen = 10;      // "["
constexpr short kNoPieceClose = 11;     // "] "
constexpr short kRemiseSeparator = 12;  // "/"

// The enumerators below are 1-based indexes into this string list, so their order has to follow
// the order of the list's entries: inserting a name in one without the other shifts the meaning of
// all that follow.
constexpr short kVariablesList = 401;
enum : short {
    kVariableDate = 1,
    kVariableNoRemise,
    kVariableLine,
    kVariableNoCheque,
    kVariableLibelle,
    kVariableMontant,
    kVariableCount,
    kVariableTotal,
};

// The first byte of a NoCheque holds the length, so the text it can hold is one byte shorter than
// the type.
constexpr short kNoChequeMax = sizeof(NoCheque) - 1;

constexpr unsigned int kXmlFileType = 'XML ';

// Texts of the payment-file dialogs (Mac Roman).
constexpr const char* kKindTitle = "Type de t\x8El\x8Etransmission";
// The order matters: the chosen row is added to kTeletransmissionVirements to give the kind, so
// row 0 is the transfers and row 2 the LCR.
constexpr const char* kKindRows[] = {"Virements", "Pr\x8El\x8Fvements", "LCR"};
constexpr const char* kNumberQuestion = "Num\x8Ero de remise (7 caract\x8Fres) :";
constexpr const char* kPresentationQuestion = "Date de pr\x8Esentation :";
constexpr const char* kPresentationError = "Date de pr\x8Esentation incorrecte !";
// The literal is cut after each escape on purpose. A hexadecimal escape takes every hex digit that
// follows, so the "c" of "ch" or the "a" of "ance" would be swallowed into the character code if
// the pieces were joined.
constexpr const char* kEcheanceQuestion =
    "Date d'\x8E"
    "ch\x8E"
    "ance :";
constexpr const char* kEcheanceError =
    "Date d'\x8E"
    "ch\x8E"
    "ance incorrecte !";
constexpr const char* kSequenceTitle = "Type de pr\x8El\x8Fvement";
// Row order gives the sequence, added to kPrelevementFirst. The second row uses an octal escape,
// which ends after three digits, because the "c" that follows would be read as part of a
// hexadecimal one.
constexpr const char* kSequenceRows[] = {"Premier (FRST)",
                                         "R\216current (RCUR)",
                                         "Dernier (FNAL)", "Ponctuel (OOFF)"};
constexpr const char* kVirementsPrompt = "Fichier de t\x8El\x8Etransmission de virements au format AFB-CFONB :";
constexpr const char* kVirementsName = "Virements ^1.TXT";
constexpr const char* kPrelevementsPrompt = "Fichier de t\x8El\x8Etransmission de virements SEPA :";
constexpr const char* kPrelevementsName = "Pr\x8El\x8Fvements ^1.xml";
constexpr const char* kLCRPrompt = "Fichier de t\x8El\x8Etransmission de LCR au format AFB-CFONB :";
constexpr const char* kLCRName = "LCR ^1.TXT";
constexpr const char* kReglerQuestion = "R\x8Egler les op\x8Erations ?";

// A 256-byte length-prefixed copy of a literal.
struct Text {
    // Byte 0 is the length and the text follows, which is why the constructor cuts at 255
    // characters, the most one byte can count.
    unsigned char bytes[256] = {0};
    explicit Text(const char* text)
    {
        const std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
        bytes[0] = static_cast<unsigned char>(length);
        std::memcpy(bytes + 1, text, length);
    }
    // The pointer leads into the object itself. A temporary such as Text(error) lives until the
    // end of the full expression, which is enough for a call's argument, but the pointer must not
    // be kept after it.
    operator unsigned char*() { return bytes; }
};

// The next deposit number: from the last character leftwards, each digit
// takes the carry (9 becomes 0 and carries on); the walk stops at the
// first character, at a character that is not a digit, or once the carry
// is spent. No character is added.
void IncrementRemiseNumber(unsigned char* number)
{
    // Starts as the 1 to add. "0099" becomes "0100"; "999" becomes "000", the last carry being
    // dropped; "A9" becomes "A0", since the letter stops the walk. An empty number, or one ending
    // in a letter, stays as it is.
    bool carry = true;
    for (int index = number[0]; index >= 1 && carry; --index) {
        unsigned char& c = number[index];
        if (c < '0' || c > '9')
            break;
        if (c == '9') {
            c = '0';
        } else {
            ++c;
            carry = false;
        }
    }
}

// "[cheque number] label", cut to a label's length; false, nothing
// changed, for an operation without cheque number.
bool PutNoChequeInLabel(Operation& op)
{
    if (op.noCheque[0] == 0)
        return false;
    unsigned char label[256];
    unsigned char part[256];
    // With cheque number "123" and label "Loyer" the result is "[123] Loyer". The number goes
    // first, so when the whole is too long it is the end of the old label that is lost.
    CPStrGet(kCompteLabelsList, kNoPieceOpen, label);
    CPStrConcat(label, CPStrCopy(op.noCheque, part, kNoChequeMax));
    CPStrConcat(label, CPStrGet(kCompteLabelsList, kNoPieceClose, part));
    CPStrConcat(label, CPStrCopy(op.libelle, part, kCompteLibelleMax));
    CPStrCopy(label, op.libelle, kCompteLibelleMax);
    return true;
}

// A name proposed in a save panel: a date's '/' would otherwise make it a
// path.
void ToFileName(const unsigned char* text, unsigned char* name)
{
    ORVProposedFileName(text, name);
}

// `pattern` with ^1 replaced by today as a short date, as a file name.
void DatedFileName(const char* pattern, unsigned char* name)
{
    unsigned char today[256];
    CPDateToStr(CPGetDate(), today);
    Text text(pattern);
    CPStrInsertVar(text, 1, today);
    ToFileName(text, name);
}

bool AskFileToSave(const char* prompt, const unsigned char* defaultName, unsigned int type, CPFileSpec* file)
{
    Text question(prompt);
    unsigned char name[256];
    CPStrCopy(defaultName, name);
    bool replace = false;
    return CPStandardSaveFile(question, name, nullptr, type, file, &replace, nullptr);
}

// Asks a date preset with `date`; false when cancelled, and with `error`
// shown when the answer is no date.
bool AskDate(const char* question, const char* error, CPDate* date)
{
    unsigned char answer[256];
    CPDateToStr(*date, answer);
    Text text(question);
    if (!CPAskDialog(text, answer))
        return false;
    // Parsed into a separate variable so that *date keeps the caller's preset on a cancel or a
    // wrong answer.
    CPDate typed = 0;
    if (!CPStrToDate(answer, &typed, false)) {
        CPAlertDialog(Text(error));
        return false;
    }
    *date = typed;
    return true;
}

// A row of a choice list (0-based), at the group's dialog position; the list
// opens on the row *chosen names.
bool ChooseRow(ORVCompte& compte, const char* title, const char* const* rows, int count, int* chosen)
{
    // The result is tested against the row count as well as the dialog's answer, because callers
    // add it directly to an enumerator. On false, *chosen is not to be relied on.
    std::vector<std::string> texts(rows, rows + count);
    const Point position = compte.GetEnumerationPos();
    return CPChooseItemInList(Text(title), texts, &position, chosen) && *chosen >= 0 && *chosen < count;
}

// The operation the captured line `index` (1-based) names; false outside
// the lines or when the account no longer has it.
bool CapturedOperation(const ORVCompteListRemiserAction::DocContext& context, long index, Operation* op)
{
    // The index is tested before the array is read. Callers pass the context's running line
    // number, which is 0 before the first line variable and may go past the last line.
    if (!context.lines || !context.compte || index < 1 || index > long(context.lines->GetNumItems()))
        return false;
    ListDataItem line;
    context.lines->GetArrayItem(static_cast<unsigned int>(index), &line);
    unsigned int position = 0;
    return ORVIsOperationLine(line, &position) && context.compte->GetOperation(position, op);
}

bool IsVariable(const unsigned char* name, short index)
{
    unsigned char text[256];
    CPStrGet(kVariablesList, index, text);
    // An empty list entry matches nothing; without the length test it would match an empty
    // variable name.
    return text[0] > 0 && CPStrEqual(name, text, false, false);
}

}  // namespace

// Deposit

ORVCompteListRemiserAction::ORVCompteListRemiserAction(ORVCompteRegister& list)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoRemiser, kCompteRegisterUndoList, kRedoRemiser, list, false)
{
}

bool ORVCompteListRemiserAction::sListDocVariables(unsigned char* name, unsigned char* value, void* data,
                                                   unsigned long kind)
{
    auto* context = static_cast<DocContext*>(data);
    if (!context || !name || !value)
        return false;
    // Emptied first, so a known variable with nothing to show, such as a line variable past the
    // last operation, is replaced by an empty text and still counts as handled.
    value[0] = 0;
    const long count = context->lines ? long(context->lines->GetNumItems()) : 0;
    const short decimals = context->compte ? context->compte->GetDecimals() : 2;
    const bool thousands = context->compte && context->compte->GetThousands();
    Operation op;
    if (IsVariable(name, kVariableDate)) {
        CPDateToStr(context->date, value);
    } else if (IsVariable(name, kVariableNoRemise)) {
        CPStrCopy(context->infos.no, value, kNoChequeMax);
    } else if (IsVariable(name, kVariableLine)) {
        // This variable moves to the next operation; the cheque number, label and amount only read
        // the current one. In a row of the model it must therefore come before them. With 3 lines,
        // a fourth row leaves its line number empty, and the other three stay empty too because
        // CapturedOperation refuses index 4.
        ++context->current;
        if (context->current <= count)
            NumToString(static_cast<std::int32_t>(context->current), value);
    } else if (IsVariable(name, kVariableNoCheque)) {
        if (CapturedOperation(*context, context->current, &op))
            CPStrCopy(op.noCheque, value, kNoChequeMax);
    } else if (IsVariable(name, kVariableLibelle)) {
        if (CapturedOperation(*context, context->current, &op))
            CPStrCopy(op.libelle, value, kCompteLibelleMax);
    } else if (IsVariable(name, kVariableMontant)) {
        if (CapturedOperation(*context, context->current, &op))
            MacNumToStr(op.montant, value, decimals, thousands);
    } else if (IsVariable(name, kVariableCount)) {
        NumToString(static_cast<std::int32_t>(count), value);
    } else if (IsVariable(name, kVariableTotal)) {
        MacNumToStr(context->total, value, decimals, thousands);
    } else {
        // Any other name falls through to the account's own variables; without an account it is
        // reported as unknown.
        return context->compte && ORVCompte::sCompteDocVariables(name, value, context->compte, kind);
    }
    return true;
}

bool ORVCompteListRemiserAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteRegister& list = GetRegister();

    // Only operation lines are deposited, and only they are selected again
    // on undo.
    CPArray_T<ListDataItem>& captured = CapturedLines();
    // The operation lines are copied aside, then put back into the capture, since that array is
    // both the selection for undo and the list the document variables walk.
    CPArray_T<ListDataItem> lines;
    std::vector<unsigned int> positions;
    double total = 0;
    double totalTva = 0;
    ORVBudgetMonthAverage months;
    bool reconciled = false;
    bool expense = false;
    for (unsigned int index = 1; index <= captured.GetNumItems(); ++index) {
        ListDataItem line;
        captured.GetArrayItem(index, &line);
        unsigned int position = 0;
        if (!ORVIsOperationLine(line, &position))
            continue;
        lines.AddItem(line);
        Operation op;
        if (!compte.GetOperation(position, &op))
            continue;
        // The later steps work from these positions, while the sums and the month average are
        // taken in the same pass, before any dialog shows them.
        positions.push_back(position);
        total += op.montant;
        totalTva += op.montantTva;
        months.Add(op);
        reconciled = reconciled || op.status == kOpPointee;
        expense = expense || op.montant < 0;
    }
    captured.Clear();
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem line;
        lines.GetArrayItem(index, &line);
        captured.AddItem(line);
    }
    if (positions.empty())
        return false;
    // One reconciled operation refuses the whole deposit, whereas an expense, any amount below
    // zero, only asks for confirmation.
    if (reconciled) {
        CPAlertDialog(kCompteQuestionsList, kRemisePointees);
        return false;
    }
    if (expense && !CPYesOrNotDialog(kCompteQuestionsList, kRemiseDepenses))
        return false;

    // A working copy: the number is raised here but stored only at the end, so a cancelled or
    // refused deposit does not use up a number. If the account holds "0041", the dialog proposes
    // "0042".
    RemiseInfos infos;
    compte.GetRemiseInfos(&infos);
    // A stored length beyond the field is not followed.
    if (infos.no[0] > kNoChequeMax)
        infos.no[0] = kNoChequeMax;
    IncrementRemiseNumber(infos.no);

    // Built even when the operations will not be gathered, because its label and date serve the
    // dialog, the name of the document and the date variable. It is added to the account only for
    // a group.
    Operation deposit(compte.AsCompteInterface(), false);
    {
        unsigned char label[256];
        unsigned char today[256];
        CPStrGet(kCompteQuestionsList, kRemiseLabel, label);
        CPStrInsertVar(label, 1, CPDateToShortString(CPGetDate(), today));
        CPStrCopy(label, deposit.libelle, kCompteLibelleMax);
    }
    bool group = infos.group != 0;
    bool copyNoRemise = infos.copyNoRemise != 0;
    bool copyNoPiece = infos.copyNoPiece != 0;
    bool edit = infos.edit != 0;
    const long count = static_cast<long>(positions.size());
    // The records are packed: their fields are edited through copies.
    CPDate date = deposit.date;
    short mode = deposit.mode;
    if (!ORVCompteListRemiseDialog(&compte.AsCompteInterface(), count, total, infos.no, &group, deposit.libelle, &date,
                                   &mode, &copyNoRemise, &copyNoPiece, &edit))
        return false;
    deposit.date = date;
    deposit.mode = mode;
    infos.group = group;
    infos.copyNoRemise = copyNoRemise;
    infos.copyNoPiece = copyNoPiece;
    infos.edit = edit;
    const CPDate today = CPGetDate();

    // Every operation the deposit changes or deletes, and the deposit
    // operation itself, is put to the lock rule before anything is done: a
    // refusal leaves the account as it was.
    std::vector<ORVOperationChange> changes;
    // This loop rehearses on copies what the recorded steps below will do: planned to committed,
    // cheque number into the label, then the deposit number. The two must be changed together, or
    // the lock rule would judge something other than what is stored.
    for (const unsigned int position : positions) {
        const Operation stored = ORVActionReadOperation(compte, position);
        Operation changed = stored;
        if (changed.status == kOpPrevue) {
            changed.status = kOpEngagee;
            if (changed.datePointe == 0)
                changed.datePointe = today;
        }
        // Before the deposit number is copied over the cheque number; in the other order the label
        // would receive the deposit number.
        if (copyNoPiece)
            PutNoChequeInLabel(changed);
        if (!group && copyNoRemise)
            CPStrCopy(infos.no, changed.noCheque, kNoChequeMax);
        // Operations that come out byte for byte the same are not submitted, so one the deposit
        // does not alter cannot cause a refusal as a change.
        if (std::memcmp(&stored, &changed, sizeof stored) != 0)
            changes.push_back({position, changed});
    }
    if (group) {
        // The single operation carries the sums of those it replaces, and its month comes from the
        // average gathered in the first loop. A pointing date already present is kept; otherwise
        // it becomes today.
        deposit.montant = total;
        deposit.montantTva = totalTva;
        deposit.status = kOpEngagee;
        deposit.mois = months.GetMonth();
        if (copyNoRemise)
            CPStrCopy(infos.no, deposit.noCheque, kNoChequeMax);
        if (deposit.datePointe == 0)
            deposit.datePointe = today;
    }
    // Without a group there is nothing to delete and nothing to add, hence the empty list and the
    // null deposit; only the changes are judged.
    if (!ORVCanGroupOperations(*this, group ? positions : std::vector<unsigned int>(), changes,
                               group ? &deposit : nullptr))
        return false;

    CPFileSpec model;
    CPFileSpec output;
    // Model and destination are settled before the first recorded step, so cancelling the save
    // panel still leaves the account unchanged.
    if (edit) {
        if (!list.GetRemiseFileSpec(&model))
            return false;
        // The output takes the file type of the model. A model that is a package keeps type 0, and
        // one that is neither file nor package ends the action.
        unsigned int type = 0;
        if (CPIsFile(model))
            type = CPGetFileType(model);
        else if (!CPIsPackage(model))
            return false;
        unsigned char prompt[256];
        unsigned char name[256];
        CPStrCopy(deposit.libelle, prompt);
        ToFileName(deposit.libelle, name);
        bool replace = false;
        if (!CPStandardSaveFile(prompt, name, nullptr, type, &output, &replace, nullptr))
            return false;
    }

    bool written = false;
    {
        ORVInCompteLoad(compte, [&] {
            for (const unsigned int position : positions) {
                // Read again rather than taken from the rehearsal, as an earlier change in the
                // loop may have reached this operation too.
                Operation op = ORVActionReadOperation(compte, position);
                if (op.status != kOpPrevue)
                    continue;
                op.status = kOpEngagee;
                if (op.datePointe == 0)
                    op.datePointe = today;
                ModifyOperation(position, op, true);
            }

            // The document is written at this point because its variables read the live
            // operations. Later, the labels would already carry the cheque numbers, the cheque
            // numbers might be replaced by the deposit number, and gathered operations would be
            // gone.
            if (edit) {
                DocContext context;
                context.compte = &compte;
                context.list = &list;
                context.infos = infos;
                context.date = deposit.date;
                context.total = total;
                context.lines = &captured;
                written = CPFindAndReplaceDocVariables(model, &output, sListDocVariables, &context);
            }

            // Must precede both branches below: gathering deletes these operations, and numbering
            // overwrites the cheque number that goes into the label.
            if (copyNoPiece) {
                for (const unsigned int position : positions) {
                    Operation op = ORVActionReadOperation(compte, position);
                    if (PutNoChequeInLabel(op))
                        ModifyOperation(position, op, true);
                }
            }

            if (group) {
                // The deposit is added first because its split lines need its position, and the
                // originals are deleted last because those lines are made from them.
                unsigned int depositPosition = 0;
                AddOperation(deposit, &depositPosition);
                ORVAddGroupSousOperations(*this, depositPosition, positions, kRemiseSeparator);
                ORVDeleteGroupedOperations(*this, positions);
            } else if (copyNoRemise) {
                for (const unsigned int position : positions) {
                    Operation op = ORVActionReadOperation(compte, position);
                    CPStrCopy(infos.no, op.noCheque, kNoChequeMax);
                    ModifyOperation(position, op, true);
                }
            }

            // The next deposit continues from the number accepted here.
            if (GetNbOfItems() > 0)
                SetRemiseInfos(infos);
        });
    }
    // Opened only once the account's changes are complete, and only if the document was really
    // written.
    if (written)
        CPOpenFile(output, false, true);
    // With no step recorded, for example committed operations with neither grouping nor copying
    // asked, the action reports that nothing was done, and the deposit choices are not stored
    // either.
    return GetNbOfItems() > 0;
}

// Payment files

ORVCompteListTeletransmissionAction::ORVCompteListTeletransmissionAction(ORVCompteRegister& list,
                                                                         ORVTeletransmissionType kind)
    : ORVCompteListAction(kCompteRegisterUndoList, kUndoRemiser, kCompteRegisterUndoList, kRedoRemiser, list, false),
      mKind(kind)
{
    if (mKind != kTeletransmissionAsk)
        return;
    // The list opens on its first row. On a cancel the kind stays kTeletransmissionAsk, which the
    // range test in RecordAction turns away.
    int chosen = 0;
    if (ChooseRow(list.GetCompte(), kKindTitle, kKindRows, 3, &chosen))
        mKind = static_cast<ORVTeletransmissionType>(kTeletransmissionVirements + chosen);
}

bool ORVCompteListTeletransmissionAction::RecordAction()
{
    ORVCompte& compte = GetCompte();
    ORVCompteRegister& list = GetRegister();
    const CPArray_T<ListDataItem>& lines = GetCapturedLines();

    // The range test also covers a cancelled choice of kind, and it is what lets the switch below
    // treat its default case as the LCR.
    if (!list.CheckForTeletransmission(lines, mKind, true) || mKind < kTeletransmissionVirements ||
        mKind > kTeletransmissionLCR)
        return false;

    unsigned char number[256] = {0};
    if (!CPAskDialog(Text(kNumberQuestion), number))
        return false;
    // Read once, so that the presentation date and the due date start from the same day.
    const CPDate today = CPGetDate();
    CPDate presentation = today;
    if (!AskDate(kPresentationQuestion, kPresentationError, &presentation))
        return false;

    CPFileSpec file;
    unsigned char name[256];
    CPDate dueDate = today;
    bool written = false;
    switch (mKind) {
        case kTeletransmissionVirements:
            DatedFileName(kVirementsName, name);
            if (!AskFileToSave(kVirementsPrompt, name, kCPTextFileType, &file))
                return false;
            written = list.GenerateVirementsFile(file, lines, number, presentation);
            break;
        case kTeletransmissionPrelevements: {
            // The value is a 0-based row, so 1 opens the list on the second one, and the sequence
            // becomes kPrelevementFirst + 1 if the user keeps it.
            int chosen = 1;  // recurrent, the usual case
            if (!ChooseRow(compte, kSequenceTitle, kSequenceRows, 4, &chosen))
                return false;
            const auto sequence = static_cast<ORVPrelevementType>(kPrelevementFirst + chosen);
            DatedFileName(kPrelevementsName, name);
            if (!AskFileToSave(kPrelevementsPrompt, name, kXmlFileType, &file))
                return false;
            written = list.GeneratePrelevementsFile(file, lines, number, presentation, sequence);
            break;
        }
        default:
            // The due date question is preset with the presentation date just accepted. Only this
            // kind asks for it, and only this kind passes it on to the operations when they are
            // settled.
            dueDate = presentation;
            if (!AskDate(kEcheanceQuestion, kEcheanceError, &dueDate))
                return false;
            DatedFileName(kLCRName, name);
            if (!AskFileToSave(kLCRPrompt, name, kCPTextFileType, &file))
                return false;
            written = list.GenerateLCRFile(file, lines, number, presentation, dueDate);
            break;
    }
    // No operation has been changed yet, so a file that could not be written leaves nothing to
    // undo.
    if (!written)
        return false;

    if (CPYesOrNotDialog(Text(kReglerQuestion))) {
        // Each operation is put to the lock rule first: one refused stays as
        // it is, its alert shown, and the others are settled.
        auto settle = [&](Operation& op) {
            op.status = kOpEngagee;
            CPStrCopy(number, op.noCheque, kNoChequeMax);
            if (mKind == kTeletransmissionLCR)
                op.datePointe = dueDate;
        };
        // The alerts are all shown in this first pass, and the changes are made afterwards in one
        // go on the operations that passed.
        std::vector<unsigned int> accepted;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            unsigned int position = 0;
            Operation stored;
            if (!ORVIsOperationLine(line, &position) || !compte.GetOperation(position, &stored))
                continue;
            Operation settled = stored;
            settle(settled);
            if (CanModifyOperation(stored, settled, true))
                accepted.push_back(position);
        }
        ORVInCompteLoad(compte, [&] {
            for (const unsigned int position : accepted) {
                // Read now: an earlier change may have followed on to this one.
                Operation op = ORVActionReadOperation(compte, position);
                settle(op);
                ModifyOperation(position, op, true);
            }
        });
    }
    // The file is written: the action stays, even with nothing to undo.
    return true;
}
