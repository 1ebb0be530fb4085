/*
 * Supplies rows and columns to a data viewer in three layers: a base whose answers describe an
 * empty table that cannot be edited, a layer that takes its columns from a CPDataStructure and
 * moves tabbed text in and out, and a layer whose rows are the resources of a CPResourceSet. Lines
 * are addressed by 1-based index, which the resource layer turns into a resource ID through the
 * set. Imports and exports funnel into the overloads taking a CPImExStructure, which the resource
 * layer overrides to do the transfer. Edits go to the set, whose messages return through ListenTo
 * and are rebroadcast as provider messages.
 */
#include "framework/lists/CPDataViewerDataProvider.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPFrameworkPrompts.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPStream.h"
#include "system/SystemFeedback.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr short kColumnDialogTitles = 259;
// The title of the position column.
const unsigned char kPositionTitle[] = {3, 'T', 'r', 'i'};

// Accepts null. A zero length byte is enough to make a Pascal string empty; the old characters
// stay behind it.
void Empty(unsigned char* text)
{
    if (text)
        text[0] = 0;
}

// Copies the length byte and the characters it counts, so the three-letter position title moves 4
// bytes. The target needs room for up to 256.
void Copy(unsigned char* to, const unsigned char* from)
{
    std::memcpy(to, from, static_cast<std::size_t>(from[0]) + 1);
}

// Reads the modifiers at the moment of the call, so Option has to be down when a copy or import
// reaches its test, not when the command was chosen.
bool OptionKeyDown()
{
    return (CPGetKeyModifiers() & kModifierOption) != 0;
}

// The copy column dialog: every property name, names line forced off.
void FillCopyDialog(CPExportDialog& dialog, CPDataStructure& structure)
{
    unsigned char name[256];
    const short n = structure.GetNbOfProperties();
    for (short i = 1; i <= n; ++i)
        dialog.GetUsedList()->AddStringRow(structure.GetPropertyName(i, name), false);
    dialog.ForceFirstLineState(false);
    dialog.SetValidButtonTitle(CPStrGet(kColumnDialogTitles, 4, name));
}

// Whether an editing failure is the user's cancel, which says nothing.
bool IsCancel(short code)
{
    // Zero is treated like the system's user-cancelled code, so an exception carrying no error
    // code is silent too.
    return code == 0 || code == -128;
}

// Reports the error that left a resource editing operation, a cancel aside.
void ReportEditingError()
{
    // Rethrows the exception being handled to sort it by type, so this may only be called from
    // inside a catch block. With no exception in flight, the bare throw would end the program.
    try {
        throw;
    } catch (const CPException& e) {
        if (!IsCancel(e.GetError()))
            CPReportCurrentException();
    } catch (short code) {
        // Some failures arrive as a bare short error code instead of a CPException; they get the
        // same cancel test.
        if (!IsCancel(code))
            CPReportCurrentException();
    } catch (...) {
        CPReportCurrentException();
    }
}

}  // namespace

// --- CPDataViewerDataProvider ----------------------------------------------------------------------

unsigned char* CPDataViewerDataProvider::GetName(unsigned char* name)
{
    Empty(name);
    return name;
}

unsigned short CPDataViewerDataProvider::GetNbOfHeaders()
{
    return 0;
}

unsigned short CPDataViewerDataProvider::GetNthHeader(unsigned short)
{
    return 0;
}

// Leaves the index untouched when it answers false, so callers must test the result before reading
// it.
bool CPDataViewerDataProvider::GetHeaderIndex(unsigned short, unsigned short*)
{
    return false;
}

unsigned char* CPDataViewerDataProvider::GetHeaderName(unsigned short, unsigned char* name)
{
    Empty(name);
    return name;
}

// Sets every output, which lets a subclass call this first and then overwrite only what differs,
// as the structure provider does. Only the title may be null.
bool CPDataViewerDataProvider::GetHeader(unsigned short, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                         short* min, short* max, unsigned char* title, unsigned short* style,
                                         short* beforeId)
{
    Empty(title);
    *alwaysVisible = false;
    *visibleByDefault = true;
    *width = 40;
    *min = 15;
    *max = 255;
    *style = 0;
    *beforeId = 0;
    return true;
}

