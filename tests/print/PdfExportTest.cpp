// Saving the chosen documents as one PDF: the file read back (words where the printed pages put them,
// document information, embedded fonts, the colour choice), the proposed file name, and every way writing
// can fail leaving the target as it was.
#include "print/PdfExport.h"
#include "core/text/Version.h"
#include "gui/printing/PrintCommand.h"
#include "print/InterpretationPage.h"
#include "support/PdfProbe.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <sys/mount.h>
#include <unistd.h>

#include "support/ExampleCase.h"

namespace {
namespace G = PageGeometry;

// example() hands these lines to savePdf, and the comparison test gives the same list to
// printInterpretationOn. "Segunda" also serves as the mark of the interpretation page, and the
// whole first line is searched for in pdftotext's output, so a change of wording here must be
// followed in those tests.
const QStringList Lines{"Primera línea de la interpretación", "Segunda línea"};

// Returned by value, so a test may change its own copy, as the title test does with the name. The
// name and the interpretation lines are also written out in later expectations, such as the title
// "Velantro - Ana Pérez".
PatientCase example() {
    PatientCase c = exampleB();
    c.notes.name = "Ana Pérez";
    c.notes.idNumber = "19700101-1234";
    c.notes.date = "22.12.2026";
    c.notes.examiner = "Dra. Ruiz";
    c.interpretationLines = Lines;
    return c;
}

// Gives back what the program wrote to standard output, or an empty string when it cannot start,
// runs longer than 30 seconds or exits with an error. The callers expect some text, so an absent
// tool shows as a failed expectation and not as a pass.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The multiline option lets ^ and $ match at the ends of single lines, so "Title:   Velantro"
// yields "Velantro". The field name goes into the pattern as it is and must hold no characters
// special to regular expressions. A field that pdfinfo does not list gives an empty string.
QString infoField(const QString& pdf, const QString& field) {
    const QRegularExpression line("^" + field + R"(:\s*(.*)$)", QRegularExpression::MultilineOption);
    return line.match(tool("pdfinfo", {pdf})).captured(1).trimmed();
}

// A file that cannot be opened and an empty one both give an empty array. The caller compares with
// a text that is not empty, so a vanished file cannot pass for an untouched one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SavedPdf, EveryWordWhereThePrintedPagesPutIt) {
    QTemporaryDir dir, printed;
    const PdfPageSetup page = a4Page();
    const QString path = dir.filePath("copia.pdf");
    // The three flags are report, interpretation and colour, as the named cases further down show.
    // Black and white here has to agree with the false passed to printReport below, or two
    // different drawings would be compared.
    savePdf(path, page, example(), {true, true, false});

    // The same documents printed on a printer whose printable area is the page's.
    const QSize area = page.layout.paintRectPixels(page.resolution).size();
    PdfFileTarget target(printed.path(), area, page.resolution);
    printReport(target, example(), false);
    const PatientNotes& n = example().notes;
    printInterpretationOn(target, Lines, n.name, n.idNumber, n.date, n.examiner);
    // The two print calls give one document each, in the order of the calls: the report at 0, the
    // interpretation at 1. The indices used below rest on this count.
    ASSERT_EQ(target.documents().size(), 2);
    std::vector<PdfWord> expected = pdfWords(target.documents()[0]);
    const int reportPages = pdfPageCount(target.documents()[0]);
    // Pages are counted from 0 within a file, so the interpretation's pages are moved behind the
    // report's: after a report of 2 pages, its page 0 is expected as page 2 of the saved file. The
    // word is taken by value because its page is changed.
    for (PdfWord w : pdfWords(target.documents()[1])) {
        w.page += reportPages;
        expected.push_back(w);
    }

    EXPECT_EQ(pdfPageCount(path), reportPages + 1) << "report first, then the interpretation, in one file";
    const std::vector<PdfWord> saved = pdfWords(path);
    // The search below goes from the expected words to the saved ones, so a surplus word in the
    // saved file would go unnoticed without this comparison of the counts.
    ASSERT_EQ(saved.size(), expected.size());
    const QMarginsF border = page.layout.margins(QPageLayout::Point);
    for (const PdfWord& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        const PdfWord* nearest = nullptr;
        double distance = 0;
        // The same text can stand in several places on a page, a score of "1" for example, so the
        // closest one with the right page and text is taken. The test for a null pointer lets the
        // first candidate in whatever its distance, since distance starts at 0.
        for (const PdfWord& w : saved) {
            if (w.page != e.page || w.text != e.text) continue;
            // The printed pages begin at the printable area, the saved page at the edge of the
            // paper, so the margin is taken off, in points like the words. With a left margin of
            // 36, a word printed at x 100 must be saved at 136: 136 - 100 - 36 = 0.
            const double d = std::hypot(w.xMin - e.xMin - border.left(), w.yMin - e.yMin - border.top());
            if (!nearest || d < distance) {
                nearest = &w;
                distance = d;
            }
        }
        ASSERT_NE(nearest, nullptr) << "missing on page " << e.page;
        EXPECT_LT(distance, 0.2) << "points away from the printed place";
    }
}

