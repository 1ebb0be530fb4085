#pragma once
// The document maker: a document description is a script of the line
// language whose extra commands draw text lines, tables, pictures and pages
// of other PDF files, define named text styles and table columns and start
// new pages. MakeDoc runs the description once onto the pages of a new PDF
// file; as a printable object the maker runs it onto one printed page.
//
// Values come first from a provider of document variables (line n of a
// table asks for NAME followed by n), then from the script's variables.

#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPPrint.h"
#include "framework/languages/CPSimpleScript.h"

#include <memory>

class CPDocVariablesProvider;

inline constexpr RGBColor kCPYellowColor{0xFC00, 0xF37D, 0x052F};
inline constexpr RGBColor kCPMagentaColor{0xF2D7, 0x0856, 0x84EC};
inline constexpr RGBColor kCPRedColor{0xDD6B, 0x08C2, 0x06A2};
inline constexpr RGBColor kCPCyanColor{0x0241, 0xAB54, 0xEAFF};
inline constexpr RGBColor kCPGreenColor{0x0000, 0x8000, 0x11B0};
inline constexpr RGBColor kCPBlueColor{0x0000, 0x0000, 0xD400};

// Justification codes of the description: 1 left (top), 2 right (bottom),
// 3 centre, 4 full. Placed text treats 4 as left (top).
inline constexpr unsigned char kCPDocJustifFull = 4;

// A named text style: name=value pairs each followed by a tab, the values as
// written (their variables are replaced each time the style is used). These
// records are never stored; names are kept whole.
struct CPDocMakerStyle {
    long fLevel = 0;
    unsigned char fName[256] = {0};
    unsigned char fStyle[256] = {0};
};

// A named table column. Title and content are kept as written.
struct CPDocMakerColumn {
    long fLevel = 0;
    unsigned char fName[256] = {0};
    long fWidth = -1;  // -1: the remaining width
    unsigned char fTitle[256] = {0};
    unsigned char fTitleStyle[256] = {0};
    unsigned char fTitleHJustif = 2;
    unsigned char fTitleVJustif = 3;
    unsigned char fContent[256] = {0};
    unsigned char fContentStyle[256] = {0};
    unsigned char fContentHJustif = 2;
    unsigned char fContentVJustif = 3;
};

class CPDocMaker : public CPSimpleScriptRunner, public CPPrintable, public CPPrintHandler {
public:
    // Nothing is owned but the copy of the format; the script and the
    // provider (which may be null) must outlive the maker.
    CPDocMaker(CPCommandHandler* handler, CPFileContainer* container, CPSimpleScriptRef* script,
               const CPPrintFormat& format, CPDocVariablesProvider* provider);
    ~CPDocMaker() override;

    using CPSimpleScriptRunner::EvaluateVar;
    using CPSimpleScriptRunner::ExecuteScript;

    bool GetVar(const unsigned char* name, long* level, unsigned char* value, long index) override;
    unsigned char* EvaluateVar(const unsigned char* text, unsigned char* value) override;
    // The substitution with the variables of table line `line`.
    unsigned char* EvaluateVar(const unsigned char* text, short line, unsigned char* value);
    void ExecuteScript(CPStream* stream, long level) override;
    bool ExecuteCommand(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions,
                        bool* end) override;

    // Writes the PDF file, ".pdf" appended to the name when it lacks it (the
    // caller sees the name changed). False when no file could be written:
    // an empty name, no PDF service, a file that cannot be made or
    // completed. Errors of the description pass through, and leave no file.
    virtual bool MakeDoc(CPFileSpec* output);

    void Paginate(Rect drawingRect, short* across, short* down, bool* order) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect drawingRect) override;

    // By name (case and diacritics ignored) or as "red,green,blue" from 0 to
    // 255; false for anything else (with one comma, after red was set).
    bool GetColor(const unsigned char* text, RGBColor* color);
    // The style of that name added last, from any script.
    bool GetStyle(const unsigned char* name, long* level, unsigned char* styleText);
    void GetTextStyle(const unsigned char* styleText, unsigned short* font, unsigned short* size, unsigned char* face,
                      RGBColor* color);
    // True when a style of that level and name was replaced.
    bool SetStyle(long level, const unsigned char* name, const unsigned char* styleText);
    bool GetColumn(const unsigned char* name, long* level, CPDocMakerColumn* column);
    bool SetColumn(long level, const unsigned char* name, CPDocMakerColumn& column);

    // The line after the last table line drawn in this document, 0 before
    // any; MakeDoc starts it again.
    long GetNextTableLine() const { return mNextTableLine; }
    void SetNextTableLine(long line) { mNextTableLine = line; }
    long GetPageNumber() const { return mPageNumber; }
    const CPFileContainer& GetFileContainer() const { return mFileContainer; }

private:
    bool DoDrawItem(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions);
    bool DoStyle(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoColumn(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoNewPage(long level);
    void SetPageNumberVar(long level);

    CPSimpleScriptRef* mScript;
    CPArray_T<CPDocMakerStyle> mStyles;
    CPArray_T<CPDocMakerColumn> mColumns;
    CPPrintFormat mPageFormat;
    CPDocVariablesProvider* mProvider;
    CPPrintDoc* mPrintDoc = nullptr;
    CPPrintPage* mPrintPage = nullptr;
    CPGraphicEnv* mEnv = nullptr;
    Rect mDrawingRect{};
    short mLineIndex = 0;
    CPPdfOutput* mPdf = nullptr;
    CPPdfBox mMediaBox;
    long mPageNumber = 1;
    long mNextTableLine = 0;
};
