#pragma once
// The model side of a line list on screen. It follows one source, a
// broadcasting array or a record set, turns the source's messages into line
// operations and moves lines back into the source when the user reorders
// them. Lines are numbered from 0 and items from 1: line k shows item k + 1.
// Concrete list views derive from it and give the line operations.

#include "framework/core/CPCollaborators.h"

// What a list needs of a record set it follows. The resource sets of the
// persistence layer implement it; their 'RSRC' messages are read as the
// record sets send them (the data of 'record added' points to the record's
// 16-bit ID, that of 'record removed' to its former 16-bit index).
class CPListRecordSource {
public:
    virtual ~CPListRecordSource() = default;
    // The broadcaster that sends the set's 'RSRC' messages.
    virtual CPBroadcaster* GetListBroadcaster() = 0;
    virtual unsigned int GetListRecordCount() = 0;
    // 1-based position of the record with that ID; 0 when there is none.
    virtual unsigned int GetListRecordIndex(short id) = 0;
    // Moves the record at 1-based position `from` to position `to`.
    virtual void MoveListRecord(unsigned int from, unsigned int to) = 0;
};

class CPList : public CPListener {
public:
    CPList() = default;
    // Sources given here are followed by CPList's own DependUpon; a subclass
    // that keeps its own lines calls DependUpon once it is built.
    explicit CPList(CPBroadcastArray* array);
    explicit CPList(CPListRecordSource* set);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Follows `array` (when not null) and takes its item count as the number
    // of lines; the previous source is no longer heard.
    virtual CPBroadcastArray* DependUpon(CPBroadcastArray* array);
    virtual bool GetArray(CPBroadcastArray** array);
    virtual CPListRecordSource* DependUpon(CPListRecordSource* set);
    virtual bool GetResourceSet(CPListRecordSource** set);

    virtual unsigned long GetNbOfLines();
    // Adds or removes lines at line 0 to reach `count`.
    virtual unsigned long SetNbOfLines(unsigned long count);
    virtual void Clear();
    // Returns whether loading was already on.
    virtual bool StartLoading();
    // False when not loading; an array-based list takes the array's count.
    virtual bool EndLoading();
    virtual unsigned long AddLines(unsigned long count, long first);
    virtual unsigned long RemoveLines(unsigned long count, long first);
    virtual bool CanMoveLines();
    virtual bool SetCanMoveLines(bool can);
    virtual void StartMovingLines();
    virtual void EndMovingLines();
    // Moves the source's item of line `from` so that it ends at line `to`.
    virtual void MoveLine(long from, long to);
    virtual bool CanDragLines();
    virtual bool SetCanDragLines(bool can);
    virtual bool CanDropLines();
    virtual bool SetCanDropLines(bool can);
    virtual void LineChanged(long line) = 0;
    virtual void LinesChanged() = 0;

    bool IsLoading() const { return mLoading; }

private:
    void ListenToArray(unsigned int code, const void* data);
    void ListenToRecordSet(unsigned int code, const void* data);

    bool mLoading = false;
    bool mCanMoveLines = false;
    bool mCanDragLines = false;
    bool mCanDropLines = false;
    CPBroadcastArray* mArray = nullptr;          // not owned
    CPListRecordSource* mResourceSet = nullptr;  // not owned
};
