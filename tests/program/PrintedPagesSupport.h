#pragma once
// For the program tests that print into a PDF file and read it back: the
// print panel answered with the file, the words of each page as the Poppler
// utilities read them with their boxes, and what a page shows of a text:
// how often it prints whole, wrapped over the rows of its column or not,
// and the words drawn over one another.

#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// `choose` asks for the print (the menu item chosen, say), and the print
// panel that comes sends the pages to `printed`; any other panel on the way
// is confirmed as it stands. The class names of the panels the print went
// through; a failure when the panel never came or stayed.
inline std::vector<std::string> PrintThroughPanel(const std::filesystem::path& printed,
                                                  const std::function<bool()>& choose)
{
    std::vector<std::string> asked;
    bool sent = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        asked.push_back(dialog->metaObject()->className());
        if (dialog->inherits("QPrintDialog")) {
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->isVisible() && field->objectName() == QStringLiteral("filename"))
                    field->setText(QString::fromStdString(printed.string()));
            sent = true;
        }
        dialog->accept();
    });
    answer.start(10);
    EXPECT_TRUE(choose());
    EXPECT_TRUE(WaitForEvent([&] { return sent && !QApplication::activeModalWidget(); }));
    answer.stop();
    DeliverQueuedEvents();
    return asked;
}

// A word of a printed page as the Poppler utilities read it back, with its
// box in points from the page's top left corner.
struct PrintedWord {
    QString text;
    QRectF at;
};

// The words of every page of a PDF file, page by page (pdftotext -bbox).
inline std::vector<std::vector<PrintedWord>> PrintedWords(const std::filesystem::path& file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-bbox"), QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    std::vector<std::vector<PrintedWord>> pages;
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    for (QRegularExpressionMatchIterator it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        if (found.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        QString text = found.captured(5);
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF bottomRight(found.captured(3).toDouble(), found.captured(4).toDouble());
        pages.back().push_back({text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

// The first word of a page that reads `text`; an empty box when none does.
inline QRectF WordAt(const std::vector<PrintedWord>& page, const QString& text)
{
    for (const PrintedWord& word : page)
        if (word.text == text)
            return word.at;
    return QRectF();
}

// The words of a page row by row, top to bottom, each row left to right: a
// row holds the words that stand on one baseline (a figure set in a smaller
// type included).
inline std::vector<std::vector<PrintedWord>> PrintedRows(std::vector<PrintedWord> page)
{
    std::stable_sort(page.begin(), page.end(),
                     [](const PrintedWord& a, const PrintedWord& b) { return a.at.bottom() < b.at.bottom(); });
    std::vector<std::vector<PrintedWord>> rows;
    for (const PrintedWord& word : page) {
        if (rows.empty() || word.at.bottom() - rows.back().front().at.bottom() > word.at.height() / 3)
            rows.emplace_back();
        rows.back().push_back(word);
    }
    for (std::vector<PrintedWord>& row : rows)
        std::stable_sort(row.begin(), row.end(),
                         [](const PrintedWord& a, const PrintedWord& b) { return a.at.left() < b.at.left(); });
    return rows;
}

// How many times the rows of a page (PrintedRows) print `text` whole: its
// words in order, one space apart on a row, a row that it goes on from
// followed by the row just below, which takes it up at the left edge of
// its first word. A text cut, or run into a neighbour's, prints no time.
inline int TimesPrintedWhole(const std::vector<std::vector<PrintedWord>>& rows, const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return 0;
    int times = 0;
    for (std::size_t first = 0; first < rows.size(); ++first) {
        for (std::size_t start = 0; start < rows[first].size(); ++start) {
            if (rows[first][start].text != words.front())
                continue;
            const qreal left = rows[first][start].at.left();
            std::size_t row = first, at = start;
            qsizetype next = 1;
            while (next < words.size()) {
                const std::vector<PrintedWord>& here = rows[row];
                const PrintedWord& word = here[at];
                // The space between two words of a row is well under the
                // margins that part two cells.
                if (at + 1 < here.size() && here[at + 1].text == words[next] &&
                    here[at + 1].at.left() - word.at.right() < word.at.height() * 0.4) {
                    ++at;
                    ++next;
                    continue;
                }
                if (row + 1 >= rows.size())
                    break;
                const std::vector<PrintedWord>& below = rows[row + 1];
                if (below.front().at.bottom() - word.at.bottom() > word.at.height() * 2.5)
                    break;
                const auto goesOn = std::find_if(below.begin(), below.end(), [left](const PrintedWord& w) {
                    return std::abs(w.at.left() - left) < 1.5;
                });
                if (goesOn == below.end() || goesOn->text != words[next])
                    break;
                ++row;
                at = static_cast<std::size_t>(goesOn - below.begin());
                ++next;
            }
            if (next == words.size())
                ++times;
        }
    }
    return times;
}

// The pairs of words of a page drawn over one another, each as "a / b".
inline std::vector<std::string> OverlappingWords(const std::vector<PrintedWord>& page)
{
    std::vector<std::string> overlaps;
    for (std::size_t i = 0; i < page.size(); ++i)
        for (std::size_t j = i + 1; j < page.size(); ++j) {
            const QRectF both = page[i].at.intersected(page[j].at);
            if (both.width() > 0.5 && both.height() > 0.5)
                overlaps.push_back((page[i].text + QStringLiteral(" / ") + page[j].text).toStdString());
        }
    return overlaps;
}
