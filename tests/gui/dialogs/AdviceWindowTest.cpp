// The paragraph store windows and the interpretation window, driven without showing a modal window.
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/AdviceStoreWindow.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "support/FindControl.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>

using AdviceText::Band;

namespace {

// Compares what the windows hold, line by line, with the paragraph data in AdviceText. The Stores
// fixture creates five store windows and enters them in the adviceStore table; its dialog tests
// then call prepare() with ten scores and a share and expect the text that AdviceText::assemble()
// gives for the right band. open() reads that text from inside a modal run answered by a callback.
// The last test needs the table empty and expects the same text without any store.
QStringList blocks(const QPlainTextEdit& memo) {
    QStringList lines;
    // A document keeps an empty paragraph as a block of its own, so empty lines stay in the list;
    // an empty memo gives one empty line, not an empty list.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

QStringList dataLines(const AdviceText::Page& page) {
    QStringList lines;
    // A string_view need not end in a null character, so its length is passed along with its
    // pointer.
    for (const std::string_view line : page.lines)
        lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    return lines;
}

// The five stores as the window set creates them, reachable through the table by band.
class Stores : public ::testing::Test {
protected:
    // m_stores owns the windows, while the table gets plain pointers to them.
    void SetUp() override {
        for (const Band band : AdviceText::AllBands) {
            m_stores[index(band)] = std::make_unique<AdviceStoreWindow>(band);
            adviceStore(band) = m_stores[index(band)].get();
        }
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
    }
    // Clears the table before the members are destroyed, since its pointers would otherwise
    // dangle. PrepareWithoutTheWindowSetUsesTheSameData also counts on finding it empty.
    void TearDown() override {
        for (const Band band : AdviceText::AllBands)
            adviceStore(band) = nullptr;
        EXPECT_EQ(MessageBox::unansweredCount(), 0);
        MessageBox::setHeadless(false);
    }
    // Turns the enumerator's value into an array index, so the bands must have the values 0 to 4
    // to fit the five slots.
    static std::size_t index(Band band) { return static_cast<std::size_t>(band); }
    AdviceStoreWindow* storeFor(Band band) const { return m_stores[index(band)].get(); }

    std::array<std::unique_ptr<AdviceStoreWindow>, 5> m_stores;
};

TEST_F(Stores, EachStoreHasOneNotebookPagePerParagraph) {
    // These three arrays are read by the band's value and must keep the order of the enumerators.
    // Caption and object name are separate texts that agree only for the second band.
    const std::array<const char*, 5> captions = {"Chance 0020", "Dlg2040", "Chance 4060", "Chance 6080",
                                                 "Chance 80100"};
    const std::array<const char*, 5> names = {"Dlg0020", "Dlg2040", "Dlg4060", "Dlg6080", "Dlg80100"};
    const std::array<int, 5> pageCounts = {26, 26, 25, 21, 21};
    for (const Band band : AdviceText::AllBands) {
        const auto at = static_cast<std::size_t>(band);
        AdviceStoreWindow* store = storeFor(band);
        EXPECT_EQ(store->band(), band);
        EXPECT_EQ(store->windowTitle(), QString::fromLatin1(captions[at]));
        EXPECT_FALSE(store->isVisible());
        EXPECT_EQ(store->findChild<QTabWidget*>(), nullptr) << "pages are built only when asked for";
        // This call builds the pages, so it has to follow the check that no QTabWidget exists and
        // precede the name check that expects one.
        QTabWidget* const notebook = store->notebook();
        expectNamedControls(*store, names[at], {{"TabbedNotebook1", &QTabWidget::staticMetaObject}});
        EXPECT_EQ(store->findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1")), notebook);
        ASSERT_NE(notebook, nullptr);
        // Asserted rather than expected, as the loop below uses the tab number as an index into
        // the page data.
        ASSERT_EQ(notebook->count(), pageCounts[at]);
        const auto& pages = AdviceText::pages(band);
        for (int i = 0; i < notebook->count(); ++i) {
            const AdviceText::Page& page = pages[static_cast<std::size_t>(i)];
            EXPECT_EQ(notebook->tabText(i), AdviceText::caption(page.key));
            auto* memo = notebook->widget(i)->findChild<QPlainTextEdit*>(AdviceText::memoName(page.key));
            ASSERT_NE(memo, nullptr) << AdviceText::memoName(page.key).toStdString();
            EXPECT_TRUE(memo->isReadOnly());
            EXPECT_EQ(blocks(*memo), dataLines(page)) << AdviceText::memoName(page.key).toStdString();
        }
    }
    // The bands do not share one set of pages: Memo72 is absent from a store of 25 pages and
    // Memo53 from one of 21.
    EXPECT_NE(storeFor(Band::Band0020)->findChild<QPlainTextEdit*>(QStringLiteral("Memo91")), nullptr);
    EXPECT_EQ(storeFor(Band::Band4060)->findChild<QPlainTextEdit*>(QStringLiteral("Memo72")), nullptr);
    EXPECT_EQ(storeFor(Band::Band6080)->findChild<QPlainTextEdit*>(QStringLiteral("Memo53")), nullptr);
}

QPlainTextEdit* memoOf(const InterpretationDialog& advice) {
    return findControl<QPlainTextEdit>(advice, "MemoAdvice");
}
QPushButton* okBtn(const InterpretationDialog& advice) {
    return findControl<QPushButton>(advice, "OKBtn");
}

TEST(AdviceWindow, EveryControlUnderItsName) {
    InterpretationDialog advice;
    expectNamedControls(
        advice, "Advice",
        {{"MemoAdvice", &QPlainTextEdit::staticMetaObject}, {"OKBtn", &QPushButton::staticMetaObject}});
}

TEST(AdviceWindow, LayoutAndLook) {
    InterpretationDialog advice;
    QPlainTextEdit* const memoAdvice = memoOf(advice);
    QPushButton* const ok = okBtn(advice);
    EXPECT_EQ(advice.windowTitle(), QStringLiteral(" Interpretación preliminar y medidas propuestas"));
    // Equal minimum and maximum sizes fix the window, so the absolute positions checked below stay
    // valid.
    EXPECT_EQ(advice.minimumSize(), QSize(629, 490));
    EXPECT_EQ(advice.maximumSize(), QSize(629, 490));

    EXPECT_EQ(memoAdvice->geometry(), QRect(18, 30, 594, 387));
    EXPECT_TRUE(memoAdvice->isReadOnly());
    EXPECT_EQ(memoAdvice->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memoAdvice->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    const QPalette memo = memoAdvice->palette();
    // Compared with the palette's own Button colour instead of a fixed value, so the check holds
    // under whichever colour scheme the test runs.
    EXPECT_EQ(memo.color(QPalette::Base), memo.color(QPalette::Button));
    EXPECT_EQ(memo.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(memoAdvice->font().pixelSize(), 17);
    EXPECT_FALSE(memoAdvice->font().bold());
    // QFontInfo tells which font is really used after substitution, so this needs Liberation Serif
    // installed; font().family() would merely repeat the name asked for.
    EXPECT_EQ(QFontInfo(memoAdvice->font()).family(), QStringLiteral("Liberation Serif"));

    // The memo ends at 30 + 387 = 417, so the button starts 17 pixels below it and ends at 434 +
    // 39 = 473, inside the height of 490.
    EXPECT_EQ(ok->geometry(), QRect(259, 434, 118, 39));
    EXPECT_EQ(ok->text(), QStringLiteral("De acuerdo"));
    EXPECT_EQ(ok->font().pixelSize(), 13);
    EXPECT_EQ(QFontInfo(ok->font()).family(), QStringLiteral("Liberation Sans"));
}

TEST(AdviceWindow, OpensCentredWithFocusOnTheButtonWhichCloses) {
    InterpretationDialog advice;
    advice.show();
    // The window system adds its frame when the window is mapped, so the frame is measured only
    // after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&advice));
    EXPECT_EQ(advice.focusWidget(), okBtn(advice));
    const QPoint centre = advice.screen()->geometry().center();
    EXPECT_LE((advice.frameGeometry().center() - centre).manhattanLength(), 2);
    QTest::mouseClick(okBtn(advice), Qt::LeftButton);
    EXPECT_FALSE(advice.isVisible());
    EXPECT_EQ(advice.result(), QDialog::Accepted);
}

// Makes one text per score from the first ten characters. The string must hold at least ten, as
// its length is not checked. A space becomes a text of one space, not an empty text.
std::array<QString, 10> texts(const char* digits) {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString(QLatin1Char(digits[i]));
    return texts;
}

// Builds the expected text straight from AdviceText, with neither dialog nor store involved, for
// comparison with what a dialog shows.
QStringList assembled(Band band, const char* digits) {
    QStringList lines;
    AdviceText::assemble(band, AdviceText::valuesFromTexts(texts(digits)), lines);
    return lines;
}

// Runs the command's display step through the seam and returns what the window held meanwhile.
QStringList open(InterpretationDialog& advice) {
    QStringList shown;
    // The callback stands in for the user and must run before open() returns, because it writes to
    // a local list by reference. The cast holds because the only dialog run here is an
    // InterpretationDialog.
    MessageBox::setNextModal([&shown](QDialog& dialog) {
        shown = static_cast<InterpretationDialog&>(dialog).adviceLines();
        return int{QDialog::Accepted};
    });
    MessageBox::execModal(advice);
    return shown;
}

TEST_F(Stores, PrepareUsesTheBandOfTheShareAndBlankAsNine) {
    InterpretationDialog advice;
    const char* const scores = "212 2  311"; // diet frequency, mutans and fluoride blank
    // A limit belongs to the band below it: 20.5 still gives Band0020 and 20.51 gives Band2040,
    // just as 80.5 gives Band6080 and 80.51 gives Band80100.
    const std::vector<std::pair<double, Band>> shares = {
        {20.5, Band::Band0020}, {20.51, Band::Band2040}, {40.5, Band::Band2040},
        {60.5, Band::Band4060}, {80.5, Band::Band6080},  {80.51, Band::Band80100},
    };
    // One dialog serves all the shares, so each prepare() must also remove the text of the one
    // before.
    for (const auto& [share, band] : shares) {
        advice.prepare(texts(scores), share);
        EXPECT_EQ(advice.adviceLines(), assembled(band, scores)) << share;
    }
    // The loop above takes its expected text from assemble(). Here two paragraphs are looked up by
    // key instead, and the first line of each must appear in the dialog.
    advice.prepare(texts(scores), 10.0);
    const QStringList text = advice.adviceLines();
    EXPECT_TRUE(text.contains(dataLines(*AdviceText::findPage(Band::Band0020, {3, 4})).front()));
    EXPECT_TRUE(text.contains(dataLines(*AdviceText::findPage(Band::Band0020, {5, 5})).front()));
}

TEST_F(Stores, OpeningTwiceShowsTheSameTextAndAChangedScoreChangesIt) {
    InterpretationDialog advice;
    advice.prepare(texts("2123332111"), 30.0);
    const QStringList first = open(advice);
    // Preparing again with equal input must replace the text; appending would show it twice.
    advice.prepare(texts("2123332111"), 30.0);
    EXPECT_EQ(open(advice), first);
    EXPECT_EQ(first, assembled(Band::Band2040, "2123332111"));

    // Only the last score differs, 3 instead of 1, so the change in the text comes from that score
    // alone.
    advice.prepare(texts("2123332113"), 30.0);
    const QStringList changed = open(advice);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed, assembled(Band::Band2040, "2123332113"));

    // A shorter text replaces a longer one entirely.
    advice.prepare(texts("2100113000"), 90.0);
    EXPECT_EQ(open(advice), assembled(Band::Band80100, "2100113000"));
}

TEST_F(Stores, ClosingParagraphKeepsEmptyLinesAndTrailingSpacesInTheBox) {
    InterpretationDialog advice;
    advice.prepare(texts("2111111111"), 5.0);
    const QStringList lines = blocks(*memoOf(advice));
    const QStringList closing = dataLines(*AdviceText::findPage(Band::Band0020, {9, 1}));
    ASSERT_GE(lines.size(), closing.size());
    // Compares the tail of the box with the whole closing paragraph. The assertion above keeps the
    // start position from going negative.
    EXPECT_EQ(lines.mid(lines.size() - closing.size()), closing);
    // Makes sure the paragraph really has an empty line and a trailing space; without them the
    // comparison above would prove nothing about either.
    EXPECT_EQ(closing[4], QString());
    EXPECT_TRUE(closing[0].endsWith(QLatin1Char(' ')));
    EXPECT_EQ(lines, assembled(Band::Band0020, "2111111111"));
}

TEST(AdviceWindow, PrepareWithoutTheWindowSetUsesTheSameData) {
    // The table outlives each test, so this checks that no earlier test has left a store in it.
    for (const Band band : AdviceText::AllBands)
        ASSERT_EQ(adviceStore(band), nullptr);
    InterpretationDialog advice;
    advice.prepare(texts("2  3 3 3 2"), 15.0);
    EXPECT_EQ(advice.adviceLines(), assembled(Band::Band0020, "2  3 3 3 2"));
}

} // namespace