bool CPDataViewerDataProvider::HasCustomSortColumn()
{
    return false;
}

unsigned int CPDataViewerDataProvider::GetNbOfLines()
{
    return 0;
}

// The index doubles as the reference here, so a reference kept while lines are inserted or removed
// can end up naming another line. A subclass whose lines have an identity of their own overrides
// both conversions together.
unsigned long long CPDataViewerDataProvider::DataIndexToDataRef(unsigned int index)
{
    return index;
}

unsigned int CPDataViewerDataProvider::DataRefToDataIndex(unsigned long long ref)
{
    // Keeps the low 32 bits, which exactly undoes the widening done by DataIndexToDataRef.
    return static_cast<unsigned int>(ref & 0xFFFFFFFFu);
}

void CPDataViewerDataProvider::BeforeGettingLine(unsigned int) {}

unsigned char* CPDataViewerDataProvider::GetNthLine(unsigned int, unsigned short, unsigned char* text)
{
    Empty(text);
    return text;
}

void CPDataViewerDataProvider::SetStyle(CPGraphicEnv*, unsigned int) {}

bool CPDataViewerDataProvider::ClickInLine(unsigned int, Point, bool, short)
{
    return false;
}

bool CPDataViewerDataProvider::ClickInLineItem(unsigned int, short, Point, bool, short)
{
    return false;
}

bool CPDataViewerDataProvider::LongClickInLine(unsigned int, Point)
{
    return false;
}

bool CPDataViewerDataProvider::LongClickInLineItem(unsigned int, short, Point)
{
    return false;
}

bool CPDataViewerDataProvider::CanAddData()
{
    return false;
}

// Indexes start at 1, so 0 means that no line was added.
unsigned int CPDataViewerDataProvider::AddData()
{
    return 0;
}

bool CPDataViewerDataProvider::CanModifyData()
{
    return false;
}

bool CPDataViewerDataProvider::ModifyData(unsigned int)
{
    return true;
}

bool CPDataViewerDataProvider::CanDeleteData()
{
    return false;
}

bool CPDataViewerDataProvider::DeleteData(unsigned int)
{
    return true;
}

bool CPDataViewerDataProvider::CanDuplicateData()
{
    return false;
}

bool CPDataViewerDataProvider::DuplicateData(unsigned int)
{
    return true;
}

bool CPDataViewerDataProvider::CanRenameData()
{
    return false;
}

bool CPDataViewerDataProvider::RenameData(unsigned int, unsigned char*)
{
    return true;
}

bool CPDataViewerDataProvider::CanGroupData()
{
    return false;
}

bool CPDataViewerDataProvider::GroupData(CPBroadcastArray_T<unsigned int>&)
{
    return false;
}

bool CPDataViewerDataProvider::CanSortData()
{
    return false;
}

void CPDataViewerDataProvider::SortData() {}

bool CPDataViewerDataProvider::CanMoveData()
{
    return false;
}

void CPDataViewerDataProvider::MoveData(short, short) {}

bool CPDataViewerDataProvider::CanCopyData()
{
    return false;
}

void CPDataViewerDataProvider::CopyData(CPArray_T<unsigned int>&) {}

bool CPDataViewerDataProvider::CanPasteData()
{
    return false;
}

void CPDataViewerDataProvider::PasteData() {}

bool CPDataViewerDataProvider::CanImportData()
{
    return false;
}

// Offers text files only. A cancelled file dialog ends here with nothing read.
void CPDataViewerDataProvider::ImportData()
{
    unsigned char prompt[1] = {0};
    unsigned int types[1] = {kCPTextDataType};
    CPFileSpec file;
    if (CPStandardOpenFile(prompt, nullptr, types, 1, false, nullptr, &file, nullptr))
        ImportData(file);
}

// Rewinds the open file, then passes it with its file type to the virtual ImportFromStream, so a
// subclass changes how files are imported by overriding that method alone.
void CPDataViewerDataProvider::ImportData(CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    stream.SetMarker(0, kCPFromStart);
    const unsigned int type = stream.GetFileType(true);
    ImportFromStream(stream, type);
    stream.Close();
}

bool CPDataViewerDataProvider::CanExportData()
{
    return false;
}

void CPDataViewerDataProvider::ExportData(CPArray_T<unsigned int>&) {}

