#pragma once
// The items a document description draws: one line of text, the first page
// of a PDF file and a picture of a file pack, the last two placed in a grid
// of tiles. Each is made by its command, given the options of the line as
// properties (names and keyword values compared ignoring case and
// diacritics) and drawn once.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFilePack.h"

#include <memory>

class CPDocMaker;
class CPGraphicEnv;

class CPDocMakerItem {
public:
    // The maker is not owned; `itemRect` is the drawing rectangle that the
    // "_R" and "_B" properties measure from.
    CPDocMakerItem(CPDocMaker* maker, long level, const Rect& itemRect);
    virtual ~CPDocMakerItem();
    CPDocMakerItem(const CPDocMakerItem&) = delete;
    CPDocMakerItem& operator=(const CPDocMakerItem&) = delete;

    // Keeps "NAME" (compared exactly); ignores anything else.
    virtual void SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value);
    virtual void Draw(CPGraphicEnv& env, Rect& area) = 0;

    long GetScriptID() const { return mLevel; }
    void SetName(const unsigned char* name);
    void GetName(unsigned char* name) const;
    Rect GetCoveredRect() const { return mCoveredRect; }

protected:
    // Sets an edge from LEFT, RIGHT, TOP or BOTTOM, or from their "_R" and
    // "_B" forms measured back from the item rectangle's right and bottom;
    // false for any other name. An item without a bottom edge passes null
    // and leaves the BOTTOM names to its caller.
    bool SetEdgeProperty(const unsigned char* name, long number, long& left, long& right, long& top,
                         long* bottom) const;

    CPDocMaker* mMaker;
    long mLevel;
    Rect mItemRect;
    unsigned char mName[256] = {0};
    Rect mCoveredRect{};
};

class CPDocMakerTextItem : public CPDocMakerItem {
public:
    CPDocMakerTextItem(CPDocMaker* maker, long level, const Rect& itemRect);

    void SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value) override;
    void Draw(CPGraphicEnv& env, Rect& area) override;

private:
    unsigned char mText[256] = {0};
    unsigned char mFont[256] = {0};
    unsigned char mSize[256] = {0};
    unsigned char mFace[256] = {0};
    unsigned char mStyle[256] = {0};
    unsigned char mHJustif = 1;
    long mLeft = 0;
    long mRight = 0;
    unsigned char mVJustif = 2;
    long mTop = 0;
    long mBottom = 0;
    unsigned char mColor[256] = {0};
};

// A PDF file of a container, by its four-character type or its first bytes.
class CPDocMakerDocRef {
public:
    explicit CPDocMakerDocRef(const CPFileSpec& file);

    // 'PDF ' for a file that begins with "%PDF".
    unsigned int GetDocType();
    // 0 for anything but a readable PDF.
    short GetNbOfPages();
    // The media box of the page (1-based), cut to integers.
    bool GetDocRect(short page, Rect* rect);
    CPFileSpec& GetFileSpec() { return mFile; }

private:
    CPFileSpec mFile;
};

// A picture kept in a file pack: its data is the pack entry's, loaded once
// and given back to the pack when the reference goes. A picture in a plain
// folder has no data.
class CPDocMakerImageRef {
public:
    CPDocMakerImageRef(const CPFileContainer& container, const unsigned char* name);
    virtual ~CPDocMakerImageRef();
    CPDocMakerImageRef(const CPDocMakerImageRef&) = delete;
    CPDocMakerImageRef& operator=(const CPDocMakerImageRef&) = delete;

    Handle GetImageRef();
    unsigned int GetImageType();
    // The picture's frame, stored big-endian at bytes 2 to 9 (top, left,
    // bottom, right); false without data.
    bool GetImageRect(Rect* rect);

private:
    CPFileSpec mFile;
    CPFileContainerKind mKind;
    CPFilesPack* mPack = nullptr;
    short mEntry = 0;
    Handle mData = nullptr;
};

// The placement shared by pictures and documents: a box of a given or the
// file's own size, aligned on the area with a reference and an offset, and
// repeated across and down.
class CPDocMakerPlacedItem : public CPDocMakerItem {
public:
    CPDocMakerPlacedItem(CPDocMaker* maker, long level, const Rect& itemRect, const CPFileContainer& container);

    void SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value) override;
    void Draw(CPGraphicEnv& env, Rect& area) override;

protected:
    // Opens the file found in `file`'s container; false when it cannot be
    // drawn. Its size goes to `size`.
    virtual bool OpenFile(const CPFileContainer& container, const unsigned char* name, Rect* size) = 0;
    virtual void DrawTile(CPGraphicEnv& env, Rect& tile) = 0;
    virtual void CloseFile() = 0;

private:
    // The container the folder path leads to; false when a part of the path
    // is a name a description may not use.
    bool FindContainer(CPFileContainer* container);
    void Place(CPGraphicEnv& env, const Rect& area, const Rect& size);

    CPFileContainer mContainer;
    unsigned char mFolder[256] = {0};
    unsigned char mFile[256] = {0};
    long mHRef = 0;
    long mHPos = 0;
    unsigned short mHAlign = 1;
    long mWidth = -1;
    long mHCount = 1;
    long mVRef = 0;
    long mVPos = 0;
    unsigned short mVAlign = 1;
    long mHeight = -1;
    long mVCount = 1;
    long mMode = 0;
};

class CPDocMakerDocItem : public CPDocMakerPlacedItem {
public:
    using CPDocMakerPlacedItem::CPDocMakerPlacedItem;

protected:
    bool OpenFile(const CPFileContainer& container, const unsigned char* name, Rect* size) override;
    void DrawTile(CPGraphicEnv& env, Rect& tile) override;
    void CloseFile() override;

private:
    std::unique_ptr<CPDocMakerDocRef> mDoc;
};

class CPDocMakerPictureItem : public CPDocMakerPlacedItem {
public:
    using CPDocMakerPlacedItem::CPDocMakerPlacedItem;

protected:
    bool OpenFile(const CPFileContainer& container, const unsigned char* name, Rect* size) override;
    void DrawTile(CPGraphicEnv& env, Rect& tile) override;
    void CloseFile() override;

private:
    std::unique_ptr<CPDocMakerImageRef> mImage;
};

// Shared by the items: a keyword compared ignoring case and diacritics.
bool CPDocMakerIs(const unsigned char* text, const char* keyword);
// LEFT/RIGHT/CENTER/FULL (or TOP/BOTTOM/CENTER/FULL) as 1 to 4; 0 otherwise.
unsigned char CPDocMakerJustif(const unsigned char* value, bool vertical);
// Face bits 1, 2 and 4 for the letters "B", "I" and "U" anywhere in the text.
unsigned char CPDocMakerFaceBits(const unsigned char* text);
// A position kept in a long, held to the environment's 16 bits.
short CPDocMakerToShort(long value);
