#pragma once
// One HTML answer or file: its raw bytes, the address they came from, the
// header fields of the request that fetched them and, once parsed, the flat
// item list of the tokenizer (CPHtmlUtils.h). A marker (a 1-based item index)
// moves over the list by item type, scope and text; it survives new contents
// and parsing, so a script that fills a page again goes on from where it was.

#include "framework/core/CPMemory.h"
#include "framework/internet/CPHtmlUtils.h"
#include "framework/internet/CPHtmlWebSession.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstdint>

class CPHandleStream;
class CPStream;

class CPHtmlWebPage {
public:
    CPHtmlWebPage();
    // Reads the whole file (see SetContent).
    explicit CPHtmlWebPage(const CPFileSpec& file);
    // Takes the handle as its content (owned from now on); not parsed.
    explicit CPHtmlWebPage(Handle content);
    CPHtmlWebPage(const CPHtmlWebPage&) = delete;
    CPHtmlWebPage& operator=(const CPHtmlWebPage&) = delete;
    virtual ~CPHtmlWebPage();

    virtual unsigned char* GetUrl(unsigned char* out) const;
    // The address up to and including its last "/"; empty without one.
    virtual unsigned char* GetRefUrl(unsigned char* out) const;
    virtual void GetProperties(CPArray_T<CPHtmlPageProp>& out) const;
    // Opens the file for reading (its failure is the file stream's exception,
    // and the page is unchanged), then takes its bytes as the content, its
    // path as the address, with no properties and no items.
    virtual void SetContent(const CPFileSpec& file);
    // Takes `content` (owned from now on) with the address and a copy of the
    // session's properties; the items and the marker stay.
    virtual void SetContent(const CPHtmlWebSession& session, const unsigned char* address, Handle content);
    // The first bytes of the content, at most 255; empty without content.
    virtual unsigned char* GetContent(unsigned char* out) const;
    // False without content (the items stay); otherwise the items of the
    // whole content replace the old ones.
    virtual bool Parse();
    virtual std::int32_t GetNbOfItems() const;
    // 1-based; an index outside the list throws CPException 7.
    virtual void GetItem(std::int32_t index, CPHtmlParserItem* out) const;
    // Whether item `index` (a copy of which is `item`) passes the test: by
    // its name, or by its text (a cell's text without tags, another item's
    // main value). An empty text never passes.
    virtual bool IsSearchedItem(std::int32_t index, const CPHtmlParserItem& item, CPHtmlFindTest test,
                                const unsigned char* text, bool byName);
    virtual void ResetMarker();
    virtual void SetMarker(std::int32_t marker);
    // The `count`-th item of the type in the move's scope from the marked
    // item (item 1 when the marker is 0 or below). False, the marker
    // unchanged, when there is none.
    virtual bool SetMarker(CPHtmlParserItemType type, std::int32_t count, CPHtmlMove move);
    // The first item of the type in the move's scope that passes the test.
    virtual bool SetMarker(CPHtmlParserItemType type, CPHtmlFindTest test, const unsigned char* text, bool byName,
                           CPHtmlMove move);
    virtual std::int32_t GetMarker() const;

    // Logs. The content: a 32-bit little-endian byte count, then the bytes.
    // The properties: a line each, "\xA5" name TAB value. The items: a line
    // each, index TAB level TAB, a TAB per level, the kind and its fields.
    // Lines end with CR alone. The file forms replace the file by a text
    // file holding what the stream form writes.
    virtual void SaveContent(const CPFileSpec& file);
    virtual void SaveContent(CPStream& stream);
    virtual void SaveProperties(CPStream& stream);
    virtual void SaveProperties(const CPFileSpec& file);
    virtual void SaveItems(CPStream& stream);
    virtual void SaveItems(const CPFileSpec& file);

    // Both hold the very same content handle (or neither has content).
    virtual bool IsTheSamePage(const CPHtmlWebPage& other) const;

    // The raw bytes (null without content) and their count, for the data
    // regions and the sessions built on the page.
    const unsigned char* ContentBytes() const;
    std::uint32_t ContentSize() const;

protected:
    // Takes `content` (owned from now on; null leaves none) with the address
    // and a copy of the properties; the items and the marker stay.
    void TakeContent(Handle content, const unsigned char* address, const CPArray_T<CPHtmlPageProp>& properties);

private:
    // A cell's text without its tags; empty when its region cannot be read.
    unsigned char* CellText(std::int32_t index, unsigned char* out);

    unsigned char mAddress[256] = {};
    CPArray_T<CPHtmlPageProp> mProperties{5};
    CPHtmlItemList mItems;
    std::int32_t mMarker = 1;
    Handle mContent = nullptr;
};

// Replaces `file` by a text file ('ttxt', 'TEXT') holding the bytes of
// `text`; the old file stays whole when the write fails.
void CPHtmlSaveTextFile(const CPFileSpec& file, CPHandleStream& text);