TEST(SavedPdf, InformationPageSizeAndEmbeddedFonts) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        PdfPageSetup page;
        QString size;
    };
    // The size is the name pdfinfo puts in brackets at the end of its page size line. The letter
    // page's margins are in points, the unit QPageLayout takes when none is given, and 600 is its
    // resolution.
    const std::vector<Case> cases{
        {"A4", a4Page(), "(A4)"},
        {"a printer's letter page",
         {QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12)), 600},
         "(letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".pdf");
        savePdf(path, c.page, example(), {true, true, true});
        EXPECT_EQ(infoField(path, "Title"), "Velantro - Ana Pérez");
        EXPECT_EQ(infoField(path, "Creator"), "Velantro " VELANTRO_VERSION);
        EXPECT_TRUE(infoField(path, "Page size").endsWith(c.size))
            << infoField(path, "Page size").toStdString();
        // Real text: every font embedded, none drawn as Type 3 glyph pictures.
        const QStringList fonts = tool("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts) {
            EXPECT_FALSE(font.contains("Type 3")) << font.toStdString();
            // The columns are counted from the end because a type such as "CID TrueType" contains
            // a space. The last five are embedded, subset, unicode and the two numbers of the
            // object. A line ending in "Identity-H yes yes yes 12 0" thus has its embedded mark
            // fifth from the end; the size check before it keeps the index in range.
            const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
            ASSERT_GE(columns.size(), 5);
            EXPECT_EQ(columns[columns.size() - 5], "yes") << "embedded: " << font.toStdString();
        }
        EXPECT_TRUE(tool("pdftotext", {path, "-"}).contains("Primera línea de la interpretación"));
    }
}

TEST(SavedPdf, OnlyTheChosenDocumentsInTheChosenColours) {
    QTemporaryDir dir;
    const PdfPageSetup page = a4Page();
    const QSize area = page.layout.paintRectPixels(page.resolution).size();
    const G::Scales s = G::scalesFor(area.width(), area.height());
    // The first square of the legend, in pixels at the page's resolution and counted from the
    // corner of the printable area. The scales must come from the same area savePdf draws in, or
    // the sampled point would lie beside the square.
    const QRectF swatch = [&] {
        const G::Box b = G::legend(s, percentTexts(example().shares)).swatches[0];
        return QRectF(QPointF(double(b.left), double(b.top)), QPointF(double(b.right), double(b.bottom)));
    }();
    struct Case {
        const char* name;
        PdfChoice choice;
        int pages;
        bool reportFirst;
        QColor firstSwatch;
    };
    // Each case chooses exactly one document, so reportFirst settles both word checks:
    // "Posibilidad" belongs to the report's legend, "Segunda" to the interpretation. The last case
    // leaves its colour invalid, which ends that round before the page is rendered.
    for (const Case& c : {Case{"report in colour", {true, false, true}, 2, true, QColor(100, 169, 50)},
                          Case{"report in black and white", {true, false, false}, 2, true, Qt::white},
                          Case{"interpretation only", {false, true, true}, 1, false, {}}}) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString(c.name) + ".pdf");
        savePdf(path, page, example(), c.choice);
        EXPECT_EQ(pdfPageCount(path), c.pages);
        const std::vector<PdfWord> words = pdfWords(path);
        const auto has = [&](const QString& t) {
            return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == t; });
        };
        EXPECT_EQ(has("Posibilidad"), c.reportFirst);
        EXPECT_EQ(has("Segunda"), !c.reportFirst);
        if (!c.firstSwatch.isValid()) continue;
        const int dpi = 50;
        const QImage image = pdfPage(path, 0, dpi);
        const QPointF border = page.layout.paintRectPixels(page.resolution).topLeft();
        // The image shows the whole sheet, so the margin is added before scaling from page pixels
        // to image pixels. At a resolution of 600, pixel 1200 falls on 1200 * 50 / 600 = 100.
        const QPointF centre = (swatch.center() + border) * dpi / page.resolution;
        const QColor seen = image.pixelColor(centre.toPoint());
        EXPECT_NEAR(seen.red(), c.firstSwatch.red(), 6);
        EXPECT_NEAR(seen.green(), c.firstSwatch.green(), 6);
        EXPECT_NEAR(seen.blue(), c.firstSwatch.blue(), 6);
    }
}