void CPDataViewerDataProvider::ExportData(CPArray_T<unsigned int>&, CPFileSpec&) {}

void CPDataViewerDataProvider::ImportFromStream(CPStream&, unsigned int) {}

void CPDataViewerDataProvider::ExportToStream(CPArray_T<unsigned int>&, unsigned int, CPStream&, bool) {}

// --- CPDataViewerStructureProvider ------------------------------------------------------------------

CPDataViewerStructureProvider::CPDataViewerStructureProvider(CPDataStructure& structure) : mStructure(&structure) {}

CPDataViewerStructureProvider::CPDataViewerStructureProvider(CPDataStructure* structure, bool) : mStructure(structure)
{
}

unsigned short CPDataViewerStructureProvider::GetNbOfHeaders()
{
    // The clamp comes before the cast because a negative count would wrap: -1 would become 65535
    // columns.
    return mStructure ? static_cast<unsigned short>(std::max<short>(0, mStructure->GetNbOfProperties())) : 0;
}

// A column's ID is its property's 1-based number, so position and ID are the same value here.
// GetHeaderIndex relies on this too and does no range check.
unsigned short CPDataViewerStructureProvider::GetNthHeader(unsigned short n)
{
    return n;
}

bool CPDataViewerStructureProvider::GetHeaderIndex(unsigned short id, unsigned short* index)
{
    *index = id;
    return true;
}

unsigned char* CPDataViewerStructureProvider::GetHeaderName(unsigned short id, unsigned char* name)
{
    if (mStructure)
        return mStructure->GetPropertyName(static_cast<short>(id), name);
    Empty(name);
    return name;
}

bool CPDataViewerStructureProvider::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault,
                                              short* width, short* min, short* max, unsigned char* title,
                                              unsigned short* style, short* beforeId)
{
    // The base values come first because visibility and beforeId are not set again below. Without
    // a structure they remain in the outputs, but the answer is false.
    CPDataViewerDataProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style, beforeId);
    if (!mStructure)
        return false;
    mStructure->GetPropertyName(static_cast<short>(id), title);
    unsigned int identifier = 0;
    unsigned int type = 0;
    int offset = 0;
    unsigned int size = 0;
    // All four values are fetched, but only the type decides the layout.
    mStructure->GetPropertyInfos(static_cast<short>(id), &identifier, &type, &offset, &size);
    struct Layout {
        unsigned short style;
        short width, min, max;
    };
    // Types not listed in the switch keep this layout: style 0, width 40, limits 15 to 255. A
    // 'date' column instead gets style 1 and width 70, limited to 45 through 100. The codes are
    // four characters long, so the trailing space in 'num ' is part of the code.
    Layout layout{0, 40, 15, 255};
    switch (type) {
        case 'bool':
        case 'char':
        case 'code': layout = {2, 40, 15, 255}; break;
        case 'date': layout = {1, 70, 45, 100}; break;
        case 'long':
        case 'rsid':
        case 'shrt': layout = {1, 40, 15, 255}; break;
        case 'num ': layout = {1, 80, 20, 120}; break;
        case 'pstr': layout = {0, 150, 40, 10000}; break;
        default: break;
    }
    *style = layout.style;
    *width = layout.width;
    *min = layout.min;
    *max = layout.max;
    return true;
}

// Collects the text in memory and touches the scrap only at the end, so cancelling the column
// dialog leaves the scrap's earlier contents in place. With Option down the user picks the
// columns; otherwise the text is written without a names line.
void CPDataViewerStructureProvider::CopyData(CPArray_T<unsigned int>& lines)
{
    CPHandleStream memory(true, true);
    if (OptionKeyDown()) {
        if (!mStructure)
            return;
        unsigned char title[256];
        CPExportDialog dialog(CPStrGet(kColumnDialogTitles, 3, title));
        FillCopyDialog(dialog, *mStructure);
        if (!dialog.Process())
            return;
        CPImExDlgStructure columns(&dialog);
        ExportToStream(lines, kCPTextDataType, columns, memory);
    } else {
        ExportToStream(lines, kCPTextDataType, memory, false);
    }
    CPPutToScrap(kCPTextDataType, static_cast<Handle>(memory));
}

