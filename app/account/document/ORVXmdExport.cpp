// The account's lists, note pages and operations in its exchange file.

#include "app/account/document/ORVXmdExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVCompteListStructures.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVXMDNotes.h"
#include "app/account/document/ORVXMDReading.h"
#include "app/application/ORVSmallNotes.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"

namespace {

// "Nombre de sous-opérations incorrect pour ^1 !", in Mac Roman.
constexpr const char* kXmdSplitCountAlert = "Nombre de sous-op\x8Erations incorrect pour ^1 !";

// A length-prefixed name for the writers.
struct XmdName {
    // Room for the length byte and the 255 characters at which P cuts, so no name can overrun it.
    unsigned char bytes[256];
    explicit XmdName(const char* text) { orv_xmd::P(text, bytes); }
    // Lets a temporary XmdName stand directly as a writer's argument. The pointer is good only
    // until the end of that full expression, so it must not be kept.
    operator const unsigned char*() const { return bytes; }
};

}  // namespace

const std::array<unsigned int, 18>& ORVXmdExport::ListTypes()
{
    // The order here is the order of the sections in the file. Codes are four characters with the
    // first one highest, the same form SectionCode gives when reading, so the blanks that fill out
    // 'TVA ' and 'SEL ' are part of the code.
    static const std::array<unsigned int, 18> types{'TIER', 'CATE', 'AFFE', 'DEST', 'CHQS', 'MODE',
                                                    'TVA ', 'CLFO', 'AFFA', 'SPDF', 'AUTO', 'PDEF',
                                                    'TITR', 'LIBM', 'SIMU', 'SEL ', 'FLTS', 'FLTR'};
    return types;
}

void ORVXmdExport::WriteLists(CPStream& stream, short* depth, CPPlatform platform)
{
    // A section is written for every type, with a structure made for that type alone and released
    // before the next one.
    for (unsigned int type : ListTypes()) {
        const std::unique_ptr<CPResourceStructure> structure = ORVMakeCompteListStructure(mStore, type);
        CPXMD_ExportResourceSet(stream, depth, type, *structure, platform);
    }
}

void ORVXmdExport::WriteNotePages(CPStream& stream, short* depth, CPPlatform platform)
{
    CPResourceSet& pages = mStore.GetCompteNotesText();
    std::vector<short> ids;
    // Resources are numbered from 1. The ids are collected before anything is written, so the
    // count in the list's opening and the pages that follow come from the same snapshot.
    for (short n = 1, count = pages.GetResourcesCount(); n <= count; ++n)
        ids.push_back(pages.GetNthResource(n, false));
    CPXMD_ExportList(stream, depth, XmdName("NOTES"), static_cast<unsigned int>(ids.size()), platform);
    for (short id : ids) {
        // Fresh for each page, so that a title or text left by one page cannot show up in the
        // next.
        unsigned char title[256] = {0};
        CPText text;
        mNotes.GetNote(id, title, text);
        CPXMD_ExportSection(stream, depth, XmdName("RESOURCE"), platform);
        // The id must come right after the "RESOURCE" opening: ReadRecords in ORVXMDReading.h
        // expects that line first, and refuses an id of 0.
        CPXMD_ExportValue(stream, *depth, XmdName("ID"), id, platform);
        CPXMD_ExportValue(stream, *depth, XmdName("NAME"), title, platform);
        ORVXMDExportNote(stream, depth, ORVXMDNotePieces(text.mText), platform);
        CPXMD_ExportUnSection(stream, depth, XmdName("RESOURCE"), platform);
    }
    CPXMD_ExportUnList(stream, depth, XmdName("NOTES"), platform);
}

void ORVXmdExport::WriteStickyNote(CPStream& stream, short* depth, unsigned int kind, unsigned int opPosition,
                                   unsigned int linePosition, bool hasNote, CPPlatform platform)
{
    // Stays empty both for a record without a note and for one whose note cannot be fetched. A
    // "NOTE" list is written in either case, with a count of 0, so each record keeps the same
    // shape for a reader.
    std::vector<std::string> pieces;
    if (hasNote) {
        CPText text;
        ORVSmallNoteInfos infos;
        if (mStickyNotes.GetNote(kind, opPosition, linePosition, text, infos))
            pieces = ORVXMDNotePieces(text.mText);
    }
    ORVXMDExportNote(stream, depth, pieces, platform);
}

