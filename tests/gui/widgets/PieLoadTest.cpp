/*
 * Checks how text lines become chart values: the text helpers first, then loading as a whole. A
 * line is trimmed of spaces, the part before its first blank must be a complete number, and the
 * rest is its label. Lines that fail are dropped together with their attached object, and the
 * others keep their order and add up to the total. The last tests cover objects and list boxes
 * that are destroyed before the chart, and the colour setters.
 */
#include "PieTestSupport.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PieTest::DisplayDepth;

// Reads the stored lines back by index, so a comparison checks order and duplicates as well as
// content.
QStringList lines(const PieChart& pie) {
    QStringList out;
    for (std::size_t i = 0; i < pie.values().count(); ++i)
        out << pie.values().strings(i);
    return out;
}

std::vector<double> numbersOf(const PieChart& pie) {
    std::vector<double> out;
    for (std::size_t i = 0; i < pie.values().count(); ++i)
        out.push_back(pie.values().records(i).value);
    return out;
}

} // namespace

TEST(PieText, TrimSpacesRemovesOnlySpaces) {
    EXPECT_EQ(trimSpaces("  20.00   20%  "), "20.00   20%");
    // A tab is not a space here and stays. That is why "\t20" is later rejected as a number.
    EXPECT_EQ(trimSpaces("\t20 "), "\t20");
    EXPECT_EQ(trimSpaces("20\t"), "20\t");
    EXPECT_EQ(trimSpaces("    "), "");
    EXPECT_EQ(trimSpaces(""), "");
}

TEST(PieText, LabelIsWhatFollowsTheFirstBlank) {
    EXPECT_EQ(labelOf("20.00 20%"), "20%");
    EXPECT_EQ(labelOf("  20.00     20%   "), "20%");
    // Only the first blank separates; those inside the label stay.
    EXPECT_EQ(labelOf("1 two words "), "two words");
    EXPECT_EQ(labelOf("20"), "");
    EXPECT_EQ(labelOf("20 "), "");
}

TEST(PieText, AcceptedNumberForms) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"20", 20},
        {"20.00", 20},
        {"+5", 5},
        {"-2.5", -2.5},
        {"007", 7},
        {"1e2", 100},
        {"1E+2", 100},
        {"2.5e-1", 0.25},
        {"0.50", 0.5},
        {"-0", 0},
        {"1e-400", 0}, // too small for a double: zero
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        const std::optional<double> v = parseNumber(QString::fromLatin1(c.text));
        // Stops the test here, because the next line reads the value and an empty optional has
        // none.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

TEST(PieText, PointIsTheSeparatorInEveryLocale) {
    // A default-constructed QLocale is the current default. That setting belongs to the whole
    // process, so it is put back at the end for the tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(parseNumber(u"1.5"), 1.5);
    EXPECT_EQ(parseNumber(u"1,5"), std::nullopt);
    QLocale::setDefault(saved);
}

// Each rejected number text, between two good lines that must survive in order.
TEST(PieLoad, LinesWithoutANumberAreSkipped) {
    // The whole text before the first blank must be a number, so "20% 20" fails on "20%", and
    // "20\t20%" fails because a tab does not separate. A point needs digits on both sides, and
    // only ASCII digits count. Too large a value is rejected, whereas the tiny 1e-400 is accepted
    // as zero.
    const QString rejected[] = {
        "abc 20%",
        "20% 20",
        "inf",
        "-inf",
        "INF 5%",
        "nan",
        "NaN 5%",
        "infinity",
        "0x1p3",
        "0x10",
        "1e400",
        "-1e400",
        "",
        "   ",
        ".5",
        "5.",
        "1e",
        "1e+",
        "+",
        "-",
        "+-1",
        "--1",
        "1.2.3",
        "1,5",
        "1e5x",
        "20%",
        "٣",
        "１",
        "20\t20%",
        "\t20",
        QString(QChar(0)) + "1",
    };
    PieChart pie;
    // The same chart is loaded each time, so the total of 40 also shows that nothing was carried
    // over from the previous round.
    for (const QString& bad : rejected) {
        pie.loadValues(QStringList{"10 A", bad, "30 C"});
        EXPECT_EQ(lines(pie), (QStringList{"10 A", "30 C"})) << bad.toStdString();
        EXPECT_EQ(pie.total(), 40.0) << bad.toStdString();
    }
}

TEST(PieLoad, BlanksAroundAndBetweenChangeNothing) {
    PieChart pie;
    for (const QString line :
         {"20.00 20%", "   20.00 20%", "20.00 20%    ", "20.00      20%", "  20.00   20%  "}) {
        pie.loadValues(QStringList{line});
        ASSERT_EQ(pie.values().count(), 1u) << line.toStdString();
        // Only the outer spaces go. "20.00      20%" keeps its inner blanks in the stored line,
        // and it is the label that drops them.
        EXPECT_EQ(pie.values().strings(0), line.trimmed());
        EXPECT_EQ(pie.values().records(0).value, 20.0);
        EXPECT_EQ(labelOf(pie.values().strings(0)), "20%");
        EXPECT_EQ(pie.total(), 20.0);
    }
    pie.loadValues(QStringList{"20"});
    EXPECT_EQ(numbersOf(pie), std::vector<double>{20.0});
    EXPECT_EQ(labelOf(pie.values().strings(0)), "");
}

