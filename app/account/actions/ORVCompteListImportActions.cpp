#include "app/account/actions/ORVCompteListImportActions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/account/actions/ORVClipboardText.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/ORVStatementAccounts.h"
#include "app/banks/ORVStatementRefusals.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/account/interchange/ORVCompteReader.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "system/SystemFeedback.h"

namespace {

// "Impossible d'importer ce fichier !"
constexpr short kFrameworkMessages = 258;
constexpr short kCannotImportFile = 20;
// "Aucune colonne de données dans le fichier à importer !"
constexpr short kNoDataToImport = 17;
// The clipboard's older type of text.
constexpr unsigned int kTextScrap = 'TEXT';
// The file type of the exchange files the file import reads (besides text).
constexpr unsigned int kExchangeFileType = 'XMDF';
// "Import du compte terminé.", "Problème rencontré lors de l'import du
// compte."
constexpr short kCompteMessages = 430;
constexpr short kCompteImported = 50;
constexpr short kCompteNotImported = 51;

// The busy cursor while it lives.
class BusyCursor {
public:
    BusyCursor() { CPPushCursor(2); }
    ~BusyCursor() { CPPopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// An operation read from an import with its split lines, not yet added.
struct ReadOperation {
    Operation op;
    std::vector<SousOperation> lines;
};

// Shows the error of a field its property refused, inside the catch block.
// An operation's field names the text and the column ("Impossible
// d'importer ^1 dans ^2 !"); a split line's field shows a CPException's own
// text.
void ReportFieldError(const unsigned char* field, const unsigned char* column, bool splitLine)
{
    unsigned char text[256];
    CPStrGet(258, 7, text);
    CPStrInsertVar(text, 1, field);
    CPStrInsertVar(text, 2, column);
    try {
        throw;
    } catch (CPException& error) {
        if (error.GetError() != 0)
            CPErrorDialog(error.GetError(), splitLine ? error.GetErrorStr() : text);
    } catch (short code) {
        if (code != 0)
            CPErrorDialog(code, text);
    } catch (...) {
        CPAlertDialog(text);
    }
}

// A field of a column that names a record of one of the account's lists
// (a payee, a category …), kept aside as it is read: the record is looked
// up, or made, only once the import is known to fit the account.
struct ReadName {
    std::size_t line = 0;  // 0: the operation; n: its split line n
    short property = 0;
    std::string text;    // Mac Roman
    std::string column;  // the column's name, for a refusal's message
};

// The property of an operation's count of split lines.
constexpr unsigned int kSplitLinesProperty = 'ssop';

// Reads the fields of the current record into `record` through
// `structure`, the mapping naming each column; the position is then at the
// start of the next record. Fields past `fieldCount` are skipped. The
// fields that name records go to `names`, marked with `line`. An
// operation's count of split lines is given in `splitLines` as the text
// says it, which the record's short would not hold past 32,767.
void ReadRecord(CPImExStructure& mapping, CPTabCrStream& stream, unsigned int fieldCount,
                ORVRecordDataStructure& structure, void* record, bool splitLine, std::vector<ReadName>& names,
                std::size_t line, long* splitLines = nullptr)
{
    const unsigned int length = stream.GetLength();
    for (unsigned int column = 1;; ++column) {
        unsigned char field[256];
        bool endOfRecord = false;
        stream.ReadField(field, &endOfRecord);
        // A last field with no line end after it ends the text too.
        endOfRecord = endOfRecord || stream.GetMarker() >= length;
        if (column <= fieldCount) {
            unsigned char name[256];
            name[0] = 0;
            bool imported = false;
            mapping.GetRubrique(column, name, &imported);
            unsigned int index = 0;
            if (name[0] != 0 && imported && structure.FindPropertyIndex(name, &index)) {
                const auto property = static_cast<short>(index);
                unsigned int identifier = 0, type = 0, size = 0;
                int offset = 0;
                structure.GetPropertyInfos(property, &identifier, &type, &offset, &size);
                if (splitLines && identifier == kSplitLinesProperty)
                    *splitLines = CPStringToLong(field);
                if (structure.GetReferenceSet(property)) {
                    names.push_back(ReadName{line, property,
                                             std::string(reinterpret_cast<const char*>(field + 1), field[0]),
                                             std::string(reinterpret_cast<const char*>(name + 1), name[0])});
                } else {
                    try {
                        structure.SetProperty(record, property, field);
                    } catch (...) {
                        ReportFieldError(field, name, splitLine);
                    }
                }
            }
        }
        if (endOfRecord)
            return;
    }
}

// Whether the text holds a record numbered `record` with at least one
// byte in it (a line end closing the record before counts as none).
bool HoldsRecord(CPTabCrStream& stream, unsigned int record)
{
    const bool held = stream.GoToRecord(record) && stream.GetMarker() < stream.GetLength();
    stream.SetMarker(0, kCPFromStart);
    return held;
}

// Every operation is tested before the first is added: a refusal (its
// alert shown) leaves the account untouched.
bool AllAccepted(ORVCompteAction& action, const std::vector<ReadOperation>& operations)
{
    for (const ReadOperation& read : operations)
        if (!action.CanAddOperation(read.op, true))
            return false;
    return true;
}

void AddRead(ORVCompteAction& action, ReadOperation& read)
{
    unsigned int position = 0;
    action.AddOperation(read.op, &position);
    for (SousOperation& line : read.lines) {
        unsigned int linePosition = 0;
        action.AddSousOperation(position, line, &linePosition, true);
    }
}

// The additions go in the account's bulk bracket: the stores wait and reach
// the file in one write as it ends, the names the import makes likewise
// (the import checked beforehand that they fit), and the register lays its
// lines out once. Ended on the way out of a failure too, before the action
// handler undoes what was added.
void AddAll(ORVCompteAction& action, std::vector<ReadOperation>& operations)
{
    ORVInCompteBulk(action.GetCompte(), [&] {
        for (ReadOperation& read : operations)
            AddRead(action, read);
    });
}

// The clipboard's text as Mac Roman (a character it lacks becomes "?"): the
// register's copy writes UTF-8 as text/plain; older text is taken as it is.
Handle ClipboardText()
{
    if (const auto utf8 = GeneralClipboard().Get(kPlainTextClipboardType))
        return CPUtf8ToHandle(std::string(utf8->begin(), utf8->end()));
    Handle handle = nullptr;
    if (CPGetScrapData(kTextScrap, &handle))
        return handle;
    return nullptr;
}

// QIF ------------------------------------------------------------------------------

// Within a ten-thousandth of zero.
bool IsZero(double value)
{
    return std::fabs(value) < 0.0001;
}

// Mac Roman text into a record's length-prefixed field, cut to `maximum`.
template <std::size_t N>
void SetText(unsigned char (&field)[N], const std::string& text, std::size_t maximum)
{
    const std::size_t length = std::min({text.size(), maximum, N - 1});
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, text.data(), length);
}

unsigned char* PText(const std::string& text, unsigned char* out)
{
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text.data(), length);
    return out;
}

// The payees an import names past the room of the account's names: kept
// in their operations' labels, told once the import is done.
struct PayeesInLabels {
    std::unordered_set<std::string> names;
    std::size_t kept = 0;  // the new payees named as records
    std::size_t all = 0;   // the new payees the import brings
};

// Whether what an import names fits the account's resources, when need be
// with the new payees past the room left out (a bank's file may name a
// payee of its own on every line): those go to `inLabels`. Categories and
// the other names that do not fit refuse the import, told here.
bool FitKeepingPayeesInLabels(const ORVNewNames& names, CPResourceSet& payees, PayeesInLabels& inLabels)
{
    const std::vector<std::string>& newPayees = names.Of(payees);
    inLabels.all = newPayees.size();
    inLabels.kept = newPayees.size();
    inLabels.names.clear();
    if (names.Fit())
        return true;
    inLabels.kept = names.MostThatFit(payees);
    if (!names.Fit(&payees, inLabels.kept)) {
        names.TellTheyDoNotFit();
        return false;
    }
    inLabels.names.insert(newPayees.begin() + std::ptrdiff_t(inLabels.kept), newPayees.end());
    return true;
}

// Once, when some payees went to their operations' labels.
void TellPayeesKeptInLabels(const PayeesInLabels& inLabels)
{
    if (inLabels.kept >= inLabels.all)
        return;
    unsigned char text[256];
    CPMessageDialog(CPUtf8ToPString(
        "Le compte n'a de place que pour " + ORVThousands(inLabels.kept) + " des " + ORVThousands(inLabels.all) +
            " tiers nouveaux de ce fichier (la liste des noms d'un compte tient en 64 Ko) : le nom des " +
            ORVThousands(inLabels.all - inLabels.kept) +
            " autres est gard\u00E9 dans le libell\u00E9 de leurs op\u00E9rations.",
        text));
}

// A payee the account has no room to name stays with its operation, in
// front of the label.
std::string LabelNamingPayee(const std::string& payee, const std::string& label)
{
    return label.empty() ? payee : payee + " - " + label;
}

// The record a column names set in `record` (an operation or a split
// line), made when the list has none; a payee past the account's room goes
// in front of the label instead.
template <typename Record>
void SetNamedRecord(Record& record, ORVRecordDataStructure& structure, const ReadName& name,
                    const PayeesInLabels& inLabels, bool splitLine)
{
    if (!name.text.empty() && structure.GetReferenceSet(name.property) == &structure.GetCompte().GetTiers() &&
        inLabels.names.count(name.text.substr(0, 255)) != 0) {
        const std::string label(reinterpret_cast<const char*>(record.libelle + 1), record.libelle[0]);
        SetText(record.libelle, LabelNamingPayee(name.text, label), 99);
        return;
    }
    unsigned char field[256];
    unsigned char column[256];
    PText(name.text, field);
    try {
        structure.SetProperty(&record, name.property, field);
    } catch (...) {
        ReportFieldError(PText(name.text, field), PText(name.column, column), splitLine);
    }
}

// The references a split line takes from its operation when it is made.
void InheritReferences(SousOperation& line, const Operation& op)
{
    const SousOperation inherited(op);
    line.tva = inherited.tva;
    line.categorie = inherited.categorie;
    line.tiers = inherited.tiers;
    line.affaire = inherited.affaire;
    line.affectation = inherited.affectation;
}

// The ID of the set's record of that name, the record being made from
// `defaultRecord` when there is none; 0 for an empty name.
template <typename Record>
short NamedRecord(CPResourceSet& set, const std::string& name, const Record& defaultRecord)
{
    if (name.empty())
        return 0;
    unsigned char text[256];
    PText(name, text);
    if (set.ResourceExists(text))
        return set.GetResourceID(text);
    const short id = set.GetUniqueID();
    Record record = defaultRecord;
    set.AddResource(id, text, &record, sizeof record, nullptr);
    return id;
}

// The quantity as the group writes security quantities, trailing zero
// decimals removed.
unsigned char* QuantityText(double quantity, unsigned char* text)
{
    long decimals = 4;
    bool thousands = false;
    if (const ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        decimals = group->GetTitresQtyDecimals();
    if (gUserPrefs)
        thousands = gUserPrefs->GetThousands();
    MacNumToStr(quantity, text, decimals, thousands);
    return CPStrRemoveLeadingDecimals(text);
}

// (375, index) with the quantity as ^1 and `name` as ^2.
std::string SecurityLabel(short index, double quantity, const std::string& name)
{
    unsigned char text[256];
    unsigned char value[256];
    CPStrGet(375, index, text);
    CPStrInsertVar(text, 1, QuantityText(quantity, value));
    CPStrInsertVar(text, 2, PText(name, value));
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The amount an operation takes from a transaction: sales, dividends and
// other income of a security change sign.
double QifAmount(const QIFTransaction& transaction)
{
    if (!transaction.isSecurity)
        return transaction.amount;
    switch (transaction.action) {
        case kQIFSell:
        case kQIFDiv:
        case kQIFMiscInc: return -transaction.amount;
        default: return transaction.amount;
    }
}

// The label of a security transaction that gives none: its action's, named
// after the security as the file gives it, else one built from the amount
// and quantity, named `setName` (the security's name in the account).
std::string QifSecurityLabel(const QIFTransaction& transaction, double amount, const std::string& setName)
{
    const double quantity = transaction.quantity;
    switch (transaction.action) {
        case kQIFBuy: return SecurityLabel(12, quantity, transaction.security);
        case kQIFSell: return SecurityLabel(13, quantity, transaction.security);
        case kQIFDiv: return SecurityLabel(79, quantity, transaction.security);
        default: break;
    }
    const short index = IsZero(quantity) ? 79 : (IsZero(amount) && quantity > 0) ? 78 : amount > 0.0001 ? 12 : 13;
    return SecurityLabel(index, quantity, setName);
}

// Whether the stream's text opens as UTF-16 does; the stream is left at its
// start.
bool StartsAsUTF16(CPStream& stream)
{
    char head[64];
    unsigned int count = static_cast<unsigned int>(std::min<long>(sizeof head, std::max<long>(0, stream.GetLength())));
    stream.SetMarker(0, kCPFromStart);
    if (count > 0)
        stream.ReadData(head, &count);
    stream.SetMarker(0, kCPFromStart);
    return QIFIsUTF16(std::string_view(head, std::min<std::size_t>(count, sizeof head)));
}

// "Ce fichier QIF contient des opérations sur titres : les importer fera de
// « Courant » un compte titres. Continuer ?", answered.
bool AgreesToSecurities(ORVCompte& compte)
{
    unsigned char name[256];
    compte.GetName(name);
    unsigned char question[256];
    CPUtf8ToPString(
        "Ce fichier QIF contient des op\u00E9rations sur titres : les importer fera de \u00AB ^1 \u00BB "
        "un compte titres. Continuer ?",
        question);
    CPStrInsertVar(question, 1, name);
    return CPYesOrNotDialog(question);
}

// An amount a file gives, the last one given standing.
struct QifGiven {
    bool given = false;
    double amount = 0;
    void Set(double value)
    {
        given = true;
        amount = value;
    }
};

// Turns QIF transactions into operations. Preview fills only what the lock
// rule and its message read and changes nothing; Make creates the names the
// transaction gives and stores the quotes it brings.
class QifOperations {
public:
    QifOperations(ORVCompte& compte, QIFDialect dialect, bool updateQuotes)
        : mCompte(compte), mDialect(dialect), mUpdateQuotes(updateQuotes)
    {
    }

    Operation Preview(const QIFTransaction& transaction) const
    {
        Operation op(mCompte.AsCompteInterface(), false);
        op.date = transaction.date;
        op.datePointe = transaction.date;
        std::string label = Label(transaction);
        if (transaction.isSecurity && label.empty())
            label = QifSecurityLabel(transaction, QifAmount(transaction), transaction.security);
        SetText(op.libelle, label, 99);
        return op;
    }

    ReadOperation Make(const QIFTransaction& transaction)
    {
        ReadOperation read{Operation(mCompte.AsCompteInterface(), false), {}};
        Operation& op = read.op;
        op.date = transaction.date;
        op.datePointe = transaction.date;
        op.mois = static_cast<CPMonth>(CPGetMonth(transaction.date));
        op.montant = transaction.amount;
        op.status = kOpPointee;

        std::string label = Label(transaction);
        std::string payee = Payee(transaction);
        std::string number = transaction.number;
        if (mDialect != kQIFPlain)
            number.clear();
        if (!payee.empty() && mPayeesInLabels.count(payee.substr(0, 255)) != 0) {
            label = LabelNamingPayee(payee, label);
            payee.clear();
        }
        UserTiers tiers;
        op.tiers = NamedRecord(mCompte.GetTiers(), payee, tiers);
        SetText(op.noCheque, number, 7);
        Categorie categorie;
        op.categorie = NamedRecord(mCompte.GetCategories(), transaction.category, categorie);
        if (transaction.isSecurity)
            MakeSecurity(transaction, op, label);
        SetText(op.libelle, label, 99);

        for (const QIFSplit& split : transaction.splits) {
            SousOperation line(op);
            SetText(line.libelle, split.memo, 99);
            line.montant = split.amount;
            if (!split.category.empty())
                line.categorie = NamedRecord(mCompte.GetCategories(), split.category, categorie);
            read.lines.push_back(line);
        }
        return read;
    }

    // The payee the operation names (the variants put it in the label).
    std::string Payee(const QIFTransaction& transaction) const
    {
        return mDialect == kQIFKindInNumber ? std::string() : transaction.payee;
    }

    // Payees named in the labels of their operations, not as records.
    void KeepInLabels(std::unordered_set<std::string> payees) { mPayeesInLabels = std::move(payees); }

private:
    // The memo; in the variants, the number or the payee.
    std::string Label(const QIFTransaction& transaction) const
    {
        switch (mDialect) {
            case kQIFKindInMemo: return transaction.number;
            case kQIFKindInNumber: return transaction.payee;
            default: return transaction.memo;
        }
    }

    void MakeSecurity(const QIFTransaction& transaction, Operation& op, std::string& label)
    {
        CPResourceSet& titres = mCompte.GetTitres();
        Titre titre;
        titre.coursAchat = 0;
        titre.coursVente = 0;
        const short id = NamedRecord(titres, transaction.security, titre);
        if (id != 0)
            titres.GetResource(id, &titre, sizeof titre);
        bool changed = false;
        op.isATitre = true;
        op.titre = id;
        op.quantity = transaction.quantity;
        op.noCheque[0] = 0;
        op.montant = QifAmount(transaction);
        if (transaction.hasPrice) {
            // A security's empty quote takes the price of its first purchase
            // (or sale).
            if (transaction.action == kQIFBuy && IsZero(titre.coursAchat)) {
                titre.coursAchat = transaction.price;
                changed = true;
            } else if (transaction.action == kQIFSell && IsZero(titre.coursVente)) {
                titre.coursVente = transaction.price;
                changed = true;
            }
        }
        if (IsZero(op.montant))
            op.fictive = true;
        if (label.empty()) {
            unsigned char name[256];
            name[0] = 0;
            if (id != 0)
                titres.GetResourceName(id, name);
            label = QifSecurityLabel(transaction, op.montant,
                                     std::string(reinterpret_cast<const char*>(name + 1), name[0]));
        }
        const double quantity = transaction.quantity;
        if (mUpdateQuotes && !IsZero(quantity)) {
            titre.coursAchat = titre.coursVente = std::fabs(op.montant / quantity);
            changed = true;
        }
        if (changed && id != 0)
            titres.SetResource(id, &titre, sizeof titre);
    }

    ORVCompte& mCompte;
    QIFDialect mDialect;
    bool mUpdateQuotes;
    std::unordered_set<std::string> mPayeesInLabels;
};

}  // namespace

// Import base ------------------------------------------------------------------

ORVCompteListImportAction::ORVCompteListImportAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                                     ORVCompteRegister& list)
    : ORVCompteListAction(undoList, undoIndex, redoList, redoIndex, list, false)
{
}

bool ORVCompteListImportAction::ImportTextStream(CPStream* stream, bool skipFirst)
{
    ORVOpDataStructure structure(GetCompte().AsCompteInterface());
    CPImExStructure mapping(&structure, true);
    CPTabCrStream text(stream, false);
    return ImportTextStream(&mapping, &text, skipFirst);
}

bool ORVCompteListImportAction::ImportTextStream(CPImExStructure* mapping, CPTabCrStream* stream, bool skipFirst)
{
    CPStackArrayLoad load(GetRegister().GetLines());
    BusyCursor cursor;
    ORVCompte& compte = GetCompte();
    ORVOpDataStructure opStructure(compte.AsCompteInterface());
    ORVSousOpDataStructure lineStructure(compte.AsCompteInterface());

    stream->SetMarker(0, kCPFromStart);
    if (stream->GetLength() == 0)
        return false;
    bool endOfStream = false;
    const unsigned int fieldCount = stream->GetNbOfFields(true, &endOfStream);
    const unsigned int recordCount = stream->GetNbOfRecords(true);
    unsigned int record = skipFirst ? 2 : 1;
    if (record > recordCount || !stream->GoToRecord(record))
        return false;

    // The records are read in one pass: going to a record rereads the text
    // from its start. The names they give wait beside each operation.
    std::vector<ReadOperation> operations;
    std::vector<std::vector<ReadName>> named;
    while (record <= recordCount) {
        ReadOperation read{Operation(compte.AsCompteInterface(), false), {}};
        std::vector<ReadName> names;
        long count = 0;
        ReadRecord(*mapping, *stream, fieldCount, opStructure, &read.op, false, names, 0, &count);
        ++record;
        if (count > 0 && !ORVSplitLinesFit(static_cast<std::size_t>(count)))
            return false;
        read.op.sousOpsNbr = 0;
        read.op.montantSousOp = 0;
        read.op.montantTvaSousOp = 0;
        for (long n = 0; n < count && record <= recordCount; ++n, ++record) {
            SousOperation line(read.op);
            ReadRecord(*mapping, *stream, fieldCount, lineStructure, &line, true, names, read.lines.size() + 1);
            read.lines.push_back(line);
        }
        operations.push_back(std::move(read));
        named.push_back(std::move(names));
    }
    if (operations.empty() || !AllAccepted(*this, operations))
        return false;

    // What the columns name must fit the account's resources before
    // anything is added, as for a QIF file.
    ORVNewNames names(ORVCompteStoreOf(compte));
    for (const std::vector<ReadName>& ofOperation : named)
        for (const ReadName& name : ofOperation) {
            const ORVRecordDataStructure& structure =
                name.line == 0 ? static_cast<ORVRecordDataStructure&>(opStructure) : lineStructure;
            CPResourceSet& set = *structure.GetReferenceSet(name.property);
            names.Note(set, name.text, set.GetDefaultSize());
        }
    PayeesInLabels inLabels;
    if (!FitKeepingPayeesInLabels(names, compte.GetTiers(), inLabels))
        return false;

    ORVInCompteBulk(compte, [&] {
        for (std::size_t n = 0; n < operations.size(); ++n) {
            ReadOperation& read = operations[n];
            for (const ReadName& name : named[n])
                if (name.line == 0)
                    SetNamedRecord(read.op, opStructure, name, inLabels, false);
            // A split line takes its operation's references, then its own.
            for (SousOperation& line : read.lines)
                InheritReferences(line, read.op);
            for (const ReadName& name : named[n])
                if (name.line != 0)
                    SetNamedRecord(read.lines[name.line - 1], lineStructure, name, inLabels, true);
        }
        for (ReadOperation& read : operations)
            AddRead(*this, read);
    });
    TellPayeesKeptInLabels(inLabels);
    return true;
}

bool ORVCompteListImportAction::ImportQifStream(CPTabCrStream* stream, bool updateQuotes)
{
    CPStackArrayLoad load(GetRegister().GetLines());
    ORVCompte& compte = GetCompte();
    QIF_AccountType detected = kQIFUnknown;
    QIFDialect dialect = kQIFPlain;
    QIFEncoding encoding = kQIFWindows;
    bool americanDates = false;
    bool hasSecurities = false;
    if (StartsAsUTF16(*stream))
        throw QIFUTF16Error();
    if (!ORVQIFStream::IsQIFStream(*stream, &detected, &dialect, &encoding, &americanDates, &hasSecurities)) {
        CPAlertDialog(kFrameworkMessages, kCannotImportFile);
        return false;
    }
    ORVQIFStream reader(*stream, dialect, encoding, americanDates);
    BusyCursor cursor;

    // The whole file is read before the account is touched: what it says of
    // the account, the names it creates and the quotes it brings are applied
    // only once every transaction has been read and accepted.
    ORVTypeOfCompte type = 0;
    bool titres = false;
    if (detected == kQIFInvst || hasSecurities) {
        type = 3;
        titres = true;
    }
    QIF_AccountType section = kQIFUnknown;
    bool accepted = false;
    // The accounts the file's blocks name (the transactions before any
    // block are of none), with what each gives: the last balance and
    // opening balance given, its own.
    struct QifAccount {
        ORVStatementAccount account;
        bool named = false;
        QifGiven balance, opening;
    };
    std::vector<QifAccount> accounts;
    const auto accountOf = [&](const std::string& name) {
        for (std::size_t n = 0; n < accounts.size(); ++n)
            if (ORVSameStatementAccount(accounts[n].account.number, name))
                return n;
        accounts.emplace_back().account.number = name;
        return accounts.size() - 1;
    };
    QifGiven balance, opening;
    QIFAccount block;
    std::size_t current = accountOf("");
    std::vector<QIFTransaction> transactions;
    std::vector<std::size_t> owners;
    QIF_DataType kind = kQIFDataLine;
    while (reader.GetNextDataType(&kind)) {
        if (kind == kQIFOptionLine) {
            std::string option;
            reader.GetOption(&option);
            continue;
        }
        if (kind == kQIFHeaderLine) {
            std::string text;
            const short header = reader.GetHeader(&text);
            if (header == 2) {
                section = ORVQIFStream::GetAccountType(text);
                // The lists of categories, classes, memorized transactions
                // and securities are no transactions: their records are
                // skipped up to the next header.
                accepted = section != kQIFUnknown && !QIFIsList(section);
                if (section == kQIFCash) {
                    type = 5;
                } else if (section == kQIFOthA) {
                    type = 2;
                } else if (section == kQIFInvst) {
                    type = 3;
                    titres = true;
                }
            } else if (header == 3) {
                // Each record up to the next header is an account's, as a
                // list of several accounts under one header (an AutoSwitch
                // list among them) writes them, unless it reads as a
                // transaction.
                // A block that names none is the account of the one before.
                bool ended = false, blockRead = false;
                do {
                    block.hasBalance = false;
                    ended = reader.GetAccount(&block);
                    blockRead = blockRead || ended;
                    current = accountOf(block.name.substr(0, 255));
                    accounts[current].named = true;
                    if (block.hasBalance) {
                        balance.Set(block.balance);
                        accounts[current].balance.Set(block.balance);
                    }
                } while (ended && reader.GetNextDataType(&kind) && kind == kQIFDataLine &&
                         reader.NextRecordIsAccount());
                if (!blockRead)
                    current = accountOf("");
            }
            continue;
        }
        if (!accepted) {
            reader.SkipLine();
            continue;
        }
        QIFTransaction transaction;
        bool isOpening = false;
        // A record without a date or an amount gives nothing. One with only
        // one of them is refused as one whose missing field does not read,
        // before the account is touched; the action handler shows why.
        if (!reader.GetTransaction(section, &transaction, &isOpening)) {
            if (CPException error(0); reader.GaveUpRecord(&error))
                throw error;
            continue;
        }
        if (isOpening) {
            opening.Set(transaction.amount);
            accounts[current].opening.Set(transaction.amount);
            continue;
        }
        ++accounts[current].account.lines;
        transactions.push_back(std::move(transaction));
        owners.push_back(current);
    }
    // Lists, account blocks or an opening balance alone: the account is
    // left as it was and the action handler says why.
    if (transactions.empty())
        throw QIFNoOperationError();

    // A file whose transactions are those of several accounts gives one of
    // them, which the user picks, with its own balances; one account's
    // transactions beside a list of others give that account's.
    std::vector<std::size_t> holding;
    std::size_t named = 0;
    for (std::size_t n = 0; n < accounts.size(); ++n) {
        named += accounts[n].named ? 1 : 0;
        if (accounts[n].account.lines > 0)
            holding.push_back(n);
    }
    if (named > 1) {
        std::size_t taken = holding.front();
        if (holding.size() > 1) {
            std::vector<ORVStatementAccount> rows;
            for (const std::size_t n : holding)
                rows.push_back(accounts[n].account);
            try {
                taken = holding[ORVChooseStatementAccount(rows, true)];
            } catch (const CPException& cancelled) {
                if (cancelled.GetError() != 0)
                    throw;
                return false;
            }
        }
        std::vector<QIFTransaction> kept;
        for (std::size_t n = 0; n < transactions.size(); ++n)
            if (owners[n] == taken)
                kept.push_back(std::move(transactions[n]));
        transactions = std::move(kept);
        balance = accounts[taken].balance;
        opening = accounts[taken].opening;
    }

    QifOperations maker(compte, dialect, updateQuotes);
    for (const QIFTransaction& transaction : transactions)
        if (!CanAddOperation(maker.Preview(transaction), true) || !ORVSplitLinesFit(transaction.splits.size()))
            return false;

    // What the file names must fit the account's resources before anything
    // is added. A bank's file may name a payee of its own on every line:
    // those past the room stay in their operations' labels, told once;
    // categories and securities that do not fit refuse the file.
    ORVNewNames names(ORVCompteStoreOf(compte));
    CPResourceSet& payees = compte.GetTiers();
    for (const QIFTransaction& transaction : transactions) {
        names.Note(payees, maker.Payee(transaction), sizeof(UserTiers));
        names.Note(compte.GetCategories(), transaction.category, sizeof(Categorie));
        for (const QIFSplit& split : transaction.splits)
            names.Note(compte.GetCategories(), split.category, sizeof(Categorie));
        if (transaction.isSecurity)
            names.Note(compte.GetTitres(), transaction.security, sizeof(Titre));
    }
    PayeesInLabels inLabels;
    if (!FitKeepingPayeesInLabels(names, payees, inLabels))
        return false;
    maker.KeepInLabels(inLabels.names);

    // An account that holds operations becomes a securities account only
    // when the user says so; "Non" leaves it as it was.
    if ((type == 3 || titres) && !(compte.GetType() == 3 && compte.HasTitres()) && compte.GetNbOfOperations() > 0 &&
        !AgreesToSecurities(compte))
        return false;
    if (type != 0)
        compte.SetType(type);
    if (titres)
        compte.SetHasTitres(true, false);
    ORVInCompteBulk(compte, [&] {
        for (const QIFTransaction& transaction : transactions) {
            ReadOperation read = maker.Make(transaction);
            AddRead(*this, read);
        }
    });
    TellPayeesKeptInLabels(inLabels);

    if (balance.given || opening.given) {
        MontantSet report;
        compte.GetReportValues(&report);
        if (balance.given) {
            MontantSet totals;
            compte.GetTotauxValues(&totals);
            report.pointe = balance.amount - totals.pointe + report.pointe;
        } else {
            report = MontantSet(0, 0, opening.amount);
        }
        compte.SetReportValues(report);
    }
    return true;
}

bool ORVCompteListImportAction::ImportCompteStream(ORVCompteReader* reader)
{
    CPStackArrayLoad load(GetRegister().GetLines());
    BusyCursor cursor;
    ORVCompte& compte = GetCompte();
    const DeviseCode from = reader->GetDevise();
    const DeviseCode to = compte.GetCompteDevise();
    const ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    const bool converting = from != 0 && from != to && group;
    auto convert = [&](double amount) { return group->MontantToDevise(to, group->DeviseToMontant(from, amount)); };
    // The record of the same name in this account, made when missing.
    auto same = [](CPResourceSet& source, CPResourceSet& target, short id, const auto& defaultRecord) -> short {
        if (id == 0 || !source.ResourceExists(id))
            return 0;
        unsigned char name[256];
        source.GetResourceName(id, name);
        return NamedRecord(target, std::string(reinterpret_cast<const char*>(name + 1), name[0]), defaultRecord);
    };
    const Categorie categorie;
    const Affectation affectation;
    const UserAffaire affaire;

    // The names the other account's operations bring must fit this one's
    // resources, and each operation's split lines its count, before the
    // first name is made.
    {
        ORVNewNames names(ORVCompteStoreOf(compte));
        auto note = [&](CPResourceSet& source, CPResourceSet& target, short id, std::size_t size) {
            if (id == 0 || !source.ResourceExists(id))
                return;
            unsigned char name[256];
            source.GetResourceName(id, name);
            names.Note(target, std::string(reinterpret_cast<const char*>(name + 1), name[0]), size);
        };
        Operation each;
        unsigned int at = 0;
        for (bool more = reader->GetFirstOperation(&each, &at); more; more = reader->GetNextOperation(&each, &at)) {
            note(reader->GetCategories(), compte.GetCategories(), each.categorie, sizeof(Categorie));
            note(reader->GetAffectations(), compte.GetAffectations(), each.affectation, sizeof(Affectation));
            note(reader->GetAffaires(), compte.GetAffaires(), each.affaire, sizeof(UserAffaire));
            note(reader->GetTiers(), compte.GetTiers(), each.tiers, sizeof(UserTiers));
            note(reader->GetModes(), compte.GetModes(), each.mode, sizeof(Mode));
            if (each.isATitre)
                note(reader->GetTitres(), compte.GetTitres(), each.titre, sizeof(Titre));
            if (each.sousOpsNbr <= 0)
                continue;
            std::size_t lines = 0;
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool moreLines = reader->GetFirstSousOperation(each.header.dataID, &line, &linePosition); moreLines;
                 moreLines = reader->GetNextSousOperation(each.header.dataID, &line, &linePosition)) {
                ++lines;
                note(reader->GetCategories(), compte.GetCategories(), line.categorie, sizeof(Categorie));
                note(reader->GetAffectations(), compte.GetAffectations(), line.affectation, sizeof(Affectation));
                note(reader->GetAffaires(), compte.GetAffaires(), line.affaire, sizeof(UserAffaire));
            }
            if (!ORVSplitLinesFit(lines))
                return false;
        }
        if (!names.Fit()) {
            names.TellTheyDoNotFit();
            return false;
        }
    }

