#pragma once
// For the program tests that go through a file panel, the one place where a
// panel is answered: the next panel that comes up is answered with a file,
// its path typed into the panel's name field as the user does (selectFile
// would leave the field as it is once the panel has come to the front and
// the field has the focus, and an open panel would then open nothing, a save
// panel save under the name it proposed). A panel still up after its answer
// has refused the file: that fails the test and the panel is cancelled.
// A test that only looks at a panel cancels it with FilePanelCancel, and a
// watch of its own over the dialogs leaves panels to these (IsFilePanel).
// scripts/check-file-panels keeps any other way of answering out of tests/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

// Whether a window is a file panel, which a watch over the dialogs leaves to
// FilePanelAnswer or FilePanelCancel.
inline bool IsFilePanel(const QWidget* window)
{
    return qobject_cast<const QFileDialog*>(window) != nullptr;
}

class FilePanelAnswer {
public:
    explicit FilePanelAnswer(std::filesystem::path file, int interval = 1) : mFile(std::move(file))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(interval);
    }

    // Whether a panel came and was answered.
    bool Seen() const { return mSeen; }

private:
    void Answer()
    {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel)
            return;
        if (mSeen) {
            ADD_FAILURE() << "a file panel stayed open on " << mFile;
            panel->reject();
            return;
        }
        mSeen = true;
        auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the panel has no name field";
            panel->reject();
            return;
        }
        name->setText(QString::fromStdString(mFile.string()));
        QMetaObject::invokeMethod(panel, "accept");
    }

    std::filesystem::path mFile;
    bool mSeen = false;
    QTimer mPoll;
};

// The next file panel that comes up is handed to `look` (its labels, its
// folder), then cancelled; a panel still up after that fails the test.
class FilePanelCancel {
public:
    explicit FilePanelCancel(std::function<void(QFileDialog&)> look = {}, int interval = 1) : mLook(std::move(look))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Cancel(); });
        mPoll.start(interval);
    }

    // Whether a panel came and was cancelled.
    bool Seen() const { return mSeen; }

private:
    void Cancel()
    {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The look may turn the event loop, which polls again meanwhile.
        if (!panel || mLooking)
            return;
        if (mSeen) {
            ADD_FAILURE() << "a file panel stayed open after its cancel";
            panel->reject();
            return;
        }
        mSeen = true;
        if (mLook) {
            mLooking = true;
            mLook(*panel);
            mLooking = false;
        }
        panel->reject();
    }

    std::function<void(QFileDialog&)> mLook;
    bool mSeen = false;
    bool mLooking = false;
    QTimer mPoll;
};