// Does nothing when the scrap holds no text. Pasted text takes the same path as an imported file,
// including the test for a names line and the dialog when the field count differs.
void CPDataViewerStructureProvider::PasteData()
{
    if (!CPScrapAvailable(kCPTextDataType))
        return;
    Handle data = nullptr;
    if (!CPGetScrapData(kCPTextDataType, &data) || data == nullptr)
        return;
    CPHandleStream stream(data, true);
    ImportFromStream(stream, kCPTextDataType);
}

void CPDataViewerStructureProvider::ImportData()
{
    unsigned char prompt[256];
    unsigned char name[256];
    CPStrGet(kCPFrameworkPromptList, 5, prompt);
    CPStrInsertVar(prompt, 1, GetName(name));
    CPFileSpec file;
    // No type list is given, so the choice is not narrowed to text files as in the base. The
    // qualified call runs the base file reader even if a subclass overrides it, while the
    // ImportFromStream call inside it stays virtual.
    if (CPStandardOpenFile(prompt, nullptr, nullptr, 0, false, nullptr, &file, nullptr))
        CPDataViewerDataProvider::ImportData(file);
}

// The dialog gathers the columns and the destination before any file is created, so a cancel
// leaves the disk untouched. Errors while writing are reported here and do not reach the caller.
void CPDataViewerStructureProvider::ExportData(CPArray_T<unsigned int>& lines)
{
    if (!mStructure)
        return;
    unsigned char text[256];
    CPExportDialog dialog(CPStrGet(kColumnDialogTitles, 1, text));
    unsigned char defaultName[256];
    GetName(defaultName);
    CPFileSpec spec;
    bool replace = false;
    if (!CPAskTextExport(dialog, *mStructure, defaultName, &spec, &replace))
        return;
    try {
        // A file being replaced is written beside the old one and put in its
        // place only once complete: a failed export keeps the old file.
        CPFileStream file(spec);
        file.Create(kCPTextDataCreator, kCPTextDataType, replace, false);
        file.Open(kCPWriteAccess);
        file.SetMarker(0, kCPFromStart);
        // The description is given the dialog's address, so the dialog is declared outside the try
        // block and outlives the export.
        CPImExDlgStructure columns(&dialog);
        ExportToStream(lines, kCPTextDataType, columns, file);
        file.Close();
    } catch (...) {
        CPReportCurrentException();
    }
}

// Decides whether the first record holds property names or data. The description used for the
// import is made with names on, so the text passed along must start with a names line, and one is
// made when it is missing. For properties Name and Age, a first record of Ann and 30 fails the
// name test, so a Name, Age record is put before it. The type argument is ignored and the stream
// is read as text.
void CPDataViewerStructureProvider::ImportFromStream(CPStream& stream, unsigned int)
{
    try {
        if (!mStructure)
            return;
        CPTabCrStream text(&stream, true);
        CPImExStructure description(mStructure, true);
        const short properties = mStructure->GetNbOfProperties();
        text.SetMarker(0, kCPFromStart);
        bool end = false;
        const unsigned int fields = text.GetNbOfFields(true, &end);
        const unsigned int lines = text.GetNbOfRecords(true);
        // With a different number of fields, columns cannot be paired with properties by position,
        // so the user is asked to match them. Holding Option asks for the dialog even when the
        // counts agree.
        if (fields != static_cast<unsigned int>(properties) || OptionKeyDown()) {
            ImportFromStreamWithDialog(stream, kCPTextDataType);
            return;
        }
        // Stays false for a text without records, which then takes the path that adds a names
        // line.
        bool allNames = false;
        if (lines > 0) {
            allNames = true;
            unsigned int read = 0;
            bool endOfRecord = false;
            unsigned char field[256];
            while (!endOfRecord) {
                const bool endOfStream = text.ReadField(field, &endOfRecord);
                unsigned int index = 0;
                // One field that is no property name makes the whole record data. The index found
                // is not compared with the field's place, so names in a different order still
                // count as a names line.
                if (!mStructure->FindPropertyIndex(field, &index)) {
                    allNames = false;
                    break;
                }
                // Counted before the end-of-stream test, so a last field that closes the text
                // without a line end is included.
                ++read;
                if (endOfStream)
                    break;
            }
            // A record that ended before giving the expected number of fields is not taken as a
            // names line, even if each field read was a name.
            if (read < fields)
                allNames = false;
        }
        if (allNames) {
            ImportFromStream(stream, kCPTextDataType, description);
            return;
        }
        // The first line is data: a names line goes in front of it.
        CPHandleStream named(true, true);
        {
            // The inner block destroys the field writer before the raw bytes go into the same
            // memory stream, so the names record is finished first.
            CPTabCrStream names(&named, true);
            unsigned char name[256];
            // The last argument is true only for the final property and closes the record there:
            // with 3 properties, the third field ends the line.
            for (short k = 1; k <= properties; ++k)
                names.WriteField(mStructure->GetPropertyName(k, name), k == properties);
        }
        // The marker moved while the fields were examined, so the stream is rewound and copied
        // whole, byte for byte, behind the names line. Both transfers are skipped at length 0,
        // when the vector may have no storage to point to.
        const unsigned int length = stream.GetLength();
        std::vector<unsigned char> bytes(length);
        stream.SetMarker(0, kCPFromStart);
        if (length > 0)
            stream.ReadData(bytes.data(), length);
        if (length > 0)
            named.WriteData(bytes.data(), length);
        ImportFromStream(named, kCPTextDataType, description);
    } catch (...) {
        CPReportCurrentException();
    }
}

