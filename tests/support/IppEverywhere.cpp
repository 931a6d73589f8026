/*
 * Runs a simulated driverless printer as a child process and turns the raster files it receives
 * back into small pictures a test can examine. A private message bus is started first, and the
 * address it prints is handed to the printer's start(), which writes the attribute file, launches
 * ippeveprinter and polls until it answers under its own name. Received files stay in a "received"
 * folder, where documents() lists them in job order and readRaster() decodes one into pages. The
 * bus and the printer each own their child process and end it through endProcess() when destroyed.
 */
#include "support/IppEverywhere.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <cups/cups.h>
#include <cups/raster.h>

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Absolute paths, so that unavailable() checks exactly the files that get launched, whatever PATH
// says.
constexpr const char* Ippeveprinter = "/usr/sbin/ippeveprinter";
constexpr const char* DbusDaemon = "/usr/bin/dbus-daemon";
// The command each job runs: without one ippeveprinter pretends to print for 5 to 15 seconds.
constexpr const char* NoCommand = "/bin/true";

// Replaces an existing file. The length is compared in UTF-8 bytes, not characters, because a name
// with accents takes more bytes than it has letters.
bool write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A loopback port nobody listens on just now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // The zeroed sin_port asks bind() to choose an unused port; getsockname() then tells which one
    // it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // 0 means no port was found. The socket is already closed, so the number is not reserved for
    // the caller.
    return port;
}

// Hundredths of a millimetre, as IPP gives paper sizes.
QSize mediaSize(const QString& media) {
    // Every name without the A4 prefix counts as Letter: 8.5 x 2540 = 21590 and 11 x 2540 = 27940.
    return media.startsWith(QLatin1String("iso_a4")) ? QSize(21000, 29700) : QSize(21590, 27940);
}

QString mediaSizeCol(const QString& media) {
    const QSize size = mediaSize(media);
    return QStringLiteral("{ MEMBER integer x-dimension %1 MEMBER integer y-dimension %2 }")
        .arg(size.width())
        .arg(size.height());
}

// The margins of 423 are 4.23 mm, in the same unit as the paper size. attributes() announces the
// same figure as the supported margin, so the two places must change together.
QString mediaCol(const QString& media) {
    return QStringLiteral(
               "{ MEMBER keyword media-size-name %1 MEMBER collection media-size %2 MEMBER integer "
               "media-bottom-margin 423 MEMBER integer media-left-margin 423 MEMBER integer "
               "media-right-margin 423 MEMBER integer media-top-margin 423 }")
        .arg(media, mediaSizeCol(media));
}

// The printer's attributes in ippeveprinter's file format; what it does not say, ippeveprinter adds.
QString attributes(const QString& name, const IppPrinterModel& m) {
    const QString a4 = QStringLiteral("iso_a4_210x297mm"), letter = QStringLiteral("na_letter_8.5x11in");
    // The second paper is supported but not loaded: a Letter model lists Letter and A4 as
    // supported, with only Letter as ready and default.
    const QString other = m.media == a4 ? letter : a4;
    QStringList lines{
        QStringLiteral("ATTR text printer-make-and-model \"Velantro %1\"").arg(name),
        QStringLiteral("ATTR boolean color-supported %1").arg(m.colour ? "true" : "false"),
        QStringLiteral("ATTR keyword print-color-mode-supported %1")
            .arg(m.colour ? "auto,monochrome,color" : "monochrome"),
        QStringLiteral("ATTR keyword print-color-mode-default %1").arg(m.colour ? "auto" : "monochrome"),
        QStringLiteral("ATTR keyword pwg-raster-document-type-supported %1")
            .arg(m.colour ? "black_1,sgray_8,srgb_8" : "black_1,sgray_8"),
        QStringLiteral("ATTR resolution pwg-raster-document-resolution-supported %1dpi").arg(m.dpi),
        QStringLiteral("ATTR resolution printer-resolution-supported %1dpi").arg(m.dpi),
        QStringLiteral("ATTR resolution printer-resolution-default %1dpi").arg(m.dpi),
        QStringLiteral("ATTR keyword media-default %1").arg(m.media),
        QStringLiteral("ATTR keyword media-ready %1").arg(m.media),
        QStringLiteral("ATTR keyword media-supported %1,%2").arg(m.media, other),
        QStringLiteral("ATTR collection media-col-default %1").arg(mediaCol(m.media)),
        QStringLiteral("ATTR collection media-col-ready %1").arg(mediaCol(m.media)),
        QStringLiteral("ATTR collection media-col-database %1,%2").arg(mediaCol(m.media), mediaCol(other)),
        QStringLiteral("ATTR collection media-size-supported %1,%2")
            .arg(mediaSizeCol(m.media), mediaSizeCol(other)),
    };
    for (const char* side : {"bottom", "left", "right", "top"})
        lines << QStringLiteral("ATTR integer media-%1-margin-supported 423").arg(side);
    // In each of these pairs the supported value is also the default, so a job has no choice here.
    // A new default must be added to its supported list too.
    lines << QStringLiteral("ATTR keyword sides-supported one-sided")
          << QStringLiteral("ATTR keyword sides-default one-sided")
          << QStringLiteral("ATTR integer copies-default 1")
          << QStringLiteral("ATTR rangeOfInteger copies-supported 1-1")
          << QStringLiteral("ATTR enum orientation-requested-supported 3")
          << QStringLiteral("ATTR enum orientation-requested-default 3")
          << QStringLiteral("ATTR enum print-quality-supported 4")
          << QStringLiteral("ATTR enum print-quality-default 4")
          << QStringLiteral("ATTR keyword output-bin-supported face-down")
          << QStringLiteral("ATTR keyword output-bin-default face-down");
    return lines.join('\n') + '\n';
}

