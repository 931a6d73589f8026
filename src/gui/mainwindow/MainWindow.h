#pragma once
// The main window: toolbar with the two settings, the ten factor rows, and the chart area with the
// identification block, the legend, the pie and its placeholder.
#include "core/case/PatientNotes.h"
#include "core/chart/ChartLayout.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class HintManager;
class PieChart;
class Swatch;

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
    void paintPie(std::uint8_t blankCount);

    void panel4Resize();
    // The chart key: puts the focus on the pie, which a screen reader then reads sector by sector. Nothing
    // happens while the placeholder stands in for it.
    void focusChart();
    void displayHint(const QString& hint);

    void speedButton1Click();
    void speedButton2Click();
    void speedButton3Click();
    void speedButton4Click();
    void speedButton5Click();
    void speedButton7Click();
    void speedButton8Click();
    void comboBox1Change();
    void comboBox2Change();

    // Row N: the up and the down arrow of spin button N, and both the change and the exit of edit N.
    void spinButton1UpClick() { stepRowUp(1); }
    void spinButton2UpClick() { stepRowUp(2); }
    void spinButton3UpClick() { stepRowUp(3); }
    void spinButton4UpClick() { stepRowUp(4); }
    void spinButton5UpClick() { stepRowUp(5); }
    void spinButton6UpClick() { stepRowUp(6); }
    void spinButton7UpClick() { stepRowUp(7); }
    void spinButton8UpClick() { stepRowUp(8); }
    void spinButton9UpClick() { stepRowUp(9); }
    void spinButton10UpClick() { stepRowUp(10); }
    void spinButton1DownClick() { stepRowDown(1); }
    void spinButton2DownClick() { stepRowDown(2); }
    void spinButton3DownClick() { stepRowDown(3); }
    void spinButton4DownClick() { stepRowDown(4); }
    void spinButton5DownClick() { stepRowDown(5); }
    void spinButton6DownClick() { stepRowDown(6); }
    void spinButton7DownClick() { stepRowDown(7); }
    void spinButton8DownClick() { stepRowDown(8); }
    void spinButton9DownClick() { stepRowDown(9); }
    void spinButton10DownClick() { stepRowDown(10); }
    void maskEdit1ChangeExit() { applyRow(1); }
    void maskEdit2ChangeExit() { applyRow(2); }
    void maskEdit3ChangeExit() { applyRow(3); }
    void maskEdit4ChangeExit() { applyRow(4); }
    void maskEdit5ChangeExit() { applyRow(5); }
    void maskEdit6ChangeExit() { applyRow(6); }
    void maskEdit7ChangeExit() { applyRow(7); }
    void maskEdit8ChangeExit() { applyRow(8); }
    void maskEdit9ChangeExit() { applyRow(9); }
    void maskEdit10ChangeExit() { applyRow(10); }

    // The ten factor texts as the edits show them, " " for a blank.
    std::array<QString, 10> factorTexts() const;
    // The sizes the layout rule reads right now.
    ChartLayout::Measures chartMeasures() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* rowEdit(int n) const;
    void stepRowUp(int n);
    void stepRowDown(int n);
    void applyRow(int n);
    void formCreate();
    void placeChartArea(const ChartLayout::Places& places);
    void showIdentCaptions(const std::array<QString, 4>& texts);

    // The controls the handlers read or change, found by name once built. The window owns every control
    // through Qt parentage.
    std::array<QLineEdit*, 10> m_maskEdits{};  // MaskEdit1..MaskEdit10
    std::array<QLabel*, 5> m_placeholder{};    // Label28..Label32
    std::array<QLabel*, 4> m_identCaptions{};  // Label33..Label36
    std::array<Swatch*, 4> m_pennedSwatches{}; // Shape1..Shape4
    QComboBox* m_comboBox1 = nullptr;          // Grupo
    QComboBox* m_comboBox2 = nullptr;          // País/Area
    QToolButton* m_speedButton5 = nullptr;     // Advice
    QToolButton* m_speedButton7 = nullptr;     // Print
    QFrame* m_panel2 = nullptr;
    QFrame* m_panel4 = nullptr;
    QFrame* m_panel6 = nullptr;
    QFrame* m_panel7 = nullptr;
    PieChart* m_pieFlytt1 = nullptr;
    QPlainTextEdit* m_memo1 = nullptr;
    QPlainTextEdit* m_memo2 = nullptr;
    HintManager* m_mbHint1 = nullptr;
};

extern MainWindow* Form1;
// The patient's identification and comments for the whole run.
extern PatientNotes CaseNotes;
