#pragma once
// The interface sets of the account and group documents: where dialogs and
// windows were, each module's print format and display preferences, the
// sticky notes, the display settings of tables and the loans and placements
// of scheduled operations and simulations. Each set lives in its document's
// resource storage and as long as the document.
//
//   class                      type    record                 size  unique names
//   ORVDialogPosSet            'DPOS'  Point                     4  yes
//   ORVWindowPosSet            'WPOS'  CPWindowPos              16  yes
//   ORVPageSetupSet            'FMTX'  print format         varies  no
//   ORVModuleDisplayPrefsSet   'MODD'  ORVModuleDisplayPrefs     6  no
//   ORVSmallNotesInfosSet      'NotI'  ORVSmallNoteInfos        12  no
//   ORVSmallNotesTextSet       'NotT'  note text bytes      varies  no
//   ORVSmallNotesStyleSet      'NotS'  note style bytes     varies  no
//   ORVTablePrefsSet           'CALC'  CPTableDisplayInfos      34  yes
//   ORVPlacementEmpruntSet     'PLEM'  PlacementEmprunt         54  yes
//
// The fixed records follow their own Encode and Decode (points and window
// positions swap every 16-bit value when the storage is big-endian); the
// variable ones are stored as given.

#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPGeometry.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class CPPrintFormat;

static_assert(sizeof(Point) == 4);
static_assert(sizeof(CPWindowPos) == 16);
static_assert(sizeof(ORVModuleDisplayPrefs) == 6);
static_assert(sizeof(ORVSmallNoteInfos) == 12);
static_assert(sizeof(CPTableDisplayInfos) == 34);
static_assert(sizeof(PlacementEmprunt) == 54);

// Where the group's dialogs open, under the dialog's id (group only).
class ORVDialogPosSet : public CPResourceSet_T<Point> {
public:
    static constexpr unsigned int kType = 'DPOS';
    static constexpr short kOperationDialog = 2010;
    static constexpr short kSousOperationDialog = 2011;
    static constexpr short kEnumerationsDialog = 2012;
    static constexpr short kPreferencesDialog = 2013;

    explicit ORVDialogPosSet(CPResourceStorage& storage);

    using CPResourceSet_T<Point>::DecodeResource;
    using CPResourceSet_T<Point>::EncodeResource;
    void EncodeResource(short id, Point* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, Point* record, const CPDataEncoding& encoding) override;
};

// Where each window was, under its window id, named after its title.
class ORVWindowPosSet : public CPResourceSet_T<CPWindowPos> {
public:
    static constexpr unsigned int kType = 'WPOS';

    explicit ORVWindowPosSet(CPResourceStorage& storage);

    // What tells that a window's place was given up for want of room in the
    // file (its document, which tells it once); without it, the failure is
    // reported as it comes. TellPlaceGivenUp answers whether it was told.
    void SetPlaceGivenUpTeller(std::function<void()> tell) { mPlaceGivenUp = std::move(tell); }
    bool TellPlaceGivenUp() const;

    using CPResourceSet_T<CPWindowPos>::DecodeResource;
    using CPResourceSet_T<CPWindowPos>::EncodeResource;
    void EncodeResource(short id, CPWindowPos* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, CPWindowPos* record, const CPDataEncoding& encoding) override;

private:
    std::function<void()> mPlaceGivenUp;
};

// The print format of each module, under its module id, with an empty name.
// A record is kept as the print system gave it, whatever its size.
class ORVPageSetupSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'FMTX';

    explicit ORVPageSetupSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;
};

// A print format kept under an id of a page setup set. A stored record the
// format refuses stays in the set as it is: the format shows its defaults,
// and saving them unchanged does not overwrite the record.
class ORVStoredPageSetup {
public:
    // Reads the record of `id` into `format`, when the set holds one.
    void Load(ORVPageSetupSet& set, short id, CPPrintFormat& format);
    // Writes the format's stored form under the id read, with an empty
    // name; an empty form is never written. True when written.
    bool Save(ORVPageSetupSet& set, CPPrintFormat& format);
    // The bytes Save writes of the format now; 0 for an empty form.
    static std::size_t SizeToWrite(CPPrintFormat& format);
    // The user confirmed the page setup: the next save writes it.
    void Confirmed() { mKeepStored = false; }

private:
    short mID = 0;
    bool mKeepStored = false;
    std::vector<unsigned char> mUntaken;
};

