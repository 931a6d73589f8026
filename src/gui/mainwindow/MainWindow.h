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
    void ApplyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor);
    static void StepFactorUp(QLineEdit* edit, std::uint8_t maximum);
    static void StepFactorDown(QLineEdit* edit);
    // Shows the pie while at most three factors are blank and both settings are chosen, else the
    // placeholder; the Advice and Print buttons follow the pie.
    void PaintPie(std::uint8_t blankCount);

    void Panel4Resize();
    // The chart key: puts the focus on the pie, which a screen reader then reads sector by sector. Nothing
    // happens while the placeholder stands in for it.
    void FocusChart();
    void DisplayHint(const QString& hint);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void ComboBox1Change();
    void ComboBox2Change();

    // Row N: the up and the down arrow of spin button N, and both the change and the exit of edit N.
    void SpinButton1UpClick() { StepRowUp(1); }
    void SpinButton2UpClick() { StepRowUp(2); }
    void SpinButton3UpClick() { StepRowUp(3); }
    void SpinButton4UpClick() { StepRowUp(4); }
    void SpinButton5UpClick() { StepRowUp(5); }
    void SpinButton6UpClick() { StepRowUp(6); }
    void SpinButton7UpClick() { StepRowUp(7); }
    void SpinButton8UpClick() { StepRowUp(8); }
    void SpinButton9UpClick() { StepRowUp(9); }
    void SpinButton10UpClick() { StepRowUp(10); }
    void SpinButton1DownClick() { StepRowDown(1); }
    void SpinButton2DownClick() { StepRowDown(2); }
    void SpinButton3DownClick() { StepRowDown(3); }
    void SpinButton4DownClick() { StepRowDown(4); }
    void SpinButton5DownClick() { StepRowDown(5); }
    void SpinButton6DownClick() { StepRowDown(6); }
    void SpinButton7DownClick() { StepRowDown(7); }
    void SpinButton8DownClick() { StepRowDown(8); }
    void SpinButton9DownClick() { StepRowDown(9); }
    void SpinButton10DownClick() { StepRowDown(10); }
    void MaskEdit1Change_Exit() { ApplyRow(1); }
    void MaskEdit2Change_Exit() { ApplyRow(2); }
    void MaskEdit3Change_Exit() { ApplyRow(3); }
    void MaskEdit4Change_Exit() { ApplyRow(4); }
    void MaskEdit5Change_Exit() { ApplyRow(5); }
    void MaskEdit6Change_Exit() { ApplyRow(6); }
    void MaskEdit7Change_Exit() { ApplyRow(7); }
    void MaskEdit8Change_Exit() { ApplyRow(8); }
    void MaskEdit9Change_Exit() { ApplyRow(9); }
    void MaskEdit10Change_Exit() { ApplyRow(10); }

    // The ten factor texts as the edits show them, " " for a blank.
    std::array<QString, 10> FactorTexts() const;
    // The sizes the layout rule reads right now.
    ChartLayout::Measures ChartMeasures() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* RowEdit(int n) const;
    void StepRowUp(int n);
    void StepRowDown(int n);
    void ApplyRow(int n);
    void FormCreate();
    void PlaceChartArea(const ChartLayout::Places& places);
    void ShowIdentCaptions(const std::array<QString, 4>& texts);

    // The controls the handlers read or change, found by name once built. The window owns every control
    // through Qt parentage.
    std::array<QLineEdit*, 10> MaskEdits{};  // MaskEdit1..MaskEdit10
    std::array<QLabel*, 5> Placeholder{};    // Label28..Label32
    std::array<QLabel*, 4> IdentCaptions{};  // Label33..Label36
    std::array<Swatch*, 4> PennedSwatches{}; // Shape1..Shape4
    QComboBox* ComboBox1 = nullptr;          // Grupo
    QComboBox* ComboBox2 = nullptr;          // País/Area
    QToolButton* SpeedButton5 = nullptr;     // Advice
    QToolButton* SpeedButton7 = nullptr;     // Print
    QFrame* Panel2 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    PieChart* PieFlytt1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    HintManager* MBHint1 = nullptr;
};

extern MainWindow* Form1;
// The patient's identification and comments for the whole run.
extern PatientNotes CaseNotes;