// Accepts only text, and only with a structure to match against. The text is checked before the
// dialog appears, and that check also supplies the record count the dialog needs. A refusal or a
// cancel imports nothing.
void CPDataViewerStructureProvider::ImportFromStreamWithDialog(CPStream& stream, unsigned int type)
{
    if (type != kCPTextDataType || !mStructure)
        return;
    CPTabCrStream text(&stream, true);
    unsigned int records = 0;
    if (!CPCheckImportText(text, &records))
        return;
    // The dialog is built only for a file that can be imported.
    CPImportDialog dialog;
    CPImExDlgStructure description(&dialog);
    if (CPProcessImportDialog(dialog, text, *mStructure, records))
        ImportFromStream(stream, kCPTextDataType, description);
}

void CPDataViewerStructureProvider::ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type, CPStream& stream,
                                                   bool names)
{
    // Describes the columns from the structure itself, without asking the user, then calls the
    // virtual overload that does the writing.
    CPImExStructure description(mStructure, names);
    ExportToStream(lines, type, description, stream);
}

// Asks for columns with the same dialog as an Option copy but writes to the caller's stream. A
// cancel writes nothing, and the output is text whatever type was passed.
void CPDataViewerStructureProvider::ExportToStreamWithDialog(CPArray_T<unsigned int>& lines, unsigned int,
                                                             CPStream& stream)
{
    if (!mStructure)
        return;
    unsigned char title[256];
    CPExportDialog dialog(CPStrGet(kColumnDialogTitles, 3, title));
    FillCopyDialog(dialog, *mStructure);
    if (!dialog.Process())
        return;
    CPImExDlgStructure columns(&dialog);
    ExportToStream(lines, kCPTextDataType, columns, stream);
}

// The import paths above end in this overload and the export paths in the next one. Both are
// empty, so a provider built on a structure alone moves no data until a subclass overrides them.
void CPDataViewerStructureProvider::ImportFromStream(CPStream&, unsigned int, CPImExStructure&) {}

void CPDataViewerStructureProvider::ExportToStream(CPArray_T<unsigned int>&, unsigned int, CPImExStructure&, CPStream&)
{
}

// --- CPDataViewerResourceProvider -------------------------------------------------------------------

CPDataViewerResourceProvider::CPDataViewerResourceProvider(CPResourceSet& set, CPDataStructure& structure)
    : CPDataViewerResourceProvider(set, &structure, true)
{
}

// Whether there is a position column is settled here once: the set must allow both sorting and
// moving. The column methods test this stored flag, so the column layout stays the same for the
// provider's life.
CPDataViewerResourceProvider::CPDataViewerResourceProvider(CPResourceSet& set, CPDataStructure* structure, bool)
    : CPDataViewerStructureProvider(structure, true),
      mSet(&set),
      mPositionColumn(set.CanSortResources() && set.CanMoveResource())
{
    // Registration is what brings the set's changes to ListenTo; without it, viewers would not
    // learn of edits made directly on the set.
    set.AddListener(this, false);
}

