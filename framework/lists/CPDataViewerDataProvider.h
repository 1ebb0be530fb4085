#pragma once
// Data providers of a data viewer: what a viewer shows, sorts, searches,
// prints and edits. A provider declares columns (unsigned 16-bit ids, 0 none,
// 1024 the position column), gives the text of any line (1-based line
// indexes in its own order), answers the editing commands and broadcasts
// 'DATP' messages when its lines change. Every operation has a harmless
// default; subclasses override what they support.
//
// The structure provider takes its columns from a record description and
// adds the text exchange of lines ('TEXT': tab-separated fields, records
// ended by CR, Mac Roman). The resource provider shows the records of a
// resource set, edits through the set and turns its 'RSRC' messages into
// 'DATP' ones.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"

class CPDataStructure;
class CPFileSpec;
class CPGraphicEnv;
class CPImExStructure;
class CPResourceSet;
class CPStream;

inline constexpr unsigned int kCPDataProviderMessage = 'DATP';
// Data: none for 1, 2, 3, 9 and 11; a signed 32-bit line index for 4, 5 and
// 7; two signed 16-bit 1-based indexes (from, to) for 10.
enum CPDataProviderMessageCode : unsigned int {
    kCPDataReplaced = 1,
    kCPDataLoadingStarts = 2,
    kCPDataLoadingEnds = 3,
    kCPDataAdded = 4,
    kCPDataChanged = 5,
    kCPDataRemoved = 7,
    kCPDataMovesEnded = 9,
    kCPDataMoved = 10,
    kCPDataSorted = 11,
};

inline constexpr unsigned short kCPPositionColumnID = 1024;
inline constexpr unsigned int kCPTextDataType = 'TEXT';
inline constexpr unsigned int kCPTextDataCreator = 'ttxt';

class CPDataViewerDataProvider : public CPBroadcaster {
public:
    CPDataViewerDataProvider() = default;
    ~CPDataViewerDataProvider() override = default;

    virtual unsigned char* GetName(unsigned char* name);
    virtual unsigned short GetNbOfHeaders();
    virtual unsigned short GetNthHeader(unsigned short n);
    virtual bool GetHeaderIndex(unsigned short id, unsigned short* index);
    virtual unsigned char* GetHeaderName(unsigned short id, unsigned char* name);
    // The column's declaration, in the order of CPListHeader::CheckColumn.
    virtual bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min,
                           short* max, unsigned char* title, unsigned short* style, short* beforeId);
    virtual bool HasCustomSortColumn();

    virtual unsigned int GetNbOfLines();
    // The base's reference is the index itself.
    virtual unsigned long long DataIndexToDataRef(unsigned int index);
    virtual unsigned int DataRefToDataIndex(unsigned long long ref);
    virtual void BeforeGettingLine(unsigned int index);
    virtual unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text);
    virtual void SetStyle(CPGraphicEnv* env, unsigned int index);

    virtual bool ClickInLine(unsigned int index, Point where, bool doubleClick, short modifiers);
    virtual bool ClickInLineItem(unsigned int index, short column, Point where, bool doubleClick, short modifiers);
    virtual bool LongClickInLine(unsigned int index, Point where);
    virtual bool LongClickInLineItem(unsigned int index, short column, Point where);

    virtual bool CanAddData();
    // The new line's index, 0 for none.
    virtual unsigned int AddData();
    virtual bool CanModifyData();
    virtual bool ModifyData(unsigned int index);
    virtual bool CanDeleteData();
    virtual bool DeleteData(unsigned int index);
    virtual bool CanDuplicateData();
    virtual bool DuplicateData(unsigned int index);
    virtual bool CanRenameData();
    // A null name leaves the new name to the provider.
    virtual bool RenameData(unsigned int index, unsigned char* name);
    virtual bool CanGroupData();
    virtual bool GroupData(CPBroadcastArray_T<unsigned int>& lines);
    virtual bool CanSortData();
    virtual void SortData();
    virtual bool CanMoveData();
    // 0-based positions.
    virtual void MoveData(short from, short to);
    virtual bool CanCopyData();
    virtual void CopyData(CPArray_T<unsigned int>& lines);
    virtual bool CanPasteData();
    virtual void PasteData();
    virtual bool CanImportData();
    // Asks for a text file, then reads it.
    virtual void ImportData();
    // Reads the file through ImportFromStream with the file's type.
    virtual void ImportData(CPFileSpec& file);
    virtual bool CanExportData();
    virtual void ExportData(CPArray_T<unsigned int>& lines);
    virtual void ExportData(CPArray_T<unsigned int>& lines, CPFileSpec& file);
    virtual void ImportFromStream(CPStream& stream, unsigned int type);
    virtual void ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type, CPStream& stream, bool names);
};

