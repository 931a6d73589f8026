#pragma once
// Driverless IPP Everywhere printers for print tests, as Debian's ippeveprinter simulates them: each on a
// free loopback port, keeping every document it receives in a folder of its own, and a reader for the
// raster a print server sends them.
#include <QImage>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What a simulated printer offers: its default paper (a PWG media name; it also takes A4 and Letter),
// its one resolution and whether it prints colour at all.
struct IppPrinterModel {
    QString media;
    int dpi = 300;
    bool colour = true;
};
inline const IppPrinterModel IppA4Colour300{QStringLiteral("iso_a4_210x297mm"), 300, true};
inline const IppPrinterModel IppLetterColour600{QStringLiteral("na_letter_8.5x11in"), 600, true};
inline const IppPrinterModel IppA4Monochrome300{QStringLiteral("iso_a4_210x297mm"), 300, false};

// One page as a printer received it, from a PWG or Apple (URF) raster document.
struct RasterPage {
    int colourSpace = -1; // cups_cspace_t: 18 grey (sgray), 19 colour (srgb), 3 black
    int bitsPerPixel = 0;
    QSizeF paper; // points
    int dpi = 0;
    QImage picture; // the page at a quarter of its resolution

    bool grey() const { return colourSpace == 18 || colourSpace == 3; }
    bool colour() const { return colourSpace == 19 || colourSpace == 20; }
    // Pixels of the picture that are clearly not grey.
    int colouredPixels() const;
};
using RasterDocument = std::vector<RasterPage>;

// Every page of the file; empty when it is no raster.
RasterDocument readRaster(const QString& file);

// Asks a helper program to end, and kills it when it has not after `graceMs`.
void endProcess(QProcess& process, int graceMs);

// A D-Bus system bus of the tests' own: ippeveprinter will not start without one, and a machine without a
// desktop has none.
class PrivateSystemBus {
public:
    ~PrivateSystemBus();
    bool start(const QString& folder, QString* why);
    QString address() const { return m_address; }

private:
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
};

class IppEverywherePrinter {
public:
    IppEverywherePrinter(QString folder, QString name, IppPrinterModel model);
    ~IppEverywherePrinter();
    IppEverywherePrinter(const IppEverywherePrinter&) = delete;
    IppEverywherePrinter& operator=(const IppEverywherePrinter&) = delete;

    // Why no printer can run here (empty when it can).
    static QString unavailable();
    bool start(const QString& busAddress, QString* why);
    // Where a print server sends its jobs.
    QString uri() const;
    // The documents received, oldest first.
    QStringList documents() const;

private:
    bool answers() const; // the printer on the port is this one

    QString m_dir, m_name;
    IppPrinterModel m_model;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};
