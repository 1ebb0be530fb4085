#pragma once
// For the program tests that go through a file panel: the next panel that
// comes up is answered with a file, its path typed into the panel's name
// field as the user does (selectFile would leave the field as it is once
// the panel has come to the front and the field has the focus, and an open
// panel would then open nothing). A panel still up after its answer has
// refused the file: that fails the test and the panel is cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <string>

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