void ORVXmdExport::WriteOperations(CPStream& stream, short* depth, CPPlatform platform, bool version2)
{
    std::vector<std::pair<unsigned int, Operation>> operations;
    {
        Operation op;
        unsigned int position = 0;
        // GetNextOperation receives the same `op` and `position` the previous call filled, so
        // neither may be altered between two calls. The position is kept beside the operation
        // because its sticky note is looked up by it.
        for (bool more = mStore.GetFirstOperation(&op, &position); more; more = mStore.GetNextOperation(&op, &position))
            operations.emplace_back(position, op);
    }
    std::unique_ptr<ORVOpDataStructure> opStructure;
    // Only the operations have two forms; the split lines below use the same structure for both.
    if (version2)
        opStructure = std::make_unique<ORVOpData207Structure>(mRecords);
    else
        opStructure = std::make_unique<ORVOpDataStructure>(mRecords);
    ORVSousOpDataStructure lineStructure(mRecords);
    CPXMD_ExportList(stream, depth, XmdName("OPERATIONS"), static_cast<unsigned int>(operations.size()), platform);
    for (auto& [position, op] : operations) {
        CPXMD_ExportSection(stream, depth, XmdName("OPERATION"), platform);
        CPXMD_ExportData(stream, depth, &op, *opStructure, platform);
        // An operation's own note is looked up with line position 0; those of its split lines give
        // both positions.
        WriteStickyNote(stream, depth, kORVNoteOperation, position, 0, op.note != 0, platform);

        // Split lines are found by the operation's dataID, whereas notes are found by its position
        // in the store; the two numbers are not interchangeable.
        const auto number = static_cast<unsigned int>(op.header.dataID);
        std::vector<std::pair<unsigned int, SousOperation>> lines;
        SousOperation line;
        unsigned int linePosition = 0;
        for (bool more = mStore.GetFirstSousOperation(number, &line, &linePosition); more;
             more = mStore.GetNextSousOperation(number, &line, &linePosition))
            lines.emplace_back(linePosition, line);
        // The lines found decide what is written, not the stored number. With sousOpsNbr at 3 and
        // two lines found, the user is alerted, the list announces 2 and the export goes on.
        if (static_cast<long>(lines.size()) != op.sousOpsNbr) {
            unsigned char alert[256], label[256];
            orv_xmd::P(kXmdSplitCountAlert, alert);
            // The label is inserted from a copy, leaving the operation's libelle as it is.
            CPStrCopy(op.libelle, label);
            CPStrInsertVar(alert, 1, label);
            CPAlertDialog(alert);
        }
        CPXMD_ExportList(stream, depth, XmdName("SOUSOPS"), static_cast<unsigned int>(lines.size()), platform);
        for (auto& [at, sousOp] : lines) {
            CPXMD_ExportSection(stream, depth, XmdName("SOUSOP"), platform);
            CPXMD_ExportData(stream, depth, &sousOp, lineStructure, platform);
            // `position` is the parent operation's and `at` the line's own; both are needed to
            // reach the note of a split line.
            WriteStickyNote(stream, depth, kORVNoteSousOperation, position, at, sousOp.note != 0, platform);
            CPXMD_ExportUnSection(stream, depth, XmdName("SOUSOP"), platform);
        }
        CPXMD_ExportUnList(stream, depth, XmdName("SOUSOPS"), platform);
        // Closings mirror the openings, innermost first, so that `depth` is back at the list's
        // level before the next operation starts.
        CPXMD_ExportUnSection(stream, depth, XmdName("OPERATION"), platform);
    }
    CPXMD_ExportUnList(stream, depth, XmdName("OPERATIONS"), platform);
}