// Turns a 1-based line into the ID of the resource at that place. The index is narrowed to a
// short, so it must not exceed 32767; GetNbOfLines stays within that because its count is a short
// too.
short CPDataViewerResourceProvider::RecordID(unsigned int index)
{
    return mSet->GetNthResource(static_cast<short>(index), true);
}

unsigned char* CPDataViewerResourceProvider::GetName(unsigned char* name)
{
    return mSet->GetResourceSetName(name);
}

unsigned short CPDataViewerResourceProvider::GetNbOfHeaders()
{
    return static_cast<unsigned short>(CPDataViewerStructureProvider::GetNbOfHeaders() + (mPositionColumn ? 1 : 0));
}

// The position column is numbered after the properties: with 5 properties, n = 6 yields its
// special ID. GetHeaderIndex is the inverse and must change along with this.
unsigned short CPDataViewerResourceProvider::GetNthHeader(unsigned short n)
{
    if (mPositionColumn && n > CPDataViewerStructureProvider::GetNbOfHeaders())
        return kCPPositionColumnID;
    return n;
}

bool CPDataViewerResourceProvider::GetHeaderIndex(unsigned short id, unsigned short* index)
{
    if (mPositionColumn && id == kCPPositionColumnID) {
        *index = static_cast<unsigned short>(CPDataViewerStructureProvider::GetNbOfHeaders() + 1);
        return true;
    }
    return CPDataViewerStructureProvider::GetHeaderIndex(id, index);
}

unsigned char* CPDataViewerResourceProvider::GetHeaderName(unsigned short id, unsigned char* name)
{
    if (mPositionColumn && id == kCPPositionColumnID) {
        Copy(name, kPositionTitle);
        return name;
    }
    return CPDataViewerStructureProvider::GetHeaderName(id, name);
}

bool CPDataViewerResourceProvider::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault,
                                             short* width, short* min, short* max, unsigned char* title,
                                             unsigned short* style, short* beforeId)
{
    // Equal minimum and maximum fix this column's width at 40. Its beforeId of 1 is the ID of the
    // first property column.
    if (mPositionColumn && id == kCPPositionColumnID) {
        Copy(title, kPositionTitle);
        *alwaysVisible = true;
        *visibleByDefault = true;
        *width = *min = *max = 40;
        *style = 0;
        *beforeId = 1;
        return true;
    }
    return CPDataViewerStructureProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                                    beforeId);
}

unsigned int CPDataViewerResourceProvider::GetNbOfLines()
{
    return static_cast<unsigned int>(std::max<short>(0, mSet->GetResourcesCount()));
}

unsigned long long CPDataViewerResourceProvider::DataIndexToDataRef(unsigned int index)
{
    // Going through unsigned short keeps a negative ID from spreading its sign over 64 bits: -2
    // becomes 65534. DataRefToDataIndex casts back to short and gets -2 again.
    return static_cast<unsigned long long>(static_cast<unsigned short>(RecordID(index)));
}

unsigned int CPDataViewerResourceProvider::DataRefToDataIndex(unsigned long long ref)
{
    const short index = mSet->GetResourceIndex(static_cast<short>(ref));
    // Anything not positive becomes 0, the value that stands for no line.
    return index > 0 ? static_cast<unsigned int>(index) : 0;
}

unsigned char* CPDataViewerResourceProvider::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    if (mPositionColumn && column == kCPPositionColumnID) {
        unsigned char digits[32];
        CPLongToString(static_cast<std::int32_t>(index), digits);
        // Pads the position to at least three digits: 7 gives 007, 42 gives 042, and 1234 stays as
        // it is. Up to 999 the texts have equal length, so comparing them as text agrees with
        // comparing the numbers.
        const int pad = std::max(0, 3 - static_cast<int>(digits[0]));
        text[0] = static_cast<unsigned char>(pad + digits[0]);
        std::memset(text + 1, '0', static_cast<std::size_t>(pad));
        std::memcpy(text + 1 + pad, digits + 1, digits[0]);
        return text;
    }
    CPDataStructure* structure = GetDataStructure();
    if (!structure) {
        Empty(text);
        return text;
    }
    short id = RecordID(index);
    // The structure receives the address of the resource ID as its record, not the resource's
    // data, so this provider needs a structure that reads properties from an ID.
    return structure->GetProperty(static_cast<void*>(&id), static_cast<short>(column), text);
}

