#include "app/application/ORVListWithHeaderActions.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"

namespace {

constexpr unsigned int kTextType = 'TEXT';
constexpr unsigned int kTextCreator = 'ttxt';
// "Exporter les opérations dans :"
constexpr short kPromptsList = 353;
constexpr short kExportPrompt = 25;
// Where other programs look for text.
constexpr const char* kPlainTextType = "text/plain";
// Records end with CR LF, which the usual text tools read as line ends.
constexpr bool kCROnly = false;

// Lines selected only for the export are unselected again on every way
// out, failures included.
class TemporarySelection {
public:
    explicit TemporarySelection(CPListView& list) : mList(list) {}
    ~TemporarySelection()
    {
        if (mSelected)
            mList.SelectAllLines(false);
    }
    TemporarySelection(const TemporarySelection&) = delete;
    TemporarySelection& operator=(const TemporarySelection&) = delete;

    void SelectAll()
    {
        mSelected = true;
        mList.SelectAllLines(true);
    }

private:
    CPListView& mList;
    bool mSelected = false;
};

}  // namespace

ORVListWithHeaderCopyAction::ORVListWithHeaderCopyAction(CPListWithHeaderView& list)
    : CPAction(0, 0, 0, 0), mList(&list)
{
}

bool ORVListWithHeaderCopyAction::DoAction()
{
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, kCROnly);
    mList->UserSelectionToTabCrStream(text);
    // The lines are Mac Roman; the clipboard is shared with programs that
    // read Unicode.
    const std::string utf8 = CPHandleToUtf8(static_cast<Handle>(bytes));
    GeneralClipboard().Put(kPlainTextType, std::vector<unsigned char>(utf8.begin(), utf8.end()));
    return false;
}

ORVListWithHeaderExportAction::ORVListWithHeaderExportAction(CPListWithHeaderView& list, const CPString& defaultName)
    : CPAction(0, 0, 0, 0), mList(&list), mDefaultName(defaultName)
{
}

bool ORVListWithHeaderExportAction::DoAction()
{
    unsigned char prompt[256];
    CPStrGet(kPromptsList, kExportPrompt, prompt);
    unsigned char name[256];
    mDefaultName.GetString(name);
    CPFileSpec spec;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, name, nullptr, kTextType, &spec, &replace, nullptr))
        return false;

    TemporarySelection selection(*mList);
    CPFileStream file(spec);
    // An existing file is one the panel had the user agree to replace: the
    // new text goes to a file beside it, put in its place by Close.
    const bool existed = file.Exists();
    file.Create(kTextCreator, kTextType, true, false);
    try {
        file.Open(kCPWriteAccess);
        CPTabCrStream text(&file, kCROnly);
        if (!mList->HasSelectedLines())
            selection.SelectAll();
        mList->UserSelectionToTabCrStream(text);
        file.Close();
    } catch (...) {
        // A file this export made must not be left half written.
        if (!existed) {
            try {
                file.Close();
                file.Delete();
            } catch (...) {
                // The export's own failure is the one to report.
            }
        }
        throw;
    }
    return false;
}
