// An account file's data fork, read the way opening it walks the file: the
// header block, checked, then every whole block of the operation store from
// its offset to the end of the fork, each decoded as the kind its header
// says. The texts of what is decoded must stay within their limits, and
// the keys the totals read, decoded alone, must be those of the whole
// record.

#include <cstring>

#include "app/files/ORV3CompteFormat.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Blocks walked at most, so that a huge fork stays a quick run.
constexpr unsigned int kMaxBlocks = 4096;

// The same bytes in both records, field by field (a NaN equals itself).
template <class Record, class... Fields>
bool SameFields(const Record& a, const Record& b, Fields... fields)
{
    return ((std::memcmp(&(a.*fields), &(b.*fields), sizeof(a.*fields)) == 0) && ...);
}

void Walk(CPHandleStream& stream, unsigned int length)
{
    const ORV3CompteInfos infos = ORV3ReadHeaderBloc(stream);
    ORV3CheckCompteInfos(infos);
    CompteInfos converted;
    ToCompteInfos(infos, &converted);
    for (unsigned int i = 0; i < kMaxBlocks; ++i) {
        const unsigned int position = ORV3CompteBlocPosition(infos.historiqueOffset, i);
        if (position > length || length - position < kORV3CompteDataBlocSize)
            break;
        const ORV3CompteDataBloc bloc = ORV3ReadDataBloc(stream, position);
        const ORV3CompteDataHeader header = bloc.GetHeader();
        if (header.type == kOperationData) {
            Operation operation;
            ToOperation(bloc.GetOperation(), &operation);
            FuzzCheck(operation.libelle[0] <= kORV3LibelleLimit, "an operation's label within its limit");
            FuzzCheck(operation.noCheque[0] <= kORV3NoChequeLimit, "a cheque number within its limit");
            FuzzCheck(operation.releve[0] <= kORV3ReleveLimit, "a statement within its limit");
            FuzzCheck(operation.noPiece[0] <= kORV3NoPieceLimit, "a piece number within its limit");
            Operation keys;
            keys.DecodeTotalsKeys(bloc.data, ORV3CompteEncoding());
            FuzzCheck(SameFields(keys, operation, &Operation::header, &Operation::date, &Operation::montant,
                                 &Operation::montantTva, &Operation::sousOpsNbr, &Operation::montantSousOp,
                                 &Operation::categorie, &Operation::mois, &Operation::status,
                                 &Operation::montantTvaSousOp, &Operation::tiers, &Operation::affaire),
                      "an operation's keys read alone as the whole record reads them");
        } else if (header.type == kSousOperationData) {
            SousOperation line;
            ToSousOperation(bloc.GetSousOperation(), &line);
            FuzzCheck(line.libelle[0] <= kORV3LibelleLimit, "a split line's label within its limit");
            SousOperation keys;
            keys.DecodeTotalsKeys(bloc.data, ORV3CompteEncoding());
            FuzzCheck(SameFields(keys, line, &SousOperation::header, &SousOperation::operation,
                                 &SousOperation::montant, &SousOperation::montantTva, &SousOperation::categorie,
                                 &SousOperation::mois, &SousOperation::tiers, &SousOperation::affaire),
                      "a split line's keys read alone as the whole record reads them");
        }
    }
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    try {
        Walk(stream, static_cast<unsigned int>(size));
    } catch (const CPException&) {
        // A damaged fork is refused with the file's read error.
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // A header whose store starts right behind it, with one operation and
    // one split line, as the program writes them.
    CPHandleStream stream(true, true);
    ORV3CompteInfos infos;
    ORV3WriteHeaderBloc(stream, infos);
    Operation operation;
    operation.header.dataID = 1;
    const char label[] = "Loyer";
    operation.libelle[0] = sizeof label - 1;
    std::memcpy(operation.libelle + 1, label, sizeof label - 1);
    ORV3Operation stored;
    FromOperation(operation, &stored);
    ORV3CompteDataBloc bloc;
    bloc.PutOperation(stored);
    ORV3WriteDataBloc(stream, ORV3CompteBlocPosition(infos.historiqueOffset, 0), bloc);
    SousOperation line;
    line.libelle[0] = 3;
    std::memcpy(line.libelle + 1, "EDF", 3);
    ORV3SousOperation storedLine;
    FromSousOperation(line, &storedLine);
    ORV3CompteDataBloc lineBloc;
    lineBloc.PutSousOperation(storedLine);
    ORV3WriteDataBloc(stream, ORV3CompteBlocPosition(infos.historiqueOffset, 1), lineBloc);
    const unsigned int length = stream.GetLength();
    Handle copy = stream.GetHandleCopy();
    const auto* bytes = reinterpret_cast<const unsigned char*>(*copy);
    FuzzBytes seed(bytes, bytes + length);
    CPDisposeHandle(copy);
    return {seed};
}