// "12-report" gives 12. A name that does not begin with a number gives 0 and so sorts first.
int jobNumber(const QString& file) {
    return file.section('-', 0, 0).toInt();
}
} // namespace

// A pixel is coloured when its strongest and weakest channels differ by more than 48: (200, 160,
// 150) counts, (200, 160, 152) does not. Pure greys never count. The picture is already reduced,
// so the result is about a sixteenth of the coloured pixels on the page; a page without a picture
// gives 0.
int RasterPage::colouredPixels() const {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            count += std::max({r, g, b}) - std::min({r, g, b}) > 48 ? 1 : 0;
        }
    return count;
}

// A file that cannot be opened, or is not a raster stream, gives a document without pages.
RasterDocument readRaster(const QString& file) {
    RasterDocument pages;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0) return pages;
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    // One pixel in four is kept across and down, without averaging: an A4 page of 2480 x 3508
    // becomes 620 x 877. Strokes thinner than four pixels can vanish.
    constexpr int step = 4;
    while (raster && cupsRasterReadHeader2(raster, &header)) {
        RasterPage page;
        page.colourSpace = static_cast<int>(header.cupsColorSpace);
        page.bitsPerPixel = static_cast<int>(header.cupsBitsPerPixel);
        // In points, so it does not depend on the resolution.
        page.paper = QSizeF(header.PageSize[0], header.PageSize[1]);
        page.dpi = static_cast<int>(header.HWResolution[1]);
        const int width = static_cast<int>(header.cupsWidth), height = static_cast<int>(header.cupsHeight);
        // Other depths leave the picture null, but the page is still added with its header values,
        // which keeps the page count right.
        const bool known = page.bitsPerPixel == 1 || page.bitsPerPixel == 8 || page.bitsPerPixel == 24;
        if (known) page.picture = QImage(width / step, height / step, QImage::Format_RGB32);
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        for (int y = 0; y < height; ++y) {
            // Lines come strictly in sequence, so the skipped ones must be read as well or the
            // next header would be read from the middle of this page.
            if (cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine)
                break;
            if (!known || y % step != 0 || y / step >= page.picture.height()) continue;
            auto* row = reinterpret_cast<QRgb*>(page.picture.scanLine(y / step));
            for (int x = 0; x < page.picture.width(); ++x) {
                const int at = x * step;
                if (page.bitsPerPixel == 24) {
                    row[x] = qRgb(line[at * 3], line[at * 3 + 1], line[at * 3 + 2]);
                } else if (page.bitsPerPixel == 8) {
                    // Grey is luminance, black (K) is ink.
                    const int v = page.colourSpace == 3 ? 255 - line[at] : line[at];
                    row[x] = qRgb(v, v, v);
                } else {
                    // Eight pixels share a byte, leftmost in the highest bit: pixel 12 is bit 3 of
                    // byte 1. A set bit is ink.
                    const bool ink = (line[at / 8] >> (7 - at % 8)) & 1;
                    row[x] = ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                }
            }
        }
        pages.push_back(std::move(page));
    }
    // Closing the raster stream leaves the descriptor open, so that is closed separately.
    if (raster) cupsRasterClose(raster);
    ::close(fd);
    return pages;
}

