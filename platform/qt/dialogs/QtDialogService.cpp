#include "platform/qt/dialogs/QtDialogService.h"

#include "framework/dialogs/CPAskDialogs.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPProgressDialog.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtFrontWindow.h"

#include "system/MacRoman.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

// Mac Roman; the field holds no more than the buffer takes.
void ToPString(const QString& text, unsigned char* out)
{
    std::string bytes = Utf8ToMacRoman(text.toStdString());
    if (bytes.size() > 255)
        bytes.resize(255);
    out[0] = static_cast<unsigned char>(bytes.size());
    bytes.copy(reinterpret_cast<char*>(out + 1), bytes.size());
}

// The question: the text, the field, then the two buttons at the right.
class AskDialog final : public QDialog {
public:
    AskDialog(QWidget* front, const unsigned char* question, const unsigned char* answer,
              const unsigned char* defaultButton, const unsigned char* cancelButton)
        : QDialog(front)
    {
        setWindowModality(Qt::ApplicationModal);
        QtStackAbove(*this, front);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(CPQtStringFromPString(question));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
        field = new QLineEdit(CPQtStringFromPString(answer));
        field->setFixedSize(400, 22);
        // One Mac Roman byte per character: the buffer takes 255.
        field->setMaxLength(255);
        layout->addWidget(field);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        cancel = new QPushButton(CPQtStringFromPString(cancelButton));
        ok = new QPushButton(CPQtStringFromPString(defaultButton));
        cancel->setAutoDefault(false);
        ok->setAutoDefault(false);
        ok->setDefault(true);
        buttons->addWidget(cancel);
        buttons->addWidget(ok);
        layout->addLayout(buttons);
        // QDialog's own keys: Return presses the default button, Escape
        // rejects.
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setFocusProxy(field);
        field->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit* field;
    QPushButton* ok;
    QPushButton* cancel;
};

// Alerts and questions are children of the window in front, over which
// they stand, and so go with it: a window released while its alert waits
// takes the alert along, which then answers as cancelled.
bool Alert(const QString* title, CPAlertStyle style, const unsigned char* message, const unsigned char* defaultButton,
           const unsigned char* cancelButton)
{
    QWidget* front = QtFrontWindow();
    QPointer<QMessageBox> box = new QMessageBox(front);
    box->setWindowModality(Qt::ApplicationModal);
    QtStackAbove(*box, front);
    if (title)
        box->setWindowTitle(*title);
    box->setIcon(style == CPAlertStyle::Warning ? QMessageBox::Warning : QMessageBox::Information);
    box->setTextFormat(Qt::PlainText);
    box->setText(CPQtStringFromPString(message));
    QPushButton* first = box->addButton(CPQtStringFromPString(defaultButton), QMessageBox::AcceptRole);
    QPushButton* second = cancelButton != nullptr
                              ? box->addButton(CPQtStringFromPString(cancelButton), QMessageBox::RejectRole)
                              : nullptr;
    box->setDefaultButton(first);
    box->setEscapeButton(second != nullptr ? second : first);
    box->exec();
    if (!box)
        return false;
    const bool accepted = box->clickedButton() == first;
    delete box.data();
    return accepted;
}

bool Ask(const QString* title, const unsigned char* question, unsigned char* answer, const unsigned char* defaultButton,
         const unsigned char* cancelButton)
{
    QPointer<AskDialog> dialog = new AskDialog(QtFrontWindow(), question, answer, defaultButton, cancelButton);
    if (title)
        dialog->setWindowTitle(*title);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;  // the answer is left as it was
    // Whatever the button, the buffer holds what the field holds.
    ToPString(dialog->field->text(), answer);
    delete dialog.data();
    return accepted;
}

// The progress dialog, repainted as soon as it changes: the operation it
// reports on runs on this thread, so no paint event would come before the
// end.
class QtProgressDialog final : public CPProgressDialog {
public:
    using CPProgressDialog::CPProgressDialog;

    void Draw() override
    {
        auto* host = dynamic_cast<CocoaDialogController*>(GetCocoaDialogController());
        QDialog* window = host != nullptr ? host->Window() : nullptr;
        if (window != nullptr && window->isVisible())
            window->repaint();
    }
};

}  // namespace

bool QtDialogService::RunAlert(const unsigned char* message, const unsigned char* defaultButton,
                               const unsigned char* cancelButton)
{
    return RunAlertWithStyle(CPAlertStyle::Informational, message, defaultButton, cancelButton);
}

bool QtDialogService::RunAlertWithStyle(CPAlertStyle style, const unsigned char* message,
                                        const unsigned char* defaultButton, const unsigned char* cancelButton)
{
    return Alert(nullptr, style, message, defaultButton, cancelButton);
}

bool QtDialogService::RunTitledAlert(const unsigned char* title, CPAlertStyle style, const unsigned char* message,
                                     const unsigned char* defaultButton, const unsigned char* cancelButton)
{
    const QString text = CPQtStringFromPString(title);
    return Alert(&text, style, message, defaultButton, cancelButton);
}

bool QtDialogService::RunAsk(const unsigned char* question, unsigned char* answer, const unsigned char* defaultButton,
                             const unsigned char* cancelButton)
{
    return Ask(nullptr, question, answer, defaultButton, cancelButton);
}

bool QtDialogService::RunTitledAsk(const unsigned char* title, const unsigned char* question, unsigned char* answer,
                                   const unsigned char* defaultButton, const unsigned char* cancelButton)
{
    const QString text = CPQtStringFromPString(title);
    return Ask(&text, question, answer, defaultButton, cancelButton);
}

std::unique_ptr<CPProgressView> QtDialogService::OpenProgress(const unsigned char* text, short a, short)
{
    // Without its description (a program whose tables are not installed)
    // the operation goes on without a window rather than failing.
    if (!GetCocoaDialogDescription(CPProgressDialog::kDialogID))
        return nullptr;
    return std::make_unique<QtProgressDialog>(text, a);
}

bool QtDialogService::RunAskPassword(const unsigned char* prompt, unsigned char* password)
{
    return CPRunPasswordDialog(prompt, password);
}

bool QtDialogService::RunChooseItem(const unsigned char* prompt, const std::vector<std::string>& rows,
                                    const Point* position, int* chosen)
{
    return CPChooseItemInListDialog(prompt, rows, position, chosen);
}
