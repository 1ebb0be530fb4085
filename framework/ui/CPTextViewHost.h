#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An editable text in a scrolling view. Texts are Mac Roman.
class CPTextViewHost : public CPPaneHost {
public:
    virtual std::string Text() const = 0;
    // Replaces the whole text.
    virtual void SetText(const std::string& text) = 0;
    // Replaces the selection; the insertion point ends after the text.
    virtual void InsertText(const std::string& text) = 0;
    virtual bool HasSelectedText() const = 0;
    // Each component divided by 65536, opaque.
    virtual void SetBackgroundColor(const RGBColor& color) = 0;
    // The editing commands, on the selection and the clipboard as the
    // platform's text view does them (Clear deletes the selection).
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Clear() = 0;
    virtual void Paste() = 0;
    virtual void SelectAll() = 0;
};