    std::vector<ReadOperation> operations;
    Operation op;
    unsigned int position = 0;
    for (bool more = reader->GetFirstOperation(&op, &position); more; more = reader->GetNextOperation(&op, &position)) {
        ReadOperation read{op, {}};
        Operation& copy = read.op;
        copy.categorie = same(reader->GetCategories(), compte.GetCategories(), op.categorie, categorie);
        copy.affectation = same(reader->GetAffectations(), compte.GetAffectations(), op.affectation, affectation);
        copy.affaire = same(reader->GetAffaires(), compte.GetAffaires(), op.affaire, affaire);
        copy.tiers = same(reader->GetTiers(), compte.GetTiers(), op.tiers, UserTiers());
        copy.mode = same(reader->GetModes(), compte.GetModes(), op.mode, Mode());
        copy.titre = op.isATitre ? same(reader->GetTitres(), compte.GetTitres(), op.titre, Titre()) : 0;
        // Notes, attachments, transfers, invoices and scheduled operations
        // are records of the other account: their numbers mean nothing (or
        // something else) here.
        copy.note = 0;
        copy.pj = 0;
        copy.virementId = 0;
        copy.virementKey = 0;
        copy.virementTargetKey = 0;
        copy.facture = 0;
        copy.automatique = 0;
        if (converting) {
            copy.montantOrigine = op.montant;
            copy.deviseOrigine = from;
            copy.montant = convert(op.montant);
            copy.montantTva = convert(op.montantTva);
        }
        copy.sousOpsNbr = 0;
        copy.montantSousOp = 0;
        copy.montantTvaSousOp = 0;
        if (op.sousOpsNbr > 0) {
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool moreLines = reader->GetFirstSousOperation(op.header.dataID, &line, &linePosition); moreLines;
                 moreLines = reader->GetNextSousOperation(op.header.dataID, &line, &linePosition)) {
                line.categorie = same(reader->GetCategories(), compte.GetCategories(), line.categorie, categorie);
                line.affectation =
                    same(reader->GetAffectations(), compte.GetAffectations(), line.affectation, affectation);
                line.affaire = same(reader->GetAffaires(), compte.GetAffaires(), line.affaire, affaire);
                line.tiers = copy.tiers;
                line.note = 0;
                line.pj = 0;
                if (converting) {
                    line.montant = convert(line.montant);
                    line.montantTva = convert(line.montantTva);
                }
                read.lines.push_back(line);
            }
        }
        operations.push_back(std::move(read));
    }
    if (operations.empty() || !AllAccepted(*this, operations))
        return false;
    AddAll(*this, operations);
    return true;
}