void CPDataViewerResourceProvider::SetStyle(CPGraphicEnv* env, unsigned int index)
{
    RGBColor colour{};
    // When the set has no colour for the resource, the environment keeps the colour it already
    // had.
    if (env && mSet->GetResourceColor(RecordID(index), &colour))
        env->SetForeColor(colour);
}

bool CPDataViewerResourceProvider::CanAddData()
{
    return mSet->CanAddResource();
}

// Answers the new line's index, or 0 when the set adds nothing or throws. A cancel is silent;
// other errors are reported here.
unsigned int CPDataViewerResourceProvider::AddData()
{
    try {
        unsigned char name[256];
        mSet->GetNewResourceName(name);
        short id = 0;
        short position = 0;
        if (mSet->AddNewResource(&id, name, &position))
            return DataRefToDataIndex(static_cast<unsigned long long>(static_cast<unsigned short>(id)));
    } catch (...) {
        ReportEditingError();
    }
    return 0;
}

bool CPDataViewerResourceProvider::CanModifyData()
{
    return mSet->CanChangeResource();
}

// The current name is loaded first because ModifyResource takes a name along with the ID. An
// exception counts as a refusal, reported unless it is a cancel.
bool CPDataViewerResourceProvider::ModifyData(unsigned int index)
{
    try {
        unsigned char name[256];
        short position = 0;
        const short id = RecordID(index);
        mSet->GetResourceName(id, name);
        return mSet->ModifyResource(id, name, &position);
    } catch (...) {
        ReportEditingError();
    }
    return false;
}

bool CPDataViewerResourceProvider::CanDeleteData()
{
    return mSet->CanRemoveResource();
}

bool CPDataViewerResourceProvider::DeleteData(unsigned int index)
{
    try {
        const short id = RecordID(index);
        // CanDeleteData speaks for the set as a whole; this asks about one resource. A protected
        // one is kept, an alert names it, and the false answer tells the caller that nothing was
        // removed.
        if (mSet->CanRemoveResource(id)) {
            mSet->RemoveResource(id, static_cast<short>(index));
            return true;
        }
        unsigned char message[256];
        unsigned char name[256];
        CPStrGet(kCPFrameworkErrorList, 6, message);
        CPStrInsertVar(message, 1, mSet->GetResourceName(id, name));
        CPAlertDialog(message);
    } catch (...) {
        ReportEditingError();
    }
    return false;
}

// Answers true whenever the set does not throw. The copy's ID and position are received but not
// passed on.
bool CPDataViewerResourceProvider::DuplicateData(unsigned int index)
{
    try {
        const short id = RecordID(index);
        unsigned char name[256];
        mSet->GetResourceName(id, name);
        short newID = 0;
        short position = 0;
        mSet->DuplicateResource(id, name, true, &newID, &position);
        return true;
    } catch (...) {
        ReportEditingError();
    }
    return false;
}

bool CPDataViewerResourceProvider::RenameData(unsigned int index, unsigned char* name)
{
    try {
        const short id = RecordID(index);
        unsigned char current[256];
        // A null name stands for the resource's current name. It is read into a local buffer that
        // only has to last through the rename call.
        if (name == nullptr)
            name = mSet->GetResourceName(id, current);
        return mSet->RenameResource(id, name);
    } catch (...) {
        ReportEditingError();
    }
    return false;
}

bool CPDataViewerResourceProvider::CanSortData()
{
    return mSet->CanSortResources();
}

void CPDataViewerResourceProvider::SortData()
{
    mSet->SortResources();
}

bool CPDataViewerResourceProvider::CanMoveData()
{
    return mSet->CanMoveResource();
}

void CPDataViewerResourceProvider::MoveData(short from, short to)
{
    // Callers count rows from 0 and the set counts from 1, so moving row 0 to row 2 asks the set
    // to move 1 to 3.
    mSet->MoveResourceTo(static_cast<short>(from + 1), static_cast<short>(to + 1));
}

bool CPDataViewerResourceProvider::CanPasteData()
{
    // Either right is enough, since incoming records can add resources or change existing ones.
    // CanImportData applies the same test.
    return mSet->CanAddResource() || mSet->CanChangeResource();
}

