/*
 * Runs the open, save and folder panels as modal Qt file dialogs. An entry point builds a
 * FilePanel of its kind on the stack, sets its labels and start folder, and calls Run. While Run
 * waits in exec, accept() judges the chosen name and either lets the panel close or keeps it open.
 * Run then turns the chosen name into a CPFileSpec. The caller's result is written only after an
 * accepted choice, so a cancel leaves it as it was.
 */
#include "platform/qt/dialogs/QtFilePanels.h"

#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/dialogs/CocoaOpenFileDelegate.h"
#include "platform/qt/dialogs/QtFrontWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

// The folder a panel opens in: the one given, or the folder of a file.
QString StartFolder(const CPFileSpec& spec)
{
    std::filesystem::path folder = spec.GetPath();
    std::error_code error;
    // The error_code overload does not throw: a path that is missing or unreadable counts as no
    // folder, so its parent is used. /a/b/c.txt gives /a/b, and a vanished folder /a/old gives /a.
    if (!std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    return QFile::decodeName(QByteArray::fromStdString(folder.string()));
}

// A panel given no folder opens in the user's documents folder, as the
// desktop's own panels do, rather than in the program's working folder.
void OpenInFolder(QFileDialog& panel, const CPFileSpec* start)
{
    if (start != nullptr && !start->IsEmpty()) {
        panel.setDirectory(StartFolder(*start));
        return;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no usable documents folder the panel keeps the directory QFileDialog picked itself.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        panel.setDirectory(documents);
}

// The path of a chosen file in the file system's encoding of names.
std::filesystem::path EncodedPathOf(const QString& file)
{
    // The reverse of the decoding in StartFolder: encodeName gives the bytes the file system uses
    // for the name, so accented names still match the file on disk.
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// The kind is used twice: the constructor derives Qt's modes and labels from it, and accept()
// picks its refusals by it.
enum class PanelKind { Open, Folder, Save };

// The panel refuses, with the alert sound, what its kind may not return:
// a plain file for the folder panel, a greyed file for the open panel.
// Saving over an existing file asks first.
class FilePanel final : public QFileDialog {
public:
    // Over the window in front.
    explicit FilePanel(PanelKind kind) : FilePanel(kind, QtFrontWindow()) {}
    FilePanel(PanelKind kind, QWidget* front) : QFileDialog(front), mKind(kind)
    {
        // Needed for SetFilter's proxy model, which a native dialog would not use. It comes first
        // because the settings below then go to Qt's own widgets.
        setOption(QFileDialog::DontUseNativeDialog);
        // In save mode the base would otherwise ask about overwriting by itself, and the user
        // would get a second question after ConfirmReplace.
        setOption(QFileDialog::DontConfirmOverwrite);
        setWindowModality(Qt::ApplicationModal);
        QtStackAbove(*this, front);
        setLabelText(QFileDialog::LookIn, QStringLiteral("Dossier :"));
        setLabelText(QFileDialog::FileName, QStringLiteral("Nom :"));
        setLabelText(QFileDialog::FileType, QStringLiteral("Type :"));
        setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
        switch (kind) {
            // No title or accept label here: RunOpenPanel sets both from its button title.
            case PanelKind::Open:
                setAcceptMode(QFileDialog::AcceptOpen);
                setFileMode(QFileDialog::ExistingFile);
                break;
            case PanelKind::Folder:
                setAcceptMode(QFileDialog::AcceptOpen);
                setFileMode(QFileDialog::Directory);
                setOption(QFileDialog::ShowDirsOnly);
                setWindowTitle(QStringLiteral("Choisir un dossier"));
                setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
                break;
            case PanelKind::Save:
                setAcceptMode(QFileDialog::AcceptSave);
                setFileMode(QFileDialog::AnyFile);
                setWindowTitle(QStringLiteral("Enregistrer"));
                setLabelText(QFileDialog::Accept, QStringLiteral("Enregistrer"));
                break;
        }
    }

    // The same object greys the rows as proxy model and is asked again in accept(), since a name
    // can also be typed. setProxyModel makes the panel its parent, so it lives until the panel
    // goes.
    void SetFilter(CocoaOpenFileDelegate* filter)
    {
        mFilter = filter;
        setProxyModel(filter);
    }

    // Returning without calling the base leaves the panel open, so the user can choose again after
    // a beep or a declined replacement.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return QFileDialog::accept();
        // The first name is enough: the file modes set in the constructor allow a single choice.
        const QFileInfo chosen(files.front());
        // A folder typed or picked in the open panel is entered by the base.
        if (mKind == PanelKind::Open && mFilter != nullptr && !chosen.isDir() &&
            !mFilter->ShouldEnableURL(EncodedPathOf(chosen.absoluteFilePath())))
            return QApplication::beep();
        // A path that does not exist is left to the base to deal with; only an existing plain file
        // is refused here.
        if (mKind == PanelKind::Folder && chosen.exists() && !chosen.isDir())
            return QApplication::beep();
        // A new name skips this block and closes without a question, leaving mReplacing false.
        if (mKind == PanelKind::Save && chosen.exists()) {
            if (chosen.isDir())
                return QFileDialog::accept();  // entered
            if (!ConfirmReplace(chosen.fileName()))
                return;
            mReplacing = true;
        }
        QFileDialog::accept();
    }

    // Meaningful once Run has returned true: the user agreed to replace an existing file.
    bool Replacing() const { return mReplacing; }

    // The one path chosen, or nothing after a cancel.
    bool Run(CPFileSpec* result)
    {
        if (exec() != QDialog::Accepted)
            return false;
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return false;
        *result = CPFileSpec(EncodedPathOf(files.front()));
        return true;
    }

private:
    // Cancel is both the default and the escape button, so Return, Escape or closing the box keeps
    // the existing file. Only a click on the replace button, or pressing it from the keyboard,
    // gives true.
    bool ConfirmReplace(const QString& name)
    {
        QMessageBox box(this);
        box.setWindowModality(Qt::ApplicationModal);
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(QStringLiteral("« %1 » existe déjà. Voulez-vous le remplacer ?").arg(name));
        QPushButton* replace = box.addButton(QStringLiteral("Remplacer"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == replace;
    }

    PanelKind mKind;
    CocoaOpenFileDelegate* mFilter = nullptr;
    bool mReplacing = false;
};

}  // namespace

bool QtFilePanels::RunOpenPanel(const std::string& buttonTitle, const CPFileSpec* start,
                                const std::vector<unsigned int>& types, CPFileSpec* result)
{
    FilePanel panel(PanelKind::Open);
    const QString title = QString::fromStdString(buttonTitle);
    panel.setWindowTitle(title);
    panel.setLabelText(QFileDialog::Accept, title);
    auto* filter = new CocoaOpenFileDelegate(&panel);
    // Without types SetTypes is not called, and the filter is installed just as it was
    // constructed.
    if (!types.empty()) {
        std::vector<std::string> texts;
        texts.reserve(types.size());
        for (unsigned int type : types)
            texts.push_back(CocoaOpenFileDelegate::TypeText(type));
        filter->SetTypes(std::move(texts));
    }
    panel.SetFilter(filter);
    OpenInFolder(panel, start);
    return panel.Run(result);
}

bool QtFilePanels::RunSavePanel(const unsigned char* prompt, const unsigned char* defaultName,
                                const CPFileSpec* startFolder, unsigned int, CPFileSpec* out, bool* replace)
{
    FilePanel panel(PanelKind::Save);
    // The first byte of a Pascal string is its length: a null or zero-length prompt keeps the
    // label given by the constructor.
    if (prompt != nullptr && prompt[0] != 0)
        panel.setLabelText(QFileDialog::FileName, CPQtStringFromPString(prompt));
    OpenInFolder(panel, startFolder);
    panel.selectFile(CPQtStringFromPString(defaultName));
    if (!panel.Run(out))
        return false;
    // Written only after an accepted choice: true for an existing file the user agreed to replace,
    // false for a new name. After a cancel *replace keeps its old value.
    if (replace != nullptr)
        *replace = panel.Replacing();
    return true;
}

bool QtFilePanels::RunFolderPanel(const CPFileSpec* start, CPFileSpec* result)
{
    FilePanel panel(PanelKind::Folder);
    OpenInFolder(panel, start);
    // The choice goes to a local first, so *result stays untouched if the panel is cancelled or
    // the path turns out not to be a folder.
    CPFileSpec chosen;
    if (!panel.Run(&chosen) || !CPIsFolder(chosen))
        return false;
    *result = chosen;
    return true;
}