// Paste --------------------------------------------------------------------------

ORVCompteListPasteAction::ORVCompteListPasteAction(ORVCompteRegister& list)
    : ORVCompteListImportAction(406, 5, 406, 4, list)
{
}

bool ORVCompteListPasteAction::RecordAction()
{
    CPStackHandle text(ClipboardText());
    if (!static_cast<Handle>(text))
        return false;
    ORVOpDataStructure structure(GetCompte().AsCompteInterface());
    if (!(CPGetKeyModifiers() & kModifierOption)) {
        if (!CPConfirmDialog(353, 28))
            return false;
        CPImExStructure mapping(&structure, true);
        return PasteData(&mapping);
    }

    // The user maps the columns first; the clipboard never holds titles.
    CPHandleStream bytes(static_cast<Handle>(text), false);
    CPTabCrStream records(&bytes, false);
    unsigned char title[256];
    CPImportDialog dialog(CPStrGet(375, 46, title));
    dialog.DefaultImportProc(1, records);
    const short count = structure.GetNbOfProperties();
    dialog.ClearRubriques(static_cast<unsigned int>(count));
    unsigned char name[256];
    for (short i = 1; i <= count; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), true);
    for (short i = 1; i <= count; ++i)
        dialog.SetRubrique(structure.GetPropertyName(i, name), false);
    dialog.ForceFirstLineState(false);
    dialog.SetValidButtonTitle(CPStrGet(375, 47, title));
    dialog.Calibrate();
    const unsigned int recordCount = records.GetNbOfRecords(true);
    if (!dialog.Process(static_cast<short>(std::min<unsigned int>(recordCount, 0x7FFF)), records))
        return false;
    CPImExDlgStructure mapping(&dialog);
    return PasteData(&mapping);
}