// How each display was laid out, under its module id.
class ORVModuleDisplayPrefsSet : public CPResourceSet_T<ORVModuleDisplayPrefs> {
public:
    static constexpr unsigned int kType = 'MODD';

    explicit ORVModuleDisplayPrefsSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;

    using CPResourceSet_T<ORVModuleDisplayPrefs>::DecodeResource;
    using CPResourceSet_T<ORVModuleDisplayPrefs>::EncodeResource;
    void EncodeResource(short id, ORVModuleDisplayPrefs* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, ORVModuleDisplayPrefs* record, const CPDataEncoding& encoding) override;
};

// A sticky note is three records under its note number: its window and
// colour, its text and, when the text is styled, its style.
class ORVSmallNotesInfosSet : public CPResourceSet_T<ORVSmallNoteInfos> {
public:
    static constexpr unsigned int kType = 'NotI';

    explicit ORVSmallNotesInfosSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;

    using CPResourceSet_T<ORVSmallNoteInfos>::DecodeResource;
    using CPResourceSet_T<ORVSmallNoteInfos>::EncodeResource;
    void EncodeResource(short id, ORVSmallNoteInfos* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, ORVSmallNoteInfos* record, const CPDataEncoding& encoding) override;
};

class ORVSmallNotesTextSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'NotT';

    explicit ORVSmallNotesTextSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;
};

class ORVSmallNotesStyleSet : public CPResourceSet {
public:
    static constexpr unsigned int kType = 'NotS';

    explicit ORVSmallNotesStyleSet(CPResourceStorage& storage);
    bool HasUniqueNames() override;
};

// The display settings of each table view, under the view's id.
class ORVTablePrefsSet : public CPResourceSet_T<CPTableDisplayInfos> {
public:
    static constexpr unsigned int kType = kCPTableDisplayInfosType;

    explicit ORVTablePrefsSet(CPResourceStorage& storage);

    using CPResourceSet_T<CPTableDisplayInfos>::DecodeResource;
    using CPResourceSet_T<CPTableDisplayInfos>::EncodeResource;
    void EncodeResource(short id, CPTableDisplayInfos* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, CPTableDisplayInfos* record, const CPDataEncoding& encoding) override;
};

// The loans and placements of an account, under the id the scheduled
// operation or simulation they belong to keeps. The only set here with an
// editor: the loan and placement dialog.
class ORVPlacementEmpruntSet : public CPResourceSet_T<PlacementEmprunt> {
public:
    static constexpr unsigned int kType = 'PLEM';

    explicit ORVPlacementEmpruntSet(CPResourceStorage& storage);

    // "Placements et emprunts", "Nouveau placement/emprunt".
    unsigned char* GetResourceSetName(unsigned char* name) override;
    unsigned char* GetNewResourceName(unsigned char* name) override;

    using CPResourceSet_T<PlacementEmprunt>::EditResource;
    // True when the user confirmed the dialog, the record then edited.
    bool EditResource(unsigned char* name, PlacementEmprunt* record) override;

    using CPResourceSet_T<PlacementEmprunt>::DecodeResource;
    using CPResourceSet_T<PlacementEmprunt>::EncodeResource;
    void EncodeResource(short id, PlacementEmprunt* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, PlacementEmprunt* record, const CPDataEncoding& encoding) override;
};

// Makes a set take records of any length for the guard's lifetime (a
// selection mask is a blob whose length varies); the set's record size is
// put back however the scope is left. As a number it is the variable size.
class ORVStackResourceSize {
public:
    explicit ORVStackResourceSize(CPResourceSet* set);
    ~ORVStackResourceSize();
    ORVStackResourceSize(const ORVStackResourceSize&) = delete;
    ORVStackResourceSize& operator=(const ORVStackResourceSize&) = delete;

    operator unsigned int() const { return kCPVariableSize; }

private:
    CPResourceSet* mSet;
    unsigned int mKeptSize;
};
