#pragma once
// For the program tests that go through modal dialogs: each new modal
// window but a message box has its title noted and is confirmed with its
// "OK" button as offered, or closed when it has none; and an operation of
// 12 March 2024 added to an account.

#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

class ConfirmingModalDialogs {
public:
    ConfirmingModalDialogs()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Confirm(); });
        mPoll.start(20);
    }

    std::vector<std::string> titles;

private:
    void Confirm()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == mLast || modal->inherits("QMessageBox"))
            return;
        mLast = modal;
        titles.push_back(modal->windowTitle().toStdString());
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        modal->close();
    }

    QTimer mPoll;
    QPointer<QWidget> mLast;
};

inline void AddSampleOperation(ORVCompte& compte, const char* libelle, double montant)
{
    Operation op;
    op.date = CPGetDate(12, 3, 2024);
    op.montant = montant;
    SetPascal(op.libelle, libelle);
    unsigned int position = 0;
    compte.AddOperation(op, &position, false);
}