TEST(SavedPdf, ProposedFileNames) {
    struct Case {
        QString name, date, file;
    };
    // What the cases fix: blanks around a part go, a run of blanks inside becomes one space,
    // characters that file names cannot hold on common systems become hyphens one for one, and
    // leading dots are dropped. An empty part leaves no stray space, and with nothing left the
    // program's name is used.
    for (const Case& c :
         {Case{"Ana Pérez", "22.12.2026", "Ana Pérez 22.12.2026.pdf"}, Case{"", "", "Velantro.pdf"},
          Case{"  ", " ", "Velantro.pdf"}, Case{"Ana", "", "Ana.pdf"},
          Case{"", "22/12/2026", "22-12-2026.pdf"}, Case{"A/B\\C", "1:2", "A-B-C 1-2.pdf"},
          Case{"*?\"<>|", "", "------.pdf"}, Case{"..oculto", "", "oculto.pdf"},
          Case{"...", "", "Velantro.pdf"}, Case{" Ana\t López ", "", "Ana López.pdf"}}) {
        EXPECT_EQ(pdfFileName(c.name, c.date), c.file)
            << c.name.toStdString() << " / " << c.date.toStdString();
    }
    // Which folder comes out depends on the account running the test, so it need only exist here.
    // The choice of folder is checked with a prepared environment in
    // TheProposedFolderIsTheUsersOwnOrNone.
    const QString proposed = proposedPdfPath("Ana", "");
    EXPECT_EQ(QFileInfo(proposed).fileName(), "Ana.pdf");
    EXPECT_TRUE(QFileInfo(QFileInfo(proposed).absolutePath()).isDir());
}

// The document's title names the patient, and is the program's name alone without one.
TEST(SavedPdf, TheTitleNamesThePatientOrIsTheProgramsNameAlone) {
    QTemporaryDir dir;
    struct Case {
        QString name, title;
    };
    for (const Case& c :
         {Case{"Ana Pérez", "Velantro - Ana Pérez"}, Case{"", "Velantro"}, Case{"   ", "Velantro"}}) {
        PatientCase patientCase = example();
        patientCase.notes.name = c.name;
        // The path stays the same for all cases, so a save after the first replaces the previous
        // file, and the title read back has to come from the new one.
        const QString path = dir.filePath("copia.pdf");
        savePdf(path, a4Page(), patientCase, {true, false, false});
        EXPECT_EQ(infoField(path, "Title"), c.title) << '"' << c.name.toStdString() << '"';
    }
}

// Sets environment variables for the life of the object, then puts them back as they were.
class ScopedEnvironment {
public:
    void set(const char* name, const QString& value) {
        // The old value must be noted before qputenv replaces it; afterwards there would be
        // nothing left to restore.
        keep(name);
        qputenv(name, QFile::encodeName(value));
    }
    void unset(const char* name) {
        keep(name);
        qunsetenv(name);
    }
    // A variable that was absent is removed again, while one that was set but empty gets its empty
    // value back. Programs can treat the two differently, which is why the kept value is optional.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_kept)
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
    }