bool CPDataViewerResourceProvider::CanImportData()
{
    return mSet->CanAddResource() || mSet->CanChangeResource();
}

void CPDataViewerResourceProvider::ImportFromStream(CPStream& stream, unsigned int type, CPImExStructure& description)
{
    CPDataStructure* structure = GetDataStructure();
    if (type != kCPTextDataType || !structure)
        return;
    CPTabCrStream text(&stream, true);
    // The marker may stand anywhere after the names test or the dialog, so reading restarts at the
    // beginning, where the names line is.
    text.SetMarker(0, kCPFromStart);
    CPResourceSetImportResources(*mSet, text, *structure, description, true, true);
}

// Translates the lines to resource IDs before writing, keeping the order of the array, so the text
// follows the order in which the caller listed the lines.
void CPDataViewerResourceProvider::ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type,
                                                  CPImExStructure& description, CPStream& stream)
{
    CPDataStructure* structure = GetDataStructure();
    if (type != kCPTextDataType || !structure)
        return;
    CPArray_T<short> ids(5);
    const short count = mSet->GetResourcesCount();
    for (unsigned int k = 1; k <= lines.GetNumItems(); ++k) {
        unsigned int index = 0;
        lines.GetArrayItem(k, &index);
        // Skips 0 and indexes past the end, so a stale index drops its line instead of failing the
        // export. The count is clamped first because a negative one would turn into a huge
        // unsigned limit.
        if (index == 0 || index > static_cast<unsigned int>(std::max<short>(0, count)))
            continue;
        const short id = RecordID(index);
        if (id != 0 && mSet->ResourceExists(id))
            ids.AddItem(id);
    }
    CPTabCrStream text(&stream, true);
    text.SetMarker(0, kCPFromStart);
    CPResourceSetExportResources(*mSet, text, ids, *structure, description);
}

// Translates the set's messages into provider messages and ignores other senders and message
// types. Added and changed resources arrive as IDs and leave as line indexes. Each index is a
// local variable passed by address, so a listener may use the pointer only during the broadcast.
void CPDataViewerResourceProvider::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message != kCPResourceMessage || from != mSet)
        return;
    auto indexOf = [&](void* idData) -> std::int32_t {
        return idData ? mSet->GetResourceIndex(*static_cast<short*>(idData)) : 0;
    };
    switch (code) {
        case kCPResourcesReplaced: BroadcastMessage(kCPDataProviderMessage, kCPDataReplaced, nullptr); break;
        case kCPResourcesLoadingStarts: BroadcastMessage(kCPDataProviderMessage, kCPDataLoadingStarts, nullptr); break;
        case kCPResourcesLoadingEnds: BroadcastMessage(kCPDataProviderMessage, kCPDataLoadingEnds, nullptr); break;
        case kCPResourceAdded: {
            std::int32_t index = indexOf(data);
            BroadcastMessage(kCPDataProviderMessage, kCPDataAdded, &index);
            break;
        }
        case kCPResourceChanged:
        // A rename is passed on as an ordinary change, because to a viewer both mean that one
        // line's contents differ.
        case kCPResourceRenamed: {
            std::int32_t index = indexOf(data);
            BroadcastMessage(kCPDataProviderMessage, kCPDataChanged, &index);
            break;
        }
        case kCPResourceRemoved: {
            // The value is forwarded as an index without a lookup, since a resource already
            // removed could no longer be found by ID. It is only widened from short to 32 bits,
            // the size used for the other index messages.
            std::int32_t index = data ? *static_cast<short*>(data) : 0;
            BroadcastMessage(kCPDataProviderMessage, kCPDataRemoved, &index);
            break;
        }
        case kCPResourcesMovingEnds: BroadcastMessage(kCPDataProviderMessage, kCPDataMovesEnded, nullptr); break;
        // The set's own data pointer is passed through unchanged, unlike the cases above that
        // build a new index.
        case kCPResourceMoved: BroadcastMessage(kCPDataProviderMessage, kCPDataMoved, data); break;
        case kCPResourcesSorted: BroadcastMessage(kCPDataProviderMessage, kCPDataSorted, nullptr); break;
        default: break;
    }
}
