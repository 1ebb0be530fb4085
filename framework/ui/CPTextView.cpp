#include "framework/ui/CPTextView.h"

#include "framework/core/CPMemory.h"

#include <string>

namespace {

// The bytes of a block's text; empty without handle.
std::string BytesOf(const CPText& text)
{
    if (!text.mText || !*text.mText)
        return std::string();
    return std::string(*text.mText, static_cast<std::size_t>(CPGetHandleSize(text.mText)));
}

}  // namespace

CPTextView::CPTextView(CPCommandHandler& handler, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                       long left, long top, long width, long height, long resizing)
    : mHandler(&handler)
{
    AttachHost(CPGetHostFactory().MakeTextViewHost(
        *this, CPHostRect{double(left), double(top), double(width), double(height)}));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPTextView::~CPTextView() = default;

CPTextViewHost* CPTextView::Host() const
{
    return static_cast<CPTextViewHost*>(GetCocoaController());
}

void CPTextView::Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = false;
}

void CPTextView::SetBackgroundColor(const RGBColor& color)
{
    Host()->SetBackgroundColor(color);
}

bool CPTextView::TextIsSelected()
{
    return Host()->HasSelectedText();
}

void CPTextView::SetText(CPText& text)
{
    if (text.mText)
        Host()->SetText(BytesOf(text));
}

void CPTextView::SetText(const void* bytes, unsigned int length)
{
    if (bytes)
        Host()->SetText(std::string(static_cast<const char*>(bytes), length));
}

void CPTextView::GetText(CPText& text)
{
    text.Clear();
    const std::string bytes = Host()->Text();
    if (!bytes.empty())
        text.mText = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

void CPTextView::InsertText(CPText&) {}

void CPTextView::InsertText(const unsigned char* text)
{
    if (text)
        Host()->InsertText(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

void CPTextView::Cut()
{
    Host()->Cut();
}

void CPTextView::Copy()
{
    Host()->Copy();
}

void CPTextView::Clear()
{
    Host()->Clear();
}

void CPTextView::Paste()
{
    Host()->Paste();
}

void CPTextView::SelectAll()
{
    Host()->SelectAll();
}

void CPTextView::PrintContents(CPPrintDoc&, CPPrintPage&, CPGraphicEnv*, Rect) {}