private:
    // Only the first call for a name records anything. If HOME is /a and a test sets /b and then
    // /c, the second call finds HOME already kept, so the destructor restores /a and not the
    // test's own /b.
    void keep(const char* name) {
        for (const auto& k : m_kept)
            if (k.first == name) return;
        m_kept.emplace_back(name,
                            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_kept;
};

// The copy is proposed in the documents folder, else in the home folder; without a home folder there is
// no folder to guess, and the file dialog starts where it starts by itself.
TEST(SavedPdf, TheProposedFolderIsTheUsersOwnOrNone) {
    QTemporaryDir root;
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    struct Case {
        const char* name;
        std::optional<QString> home;
        QString userDirs;    // user-dirs.dirs, when there is one
        QStringList folders; // made below the home folder
        QString proposed;    // below the home folder; empty: the file name alone
        bool belowHome = true;
    };
    // An absent optional removes HOME, while QString() sets it to an empty value; both must lead
    // to the bare file name. The same goes for a home path whose folder does not exist. A
    // configured documents folder that is missing falls back to the home folder.
    const std::vector<Case> cases{
        {"home unset", std::nullopt, {}, {}, "Ana.pdf", false},
        {"home missing", root.filePath("falta/ana"), {}, {}, "Ana.pdf", false},
        {"home empty", QString(), {}, {}, "Ana.pdf", false},
        {"home without documents", home, {}, {}, "Ana.pdf"},
        {"documents", home, {}, {"Documents"}, "Documents/Ana.pdf"},
        {"the desktop's documents folder",
         home,
         "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n",
         {"Documentos"},
         "Documentos/Ana.pdf"},
        {"a documents folder that is missing", home, "XDG_DOCUMENTS_DIR=\"$HOME/Papeles\"\n", {}, "Ana.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Home and configuration are rebuilt for each case. A Documents folder or a user-dirs.dirs
        // left by an earlier case would otherwise decide the result of a later one.
        QDir(home).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home));
        const QString config = root.filePath("config");
        QDir(config).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(config));
        if (!c.userDirs.isEmpty()) {
            // The file object ends with this block, which flushes and closes it, so the text is on
            // disk before proposedPdfPath looks for the folder.
            QFile dirs(config + "/user-dirs.dirs");
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs.toUtf8());
        }
        for (const QString& f : c.folders)
            ASSERT_TRUE(QDir(home).mkpath(f));
        // Declared inside the loop so that the environment is put back at the end of each case,
        // and the next one starts from the real values.
        ScopedEnvironment env;
        env.set("XDG_CONFIG_HOME", config);
        if (c.home)
            env.set("HOME", *c.home);
        else
            env.unset("HOME");
        const QString proposed = proposedPdfPath("Ana", "");
        EXPECT_EQ(proposed, c.belowHome ? QDir(home).filePath(c.proposed) : c.proposed);
    }
}

// Saving through the real file dialog, in a process of its own whose home, settings, data, cache and
// temporary folders are private: afterwards the chosen file is all that is new there.
TEST(SavedPdf, NothingButTheChosenFileIsWritten) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The configuration, data, cache and state folders are left out on purpose of this list: if
    // saving creates one of them, it appears in the child's listing as a new entry.
    for (const char* folder : {"home", "tmp", "runtime"})
        ASSERT_TRUE(QDir(root.path()).mkpath(folder));
    // Qt expects the runtime folder to be accessible to its owner alone and complains about other
    // permissions.
    QFile::setPermissions(root.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root.filePath("home"));
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_DATA_HOME", root.filePath("data"));
    env.insert("XDG_CACHE_HOME", root.filePath("cache"));
    env.insert("XDG_STATE_HOME", root.filePath("state"));
    env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    env.insert("TMPDIR", root.filePath("tmp"));
    env.insert("VELANTRO_PRIVATE_ROOT", root.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(root.filePath("home"));
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test program, limited by the filter to the one test that needs the
    // private folders. The changed environment applies to the child and leaves this process as it
    // was.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SavedPdfInPrivate.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is not enough: a skipped test, or a filter that matches none, also ends with
    // 0. The summary line shows that one test really ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Everything below `root`, each file with its size and time, so a changed file shows as well as a new one.
QStringList listing(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(root).relativeFilePath(info.filePath());
        // Folders are listed without size and time, because creating the chosen file changes the
        // time of the folder around it, and that would count as a second new entry.
        if (!info.isDir())
            entry +=
                ' ' + QString::number(info.size()) + ' ' + info.lastModified().toString(Qt::ISODateWithMs);
        entries << entry;
    }
    entries.sort();
    return entries;
}