// An error is not caught here: the action handler shows it once the action
// has put the account back as it was.
bool ORVCompteListPasteAction::PasteData(CPImExStructure* mapping)
{
    CPStackHandle text(ClipboardText());
    if (!static_cast<Handle>(text))
        return false;
    CPHandleStream bytes(static_cast<Handle>(text), false);
    CPTabCrStream records(&bytes, false);
    return ImportTextStream(mapping, &records, false);
}

// Drop ---------------------------------------------------------------------------

ORVCompteListDropAction::ORVCompteListDropAction(ORVCompteRegister& list, CPHandleStream& stream)
    : ORVCompteListImportAction(406, 11, 406, 10, list), mStream(&stream)
{
}

bool ORVCompteListDropAction::RecordAction()
{
    return ImportTextStream(mStream, false);
}

// File ---------------------------------------------------------------------------

ORVCompteListImportFileAction::ORVCompteListImportFileAction(ORVCompteRegister& list, const CPFileSpec& file,
                                                             bool updateQuotes)
    : ORVCompteListImportAction(406, 7, 406, 6, list), mFile(file), mUpdateQuotes(updateQuotes)
{
}

bool ORVCompteListImportFileAction::IsQifFile(CPFileSpec& file)
{
    return CPFileNameEndsWith(file, ".qif", false);
}

