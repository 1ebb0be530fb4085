#pragma once
// An editable, scrolling plain text: the platform's text view in a scroll
// view with a vertical scroller, in the user's font at 14 points, black on
// a background colour. Whole texts go in and out as CPText blocks of Mac
// Roman bytes, read and written whole (zero bytes included); a character
// the platform text holds without a Mac Roman form comes out as "?".

#include "framework/core/CPModelObject.h"
#include "framework/core/CPText.h"
#include "framework/ui/CPPane.h"

class CPCommandHandler;

class CPPlatformTextView : public CPNullObject {
public:
    CPPlatformTextView() : CPNullObject(nullptr, 0) {}
};

class CPTextView : public CPPane, public CPPlatformTextView {
public:
    // The handler is kept for subclasses (not owned); the view sends it
    // nothing. The text starts empty, editable and selectable.
    CPTextView(CPCommandHandler& handler, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
               long top, long width, long height, long resizing);
    ~CPTextView() override;

    // One page across, one down, down first.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;

    // Each component divided by 65536, opaque.
    virtual void SetBackgroundColor(const RGBColor& color);
    virtual bool TextIsSelected();
    // Replaces the whole text with the block's bytes, as one edit for undo;
    // a block without handle changes nothing.
    virtual void SetText(CPText& text);
    // The same from `length` bytes; a null buffer changes nothing.
    virtual void SetText(const void* bytes, unsigned int length);
    // Empties the block, then gives it a handle holding the text when
    // there is any.
    virtual void GetText(CPText& text);
    // Inserting a text block changes nothing.
    virtual void InsertText(CPText& text);
    // Replaces the selection with the length-prefixed text; the insertion
    // point ends after it. A null text inserts nothing.
    virtual void InsertText(const unsigned char* text);
    // The editing commands of the platform's text view, through the
    // clipboard; Clear deletes the selection.
    virtual void Cut();
    virtual void Copy();
    virtual void Clear();
    virtual void Paste();
    virtual void SelectAll();
    // Prints nothing.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

protected:
    CPCommandHandler& GetCommandHandler() const { return *mHandler; }

private:
    CPTextViewHost* Host() const;

    CPCommandHandler* mHandler;
};