// Run by the test above only.
TEST(SavedPdfInPrivate, ThroughTheFileDialog) {
    const QString root = qEnvironmentVariable("VELANTRO_PRIVATE_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "run by SavedPdf.NothingButTheChosenFileIsWritten";
    const QString target = QDir(root).filePath("home/copia.pdf");
    QTimer answer;
    // savePdfCommand does not return while its dialog is open, so the answer has to come from a
    // timer that runs in the dialog's own event loop. It looks every 20 ms until a file dialog is
    // the active modal window, then stops so as to answer once.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            // selectFile leaves the name field alone once it has the focus, so the name is typed in, as
            // a user does.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(target);
            // QFileDialog makes its accept protected, so the call goes through QDialog's public
            // one; as accept is virtual, the file dialog's version still runs.
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        }
    });
    answer.start(20);
    const QStringList before = listing(root);
    savePdfCommand(nullptr, example(), a4Page(), {true, true, false});
    answer.stop();
    ASSERT_TRUE(QFileInfo::exists(target)) << "the file dialog was not answered";
    QStringList appeared;
    // An entry reads "home/copia.pdf 12345 time", and the part before the first space is the path.
    // A file that was there before but has changed gives a different entry too, so it would be
    // reported beside the new one.
    for (const QString& entry : listing(root))
        if (!before.contains(entry)) appeared << entry.section(' ', 0, 0);
    EXPECT_EQ(appeared, QStringList{"home/copia.pdf"});
}

// A small file system, full long before a PDF fits.
class TinyDisk {
public:
    TinyDisk() {
        // Mounting needs root. Otherwise the object stays unmounted, and the test asks mounted()
        // before it uses the path.
        if (geteuid() != 0 || !m_dir.isValid()) return;
        const QByteArray where = QFile::encodeName(m_dir.path());
        m_mounted = mount("tmpfs", where.constData(), "tmpfs", 0, "size=12k") == 0;
    }
    // The destructor's body runs before m_dir is destroyed, so the file system is gone by the time
    // the temporary folder is removed; a folder still in use as a mount point cannot be deleted.
    ~TinyDisk() {
        if (m_mounted) umount(QFile::encodeName(m_dir.path()).constData());
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST(SavedPdf, AFailureLeavesTheTargetAsItWasAndTheNextSaveWorks) {
    QTemporaryDir dir;
    TinyDisk disk;
    struct Case {
        const char* name;
        QString path;
        QString reason;
        bool available;
    };
    // The reason is a piece of the message the user would see. The long name has 304 characters,
    // beyond the 255 bytes that common Linux file systems allow for one name.
    const std::vector<Case> cases{
        {"missing folder", dir.filePath("no-existe/copia.pdf"), "no existe", true},
        {"name too long", dir.filePath(QString(300, 'a') + ".pdf"), "demasiado largo", true},
        // Not even root may create files here.
        {"folder that cannot be written", "/proc/copia.pdf", "No se puede escribir", true},
        {"full disk", disk.path() + "/copia.pdf", "espacio", disk.mounted()},
    };
    const QByteArray earlier = "an earlier copy";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.available) {
            std::cout << "skipped (needs root to mount a small file system): " << c.name << "\n";
            continue;
        }
        const QString folder = QFileInfo(c.path).absolutePath();
        // Only the full disk can hold an earlier file; the other targets cannot be created at all.
        // The case is recognised by its reason text, so rewording "espacio" in the table must be
        // matched here.
        const bool canPlaceEarlier = c.reason == "espacio";
        if (canPlaceEarlier) {
            QFile f(c.path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        // Taken after the earlier copy is in place, so an equal list afterwards means that the
        // copy is still there and no helper file, hidden ones included, has been left beside it.
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        try {
            savePdf(c.path, a4Page(), example(), {true, true, false});
            ADD_FAILURE() << "saved without a failure";
        } catch (const PrintFailure& failure) {
            EXPECT_TRUE(failure.message().contains(c.reason)) << failure.message().toStdString();
            EXPECT_TRUE(failure.message().contains("No se ha podido guardar el PDF"));
            EXPECT_TRUE(failure.message().contains("vuelva a intentarlo"));
        }
        if (canPlaceEarlier) {
            EXPECT_EQ(contents(c.path), earlier) << "the existing file is untouched";
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before) << "no partial file left";
        } else {
            EXPECT_FALSE(QFileInfo::exists(c.path));
        }
        // The next attempt, to a place that works, saves the whole file over an earlier one.
        const QString good = dir.filePath("bueno.pdf");
        QFile::remove(good);
        {
            QFile f(good);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        savePdf(good, a4Page(), example(), {true, true, false});
        // Two pages of report and one of interpretation; the short earlier text would not count as
        // a PDF at all, so this also shows that it was replaced.
        EXPECT_EQ(pdfPageCount(good), 3);
        // The pattern also catches a temporary file whose name begins like the target's.
        EXPECT_EQ(QDir(dir.path()).entryList({"bueno*"}, QDir::Files | QDir::Hidden),
                  QStringList{"bueno.pdf"});
    }
}
} // namespace