bool ORVCompteListImportFileAction::IsXMDFile(CPFileSpec& file)
{
    return CPGetFileType(file) == kExchangeFileType || CPFileNameEndsWith(file, ".xmd", false);
}

bool ORVCompteListImportFileAction::ImportTextFile(CPFileSpec& file)
{
    CPFileStream bytes(file);
    bytes.Open(kCPReadAccess);
    CPTabCrStream records(&bytes, false);
    // An empty file has no columns to map.
    if (!HoldsRecord(records, 1)) {
        CPAlertDialog(kFrameworkMessages, kNoDataToImport);
        return false;
    }
    ORVOpDataStructure structure(GetCompte().AsCompteInterface());
    CPImportDialog dialog;
    records.SetMarker(0, kCPFromStart);
    const unsigned int recordCount = records.GetNbOfRecords(true);
    if (!CPProcessImportDialog(dialog, records, structure, recordCount))
        return false;
    CPImExDlgStructure mapping(&dialog);
    // The dialog's option says whether the first line names the columns.
    const bool titles = dialog.ExportColumnNames();
    if (titles && !HoldsRecord(records, 2)) {
        CPAlertDialog(kFrameworkMessages, kNoDataToImport);
        return false;
    }
    return ImportTextStream(&mapping, &records, titles);
}

