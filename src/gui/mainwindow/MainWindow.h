#pragma once
// The main window: toolbar with the two settings, the ten factor rows, and the chart area with the
// identification block, the legend, the pie and its placeholder.
#include "core/case/PatientNotes.h"
#include "core/chart/ChartLayout.h"
#include "gui/mainwindow/MainWindowTable.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QLineEdit;
class HintManager;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one path by which a score reaches the model: checks the edit's text, updates the model and
    // refreshes the chart; on a bad text it reports, puts the focus back on the edit and changes nothing.
    void applyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor);
    static void stepFactorUp(QLineEdit* edit, std::uint8_t maximum);
    static void stepFactorDown(QLineEdit* edit);
    // Shows the pie while at most three factors are blank and both settings are chosen, else the
    // placeholder; the Advice and Print buttons follow the pie.
    void refreshChart(std::uint8_t blankCount);

    // Places the legend, pie, placeholder and notes for the chart area's present size.
    void chartAreaResized();
    // The chart key: puts the focus on the pie, which a screen reader then reads sector by sector. Nothing
    // happens while the placeholder stands in for it.
    void focusChart();
    // Shows a help note while the hint window shows its legend entry's key.
    void displayHint(const QString& hint);

    // What makes the windows the commands below show or read, if they do not exist yet; set by start-up,
    // which creates them only after the first frame.
    static void setWindowsEnsurer(void (*ensure)());

    // The toolbar's commands and the settings' changes.
    void exitProgram();
    void newPatient();
    void showAbout();
    void showHelp();
    void showNotes();
    void showAdvice();
    void printCase();
    void areaChanged();
    void groupChanged();

    // Factor row (1..10): its up and down arrows, and its edit changed or left.
    void stepUp(int row);
    void stepDown(int row);
    void applyRow(int row);

    // The ten factor texts as the edits show them, " " for a blank.
    std::array<QString, 10> factorTexts() const;
    // The sizes the layout rule reads right now.
    ChartLayout::Measures chartMeasures() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void ensureWindows();
    QLineEdit* rowEdit(int row) const;
    void formCreate();
    void placeChartArea(const ChartLayout::Places& places);
    void showIdentCaptions(const std::array<QString, 4>& texts);

    // Filled as the control table is built; the window owns every control through Qt parentage.
    MainWindowControls m_controls;
    HintManager* m_hints = nullptr;
};

extern MainWindow* Form1;
// The patient's identification and comments for the whole run.
extern PatientNotes CaseNotes;