TEST(PieLoad, KeepsOrderAndEqualLinesAndSumsTotal) {
    PieChart pie;
    pie.loadValues(PieTest::mainLines());
    EXPECT_EQ(lines(pie), PieTest::mainLines());
    EXPECT_EQ(numbersOf(pie), (std::vector<double>{78.82, 3.31, 7.66, 5.10, 5.10}));
    // Compared with a small tolerance, since these decimals have no exact binary form and their
    // sum may be off in the last digits.
    EXPECT_DOUBLE_EQ(pie.total(), 99.99);

    // Negative values are accepted and lower the total: -5 + 2 = -3.
    pie.loadValues(QStringList{"-5 A", "2 B"});
    EXPECT_EQ(pie.total(), -3.0);
}

TEST(PieLoad, ReloadingReplacesEverything) {
    PieChart pie;
    EXPECT_TRUE(pie.values().isEmpty());
    EXPECT_EQ(pie.total(), 0.0);
    pie.loadValues(PieTest::mainLines());
    pie.loadValues(QStringList{"7 Only"});
    EXPECT_EQ(lines(pie), QStringList{"7 Only"});
    EXPECT_EQ(pie.total(), 7.0);
    pie.loadValues(QStringList{});
    EXPECT_TRUE(pie.values().isEmpty());
    EXPECT_EQ(pie.total(), 0.0);
}

TEST(PieLoad, AttachedObjectsFollowTheirLines) {
    QObject a, b, c;
    PieChart pie;
    // "bad" is dropped along with b, so c moves from source index 2 to record 1. Matching objects
    // by source index would give it b.
    const std::vector<SourceLine> source{{"1 A", &a}, {"bad", &b}, {" 2 C ", &c}, {"3 D", nullptr}};
    pie.loadValues(source);
    ASSERT_EQ(pie.values().count(), 3u);
    EXPECT_EQ(pie.values().records(0).object.data(), &a);
    EXPECT_EQ(pie.values().records(1).object.data(), &c);
    EXPECT_EQ(pie.values().records(2).object.data(), nullptr);
    EXPECT_EQ(pie.values().strings(1), "2 C");
}

TEST(PieLoad, ObjectDestroyedAfterLoadingReadsAsNone) {
    auto gone = std::make_unique<QObject>();
    PieChart pie;
    pie.loadValues(std::vector<SourceLine>{{"1 A", gone.get()}});
    // The chart does not own the object, and its record must turn to null by itself when the
    // object dies, not keep a dangling pointer.
    gone.reset();
    EXPECT_EQ(pie.values().records(0).object.data(), nullptr);
}

TEST(PieLoad, ListBoxMirrorsTheAcceptedLines) {
    QObject a, c;
    QListWidget box;
    box.addItem("design-time item");
    PieChart pie;
    pie.setListBox(&box);
    EXPECT_EQ(pie.listBox(), &box);
    EXPECT_EQ(box.count(), 1) << "setting the list box neither fills nor empties it";

    // Loading clears the box first, so the design-time item goes. The rejected "x B" leaves no
    // gap, and c's line becomes row 1.
    pie.loadValues(std::vector<SourceLine>{{"  1 A", &a}, {"x B", nullptr}, {"2   C  ", &c}});
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(0)->text(), "1 A");
    EXPECT_EQ(box.item(1)->text(), "2   C");
    // Each row carries its line's object in the user role.
    EXPECT_EQ(box.item(0)->data(Qt::UserRole).value<QObject*>(), &a);
    EXPECT_EQ(box.item(1)->data(Qt::UserRole).value<QObject*>(), &c);

    pie.loadValues(QStringList{"5 E"});
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.item(0)->text(), "5 E");
    // With no line accepted, the box is emptied too and does not keep the former rows.
    pie.loadValues(QStringList{"nothing here"});
    EXPECT_EQ(box.count(), 0);
}

TEST(PieLoad, ListBoxDestroyedFirstIsForgotten) {
    PieChart pie;
    {
        QListWidget box;
        pie.setListBox(&box);
    }
    // The box died at the end of the block above, so the chart must have let go of it; the load
    // below would otherwise write to a destroyed widget.
    EXPECT_EQ(pie.listBox(), nullptr);
    pie.loadValues(PieTest::mainLines());
    EXPECT_EQ(pie.values().count(), 5u);
}

TEST_F(DisplayDepth, DefaultsAndColourSetters) {
    PieChart pie;
    EXPECT_EQ(pie.size(), QSize(65, 65));
    EXPECT_EQ(pie.colour1(), QColor(255, 224, 224));
    EXPECT_EQ(pie.colour2(), QColor(255, 255, 224));
    EXPECT_EQ(pie.colour3(), QColor(224, 255, 224));
    EXPECT_EQ(pie.colour4(), QColor(224, 255, 255));
    EXPECT_EQ(pie.colour5(), QColor(224, 224, 255));
    EXPECT_EQ(pie.colour6(), QColor(255, 224, 255));
    EXPECT_EQ(pie.selectedObject(), nullptr);

    // Zero marks the depth as not sampled, so a setter that reads the display becomes visible.
    PieChart::displayBitsPerPixel = 0;
    pie.setColour2(Qt::yellow);
    EXPECT_EQ(PieChart::displayBitsPerPixel, 0) << "only the third colour samples the display";
    QWidget parent;
    // The parent is set before the third colour, so that the sampled depth can be compared with
    // that of the parent's screen.
    pie.setParent(&parent);
    pie.setColour3(QColor(117, 219, 249));
    EXPECT_EQ(pie.colour3(), QColor(117, 219, 249));
    EXPECT_EQ(PieChart::displayBitsPerPixel, parent.screen()->depth());
    EXPECT_GT(PieChart::displayBitsPerPixel, 0);
    // The parent was declared after the chart and is destroyed first. A widget deletes its
    // children, so without this it would delete a chart that lives on the stack.
    pie.setParent(nullptr);
}