class CPDataViewerStructureProvider : public CPDataViewerDataProvider {
public:
    // The structure is not owned.
    explicit CPDataViewerStructureProvider(CPDataStructure& structure);
    CPDataViewerStructureProvider(CPDataStructure* structure, bool);

    CPDataStructure* GetDataStructure() const { return mStructure; }

    unsigned short GetNbOfHeaders() override;
    unsigned short GetNthHeader(unsigned short n) override;
    bool GetHeaderIndex(unsigned short id, unsigned short* index) override;
    unsigned char* GetHeaderName(unsigned short id, unsigned char* name) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;

    bool CanCopyData() override { return true; }
    // With the Option key, the copy column dialog chooses the columns.
    void CopyData(CPArray_T<unsigned int>& lines) override;
    void PasteData() override;
    // Asks for a file of any type.
    void ImportData() override;
    using CPDataViewerDataProvider::ImportData;
    // Column dialog, then the save chooser. A file being replaced is written
    // beside the old one and takes its place only once complete.
    void ExportData(CPArray_T<unsigned int>& lines) override;
    using CPDataViewerDataProvider::ExportData;
    // A first line of exactly the property names is read as such; a first
    // line of another field count, or the Option key, goes through the
    // import column dialog. Failures are reported here, not thrown.
    void ImportFromStream(CPStream& stream, unsigned int type) override;
    void ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type, CPStream& stream, bool names) override;

    virtual void ImportFromStreamWithDialog(CPStream& stream, unsigned int type);
    virtual void ExportToStreamWithDialog(CPArray_T<unsigned int>& lines, unsigned int type, CPStream& stream);
    // Nothing here: the records live in subclasses.
    virtual void ImportFromStream(CPStream& stream, unsigned int type, CPImExStructure& description);
    virtual void ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type, CPImExStructure& description,
                                CPStream& stream);

private:
    CPDataStructure* mStructure;  // not owned
};

class CPDataViewerResourceProvider : public CPDataViewerStructureProvider, public CPListener {
public:
    // Neither is owned; the provider listens to the set until destroyed.
    CPDataViewerResourceProvider(CPResourceSet& set, CPDataStructure& structure);
    CPDataViewerResourceProvider(CPResourceSet& set, CPDataStructure* structure, bool);

    CPResourceSet& GetResourceSet() const { return *mSet; }
    bool HasPositionColumn() const { return mPositionColumn; }

    unsigned char* GetName(unsigned char* name) override;
    unsigned short GetNbOfHeaders() override;
    unsigned short GetNthHeader(unsigned short n) override;
    bool GetHeaderIndex(unsigned short id, unsigned short* index) override;
    unsigned char* GetHeaderName(unsigned short id, unsigned char* name) override;
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override;
    bool HasCustomSortColumn() override { return mPositionColumn; }

    unsigned int GetNbOfLines() override;
    // The record's ID.
    unsigned long long DataIndexToDataRef(unsigned int index) override;
    unsigned int DataRefToDataIndex(unsigned long long ref) override;
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override;
    void SetStyle(CPGraphicEnv* env, unsigned int index) override;

    // The editing operations answer false (0) on failure; an error other
    // than a cancel is shown first.
    bool CanAddData() override;
    unsigned int AddData() override;
    bool CanModifyData() override;
    bool ModifyData(unsigned int index) override;
    bool CanDeleteData() override;
    bool DeleteData(unsigned int index) override;
    bool CanDuplicateData() override { return true; }
    // True even when the user cancels the copy.
    bool DuplicateData(unsigned int index) override;
    bool CanRenameData() override { return true; }
    bool RenameData(unsigned int index, unsigned char* name) override;
    bool CanSortData() override;
    void SortData() override;
    bool CanMoveData() override;
    void MoveData(short from, short to) override;
    bool CanCopyData() override { return true; }
    bool CanPasteData() override;
    bool CanImportData() override;
    bool CanExportData() override { return true; }

    using CPDataViewerStructureProvider::ExportToStream;
    using CPDataViewerStructureProvider::ImportFromStream;
    void ImportFromStream(CPStream& stream, unsigned int type, CPImExStructure& description) override;
    void ExportToStream(CPArray_T<unsigned int>& lines, unsigned int type, CPImExStructure& description,
                        CPStream& stream) override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    short RecordID(unsigned int index);

    CPResourceSet* mSet;  // not owned
    bool mPositionColumn;
};
