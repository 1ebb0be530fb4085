#pragma once
// For the program tests that print: the print system's page set-up panel
// accepted as it stands, the preview window shown since a moment, and the
// text of the pages it recorded.

#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfSelection>

// While it lives, the page set-up panel is accepted as soon as it shows.
class PageSetupAccepter {
public:
    PageSetupAccepter()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("QPageSetupDialog")) {
                accepted = true;
                dialog->accept();
            }
        });
        mTimer.start(1);
    }
    bool accepted = false;

private:
    QTimer mTimer;
};

// The preview among the visible windows that were not in `before`, with
// its widget; null when none is shown yet.
inline CPPrintPreview* PrintPreviewShownSince(const TopLevelWindows& before, QPointer<QWidget>* widget)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (before.contains(top) || !top->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(top);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* preview = window ? dynamic_cast<CPPrintPreview*>(window->GetWindowOwner()) : nullptr) {
            *widget = top;
            return preview;
        }
    }
    return nullptr;
}

// The recorded PDF opened in `document` (which `bytes` and `buffer` must
// outlive), each page's text in order.
inline QStringList PrintPreviewPageTexts(CPPrintPreview& preview, QPdfDocument& document, QByteArray& bytes,
                                         QBuffer& buffer)
{
    const std::vector<unsigned char>& data = preview.GetPdfData();
    bytes = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    buffer.setBuffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.push_back(document.getAllText(page).text());
    return pages;
}
