// The standard alerts and the text question on Qt: buttons, keys, style and
// the question's field.

#include "platform/qt/dialogs/QtDialogService.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPDialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class QtDialogServiceTest : public ::testing::Test {
protected:
    // The service is installed globally, so the CP dialog functions that the tests call end up in
    // this Qt service.
    QtDialogServiceTest()
    {
        EnsureQtApplication();
        mPrevious = CPSetDialogService(&service);
        // A dialog that the test leaves open fails it instead of waiting.
        mGuard.setSingleShot(true);
        // Closing the modal window makes the blocked call return, so the remaining checks still
        // run after the failure.
        QObject::connect(&mGuard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the dialog stayed open";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    // The guard is stopped first so that it cannot fire during teardown. The service is a member,
    // so the previous one must be back in place before it is destroyed.
    ~QtDialogServiceTest() override
    {
        mGuard.stop();
        CPSetDialogService(mPrevious);
        DeleteReleasedWidgets();
    }

    // `act` runs on the dialog once it is up.
    void WhenUp(std::function<void(QWidget&)> act)
    {
        // Starting a running timer restarts it, so each dialog of a test gets its full five
        // seconds.
        mGuard.start(5000);
        // The timer is set before the dialog's blocking call and fires from the dialog's own event
        // loop. Callbacks may capture a test's locals by reference, since that call returns only
        // after the dialog has closed.
        QTimer::singleShot(0, [act = std::move(act)] {
            if (QWidget* modal = QApplication::activeModalWidget())
                act(*modal);
        });
    }

    static std::vector<std::string> ButtonTexts(QMessageBox& box)
    {
        std::vector<std::string> texts;
        for (QAbstractButton* button : box.buttons())
            texts.push_back(button->text().toStdString());
        return texts;
    }

    QtDialogService service;

private:
    CPDialogService* mPrevious;
    QTimer mGuard;
};

TEST_F(QtDialogServiceTest, ReturnAnswersTheFirstButtonAndEscapeTheSecond)
{
    // The first entry of buttons is the one expected to be the default; the order of the others
    // carries no meaning, as both lists are sorted before they are compared.
    struct Case {
        std::function<bool()> ask;
        int key;
        bool answer;
        std::vector<std::string> buttons;
    } const cases[] = {
        {[] {
             // A Pascal string: 9 is the length of Continuer. The literal is split because C is a
             // hex digit and would extend the escape.
             return CPConfirmDialog(
                 reinterpret_cast<const unsigned char*>("\x09"
                                                        "Continuer"));
         },
         Qt::Key_Return,
         true,
         {"OK", "Annuler"}},
        {[] {
             return CPConfirmDialog(
                 reinterpret_cast<const unsigned char*>("\x09"
                                                        "Continuer"));
         },
         Qt::Key_Escape,
         false,
         {"OK", "Annuler"}},
        {[] {
             return CPYesOrNotDialog(
                 reinterpret_cast<const unsigned char*>("\x09"
                                                        "Supprimer"));
         },
         Qt::Key_Return,
         true,
         {"Oui", "Non"}},
        {[] {
             return CPYesOrNotDialog(
                 reinterpret_cast<const unsigned char*>("\x09"
                                                        "Supprimer"));
         },
         Qt::Key_Escape,
         false,
         {"Oui", "Non"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons[0] + (c.key == Qt::Key_Return ? " Return" : " Escape"));
        std::vector<std::string> shown;
        // Starts as NoIcon, so the icon check fails if the window turns out not to be a message
        // box.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenUp([&](QWidget& window) {
            if (auto* box = qobject_cast<QMessageBox*>(&window)) {
                shown = ButtonTexts(*box);
                icon = box->icon();
                EXPECT_EQ(box->defaultButton()->text().toStdString(), c.buttons[0]);
            }
            // The key is sent even when the window is no message box, so the dialog closes and the
            // loop can go on.
            QTest::keyClick(&window, Qt::Key(c.key));
        });
        EXPECT_EQ(c.ask(), c.answer);
        // The layout order of the buttons is left to the platform's style, so only the set of
        // texts is compared.
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(icon, QMessageBox::Information);
    }
}

TEST_F(QtDialogServiceTest, MessagesAreInformationalAlertsAreWarnings)
{
    std::vector<QMessageBox::Icon> icons;
    std::vector<std::string> texts;
    // The same callback serves all three dialogs; WhenUp takes a copy each time, and the copies
    // append to the same two vectors.
    const auto close = [&](QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            icons.push_back(box->icon());
            texts.push_back(box->text().toStdString());
            EXPECT_EQ(box->buttons().size(), 1);
        }
        // Escape closes a one-button alert too.
        QTest::keyClick(&window, Qt::Key_Escape);
    };
    WhenUp(close);
    // The length 5 counts Mac Roman bytes: 0x88 is à, a single byte here and two in the UTF-8 text
    // compared below.
    CPMessageDialog(reinterpret_cast<const unsigned char*>("\x05Voil\x88"));
    WhenUp(close);
    CPAlertDialog(
        reinterpret_cast<const unsigned char*>("\x09"
                                               "Attention"));
    WhenUp(close);
    // The length 0x11 is 17: four letters, a space, ten letters, a space and the exclamation mark.
    CPErrorDialog(-34, reinterpret_cast<const unsigned char*>("\x11"
                                                              "Date incorrecte !"));
    EXPECT_EQ(icons,
              (std::vector<QMessageBox::Icon>{QMessageBox::Information, QMessageBox::Warning, QMessageBox::Warning}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Voilà");
    // The error number is put in front of the text, and the space before the exclamation mark has
    // become a no-break space, so the mark cannot wrap onto a line of its own.
    EXPECT_EQ(texts[2], "Erreur : -34, Date incorrecte\u00A0!");
}

TEST_F(QtDialogServiceTest, TheQuestionsFieldHasTheFocusAndComesBackEvenWhenCancelled)
{
    // The buffer is both input and output: one length byte and room for 255 characters. It opens
    // the question with Ancien.
    unsigned char answer[256] =
        "\x06"
        "Ancien";
    bool focused = false;
    QSize size;
    WhenUp([&](QWidget& window) {
        auto* field = window.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // The window's focusWidget names the field that has or would get the focus, so the check
        // does not depend on the window being active.
        focused = window.focusWidget() == field;
        size = field->size();
        EXPECT_EQ(field->text().toStdString(), "Ancien");
        field->setText(QStringLiteral("Épargne"));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // Escape answers false, yet the edited text is written back. É is the single byte 0x83 in Mac
    // Roman.
    EXPECT_FALSE(CPAskDialog(reinterpret_cast<const unsigned char*>("\x05Nom ?"), answer));
    EXPECT_TRUE(focused);
    EXPECT_EQ(size, QSize(400, 22));
    EXPECT_EQ(Bytes(answer), "\x83pargne");

    // The second question opens with the text left by the first. End puts the caret behind it and
    // drops any selection, so the s is appended instead of replacing the text.
    WhenUp([&](QWidget& window) {
        if (auto* field = window.findChild<QLineEdit*>()) {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, "s");
        }
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_TRUE(CPAskDialog(reinterpret_cast<const unsigned char*>("\x05Nom ?"), answer));
    EXPECT_EQ(Bytes(answer), "\x83pargnes");
}

}  // namespace