// Asks first and kills only after graceMs. The second wait collects the killed process, so a call
// can block for graceMs plus two seconds.
void endProcess(QProcess& process, int graceMs) {
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

PrivateSystemBus::~PrivateSystemBus() {
    if (m_daemon) endProcess(*m_daemon, 3000);
}

// Once a bus runs, further calls succeed at once and ignore the folder. A failed start leaves
// m_daemon empty, so it can be tried again.
bool PrivateSystemBus::start(const QString& folder, QString* why) {
    if (m_daemon) return true;
    const QString conf = QDir(folder).filePath(QStringLiteral("bus.conf"));
    const QString text =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n  <type>system</type>\n  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
                       "    <allow own=\"*\"/>\n    <allow send_destination=\"*\"/>\n"
                       "    <allow receive_sender=\"*\"/>\n  </policy>\n</busconfig>\n")
            .arg(QDir(folder).filePath(QStringLiteral("system_bus_socket")));
    if (!write(conf, text)) {
        if (why) *why = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    m_daemon = std::make_unique<QProcess>();
    // Without --nofork the daemon would detach and endProcess() could not reach it.
    m_daemon->start(DbusDaemon, {"--config-file=" + conf, "--nofork", "--print-address"});
    QElapsedTimer waited;
    waited.start();
    // The printed address doubles as the sign that the bus is up. The loop waits for a whole line,
    // and gives up when the daemon exits or after 10 seconds.
    while (m_daemon->state() != QProcess::NotRunning && !m_daemon->canReadLine() && waited.elapsed() < 10000)
        m_daemon->waitForReadyRead(100);
    m_address = QString::fromLocal8Bit(m_daemon->readLine()).trimmed();
    if (m_address.isEmpty()) {
        if (why)
            *why = QStringLiteral("dbus-daemon did not start: ") +
                   QString::fromLocal8Bit(m_daemon->readAllStandardError());
        m_daemon.reset();
        return false;
    }
    return true;
}

IppEverywherePrinter::IppEverywherePrinter(QString folder, QString printerName, IppPrinterModel m)
    : m_dir(std::move(folder))
    , m_name(std::move(printerName))
    , m_model(std::move(m)) {}

IppEverywherePrinter::~IppEverywherePrinter() {
    if (m_process) endProcess(*m_process, 3000);
}

// Reports the first missing program; it tests that the files exist, not that they run.
QString IppEverywherePrinter::unavailable() {
    if (!QFileInfo::exists(Ippeveprinter))
        return QStringLiteral("ippeveprinter is not installed (Debian package cups-ipp-utils)");
    if (!QFileInfo::exists(DbusDaemon))
        return QStringLiteral("dbus-daemon is not installed (Debian package dbus)");
    if (!QFileInfo::exists(NoCommand)) return QStringLiteral("/bin/true is missing");
    return {};
}

// Follows m_port, which changes with each attempt, so it is meaningful to callers only after
// start() has succeeded.
QString IppEverywherePrinter::uri() const {
    return QStringLiteral("ipp://localhost:%1/ipp/print").arg(m_port);
}

// An open port is not proof enough, since another program may hold it; the reply must carry this
// printer's name.
bool IppEverywherePrinter::answers() const {
    http_t* http =
        httpConnect2("localhost", m_port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
    if (!http) return false;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri().toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    // cupsDoRequest() frees the request, so only the answer is deleted below.
    ipp_t* answer = cupsDoRequest(http, request, "/ipp/print");
    const char* answered = ippGetString(ippFindAttribute(answer, "printer-name", IPP_TAG_NAME), 0, nullptr);
    // The text belongs to the answer, so it is compared before ippDelete(). Without an answer it
    // is null and the result is false.
    const bool ours = answered && m_name == QString::fromUtf8(answered);
    ippDelete(answer);
    httpClose(http);
    return ours;
}

bool IppEverywherePrinter::start(const QString& busAddress, QString* why) {
    const QString spool = QDir(m_dir).filePath(QStringLiteral("received"));
    const QString conf = QDir(m_dir).filePath(QStringLiteral("printer.conf"));
    if (!QDir().mkpath(spool) || !write(conf, attributes(m_name, m_model))) {
        if (why) *why = QStringLiteral("cannot prepare the printer's folder");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changed for the child only; the test process keeps its own bus address.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
    QString output;
    // Another program may take the free port first; the printer then fails to listen and the next port is
    // tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(environment);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // -k keeps each job's document in the spool folder, where documents() looks for it. The
        // host and port must agree with uri() and answers().
        m_process->start(Ippeveprinter, {"-r", "off", "-n", "localhost", "-p", QString::number(m_port), "-k",
                                         "-d", spool, "-a", conf, "-c", NoCommand, m_name});
        // A program that cannot be launched would fail on every port, so there is no further
        // attempt.
        if (!m_process->waitForStarted(5000)) break;
        QElapsedTimer waited;
        waited.start();
        while (m_process->state() == QProcess::Running && waited.elapsed() < 10000) {
            if (answers()) return true;
            QThread::msleep(50);
        }
        m_process->kill();
        m_process->waitForFinished(1000);
        // Overwritten each time, so the reported reason comes from the latest attempt that got
        // this far.
        output = QString::fromLocal8Bit(m_process->readAll());
    }
    m_process.reset();
    if (why) *why = QStringLiteral("ippeveprinter did not start: ") + output;
    return false;
}

// Lists what is in the folder at this moment, as paths, without waiting for running jobs.
QStringList IppEverywherePrinter::documents() const {
    const QDir spool(QDir(m_dir).filePath(QStringLiteral("received")));
    QStringList files;
    for (const QString& f : spool.entryList(QDir::Files))
        if (!f.endsWith(QLatin1String(".prn"))) files << f; // the output of the command each job runs
    // Sorted by number because by name "10-" would come before "9-".
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
    for (QString& f : files)
        f = spool.filePath(f);
    return files;
}
