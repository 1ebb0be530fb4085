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

// The next file panel that comes up, looked for at each tick of a timer on
// the event loop and handed to Handle once; a panel still up after that
// fails the test and is cancelled.
class FilePanelWatch {
public:
    // Whether a panel came and was handled.
    bool Seen() const { return mSeen; }

protected:
    FilePanelWatch(std::string handling, int interval) : mHandling(std::move(handling))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Poll(); });
        mPoll.start(interval);
    }
    virtual ~FilePanelWatch() = default;
    FilePanelWatch(const FilePanelWatch&) = delete;
    FilePanelWatch& operator=(const FilePanelWatch&) = delete;

    virtual void Handle(QFileDialog& panel) = 0;

private:
    void Poll()
    {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Handling may turn the event loop, which polls again meanwhile.
        if (!panel || mInside)
            return;
        if (mSeen) {
            ADD_FAILURE() << "a file panel stayed open after " << mHandling;
            panel->reject();
            return;
        }
        mSeen = true;
        mInside = true;
        Handle(*panel);
        mInside = false;
    }

    std::string mHandling;
    bool mSeen = false;
    bool mInside = false;
    QTimer mPoll;
};

// The next file panel is given `file`.
class FilePanelAnswer : public FilePanelWatch {
public:
    explicit FilePanelAnswer(const std::filesystem::path& file, int interval = 1)
        : FilePanelWatch("its answer " + file.string(), interval), mFile(file)
    {
    }

private:
    void Handle(QFileDialog& panel) override
    {
        auto* name = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            ADD_FAILURE() << "the panel has no name field";
            panel.reject();
            return;
        }
        name->setText(QString::fromStdString(mFile.string()));
        QMetaObject::invokeMethod(&panel, "accept");
    }

    std::filesystem::path mFile;
};

// The next file panel is handed to `look` (its labels, its folder), then
// cancelled.
class FilePanelCancel : public FilePanelWatch {
public:
    explicit FilePanelCancel(std::function<void(QFileDialog&)> look = {}, int interval = 1)
        : FilePanelWatch("its cancel", interval), mLook(std::move(look))
    {
    }

private:
    void Handle(QFileDialog& panel) override
    {
        if (mLook)
            mLook(panel);
        panel.reject();
    }

    std::function<void(QFileDialog&)> mLook;
};