bool ORVCompteListImportFileAction::ImportQifFile(CPFileSpec& file, bool updateQuotes)
{
    CPFileStream bytes(file);
    bytes.Open(kCPReadAccess);
    CPTabCrStream records(&bytes, false);
    return ImportQifStream(&records, updateQuotes);
}

bool ORVCompteListImportFileAction::ImportXMDFile(CPFileSpec& file)
{
    GetCompte().ImportXMD(file);
    return false;
}

bool ORVCompteListImportFileAction::RecordAction()
{
    // A file without a byte is told as such, as every road that imports a
    // file tells it, whatever its name says it holds.
    std::error_code ec;
    if (std::filesystem::is_regular_file(mFile.GetPath(), ec) && std::filesystem::file_size(mFile.GetPath(), ec) == 0 &&
        !ec) {
        unsigned char text[256];
        CPAlertDialog(ORVEmptyFileMessage(mFile.GetPath().filename().string(), text));
        return false;
    }
    if (IsXMDFile(mFile)) {
        // The account imports it itself, outside the undo.
        const bool imported = GetCompte().ImportXMD(mFile);
        CPMessageDialog(kCompteMessages, imported ? kCompteImported : kCompteNotImported);
        return false;
    }
    if (IsQifFile(mFile))
        return ImportQifFile(mFile, mUpdateQuotes);
    if (CPGetFileType(mFile) == kCPTextFileType)
        return ImportTextFile(mFile);
    CPAlertDialog(kFrameworkMessages, kCannotImportFile);
    return false;
}
